// The alarm limits, weather and analysis settings windows driven through
// their widgets on a real station.
#include "core/core_windows.h"
#include "core/mainwin/Form1.h"
#include "core/pictures/view_pictures.h"
#include "settings/analysis/analysis_settings.h"
#include "settings/windows/BaoJSZ.h"
#include "settings/windows/FrmTQ.h"
#include "settings/windows/SheZhiWS.h"
#include "tests/settings/windows/settings_window_fixture.h"

using namespace settings;
using settings::testing::choose;
using settings::testing::type;

namespace {
using WindowTest = settings::testing::SettingsWindowTest;
}  // namespace

// --- 报警设置 ------------------------------------------------------------------

TEST_F(WindowTest, AlarmLimitsDefaultApplyAndTwoRowsOfOneName) {
    // Both storehouses are named 东仓, and only house 2's first-quarter temperature is raised to 21.
    // That makes the list's second entry show 21 only if it reads its own row, not the first row
    // of that name.
    addHouse(1, QStringLiteral("东仓"));
    addHouse(2, QStringLiteral("东仓"));
    station.conn().exec(QStringLiteral("update BaoJinSZ set AlarmTemp1 = 21 where HouseNo = 2"));
    open();
    auto& w = forms::BaoJSZ();
    // The window opens on the first entry, showing 20 in the first box. Command1 starts disabled,
    // and it is expected disabled again after each store and each refusal below.
    ASSERT_EQ(w.Combo1->count(), 2);
    EXPECT_EQ(w.Text1[0]->text(), QStringLiteral("20"));
    EXPECT_FALSE(w.Command1->isEnabled());

    choose(w.Combo1, 1);  // the second 东仓 reaches its own row
    EXPECT_EQ(w.Text1[0]->text(), QStringLiteral("21"));
    // Command3 refills the boxes with defaults in the window only: the first box goes from 21 to
    // 15, and the row keeps 21 until Command1 stores.
    w.Command3->click();
    EXPECT_EQ(w.Text1[0]->text(), QStringLiteral("15"));
    // A fraction is refused naming the box, never rounded; so is a count
    // below 0; nothing is stored.
    type(w.Text1[2], QStringLiteral("25.5"));
    // The refusal names 三季度 for Text1[2], so index 2 is the third quarter's box, and the stored
    // first-quarter value is still 21.
    w.Command1->click();
    EXPECT_EQ(messages(), QStringList{QStringLiteral("三季度的报警温度必须是-50到100的整数")});
    EXPECT_EQ(stored("BaoJinSZ", "AlarmTemp1", 2).toInt(), 21);
    // With the third quarter corrected, the count box Text1[4] at -1 is refused next. last() is
    // used because the earlier refusal is still in the message list, and AlarmTemp3 keeps its 30.
    type(w.Text1[2], QStringLiteral("26"));
    type(w.Text1[4], QStringLiteral("-1"));
    w.Command1->click();
    EXPECT_EQ(messages().last(), QStringLiteral("报警温度点数必须是0到32767的整数"));
    EXPECT_EQ(stored("BaoJinSZ", "AlarmTemp3", 2).toInt(), 30);
    // The messages are cleared so that the isEmpty check after the good store sees only that
    // click.
    clearMessages();
    type(w.Text1[4], QStringLiteral("12"));
    w.Command1->click();
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_FALSE(w.Command1->isEnabled());
    // Only house 2's row changes: AlarmTemp1 takes the defaulted 15 and AlarmTemp3 the typed 26,
    // while house 1 keeps 20.
    EXPECT_EQ(stored("BaoJinSZ", "AlarmTemp1", 2).toInt(), 15);
    EXPECT_EQ(stored("BaoJinSZ", "AlarmTemp3", 2).toInt(), 26);
    EXPECT_EQ(stored("BaoJinSZ", "AlarmTemp1", 1).toInt(), 20);

    // An edit abandoned by choosing another storehouse is lost.
    type(w.Text1[4], QStringLiteral("99"));
    // Choosing house 1 refills the box from house 1's stored count, 12, and the typed 99 is
    // dropped.
    choose(w.Combo1, 0);
    EXPECT_EQ(w.Text1[4]->text(), QStringLiteral("12"));

    // A non-numeric count with Enter neither shows a message nor closes the window. Only the click
    // refuses it, and house 1's stored count stays 12.
    type(w.Text1[4], QStringLiteral("十二"));
    QTest::keyClick(w.Text1[4], Qt::Key_Return);  // Enter presses no button
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_TRUE(forms::BaoJSZLoaded());
    w.Command1->click();
    EXPECT_EQ(messages(), QStringList{QStringLiteral("您的输入格式不对")});
    EXPECT_FALSE(w.Command1->isEnabled());
    EXPECT_EQ(stored("BaoJinSZ", "AlarmCount", 1).toInt(), 12);
}

