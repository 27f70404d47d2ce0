/*
 * Asks for a new storehouse name when an imported one is taken, and for its extension-unit number,
 * which OK stores into the state's LayoutUnitNo. RenNames opens a fresh Form9 through its window
 * slot with the state, parent and name, and a callback copies the dialog's answer out. start fills
 * both boxes and clears the answer, so any way out but OK leaves the answer empty.
 */
#include "core/dialogs/Form9.h"
#include "core/windows/window_decorations.h"

#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

#include "common/common.h"
#include "core/core_windows.h"
#include "core/windows/window_openers.h"
#include "platform/dialogs.h"

namespace core {

Form9::Form9(SharedState& s, QWidget* parent) : QDialog(parent), s_(s) {
    setWindowTitle(QStringLiteral("更改仓房名称"));
    // No control box: the keeper leaves only through 确定 or 取消.
    windows::setDecorations(this, {false, false, false, true});

    QFont lishu(QStringLiteral("隶书"));
    lishu.setPointSize(15);
    Label1 = new QLabel(QStringLiteral(" 已有同名仓房请更改仓房名称"), this);
    Label1->setFont(lishu);
    Text1 = new QLineEdit(this);
    Label2 = new QLabel(QStringLiteral("分机号"), this);
    Label2->setFont(lishu);
    Text2 = new QLineEdit(this);
    Command1 = new QPushButton(QStringLiteral("确定"), this);
    Command2 = new QPushButton(QStringLiteral("取消"), this);
    Command1->setDefault(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(Text1);
    layout->addWidget(Label2);
    layout->addWidget(Text2);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    layout->addLayout(buttons);

    connect(Command1, &QPushButton::clicked, this, &Form9::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Form9::Command2_Click);
}

// Without a state in vars, the program's shared() state is used; start then runs at once with the
// name to ask about.
Form9::Form9(Form9Variables& vars) : Form9(vars.s ? *vars.s : shared(), vars.parent) {
    start(vars.nams);
}

void Form9::start(const QString& nams) {
    Text1->setText(nams);
    Text2->setText(QString::number(s_.LayoutUnitNo));
    result_.clear();
}

void Form9::Command1_Click() {
    bool ok = false;
    const double v = Text2->text().trimmed().toDouble(&ok);
    // Text that is no number leaves ok false. Halves round to even: "2.5" gives 2, "32.5" gives 32
    // and is accepted, while "0.4" gives 0 and is refused.
    const double unit = ok ? common::roundHalfEven(v) : 0;
    // The number names the unit the storehouse is wired to: 1 to 32.
    if (!ok || !std::isfinite(v) || unit < 1 || unit > 32) {
        platform::msgBox(QStringLiteral("分机号必须是1到32之间的数字！"));
        Text2->setFocus();
        return;
    }
    // The name is stored as typed, untrimmed; only the unit number is validated, and both are
    // stored only after that check passes.
    result_ = Text1->text();
    s_.LayoutUnitNo = static_cast<std::int16_t>(unit);
    accept();
}

void Form9::Command2_Click() {
    // The answer is cleared before reject, so a cancelled question reads as "".
    result_.clear();
    reject();
}

QString RenNames(const QString& nams, SharedState& s, QWidget* parent) {
    QString answer;
    // The callback copies the answer out of the dialog, and RenNames returns that copy rather than
    // a reference into the dialog.
    windows::showAfresh(forms::Form9Slot(), {&s, parent, nams},
                        [&answer](Form9& dialog) { answer = dialog.answer(); });
    return answer;
}

}  // namespace core
