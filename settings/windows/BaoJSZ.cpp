/*
 * Builds the alarm limits dialog and moves its values between the shared state and the boxes
 * through the alarms module. The storehouse combo lists the alarm houses, each item carrying its
 * house number as data, and choosing one loads that house's five limits. 缺省 fills in defaults, and
 * any user edit or default fill enables 应用. 应用 disables itself, collects the five texts and the
 * chosen house, and passes them to applyAlarmLimits. It then reports a database failure, or shows
 * any other message that comes back.
 */
#include "settings/windows/BaoJSZ.h"

#include <QLabel>

#include "core/state/shared_state.h"
#include "core/windows/form_activation.h"
#include "core/windows/guarded_application.h"
#include "core/windows/twips_builders.h"
#include "core/windows/window_slot.h"
#include "platform/dialogs.h"
#include "settings/alarms/alarm_limits.h"
#include "settings/widgets/window_frame.h"

namespace settings {

namespace twips = core::windows::twips;

BaoJSZ::BaoJSZ(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("BaoJSZ"));
    setWindowTitle(QStringLiteral("报警设置"));
    core::windows::trackForm(this);
    fixedWindow(this, 4215, 3255);

    auto* header = new QLabel(QStringLiteral("仓名称"), this);
    twips::place(header, 240, 180, 900, 300);
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    twips::place(Combo1, 1200, 120, 1800, 360);
    auto* quarter = new QLabel(QStringLiteral("季度"), this);
    twips::place(quarter, 240, 600, 1300, 300);
    auto* temp = new QLabel(QStringLiteral("报警温度"), this);
    twips::place(temp, 1560, 600, 1200, 300);
    const QString rows[] = {QStringLiteral("一季度"), QStringLiteral("二季度"),
                            QStringLiteral("三季度"), QStringLiteral("四季度"),
                            QStringLiteral("报警温度点数")};
    for (int i = 0; i < 5; ++i) {
        auto* l = new QLabel(rows[i], this);
        twips::place(l, 240, 960 + 360 * i, 1300, 300);
        auto* t = new QLineEdit(this);
        t->setObjectName(QStringLiteral("Text1_%1").arg(i));
        twips::place(t, 1560, 930 + 360 * i, 1200, 330);
        Text1.push_back(t);
        // Only user edits enable 应用: textEdited does not fire for setText, so loading a house
        // leaves the button as it was.
        connect(t, &QLineEdit::textEdited, this, [this] { Command1->setEnabled(true); });
    }
    Command3 = new QPushButton(QStringLiteral("缺省"), this);
    Command1 = new QPushButton(QStringLiteral("应用"), this);
    Command2 = new QPushButton(QStringLiteral("关闭"), this);
    int i = 0;
    for (auto [b, name] :
         {std::pair{Command3, "Command3"}, {Command1, "Command1"}, {Command2, "Command2"}}) {
        b->setObjectName(QString::fromLatin1(name));
        // The buttons stack down the right side, 600 twips apart: 缺省 at 960, 应用 at 1560, 关闭 at
        // 2160.
        twips::place(b, 3000, 960 + 600 * i++, 1000, 420);
    }
    connect(Combo1, &QComboBox::activated, this, &BaoJSZ::Combo1_Click);
    connect(Command3, &QPushButton::clicked, this, &BaoJSZ::Command3_Click);
    connect(Command1, &QPushButton::clicked, this, &BaoJSZ::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, [this] { core::windows::unloadForm(this); });

    // Load: every row of the table, the first one shown.
    for (const HouseEntry& h : alarms::alarmHouses(core::shared()))
        Combo1->addItem(h.name, h.houseNo);
    // With no houses, the boxes stay empty and Combo1_Click is not run.
    if (Combo1->count() > 0) {
        Combo1->setCurrentIndex(0);
        Combo1_Click();
    }
    // Disabled after loading, so the window opens with nothing to apply.
    Command1->setEnabled(false);
    noDefaultButtons(this);
}

void BaoJSZ::Combo1_Click() {
    if (Combo1->currentIndex() < 0) return;
    const auto limits = alarms::alarmLimits(core::shared(), Combo1->currentData().toInt());
    // A house with no stored limits leaves the boxes showing whatever they held before.
    if (!limits) return;
    for (int i = 0; i < 5; ++i) Text1[i]->setText((*limits)[i]);
}

void BaoJSZ::Command3_Click() {
    const alarms::AlarmBoxes d = alarms::defaultAlarmBoxes();
    for (int i = 0; i < 5; ++i) Text1[i]->setText(d[i]);
    Command1->setEnabled(true);
}

void BaoJSZ::Command1_Click() {
    // Disabled first, so 应用 stays off after the attempt, whatever the outcome, until the next
    // edit.
    Command1->setEnabled(false);
    alarms::AlarmBoxes boxes;
    for (int i = 0; i < 5; ++i) boxes[i] = Text1[i]->text();
    // With no selection, nullopt is passed and applyAlarmLimits decides what to do without a
    // house.
    const std::optional<int> house = Combo1->currentIndex() >= 0
                                         ? std::optional<int>(Combo1->currentData().toInt())
                                         : std::nullopt;
    const auto r = alarms::applyAlarmLimits(core::shared(), house, boxes);
    if (r.dbFailure)
        core::windows::tellFailure(r.message);
    else if (!r.message.isEmpty())
        platform::msgBox(r.message);
}

}  // namespace settings
