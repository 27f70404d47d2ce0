// The measuring settings window driven through its widgets on a real station.
#include "settings/windows/CanShuSZ.h"

#include <QFileInfo>

#include "settings/measuring/unit_wiring.h"
#include "settings/windows/FrmTQ.h"
#include "tests/settings/windows/settings_window_fixture.h"

using namespace settings;
using core::windows::WindowId;
using settings::testing::choose;
using settings::testing::type;

namespace {

// The fixture is shared with the other settings windows; only the path of the host-type marker is
// added.
class CanShuSZTest : public settings::testing::SettingsWindowTest {
protected:
    // Whether this file exists in the station folder is what Option13 and Option14 change.
    QString marker() const { return station.folder() + QStringLiteral("/kvt4.bak"); }
};

}  // namespace

// There is no settings row at all, so the window opens on its defaults and the first apply has to
// insert the row.
TEST_F(CanShuSZTest, FirstUseOnAnEmptySettingsTable) {
    addUnit(1);
    open();
    auto& w = openCanShuSZ();
    // HostVersion starts at 0: Ver6.2 with 实时测量 forced.
    EXPECT_TRUE(w.Option11->isChecked());
    EXPECT_FALSE(w.Option8->isEnabled());
    EXPECT_TRUE(w.Option9->isChecked());
    // Opening forces MeasureMode to 2 in shared state before any apply.
    EXPECT_EQ(s.MeasureMode, 2);
    EXPECT_TRUE(w.Option3->isChecked());
    EXPECT_TRUE(w.Text2->text().isEmpty());
    EXPECT_TRUE(w.Text3->text().isEmpty());
    EXPECT_FALSE(w.Text2->isEnabled());
    // 应用 starts disabled, and only an edit in a box enables it.
    EXPECT_FALSE(w.Command1->isEnabled());
    EXPECT_EQ(w.Combo2->currentText(), QStringLiteral("1"));

    w.Option2->click();  // 阻值校验 opens the resistance box
    // A measuring-kind option changes MeasureKind in memory at once, without 应用.
    EXPECT_EQ(s.MeasureKind, 2);
    EXPECT_TRUE(w.Command4->isEnabled());
    type(w.Text2, QStringLiteral("0"));
    w.Option1->click();
    EXPECT_EQ(s.MeasureKind, 1);
    // Text3 is the wait-time box: the 10 typed here is stored as WaitTime 10.
    type(w.Text3, QStringLiteral("10"));
    ASSERT_TRUE(w.Command1->isEnabled());
    w.Command1->click();
    EXPECT_TRUE(messages().isEmpty()) << messages().join('|').toStdString();
    // A successful apply disables 应用 again until the next change.
    EXPECT_FALSE(w.Command1->isEnabled());
    // The first apply inserts exactly one row, and columns the window was not used for get the
    // values listed, such as UnitType 512 while Text6 is empty.
    ASSERT_EQ(rowCount("CanShuA"), 1);
    for (auto [column, value] : {std::pair{"HighPoint", 24},
                                 {"LowPoint", 16},
                                 {"LastOutTemp", 25},
                                 {"LastOutHum", 50},
                                 {"WaitTime", 10},
                                 {"HostVersion", 0},
                                 {"MeasureMode", 2},
                                 {"UnitType", 512}})
        EXPECT_EQ(stored("CanShuA", column).toInt(), value) << column;
}

