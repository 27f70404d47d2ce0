/*
 * Runs a modal date picker whose three editable boxes hold year, month and day, starting from the
 * `today` it is given. Choosing a year or month from its list rebuilds the day list for that
 * month. 确定 checks the three texts with grain::pickedDateText and leaves the date in the shared
 * PickedDate before accepting. 取消, and the close box before any acceptance, leave PickedDate
 * empty, so a caller reads PickedDate only after the dialog returns.
 */
#include "config/windows/FormLChuCang.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "config/grain/date_pick.h"
#include "core/windows/twips_builders.h"
#include "core/windows/window_decorations.h"
#include "platform/dialogs.h"

namespace config {

namespace twips = core::windows::twips;

// Uses the shared state and the system's current date.
FormLChuCang::FormLChuCang(QWidget* parent)
    : FormLChuCang(core::shared(), QDate::currentDate(), parent) {}

FormLChuCang::FormLChuCang(core::SharedState& s, const QDate& today, QWidget* parent)
    : QDialog(parent), s_(s), today_(today) {
    setObjectName(QStringLiteral("FormLChuCang"));
    setWindowTitle(QStringLiteral("输入日期"));
    twips::fixedSize(this, 5790, 2880);
    core::windows::setDecorations(this, core::windows::kDialogDecorations);

    auto* frame = new QGroupBox(QStringLiteral("选择日期"), this);
    twips::place(frame, 360, 120, 5055, 1815);
    auto* title = twips::label(frame, QStringLiteral("请选择日期"), 1680, 480, 2000, 450);
    QFont f(QStringLiteral("宋体"));
    f.setPointSize(18);
    title->setFont(f);
    title->setStyleSheet(QStringLiteral("color: red"));
    const int left[] = {840, 2160, 3360}, width[] = {855, 735, 735};
    const char* unit[] = {"年", "月", "日"};
    for (int i = 0; i < 3; ++i) {
        Combo2[i] = twips::combo(frame, left[i], 1200, width[i], 300);
        Combo2[i]->setEditable(true);
        Combo2[i]->setObjectName(QStringLiteral("Combo2_%1").arg(i));
        twips::label(frame, QString::fromUtf8(unit[i]), left[i] + width[i] + 60, 1230, 300, 255);
    }
    CommandGB = twips::button(this, QStringLiteral("确定"), 1260, 2280, 1155, 375);
    CommandQX = twips::button(this, QStringLiteral("取消"), 3120, 2280, 1215, 375);

    for (int y = grain::kFirstYear; y <= grain::kLastYear; ++y)
        Combo2[0]->addItem(QString::number(y));
    for (int m = 1; m <= 12; ++m) Combo2[1]->addItem(QString::number(m));
    // Only the edit text is set, so a year outside kFirstYear..kLastYear would still show even
    // though the list lacks it.
    Combo2[0]->setEditText(QString::number(today_.year()));
    Combo2[1]->setEditText(QString::number(today_.month()));
    // Must come after the year and month texts are set, because fillDays reads them to count the
    // days.
    fillDays();

    // Only a choice that emits activated rebuilds the day list; other typing leaves it as it was,
    // and 确定 checks the three boxes together anyway.
    connect(Combo2[0], &QComboBox::activated, this, &FormLChuCang::yearOrMonthChosen);
    connect(Combo2[1], &QComboBox::activated, this, &FormLChuCang::yearOrMonthChosen);
    connect(CommandGB, &QPushButton::clicked, this, &FormLChuCang::CommandGB_Click);
    connect(CommandQX, &QPushButton::clicked, this, &FormLChuCang::CommandQX_Click);
}

void FormLChuCang::fillDays() {
    const int days = grain::daysInMonth(Combo2[0]->currentText(), Combo2[1]->currentText());
    // clear also empties the edit text, which is why the day text is set again after the list is
    // refilled.
    Combo2[2]->clear();
    for (int d = 1; d <= days; ++d) Combo2[2]->addItem(QString::number(d));
    // Today's day past the month's end becomes the month's last day.
    Combo2[2]->setEditText(QString::number(std::min(today_.day(), days)));
}

void FormLChuCang::yearOrMonthChosen() {
    fillDays();
}

void FormLChuCang::CommandGB_Click() {
    const auto date = grain::pickedDateText(Combo2[0]->currentText(), Combo2[1]->currentText(),
                                            Combo2[2]->currentText());
    // No value means the three texts make no real date; the dialog stays open so the keeper can
    // choose again.
    if (!date) {
        platform::msgBox(QStringLiteral("所选日期不存在，请重新选择！"), platform::MsgButtons::Ok,
                         QStringLiteral("注意"));
        return;
    }
    // Set before accept so that the code that opened the dialog finds the date once the modal call
    // returns.
    s_.PickedDate = *date;
    accept();
}

void FormLChuCang::CommandQX_Click() {
    s_.PickedDate.clear();
    reject();
}

void FormLChuCang::closeEvent(QCloseEvent* e) {
    // The close box does not pass through CommandQX_Click; any close not preceded by accept clears
    // the date.
    if (result() != QDialog::Accepted) s_.PickedDate.clear();
    QDialog::closeEvent(e);
}

}  // namespace config