// --- 天气情况 ------------------------------------------------------------------

TEST_F(WindowTest, WeatherWindowStoresOrCancels) {
    // The settings row opens the window with Option1[1] checked and 张三 in the operator box.
    station.addSettingsRow({{"WeatherIndex", 1}, {"Operator", QStringLiteral("张三")}});
    open();
    auto& w = forms::FrmTQ();
    EXPECT_TRUE(w.Option1[1]->isChecked());
    EXPECT_EQ(w.Combo1->currentText(), QStringLiteral("张三"));
    // Image2 cancels: the window unloads, and both the shared WeatherIndex and the stored operator
    // keep their old values.
    w.Option1[4]->click();
    w.Combo1->setEditText(QStringLiteral("李四"));
    emit w.Image2->clicked();  // 取消
    EXPECT_FALSE(forms::FrmTQLoaded());
    EXPECT_EQ(s.WeatherIndex, 1);
    EXPECT_EQ(stored("CanShuA", "Operator").toString(), QStringLiteral("张三"));

    // After the unload, FrmTQ() builds a new window. Image1 stores the choice in the shared state
    // and in CanShuA, and a third window opens with Option1[3] checked.
    auto& again = forms::FrmTQ();
    again.Option1[3]->click();
    again.Combo1->setEditText(QStringLiteral("李四"));
    emit again.Image1->clicked();
    EXPECT_FALSE(forms::FrmTQLoaded());
    EXPECT_EQ(s.WeatherIndex, 3);
    EXPECT_EQ(s.Operator, QStringLiteral("李四"));
    EXPECT_EQ(stored("CanShuA", "WeatherIndex").toInt(), 3);
    EXPECT_TRUE(forms::FrmTQ().Option1[3]->isChecked());
}

// WeatherIndex 9 matches no option, so every Option1 is unchecked. Image1 shows picture 159 at
// rest and 158 while pressed, and the inequality check keeps the press comparison from passing
// trivially.
TEST_F(WindowTest, WeatherWindowPicturesAndDamagedIndex) {
    open();
    s.WeatherIndex = 9;
    auto& w = forms::FrmTQ();
    for (auto* o : w.Option1) EXPECT_FALSE(o->isChecked());
    const QImage rest = core::windows::resourcePicture(159).toImage();
    EXPECT_EQ(rest.size(), QSize(63, 30));
    EXPECT_EQ(w.Image1->picture().toImage(), rest);
    QTest::mousePress(w.Image1, Qt::LeftButton);
    EXPECT_EQ(w.Image1->picture().toImage(), core::windows::resourcePicture(158).toImage());
    EXPECT_NE(core::windows::resourcePicture(158).toImage(), rest);
    EXPECT_EQ(w.Image2->picture().toImage(), core::windows::resourcePicture(161).toImage());

    // No settings row: this run only, and the keeper is told.
    w.Combo1->setEditText(QStringLiteral("周九"));
    // Releasing the mouse over Image1 confirms. With no settings row, the operator is kept only in
    // the shared state, the keeper is told, and CanShuA stays empty.
    QTest::mouseRelease(w.Image1, Qt::LeftButton);  // 确定
    EXPECT_EQ(messages(), QStringList{QStringLiteral("系统参数表为空，请先进行检测设置！")});
    EXPECT_EQ(s.Operator, QStringLiteral("周九"));
    EXPECT_EQ(s.WeatherIndex, 9);  // nothing chosen keeps it
    EXPECT_EQ(rowCount("CanShuA"), 0);
}

// --- 分析设置 ------------------------------------------------------------------