TEST_F(CanShuSZTest, RefusedEntriesSayWhyAndKeepTheRow) {
    station.addSettingsRow({{"UnitType", 512}, {"WaitTime", 10}});
    addUnit(1);
    open();
    auto& w = openCanShuSZ();
    // Text6 is the unit-type box. 128 is refused through a single dialog titled 注意, and nothing is
    // stored.
    type(w.Text6, QStringLiteral("128"));
    w.Command1->click();
    ASSERT_EQ(dialogs.dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.dialogs.messages[0].text, QStringLiteral("分机类型只能为512或256!"));
    EXPECT_EQ(dialogs.dialogs.messages[0].title, QStringLiteral("注意"));

    type(w.Text6, QStringLiteral("255"));
    // 3.9 is below the 4 to 50 range. The box is emptied and nothing is stored, so UnitType keeps
    // 512 and the frame length stays 1056.
    type(w.Text3, QStringLiteral("3.9"));
    w.Command1->click();
    EXPECT_EQ(messages().last(), QStringLiteral("输入超出范围"));
    EXPECT_TRUE(w.Text3->text().isEmpty());
    EXPECT_EQ(stored("CanShuA", "UnitType").toInt(), 512);
    EXPECT_EQ(s.UnitFrameLength, 1056);

    // A fraction where the column holds whole numbers is refused naming the
    // box: the box never shows what is not stored.
    type(w.Text3, QStringLiteral("50.4"));
    // 50.4 is in range but not whole; unlike the out-of-range case, the box keeps the text.
    w.Command1->click();
    EXPECT_EQ(messages().last(), QStringLiteral("等待时间必须是4到50的整数"));
    EXPECT_EQ(w.Text3->text(), QStringLiteral("50.4"));
    type(w.Text3, QStringLiteral("50"));
    // Text1[1] is the second unit parameter. A fraction there is refused with the column's full
    // -32768 to 32767 range.
    type(w.Text1[1], QStringLiteral("2.5"));
    w.Command1->click();
    EXPECT_EQ(messages().last(), QStringLiteral("参数2必须是-32768到32767的整数"));
    // None of the three refused applies stored anything.
    EXPECT_EQ(stored("CanShuA", "UnitType").toInt(), 512);
    EXPECT_EQ(stored("CanShuA", "WaitTime").toInt(), 10);

    // Once every box is valid, one apply stores wait time 50, parameter 510 and type 255 together,
    // and memory moves to 256 points and a frame length of 288.
    type(w.Text1[1], QStringLiteral("510"));
    w.Command1->click();
    EXPECT_EQ(stored("CanShuA", "WaitTime").toInt(), 50);
    EXPECT_EQ(stored("CanShuB", "Param2", 1).toInt(), 510);
    EXPECT_EQ(stored("CanShuA", "UnitType").toInt(), 255);
    EXPECT_EQ(s.UnitPoints, 256);
    EXPECT_EQ(s.UnitFrameLength, 288);
}

TEST_F(CanShuSZTest, BadPositionStoresNothingAndTheWeatherWindowWritesOnlyItsColumns) {
    station.addSettingsRow({{"OutSensorPos", 1}, {"HostVersion", 1}});
    addUnit(1);
    addHouse(1, QStringLiteral("一号仓"));
    open();
    // Both ventilation windows are marked as built in, so a complete apply would enable ComTF; the
    // button is disabled first so that its state shows whether the apply reached its end.
    builtIn(WindowId::FrmTF);
    builtIn(WindowId::FormTFJZT);
    auto& jc = measure::forms::Formjc();
    jc.setItemEnabled(jc.ComTF, false);

    auto& w = openCanShuSZ();
    // Text5 is the outer sensor position. The 5 typed here must not be stored, because the apply
    // fails on the wiring.
    type(w.Text5, QStringLiteral("5"));
    w.Option6->click();  // 分线器: the six boxes open, refilled from the row
    EXPECT_TRUE(w.Text7[0]->isEnabled());
    EXPECT_EQ(w.Text7[1]->text(), QStringLiteral("15"));
    // 256 in a wiring box makes the whole apply fail with 修改有误, and the position typed above is
    // rolled back with it.
    type(w.Text8[2], QStringLiteral("256"));
    w.Command1->click();
    EXPECT_EQ(messages(), QStringList{QStringLiteral("修改有误")});
    EXPECT_EQ(stored("CanShuA", "OutSensorPos").toInt(), 1);  // rolled back with the wiring
    EXPECT_TRUE(stored("WenSWz", "OnBoard", 1).toBool());     // the wiring row kept
    EXPECT_FALSE(jc.ComTF->isEnabled());                      // the apply did not get to its end

    forms::unloadCanShuSZ();
    auto& tq = forms::FrmTQ();
    // Option1[3] chooses weather index 3, Combo1 takes the operator name and Image1 applies both.
    tq.Option1[3]->click();
    tq.Combo1->setEditText(QStringLiteral("孙八"));
    tq.Image1->clicked();
    EXPECT_EQ(stored("CanShuA", "WeatherIndex").toInt(), 3);
    // The weather apply writes only its own columns: the wiring row keeps HumPoint 16 and OnBoard,
    // and OutSensorPos stays 1.
    EXPECT_EQ(stored("WenSWz", "HumPoint", 1).toInt(), 16);
    EXPECT_TRUE(stored("WenSWz", "OnBoard", 1).toBool());
    EXPECT_EQ(stored("CanShuA", "OutSensorPos").toInt(), 1);
}

