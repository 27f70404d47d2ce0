// The splitter table and the serial-number window, driven offscreen through
// their widgets on real stations, with the program's shared state.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "config/config_windows.h"
#include "config/widgets/SerialBox.h"
#include "config/windows/Form13.h"
#include "config/windows/Form4.h"
#include "core/windows/window_openers.h"
#include "measure/measure_windows.h"
#include "measure/windows/FormDebug.h"
#include "platform/desktop_open.h"
#include "platform/dialogs.h"
#include "platform/settings.h"
#include "tests/config/config_station.h"
#include "tests/support/event_pump.h"

namespace {

using config::Form13;
using config::Form4;
using core::windows::WindowId;

// Each test gets its own station and scripted dialogs, with the shared state reset at both ends.
// TearDown also drops the Form13 hook that scriptForm13 registers, unloads a Form13 a script left
// loaded, and flushes deferred deletes.
struct SplitterWindows : ::testing::Test {
    config::testing::ConfigStation st;
    platform::ScopedScriptedDialogs dialogs;

    void SetUp() override { core::resetShared(); }
    void TearDown() override {
        core::windows::openers().clear();
        if (config::forms::Form13Loaded()) config::forms::unloadForm13();
        testsupport::flushDeletes();
        core::resetShared();
    }
    // open() reads the station as it stands, so tests call it after adding houses and again after
    // changing tables.
    void open() { st.openSession(core::shared()); }
    // Rows come back as (FxqNo, FxqDs, FxqZh, FxqHao) ordered by FxqNo, matching the literal rows
    // the tests compare against.
    QList<db::Row> buildType(int house) {
        return st.conn->query(
            "SELECT FxqNo, FxqDs, FxqZh, FxqHao FROM BuildType WHERE HouseNo = ? ORDER BY FxqNo",
            {house});
    }
    // Form13 shown "modally" by a script: it sets the splitter's serials and saves.
    void scriptForm13(const std::vector<QString>& serials) {
        // The hook stands in for the real modal show. It fills the first serials.size() boxes and
        // clicks save only while CommBC is enabled, so an unchanged set writes nothing. It then
        // unloads Form13, so XL_Click returns at once with nothing left on screen.
        core::windows::WindowHooks h;
        h.showModal = [serials] {
            Form13& w = config::forms::Form13();
            for (std::size_t i = 0; i < serials.size(); ++i)
                config::SetSerialBox(*w.TextWZ[i], serials[i]);
            if (w.CommBC->isEnabled()) w.CommBC_Click();
            config::forms::unloadForm13();
        };
        core::windows::openers().registerWindow(WindowId::Form13, h);
    }
};

// Takes the texts of the first n boxes; n must not exceed boxes.size().
QStringList column(const std::vector<QLineEdit*>& boxes, int n) {
    QStringList out;
    for (int i = 0; i < n; ++i) out << boxes[i]->text();
    return out;
}

// Units are listed in cbFenji ("1" and "2"), and choosing one shows one row per splitter of its
// houses. Rows are ordered by house number, not by the order the houses were added. Going back to
// a smaller unit hides rows and shrinks the window.
TEST_F(SplitterWindows, RowsOfTheChosenUnitGrowAndHide) {
    st.addHouse(
        testsupport::houseRow(3, QStringLiteral("3号仓"), 2, 3, 3, 5, 0, 0));  // 3 splitters
    // The third argument places this house and house 3 in unit 2, and house 2 alone in unit 1.
    st.addHouse(testsupport::houseRow(1, QStringLiteral("1号仓"), 2, 2, 3, 5, 0, 0));  // 2
    st.addHouse(testsupport::houseRow(2, QStringLiteral("2号仓"), 1, 1, 3, 5, 0, 0));  // 1
    open();
    Form4 f;
    ASSERT_EQ(f.cbFenji->count(), 2);
    EXPECT_EQ(f.cbFenji->currentText(), QStringLiteral("1"));
    EXPECT_EQ(f.visibleRows(), 1);
    const int small = f.height();

    f.cbFenji->setCurrentIndex(1);
    f.cbFenji_Click();
    ASSERT_EQ(f.visibleRows(), 5);
    EXPECT_EQ(column(f.CF, 5), (QStringList{"1号仓", "1号仓", "3号仓", "3号仓", "3号仓"}));
    EXPECT_EQ(column(f.BH, 5), (QStringList{"1", "2", "1", "2", "3"}));
    EXPECT_EQ(column(f.DS, 5), (QStringList{"15", "15", "15", "15", "15"}));
    // Rows 350 twips apart; the frame and the window follow the count.
    EXPECT_EQ(f.CF[4]->y() - f.CF[0]->y(), 4 * 350 / 15 + 1);
    EXPECT_GT(f.height(), small);

    f.cbFenji->setCurrentIndex(0);
    f.cbFenji_Click();
    EXPECT_EQ(f.visibleRows(), 1);
    // Rows are never destroyed, so a later larger unit reuses these widgets.
    ASSERT_EQ(f.CF.size(), 5u);  // made once, then only hidden
    EXPECT_FALSE(f.CF[0]->isHidden());
    for (int i = 1; i < 5; ++i) EXPECT_TRUE(f.CF[i]->isHidden() && f.XL[i]->isHidden()) << i;
    // The window returns exactly to its one-row height.
    EXPECT_EQ(f.height(), small);
}

// The house starts with 16 BuildType rows, and only its 3 splitters are shown. A line chosen on
// one row carries on to the rows after it but not to those before. Saving replaces all 16 stored
// rows with the 3 shown.
TEST_F(SplitterWindows, LineChoicesCarryOnAndSaveReplacesTheUnitsRows) {
    st.addHouse(
        testsupport::houseRow(1, QStringLiteral("1号仓"), 1, 3, 3, 5, 0, 0));  // 16 rows, 3 used
    open();
    Form4 f;
    ASSERT_EQ(f.visibleRows(), 3);
    EXPECT_TRUE(f.CommBC->isEnabled());  // enabled at load
    f.FX[1]->setCurrentIndex(1);
    f.FX_Click(1);
    EXPECT_EQ(f.FX[2]->currentText(), QStringLiteral("1"));
    EXPECT_EQ(f.FX[0]->currentText(), QStringLiteral("0"));
    f.CommBC_Click();
    // The save disables CommBC until the next change.
    EXPECT_FALSE(f.CommBC->isEnabled());
    // FxqZh follows the carried choice (0, 1, 1), and FxqHao equals FxqNo.
    EXPECT_EQ(buildType(1), (QList<db::Row>{{1, 15, 0, 1}, {2, 15, 1, 2}, {3, 15, 1, 3}}));
    // The shared recordset sees the new rows at once.
    EXPECT_EQ(core::shared().data.RsBuildType->recordCount(), 3);
    // Leaving after a save asks nothing.
    f.CommEXIT_Click();
    EXPECT_TRUE(dialogs.dialogs.messages.empty());
}

TEST_F(SplitterWindows, TheAddressButtonRecountsTheSplittersSensors) {
    st.addHouse(1, QStringLiteral("1号仓"), 1);
    st.exec("UPDATE BuildInfor SET FxqCount = 2");
    st.setSplitter(1, 1, 0, {testsupport::repeater(1)});
    open();
    Form4 f;
    // The first save writes the rows as loaded and disables CommBC, so any later enabled state
    // comes from the recount alone.
    f.CommBC_Click();
    ASSERT_EQ(column(f.DS, 2), (QStringList{"1", "0"}));  // as BuildType holds it
    scriptForm13({testsupport::sensor(1), testsupport::sensor(2), testsupport::sensor(3)});
    // The scripted Form13 saves three sensors for splitter 1. The four Point rows include the
    // repeater, but the count shown counts only the sensors.
    f.XL_Click(0);
    EXPECT_EQ(f.DS[0]->text(), QStringLiteral("3"));
    EXPECT_TRUE(f.CommBC->isEnabled());
    EXPECT_EQ(st.count("Point", "WHERE FenjiNo = 1 AND FxqNo = 1"), 4);

    f.CommBC_Click();
    // With the same serials Form13's CommBC stays disabled, so the script saves nothing and Form4
    // sees no change.
    f.XL_Click(0);  // the same three: nothing changes
    EXPECT_FALSE(f.CommBC->isEnabled());
    EXPECT_EQ(buildType(1), (QList<db::Row>{{1, 3, 0, 1}, {2, 0, 0, 2}}));
}

// A value no window takes is told as its unit is shown, and no save writes
// from it: a point count past a storehouse's readings until "地址" recounts
// the splitter; a storehouse whose grid breaks its rule (its rows left out,
// so a save would delete them) until 仓房布点 mends it.
TEST_F(SplitterWindows, ValuesNoWindowTakesAreToldAndNothingIsSavedFromThem) {
    // Both houses are in unit 1, so the unit shows 2 + 1 = 3 rows.
    st.addHouse(testsupport::houseRow(1, QStringLiteral("1号仓"), 1, 2, 3, 5, 0, 0));  // 2
    st.addHouse(testsupport::houseRow(2, QStringLiteral("2号仓"), 1, 1, 3, 5, 0, 0));  // 1
    // 32767 is outside the 0 to 512 range, so the load message names it.
    st.exec("UPDATE BuildType SET FxqDs = 32767 WHERE HouseNo = 1 AND FxqNo = 2");
    open();
    const QString points = QStringLiteral(
        "分线器设置中仓房“1号仓”第2号分线器的“点数”（表BuildType的FxqDs列）的值“32767”不是0到512的"
        "整数");
    const QString notSaved = QStringLiteral("分线器设置未能保存，数据库未作改动。\n\n");
    const auto before = buildType(1);
    Form4 f;
    EXPECT_EQ(dialogs.dialogs.texts(), QStringList{points});
    ASSERT_EQ(f.visibleRows(), 3);
    // The save is refused with the same text behind the notSaved prefix, and BuildType stays byte
    // for byte as before.
    f.CommBC_Click();
    EXPECT_EQ(dialogs.dialogs.texts().last(), notSaved + points);
    EXPECT_EQ(buildType(1), before);
    // The splitter's 15 registered sensors, counted again.
    scriptForm13({testsupport::sensor(1), testsupport::sensor(2)});
    f.XL_Click(1);
    EXPECT_EQ(f.DS[1]->text(), QStringLiteral("15"));
    f.CommBC_Click();
    // Once the recount replaces the bad value, the save goes through and leaves house 1 with just
    // its two shown rows.
    EXPECT_EQ(buildType(1), (QList<db::Row>{{1, 15, 0, 1}, {2, 15, 0, 2}}));

    st.exec("UPDATE BuildInfor SET BudianLong = 0 WHERE HouseNu = 2");
    // The session is opened again so the changed BuildInfor is read.
    open();
    // Clearing the messages limits the comparison to g's own load message.
    dialogs.dialogs.messages.clear();
    const QString grid = QStringLiteral(
        "仓房布点中仓房“2号仓”的“长/圈数”（表BuildInfor的BudianLong列）的值“0”不是1到512的整数");
    const auto rowsOf2 = buildType(2);
    Form4 g;
    EXPECT_EQ(dialogs.dialogs.texts(), QStringList{grid});
    // House 2's row is left out of the window.
    EXPECT_EQ(g.visibleRows(), 2);  // 1号仓's alone
    g.CommBC_Click();
    EXPECT_EQ(dialogs.dialogs.texts().last(), notSaved + grid);
    EXPECT_EQ(buildType(2), rowsOf2);
    // Refusing this save matters because house 2 still has stored rows that a save from this
    // window would have deleted.
    EXPECT_FALSE(rowsOf2.isEmpty());
}

TEST_F(SplitterWindows, LeavingWithChangesAsksAndSavesOnYesOnly) {
    st.addHouse(testsupport::houseRow(1, QStringLiteral("1号仓"), 1, 2, 3, 5, 0, 0));
    open();
    // Each answer gets a fresh Form4 with one change, and the scripted dialog gives that answer to
    // the exit question.
    for (auto answer : {platform::MsgResult::No, platform::MsgResult::Yes}) {
        Form4 f;
        f.FX[0]->setCurrentIndex(1);
        f.FX_Click(0);
        dialogs.dialogs.messages.clear();
        dialogs.dialogs.messageAnswers = {answer};
        f.CommEXIT_Click();
        ASSERT_EQ(dialogs.dialogs.messages.size(), 1u);
        EXPECT_EQ(dialogs.dialogs.messages[0].text, QStringLiteral("您的数据已改变,是否保存?"));
        EXPECT_EQ(dialogs.dialogs.messages[0].title, QStringLiteral("注意"));
        EXPECT_EQ(dialogs.dialogs.messages[0].buttons, platform::MsgButtons::YesNo);
        // No keeps the 16 rows the setup wrote; Yes replaces them with the 2 shown.
        EXPECT_EQ(buildType(1).size(), answer == platform::MsgResult::Yes ? 2 : 16);
    }
}

// With no storehouse the load says so, shows no rows and leaves saving disabled.
TEST_F(SplitterWindows, WithoutStorehousesThereIsNothingToSave) {
    open();
    Form4 f;
    EXPECT_EQ(dialogs.dialogs.texts(), QStringList{QStringLiteral("没有建立库!!")});
    EXPECT_FALSE(f.CommBC->isEnabled());
    EXPECT_EQ(f.visibleRows(), 0);
}

// --- Form13 -------------------------------------------------------------

struct SerialWindow : SplitterWindows {
    // Splitter 1 of unit 1 gets the repeater at point 0 and sensors at points 1 and 33. The points
    // between them stay empty so empty boxes can be checked.
    void SetUp() override {
        SplitterWindows::SetUp();
        st.addHouse(1, QStringLiteral("1号仓"), 1);
        st.insert(
            "Point",
            {{"FenjiNo", 1}, {"FxqNo", 1}, {"PointNo", 0}, {"Serial", testsupport::repeater(1)}});
        st.insert(
            "Point",
            {{"FenjiNo", 1}, {"FxqNo", 1}, {"PointNo", 1}, {"Serial", testsupport::sensor(1)}});
        st.insert(
            "Point",
            {{"FenjiNo", 1}, {"FxqNo", 1}, {"PointNo", 33}, {"Serial", testsupport::sensor(33)}});
        open();
    }
    // This is the folder where cmdSave writes the address file.
    QString addressFolder() const { return QDir(st.folder()).filePath(QStringLiteral("地址")); }
};

// Display puts point 0 in TextFXQ and point i+1 in TextWZ[i]. Clearing a box and filling another
// moves a serial, and the exit save writes that back to Point.
TEST_F(SerialWindow, ShowsTheSetAndSavesEditsBack) {
    Form13 w;
    w.Display(1, 1);
    EXPECT_EQ(config::GetSerialBox(*w.TextFXQ), testsupport::repeater(1));
    EXPECT_EQ(config::GetSerialBox(*w.TextWZ[0]), testsupport::sensor(1));
    // An empty box reads back as an empty string while showing the mask's underscores.
    EXPECT_EQ(config::GetSerialBox(*w.TextWZ[1]), QString());
    EXPECT_EQ(w.TextWZ[1]->displayText(), QStringLiteral("__-__-__-__-__-__-__-__"));
    EXPECT_EQ(config::GetSerialBox(*w.TextWZ[32]), testsupport::sensor(33));
    EXPECT_FALSE(w.CommBC->isEnabled());

    // Too long: the places take sixteen characters.
    config::SetSerialBox(*w.TextWZ[1], QStringLiteral("28AABBCCDDEEFF0011"));
    EXPECT_EQ(w.TextWZ[1]->displayText(), QStringLiteral("28-AA-BB-CC-DD-EE-FF-00"));
    config::SetSerialBox(*w.TextWZ[0], QString());
    // Any edit enables CommBC.
    EXPECT_TRUE(w.CommBC->isEnabled());
    w.CommEXIT_Click();  // asks; the default answer is Yes
    EXPECT_EQ(dialogs.dialogs.texts(), QStringList{QStringLiteral("您的数据已改变,是否保存?")});
    EXPECT_EQ(
        st.conn->query("SELECT PointNo, Serial FROM Point WHERE FenjiNo = 1 ORDER BY PointNo"),
        (QList<db::Row>{{0, testsupport::repeater(1)},
                        {2, QStringLiteral("28AABBCCDDEEFF00")},
                        {33, testsupport::sensor(33)}}));
}

// FrameFile is shown only while FormDebug is already loaded. Display neither loads FormDebug nor
// creates the trace file.
TEST_F(SerialWindow, FileButtonsOnlyWhileTheTraceViewerIsShownAndAskingLoadsNothing) {
    const QString trace = QDir(st.folder()).filePath(QStringLiteral("Cwsj.Lis"));
    // The trace file is removed first so that its absence afterwards says something.
    QFile::remove(trace);
    {
        Form13 w;
        w.Display(1, 1);
        EXPECT_TRUE(w.FrameFile->isHidden());
        EXPECT_FALSE(measure::forms::FormDebugLoaded());
        EXPECT_FALSE(QFile::exists(trace));
        // The file name is built from the house name and the splitter number.
        EXPECT_EQ(w.lbFile->text(), QStringLiteral("文件名称： 1号.1.txt"));
        EXPECT_FALSE(w.cmdRead->isEnabled());
        EXPECT_FALSE(w.cmdOpen->isEnabled());
    }
    measure::forms::FormDebug().show();
    Form13 w;
    w.Display(1, 1);
    EXPECT_FALSE(w.FrameFile->isHidden());
    // FormDebug is unloaded and deletes flushed so later tests start without it.
    measure::forms::unloadFormDebug();
    testsupport::flushDeletes();
}

// The opener setting points at a shell script that writes its first argument to a file, standing
// in for the desktop's opener.
TEST_F(SerialWindow, SavingReadingAndOpeningTheAddressFile) {
    // The opener stand-in records the file it was handed.
    const QString seen = QDir(st.folder()).filePath(QStringLiteral("opened.txt"));
    const QString opener = QDir(st.folder()).filePath(QStringLiteral("opener.sh"));
    {
        QFile f(opener);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // arg replaces only %1 here, so the script's '%s' reaches printf unchanged.
        f.write(QStringLiteral("#!/bin/sh\nprintf '%s' \"$1\" > '%1'\n").arg(seen).toUtf8());
    }
    // The script needs the owner execute bit to run.
    QFile::setPermissions(opener, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    platform::Settings::instance().setOverride(platform::kDesktopOpenerKey, opener);

    Form13 w;
    w.Display(1, 1);
    w.cmdSave_Click();
    EXPECT_EQ(dialogs.dialogs.texts(), QStringList{QStringLiteral("地址文件已保存")});
    const QString path = QDir(addressFolder()).filePath(QStringLiteral("1号.1.txt"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Three CRLF-ended lines are expected: the repeater and the two sensors.
    EXPECT_EQ(f.readAll().count("\r\n"), 3);
    // Writing the address file does not count as a change to the set.
    EXPECT_FALSE(w.CommBC->isEnabled());

    w.cmdClear_Click();
    EXPECT_EQ(config::GetSerialBox(*w.TextFXQ), QString());
    // The file holds the non-empty serials in order without their places, so reading it back fills
    // the boxes from the top.
    w.cmdRead_Click();
    EXPECT_EQ(config::GetSerialBox(*w.TextFXQ), testsupport::repeater(1));
    EXPECT_EQ(config::GetSerialBox(*w.TextWZ[1]), testsupport::sensor(33));  // moved up
    // What was read differs from the database, so saving becomes possible.
    EXPECT_TRUE(w.CommBC->isEnabled());

    // The opener runs outside this process, so the test pumps events for up to 10000 ms until its
    // output appears.
    w.cmdOpen_Click();
    // The shell makes the file before it writes into it: wait for its text.
    ASSERT_TRUE(testsupport::pumpUntil([&] { return QFileInfo(seen).size() > 0; }, 10000));
    QFile s(seen);
    ASSERT_TRUE(s.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(s.readAll()), path);

    // A desktop with no program for the file (xdg-open's 3): the keeper hears
    // which file could not be opened.
    {
        QFile f(opener);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\nexit 3\n");
    }
    dialogs.dialogs.messages.clear();
    // The script's exit status 3 makes the window show cannotOpenText for the file; that message
    // also arrives asynchronously.
    w.cmdOpen_Click();
    ASSERT_TRUE(testsupport::pumpUntil([&] { return !dialogs.dialogs.texts().isEmpty(); }, 10000));
    EXPECT_EQ(dialogs.dialogs.texts(), QStringList{platform::cannotOpenText(path)});
    // Overrides are cleared so later tests use the normal opener.
    platform::Settings::instance().clearOverrides();
}

TEST_F(SerialWindow, ANameWithASlashIsRefused) {
    // The name is changed in both tables and the session reopened so Form13 reads it.
    st.exec("UPDATE StoreHouse SET HouseName = '1/号仓' WHERE HouseNo = 1");
    st.exec("UPDATE BuildInfor SET HouseNo = '1/号仓'");
    open();
    Form13 w;
    w.Display(1, 1);
    dialogs.dialogs.messages.clear();
    w.cmdSave_Click();
    ASSERT_EQ(dialogs.dialogs.messages.size(), 1u);
    EXPECT_TRUE(dialogs.dialogs.messages[0].text.contains(QStringLiteral("1/号仓")));
    // The refusal comes before anything is written, since not even the address folder is made.
    EXPECT_FALSE(QDir(addressFolder()).exists());
}

}  // namespace