TEST_F(WindowTest, AnalysisWindowOpensOnTheStoredSchedule) {
    // Mode 3 with day 2 opens with the hidden Option7[1] and Option8[1] checked. The weekday list
    // starts at index 0, so day 2 shows at index 1.
    station.addSettingsRow(
        {{"ScheduleMode", 3}, {"ScheduleDay", 2}, {"ScheduleTime", QStringLiteral("06:45")}});
    open();
    auto& w = forms::SheZhiWS();
    EXPECT_EQ(w.size(), QSize(403, 355));
    EXPECT_FALSE(w.Option7[1]->isVisibleTo(&w));
    EXPECT_FALSE(w.Option7[2]->isVisibleTo(&w));
    EXPECT_TRUE(w.Option7[1]->isChecked());
    EXPECT_TRUE(w.Frame6->isEnabled());
    EXPECT_TRUE(w.Option8[1]->isChecked());
    EXPECT_EQ(w.Combo1[1]->currentIndex(), 1);
    EXPECT_EQ(w.Combo1[1]->itemText(0), settings::analysis::weekDayNames().front());  // Sunday
    EXPECT_EQ(w.Combo1[1]->currentText(), settings::analysis::weekDayNames()[1]);
    EXPECT_EQ(w.Text4[1]->text(), QStringLiteral("06:45"));
    EXPECT_FALSE(w.Text4[0]->isEnabled());
    EXPECT_FALSE(w.Combo1[0]->isEnabled());

    // Option8[0] moves the stored time into the monthly boxes, clears Text4[1] and disables the
    // weekly list.
    w.Option8[0]->click();  // 每月: "1日" and the stored time
    EXPECT_EQ(w.Combo1[0]->currentText(), QStringLiteral("1日"));
    EXPECT_EQ(w.Text4[0]->text(), QStringLiteral("06:45"));
    EXPECT_TRUE(w.Text4[1]->text().isEmpty());
    EXPECT_FALSE(w.Combo1[1]->isEnabled());

    // Storing in mode 0 writes mode 0 but keeps day 2 and 06:45 from the row, although the monthly
    // box showed 1日.
    w.Option7[0]->click();  // 手动测温 keeps the stored time and day
    EXPECT_FALSE(w.Frame6->isEnabled());
    w.Command1->click();
    EXPECT_FALSE(forms::SheZhiWSLoaded());
    EXPECT_EQ(stored("CanShuA", "ScheduleMode").toInt(), 0);
    EXPECT_EQ(stored("CanShuA", "ScheduleDay").toInt(), 2);
    EXPECT_EQ(stored("CanShuA", "ScheduleTime").toString(), QStringLiteral("06:45"));
}

TEST_F(WindowTest, AnalysisChoicePressesTheToolbarForThisRunOnly) {
    station.addSettingsRow({{"LowPoint", 10}, {"AlarmMargin", 10.0}});
    open();
    auto& main = core::forms::Form1();
    auto& w = forms::SheZhiWS();
    EXPECT_TRUE(w.Option1->isChecked());
    w.Option2->click();
    w.Command3->click();  // 缺省
    type(w.Text5, QStringLiteral("abc"));
    w.Command1->click();  // the margin kept, everything else stored
    EXPECT_EQ(messages(),
              QStringList{QStringLiteral("报警差值的输入“abc”不是有效的数字，保留原值10。")});
    EXPECT_FALSE(forms::SheZhiWSLoaded());
    EXPECT_FLOAT_EQ(s.AlarmMargin, 10);
    // Command3 replaced the stored LowPoint 10 with 16, and HighPoint is stored as 24. The invalid
    // margin alone stays at 10.
    EXPECT_EQ(s.LowPoint, 16);
    EXPECT_EQ(s.CurveMode, 5);
    // The curve choice, mode 5, presses only the gw toolbar button on Form1.
    EXPECT_TRUE(main.button(QStringLiteral("gw"))->isChecked());
    EXPECT_FALSE(main.button(QStringLiteral("yd"))->isChecked());
    EXPECT_FALSE(main.button(QStringLiteral("nd"))->isChecked());
    EXPECT_EQ(stored("CanShuA", "LowPoint").toInt(), 16);
    EXPECT_EQ(stored("CanShuA", "HighPoint").toInt(), 24);
    EXPECT_FLOAT_EQ(stored("CanShuA", "AlarmMargin").toFloat(), 10);

    // The choice is not stored: a fresh start-up copy is back on 4.
    open();
    EXPECT_EQ(s.CurveMode, 4);
    EXPECT_TRUE(forms::SheZhiWS().Option1->isChecked());
}