TEST_F(CanShuSZTest, VentilationButtonsFollowTheVersionAfterApply) {
    station.addSettingsRow({{"HostVersion", 1}});
    addUnit(1);
    addHouse(1, QStringLiteral("一号仓"));
    open();
    auto& jc = measure::forms::Formjc();
    auto& w = openCanShuSZ();
    // Not built in: they stay disabled whatever the version.
    w.Option12->click();
    w.Command1->click();
    EXPECT_FALSE(jc.ComTF->isEnabled());
    EXPECT_FALSE(jc.CommandTFJ->isEnabled());

    // Once both windows are built in, the same clicks enable ComTF and CommandTFJ.
    builtIn(WindowId::FrmTF);
    builtIn(WindowId::FormTFJZT);
    w.Option12->click();
    w.Command1->click();
    EXPECT_TRUE(jc.ComTF->isEnabled());
    EXPECT_TRUE(jc.CommandTFJ->isEnabled());

    // Ver6.2 acts in memory at once; the buttons follow only at 应用.
    w.Option11->click();
    // Ver6.2 sets HostVersion 0 and disables Option8 at once, while the buttons and the stored row
    // wait for 应用.
    EXPECT_EQ(s.HostVersion, 0);
    EXPECT_FALSE(w.Option8->isEnabled());
    EXPECT_TRUE(jc.ComTF->isEnabled());
    EXPECT_EQ(stored("CanShuA", "HostVersion").toInt(), 1);
    w.Command1->click();
    EXPECT_FALSE(jc.ComTF->isEnabled());
    EXPECT_FALSE(jc.CommandTFJ->isEnabled());
    EXPECT_EQ(stored("CanShuA", "HostVersion").toInt(), 0);
}

TEST_F(CanShuSZTest, WithoutWiringRowsTheApplyLeavesTheVentilationButtons) {
    station.addSettingsRow({{"HostVersion", 1}});
    // The unit is added but no storehouse is, so there are no wiring rows and Combo3 stays empty.
    addUnit(1, {1, 2, 3, 4});
    open();
    builtIn(WindowId::FrmTF);
    builtIn(WindowId::FormTFJZT);
    auto& jc = measure::forms::Formjc();
    jc.setItemEnabled(jc.ComTF, false);
    auto& w = openCanShuSZ();
    EXPECT_EQ(w.Combo3->count(), 0);
    w.Command3->click();  // 参数缺省
    // The apply succeeds and stores the default Param2 of 510. ComTF nevertheless stays as it was,
    // even though the windows are built in and the version is 1.
    w.Command1->click();
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(stored("CanShuB", "Param2", 1).toInt(), 510);
    EXPECT_FALSE(jc.ComTF->isEnabled());
}

