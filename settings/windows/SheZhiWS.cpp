/*
 * Builds the analysis settings window from twips coordinates, loads it from analysisView over the
 * shared state and saves it through applyAnalysisSettings. Choosing 定时测温 and then a kind (每月, 每周,
 * 每日) refills the three schedule rows through showRows. 确定 gathers every control into an
 * AnalysisEntry. It then presses the chosen curve button, arms the schedule when the window is to
 * close, reports any message and unloads.
 */
#include "settings/windows/SheZhiWS.h"

#include <QLabel>

#include "core/mainwin/arm_measure_schedule.h"
#include "core/state/shared_state.h"
#include "core/windows/form_activation.h"
#include "core/windows/guarded_application.h"
#include "core/windows/twips_builders.h"
#include "core/windows/window_slot.h"
#include "platform/dialogs.h"
#include "settings/widgets/main_window_link.h"
#include "settings/widgets/window_frame.h"

namespace settings {

using namespace analysis;
namespace twips = core::windows::twips;

SheZhiWS::SheZhiWS(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("SheZhiWS"));
    setWindowTitle(QStringLiteral("分析设置"));
    core::windows::trackForm(this);
    fixedWindow(this, 6045, 5325);

    Frame1 = frame(this, QStringLiteral("设置温色"), 120, 120, 3015, 1455);
    label(Frame1, QStringLiteral("正常温度 "), 120, 420, 960);
    label(Frame1, QStringLiteral("低温点"), 1020, 270, 660);
    label(Frame1, QStringLiteral("高温点"), 1020, 630, 660);
    Text1 = placed(new QLineEdit(Frame1), "Text1", 1680, 240, 1095, 315);
    Text2 = placed(new QLineEdit(Frame1), "Text2", 1680, 600, 1095, 315);
    Check2 =
        placed(new QCheckBox(QStringLiteral("图形显示"), Frame1), "Check2", 120, 1020, 1300, 300);
    Check1 =
        placed(new QCheckBox(QStringLiteral("文字颜色"), Frame1), "Check1", 1560, 1020, 1300, 300);

    Frame2 = frame(this, QStringLiteral("数据分析选择 "), 3240, 120, 2415, 1455);
    Option1 = placed(new QRadioButton(QStringLiteral("月点曲线分析"), Frame2), "Option1", 240, 300,
                     2000, 300);
    Option6 = placed(new QRadioButton(QStringLiteral("年点曲线分析"), Frame2), "Option6", 240, 660,
                     2000, 300);
    Option2 = placed(new QRadioButton(QStringLiteral("温度点推理分析"), Frame2), "Option2", 240,
                     1020, 2000, 300);
    // The group ids are the curve constants themselves, so checkedId() is already the curve
    // choice. At load, v.curveChoice must be one of these three ids.
    curveGroup_ = new QButtonGroup(this);
    curveGroup_->addButton(Option1, kMonthPointCurves);
    curveGroup_->addButton(Option6, kYearPointCurves);
    curveGroup_->addButton(Option2, kPointAnalysis);

    Frame3 = frame(this, QStringLiteral("报警控制"), 120, 1680, 3015, 1215);
    Option4 =
        placed(new QRadioButton(QStringLiteral("手动"), Frame3), "Option4", 240, 300, 1000, 300);
    Option5 =
        placed(new QRadioButton(QStringLiteral("自动"), Frame3), "Option5", 1560, 300, 1000, 300);
    label(Frame3, QStringLiteral("报警差值"), 240, 750);
    Text5 = placed(new QLineEdit(Frame3), "Text5", 1560, 720, 1095, 315);
    // These two options get no ids. The group only makes them exclusive, and saving reads Option4
    // alone.
    alarmGroup_ = new QButtonGroup(this);
    alarmGroup_->addButton(Option4);
    alarmGroup_->addButton(Option5);