TEST_F(CanShuSZTest, RemoteMeasuringSwitchesTheRemoteButtonAtOnce) {
    station.addSettingsRow({{"RemoteMeasure", 0}});
    open();
    // With frmTerminal built in, the remote button sysyuanc follows the remote-measuring choice.
    builtIn(WindowId::frmTerminal);
    auto& w = openCanShuSZ();
    auto& jc = measure::forms::Formjc();
    EXPECT_FALSE(jc.sysyuanc->isEnabled());
    // Option4 sets RemoteMeasure 1 in memory and enables sysyuanc at once; storing waits for 应用.
    w.Option4->click();
    EXPECT_TRUE(jc.sysyuanc->isEnabled());
    EXPECT_EQ(s.RemoteMeasure, 1);
    EXPECT_TRUE(w.Command1->isEnabled());
    EXPECT_FALSE(stored("CanShuA", "RemoteMeasure").toBool());  // not stored before 应用
    w.Command2->click();  // 关闭: the choice holds in memory
    EXPECT_FALSE(forms::CanShuSZLoaded());
    EXPECT_EQ(s.RemoteMeasure, 1);

    // The next opening follows the shared setting.
    auto& again = openCanShuSZ();
    // The reopened window follows RemoteMeasure in memory, not the 0 still in the row.
    EXPECT_TRUE(again.Option4->isChecked());
    // Going back to Option3 disables the remote button just as immediately.
    again.Option3->click();
    EXPECT_FALSE(jc.sysyuanc->isEnabled());
}

TEST_F(CanShuSZTest, HostTypeMarker) {
    station.addSettingsRow();
    open();
    auto& w = openCanShuSZ();
    // There is no marker file yet, and Option13 starts checked.
    EXPECT_TRUE(w.Option13->isChecked());
    // Option14 creates an empty marker file straight away, without any apply.
    w.Option14->click();
    EXPECT_TRUE(QFileInfo(marker()).isFile());
    EXPECT_EQ(QFileInfo(marker()).size(), 0);
    EXPECT_FALSE(w.Command1->isEnabled());  // neither touches 应用
    w.Command2->click();
    // Asking for the window again shows Option14 checked while the marker file exists.
    EXPECT_TRUE(forms::CanShuSZ().Option14->isChecked());

    auto& again = openCanShuSZ();
    // The marker is removed behind the window's back; Option13 must then delete nothing and show
    // no message.
    QFile::remove(marker());  // gone meanwhile
    again.Option13->click();
    EXPECT_TRUE(messages().isEmpty());
    again.Option14->click();
    // Option14 followed by Option13 creates the marker and removes it again.
    again.Option13->click();
    EXPECT_FALSE(QFileInfo::exists(marker()));
}

TEST_F(CanShuSZTest, ResistanceRestoreChangesNothing) {
    station.addSettingsRow();
    open();
    // MeasureKind 2 is set before opening so that the restore button Command4 starts enabled.
    s.MeasureKind = 2;
    auto& w = openCanShuSZ();
    ASSERT_TRUE(w.Command4->isEnabled());
    // Answering No leaves only the question dialog.
    dialogs.dialogs.messageAnswers = {platform::MsgResult::No};
    w.Command4->click();
    ASSERT_EQ(dialogs.dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.dialogs.messages[0].text, QStringLiteral("是否要恢复阻值?"));
    EXPECT_EQ(dialogs.dialogs.messages[0].title, QStringLiteral("注意"));
    // Answering Yes adds the same question and then kRestoreNothing, three messages in all.
    dialogs.dialogs.messageAnswers = {platform::MsgResult::Yes};
    w.Command4->click();
    ASSERT_EQ(dialogs.dialogs.messages.size(), 3u);
    EXPECT_EQ(dialogs.dialogs.messages[2].text, settings::measuring::kRestoreNothing);
}

// --- Unit parameters, wiring and direction ---------------------------------------