    Frame4 = frame(this, QStringLiteral("年曲线形状"), 3240, 1680, 2415, 1215);
    joinGroup_ = new QButtonGroup(this);
    // Option3 index 0 is 连续. A true yearCurveJoin checks index 0 at load, and saving stores
    // whether index 0 is checked.
    for (int i = 0; i < 2; ++i) {
        auto* o = placed(
            new QRadioButton(i == 0 ? QStringLiteral("连续") : QStringLiteral("不连续"), Frame4),
            "", 240 + 1080 * i, 300, 1000, 300);
        o->setObjectName(QStringLiteral("Option3_%1").arg(i));
        joinGroup_->addButton(o, i);
        Option3.push_back(o);
    }
    label(Frame4, QStringLiteral("曲线无效值"), 240, 750, 1000);
    Text3 = placed(new QLineEdit(Frame4), "Text3", 1260, 720, 960, 315);

    Frame5 = frame(this, QStringLiteral("检测方式"), 120, 3000, 2055, 1455);
    scheduleGroup_ = new QButtonGroup(this);
    const QString kinds[] = {QStringLiteral("手动测温"), QStringLiteral("定时测温"),
                             QStringLiteral("巡回测温")};
    // The ids 0 to 2 match the Option7 indexes, and they are what scheduleOption holds. Options 0
    // and 1 share y = 360 and option 2 sits at 840.
    for (int i = 0; i < 3; ++i) {
        auto* o =
            placed(new QRadioButton(kinds[i], Frame5), "", 240, i == 2 ? 840 : 360, 1600, 300);
        o->setObjectName(QStringLiteral("Option7_%1").arg(i));
        scheduleGroup_->addButton(o, i);
        Option7.push_back(o);
    }
    Option7[1]->hide();  // lies under 手动测温
    Option7[2]->hide();
    Option7[2]->setEnabled(false);

    Frame6 = frame(this, QStringLiteral("定时测温时间设置"), 2280, 3000, 3375, 1455);
    Frame6->setObjectName(QStringLiteral("Frame6"));
    kindGroup_ = new QButtonGroup(this);
    const QString rows[] = {QStringLiteral("每月"), QStringLiteral("每周"), QStringLiteral("每日")};
    // Each row sits 360 twips below the last: the options at 300, 660 and 1020, and the time
    // fields at 270, 630 and 990. Only the monthly and weekly rows get a list, so Combo1[0] holds
    // the day of the month and Combo1[1] the weekday.
    for (int i = 0; i < 3; ++i) {
        auto* o = placed(new QRadioButton(rows[i], Frame6), "", 120, 300 + 360 * i, 800, 300);
        o->setObjectName(QStringLiteral("Option8_%1").arg(i));
        kindGroup_->addButton(o, i);
        Option8.push_back(o);
        auto* t = placed(new QLineEdit(Frame6), "", 2280, 270 + 360 * i, 900, 315);
        t->setObjectName(QStringLiteral("Text4_%1").arg(i));
        Text4.push_back(t);
        if (i < 2) {
            auto* c = placed(new QComboBox(Frame6), "", 960, 270 + 360 * i, 1200, 315);
            c->setObjectName(QStringLiteral("Combo1_%1").arg(i));
            Combo1.push_back(c);
        }
    }

    Command3 =
        placed(new QPushButton(QStringLiteral("缺省"), this), "Command3", 600, 4680, 1095, 375);
    Command1 =
        placed(new QPushButton(QStringLiteral("确定"), this), "Command1", 2400, 4680, 1095, 375);
    Command2 =
        placed(new QPushButton(QStringLiteral("取消"), this), "Command2", 4200, 4680, 1095, 375);

    // Load.
    const core::SharedState& s = core::shared();
    const AnalysisView v = analysisView(s);
    Text1->setText(v.low);
    Text2->setText(v.high);
    Text3->setText(v.curveInvalid);
    Text5->setText(v.margin);
    Check1->setChecked(v.textColour);
    Check2->setChecked(v.graphGradient);
    curveGroup_->button(v.curveChoice)->setChecked(true);
    Option3[v.yearCurveJoin ? 0 : 1]->setChecked(true);
    (v.manualAlarm ? Option4 : Option5)->setChecked(true);
    // The lists are filled before showRows at the end of the load picks their entries by index.
    Combo1[1]->addItems(v.weekDays);
    Combo1[0]->addItems(v.monthDays);
    Option7[v.scheduleOption]->setChecked(true);
    Frame6->setEnabled(v.frame6Enabled);
    // A negative kind leaves every row option unchecked.
    if (v.rows.kind >= 0) Option8[v.rows.kind]->setChecked(true);
    showRows(v.rows);