TEST_F(CanShuSZTest, EveryUnitIsListedByItsNumber) {
    // The stored type 255 is the one 参数缺省 uses for its defaults below.
    station.addSettingsRow({{"UnitType", 255}});
    addUnit(1, {101, 1, 1, 1});
    addUnit(2, {102, 2, 2, 2});
    addUnit(5, {105, 5, 5, 5});
    open();
    auto& w = openCanShuSZ();
    // Combo2 lists units by number, so index 2 is unit 5 even though unit numbers 3 and 4 do not
    // exist.
    ASSERT_EQ(w.Combo2->count(), 3);
    EXPECT_EQ(w.Combo2->itemText(2), QStringLiteral("5"));
    // Typing enables 应用, so the next line can show that choosing a unit disables it again.
    type(w.Text3, QStringLiteral("11"));
    choose(w.Combo2, 2);
    EXPECT_EQ(w.Text1[0]->text(), QStringLiteral("105"));
    EXPECT_FALSE(w.Command1->isEnabled());  // choosing a unit disables 应用
    w.Command3->click();                    // 参数缺省 with the stored type 255
    // For type 255 the defaults are Param2 240 and Param4 8, where type 512 gives 510.
    EXPECT_EQ(w.Text1[1]->text(), QStringLiteral("240"));
    EXPECT_EQ(w.Text1[3]->text(), QStringLiteral("8"));
    w.Command1->click();
    EXPECT_EQ(stored("CanShuB", "Param2", 5).toInt(), 240);
    // Only the chosen unit's parameters are stored; unit 1 keeps its Param2 of 1.
    EXPECT_EQ(stored("CanShuB", "Param2", 1).toInt(), 1);
}

TEST_F(CanShuSZTest, WiringAndDirectionOnDifferentStorehouses) {
    station.addSettingsRow();
    addUnit(1);
    // The last argument is the cable direction. Option7[k] stands for direction k+1, so house 1
    // shows Option7[0].
    addHouse(1, QStringLiteral("甲仓"), 1);
    addHouse(2, QStringLiteral("乙仓"), 2);
    addHouse(3, QStringLiteral("甲仓"), 3);  // a second storehouse of the same name
    open();
    auto& w = openCanShuSZ();
    // Both storehouse lists keep the two houses named 甲仓 apart by their position.
    ASSERT_EQ(w.Combo3->count(), 3);
    ASSERT_EQ(w.Combo4->count(), 3);
    EXPECT_EQ(w.Combo3->itemText(2), QStringLiteral("甲仓"));
    EXPECT_TRUE(w.Option7[0]->isChecked());

    choose(w.Combo4, 2);  // the second 甲仓 shows its own direction
    EXPECT_TRUE(w.Option7[2]->isChecked());
    // Direction 2 chosen for the third house is stored as CableDirection 2, while house 1 keeps 1.
    w.Option7[1]->click();
    w.Option6->click();  // the wiring still shows the first 甲仓
    // Command5 refills the wiring boxes; the second position box shows 0.
    w.Command5->click();
    EXPECT_EQ(w.Text8[1]->text(), QStringLiteral("0"));
    type(w.Text7[0], QStringLiteral("3"));
    w.Check1[1]->click();  // 内湿 "有" off
    // Turning off 有 disables its position box, and HasHum is stored as 0.
    EXPECT_FALSE(w.Text8[0]->isEnabled());
    w.Command1->click();
    EXPECT_TRUE(messages().isEmpty()) << messages().join('|').toStdString();
    EXPECT_FALSE(stored("WenSWz", "OnBoard", 1).toBool());
    EXPECT_EQ(stored("WenSWz", "TempLine", 1).toInt(), 3);
    EXPECT_EQ(stored("WenSWz", "HasHum", 1).toInt(), 0);
    EXPECT_EQ(stored("WenSWz", "CableDirection", 1).toInt(), 1);
    EXPECT_EQ(stored("WenSWz", "CableDirection", 3).toInt(), 2);
    // The third house's wiring row is not touched by the wiring edit and stays on board.
    EXPECT_TRUE(stored("WenSWz", "OnBoard", 3).toBool());

    choose(w.Combo3, 1);  // 乙仓 on the extension board: boxes closed
    // House 2 was added with direction 2 on the extension board, and choosing it closes the wiring
    // boxes.
    EXPECT_TRUE(w.Option5->isChecked());
    EXPECT_FALSE(w.Text7[0]->isEnabled());
    EXPECT_FALSE(w.Command5->isEnabled());
}