    // The signals are connected only after the load, so the setChecked calls above start no
    // Option8_Click. idToggled fires for the option being unchecked as well, and the `on` test
    // keeps it to one call per change.
    connect(scheduleGroup_, &QButtonGroup::idClicked, this, &SheZhiWS::Option7_Click);
    connect(kindGroup_, &QButtonGroup::idToggled, this, [this](int id, bool on) {
        if (on) Option8_Click(id);
    });
    connect(Command3, &QPushButton::clicked, this, &SheZhiWS::Command3_Click);
    connect(Command1, &QPushButton::clicked, this, &SheZhiWS::Command1_Click);
    // 取消 unloads without saving anything.
    connect(Command2, &QPushButton::clicked, this, [this] { core::windows::unloadForm(this); });
    // Clears the default and auto-default flags on every button, so Enter in a field does not
    // press 确定 or 缺省.
    noDefaultButtons(this);
}

// Each row takes its text and enabled state from `rows`. A list's entry is set only while that
// list is enabled, so a disabled list keeps the entry it showed.
void SheZhiWS::showRows(const ScheduleRows& rows) {
    for (int k = 0; k < 3; ++k) {
        Text4[k]->setText(rows.times[k]);
        Text4[k]->setEnabled(rows.timeEnabled[k]);
    }
    Combo1[0]->setEnabled(rows.monthListEnabled);
    Combo1[1]->setEnabled(rows.weekListEnabled);
    if (rows.monthListEnabled) Combo1[0]->setCurrentIndex(rows.monthDay);
    if (rows.weekListEnabled) Combo1[1]->setCurrentIndex(rows.weekDay);
}

// Any other choice disables the whole frame and leaves its contents as they are. For the timed
// choice, every kind is re-enabled and monthly is chosen. If monthly is already checked,
// setChecked would not toggle it, so Option8_Click is called directly; otherwise the toggle
// reaches Option8_Click through idToggled.
void SheZhiWS::Option7_Click(int index) {
    if (index != kTimedOption) {
        Frame6->setEnabled(false);
        return;
    }
    Frame6->setEnabled(true);
    for (auto* o : Option8) o->setEnabled(true);
    if (Option8[kMonthly]->isChecked())
        Option8_Click(kMonthly);
    else
        Option8[kMonthly]->setChecked(true);
}

// The rows are built from the chosen kind and the stored ScheduleTime, not from what the fields
// hold now.
void SheZhiWS::Option8_Click(int index) {
    showRows(rowsForChosenKind(index, core::shared().ScheduleTime));
}

// Only the two colour thresholds return to 16 and 24. Nothing is stored until 确定.
void SheZhiWS::Command3_Click() {
    Text1->setText(QStringLiteral("16"));
    Text2->setText(QStringLiteral("24"));
}

void SheZhiWS::Command1_Click() {
    AnalysisEntry e;
    e.low = Text1->text();
    e.high = Text2->text();
    e.curveInvalid = Text3->text();
    e.margin = Text5->text();
    // With no curve option checked, the choice becomes 0. The schedule option and kind are passed
    // as they are, -1 when none is checked.
    e.curveChoice = std::max(0, curveGroup_->checkedId());
    e.manualAlarm = Option4->isChecked();
    e.textColour = Check1->isChecked();
    e.graphGradient = Check2->isChecked();
    e.yearCurveJoin = Option3[0]->isChecked();
    e.scheduleOption = scheduleGroup_->checkedId();
    e.scheduleKind = kindGroup_->checkedId();
    // All three times are passed, including those of disabled rows.
    for (int k = 0; k < 3; ++k) e.times[k] = Text4[k]->text();
    e.monthDay = Combo1[0]->currentIndex();
    e.weekDay = Combo1[1]->currentIndex();

    // The order is: press the curve button, arm the schedule only when closing, report, and unload
    // last.
    const AnalysisApply r = applyAnalysisSettings(core::shared(), e);
    if (r.curveMode) pressCurveButton(*r.curveMode);
    if (r.close) core::ArmMeasureSchedule();
    if (r.dbFailure)
        core::windows::tellFailure(r.message);
    else if (!r.message.isEmpty())
        platform::msgBox(r.message);
    if (r.close) core::windows::unloadForm(this);
}

}  // namespace settings
