// The main window: activation by MainViewState through a recording display,
// the form activation rule, menu switching before and after a measurement,
// and the dispatch of menus, toolbar and timers to the other windows.
#include <sys/stat.h>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>
#include <QToolButton>

#include "core/lookups/house_lookups.h"
#include "core/windows/form_activation.h"
#include "platform/desktop_open.h"
#include "platform/settings.h"
#include "tests/core/mainwin/mainwin_fixture.h"
#include "tests/support/event_pump.h"
#include "tests/support/time_limit.h"

namespace {

using core::Form1;
using core::windows::WindowId;
namespace forms = core::forms;

// Stands in for the storehouse display. Each call the main window makes through it is appended to
// calls as text, so a test can compare the exact order, e.g. "ClearView" then "tu_Click 3". New
// measurements are only counted.
struct RecordingView : core::windows::StorehouseView {
    QStringList calls;
    // The index goes into the entry, so a test sees which tab the window asked the view to select.
    void tu_Click(int& index) override { calls << QStringLiteral("tu_Click %1").arg(index); }
    void ClearView() override { calls << QStringLiteral("ClearView"); }
    void Timer1_Timer() override { calls << QStringLiteral("Timer1"); }
    // Counted apart from calls, so a test comparing calls is unaffected by how many measurements
    // were started.
    void startNewMeasurement() override { ++newMeasurements; }
    int newMeasurements = 0;
};

// Each test starts from the station fixture with the main window wired to a recording display and
// an activation counter. Windows of the other subsystems have openers only after registerAll.
class MainWindow : public mainwin::StationTest {
protected:
    // The base SetUp runs first, so the station and shared state exist before the main window is
    // fetched and given the view.
    void SetUp() override {
        StationTest::SetUp();
        view = std::make_shared<RecordingView>();
        Form1& f = forms::Form1();
        f.setStorehouseView(view);
        // Reset before the connection is made, so only activations after SetUp are counted.
        activations = 0;
        QObject::connect(&f, &Form1::activated, [this] { ++activations; });
    }

    // Registers a recording opener for each window of the other subsystems.
    void registerAll() {
        using W = WindowId;
        // Every listed id gets the same three recorders: modal, modeless and unload, in that order
        // in the brace list. A window left off this list has no opener, which is what
        // UnbuiltWindowsKeepTheirControlsDisabled relies on.
        for (W id :
             {W::Formjc,     W::FormInit,   W::kuxz,     W::frmqx,    W::SJfx,     W::Formdbxz,
              W::FrmCk,      W::FrmWZ,      W::FrmSChuL, W::SheZhiWS, W::Form2,    W::Form3,
              W::Form4,      W::CanShuSZ,   W::CWPrint,  W::Form12,   W::DataRnew, W::DataRlen10,
              W::DataRlen13, W::DataRlen16, W::DataRC3,  W::DataRC4}) {
            // The numeric id goes into each entry, so an entry names its window and matches what
            // modal, modeless and unload build.
            const int n = static_cast<int>(id);
            core::windows::openers().registerWindow(
                id, {[this, n] {
                         // The modal recorder also takes CurveMode at the moment of opening, so a
                         // test sees the mode a caller set before opening. The default of 4 in
                         // modal() is the mode the print tests find on a fresh window.
                         opened << QStringLiteral("modal %1 curve %2")
                                       .arg(n)
                                       .arg(core::shared().CurveMode);
                     },
                     [this, n] { opened << QStringLiteral("modeless %1").arg(n); },
                     [this, n] { opened << QStringLiteral("unload %1").arg(n); }});
        }
        // The report builders are recorded the same way. Fill calls keep their argument, so a test
        // sees which table was filled and with what, e.g. "FillLayerTable -1".
        core::windows::ReportBuilders b;
        b.OpenReportTables = [this] { opened << "OpenReportTables"; };
        b.FillLayerTable = [this](int a) { opened << QStringLiteral("FillLayerTable %1").arg(a); };
        b.FillTemperatureTable = [this](int a) {
            opened << QStringLiteral("FillTemperatureTable %1").arg(a);
        };
        b.FillGrainReportFromScreen = [this] { opened << "FillGrainReportFromScreen"; };
        b.CloseReportTables = [this] { opened << "CloseReportTables"; };
        core::windows::openers().setReportBuilders(b);
    }
    // Builds the text the modal recorder would write. A test must pass curve when it expects a
    // CurveMode other than 4.
    static QString modal(WindowId id, int curve = 4) {
        return QStringLiteral("modal %1 curve %2").arg(static_cast<int>(id)).arg(curve);
    }
    static QString modeless(WindowId id) {
        return QStringLiteral("modeless %1").arg(static_cast<int>(id));
    }
    static QString unload(WindowId id) {
        return QStringLiteral("unload %1").arg(static_cast<int>(id));
    }

    // A flat storehouse of the demo depot with a chosen measurement.
    void chooseFlatMeasurement(std::int16_t fill = 200) {
        // Sets shared state as the measurement chooser would. MainViewState 1 makes the next
        // Form_Activate take the path for a chosen measurement.
        auto& s = core::shared();
        // The join matches BuildInfor.HouseNo against StoreHouse.HouseName, and HouseKind 0 keeps
        // flat storehouses. Ordering by HouseNo makes the first row the same on every run.
        auto rows = connect()->query(
            "SELECT h.HouseNo, h.HouseName FROM StoreHouse h JOIN BuildInfor b ON "
            "b.HouseNo = h.HouseName WHERE b.HouseKind = 0 ORDER BY h.HouseNo");
        // An ASSERT in a void helper returns from the helper only, so the calling test goes on
        // with the shared state unset.
        ASSERT_FALSE(rows.isEmpty());
        s.CurHouseNo = static_cast<std::int16_t>(rows[0][0].toInt());
        s.CurHouseName = rows[0][1].toString();
        // The time text, year and month are set together. Label6 must show this exact text, and
        // the curve test expects "2024-6" from the year and month.
        s.CurTestTime = QString::fromUtf8("2024年06月01日 10:00:00");
        s.CurTestYear = 2024;  // as the chooser sets them
        s.CurTestMonth = 6;
        // Every point gets the same reading in tenths of a degree: 200 is the 20.0 °C below every
        // alarm limit, and 450 is the 45.0 °C above them.
        s.PointTemps.fill(fill);
        s.MainViewState = 1;
    }
    // Returns the number of the first silo (HouseKind 1), or 0 when the depot has none, which the
    // silo test asserts against.
    std::int16_t siloNumber() {
        auto rows = connect()->query("SELECT HouseNu FROM BuildInfor WHERE HouseKind = 1");
        return rows.isEmpty() ? 0 : static_cast<std::int16_t>(rows[0][0].toInt());
    }

    // The window holds this same view through setStorehouseView. The fixture keeps its own handle
    // so it can read the calls.
    std::shared_ptr<RecordingView> view;
    // Entries from every recorder in registerAll, in the order the main window triggered them.
    QStringList opened;
    int activations = 0;
};

// --- activation ---------------------------------------------------------------

TEST_F(MainWindow, ActivatesOnFirstShowAndWhenOneOfOurWindowsCloses) {
    Form1& f = forms::Form1();
    // The first show counts one activation.
    f.show();
    EXPECT_EQ(activations, 1) << "first show";
    // A message box is not one of the program's forms, so the count stays at 1. Closing the about
    // box with cmdOK hands activation back to Form1 and counts a second one.
    platform::msgBox(QStringLiteral("x"));  // a message box is no window of ours
    EXPECT_EQ(activations, 1);
    auto& about = forms::frmAbout();
    about.show();
    EXPECT_EQ(activations, 1);
    about.cmdOK->click();
    EXPECT_EQ(activations, 2) << "the about box closed and left the main window active";
    EXPECT_EQ(core::windows::FormActivation::instance().activeForm(), &f);
}

// In the welcome state (MainViewState 0), Form_Activate only puts back Image1 over Image2 and
// keeps the welcome labels. The view gets no call.
TEST_F(MainWindow, WelcomeStateOnlyRestoresTheComparisonButtonAndPointer) {
    Form1& f = forms::Form1();
    // Inverting the two pictures first shows that activation puts them back.
    f.Image1->setVisible(false);
    f.Image2->setVisible(true);
    f.Form_Activate();
    EXPECT_FALSE(f.Image1->isHidden());
    EXPECT_TRUE(f.Image2->isHidden());
    EXPECT_EQ(core::shared().MainViewState, 0);
    EXPECT_FALSE(f.Label12->isHidden());
    EXPECT_FALSE(f.Label8[0]->isHidden());
    EXPECT_TRUE(view->calls.isEmpty());
}

TEST_F(MainWindow, ChosenMeasurementIsDrawnThroughTheDisplay) {
    registerAll();
    Form1& f = forms::Form1();
    chooseFlatMeasurement(200);
    core::shared().ManualAlarm = false;
    // From state 1, activation clears the view, selects tab 3, starts one new measurement and
    // moves MainViewState to 2. Buttons 1 and 3 end pressed, and the welcome labels are hidden.
    f.Form_Activate();
    auto& s = core::shared();
    EXPECT_EQ(view->calls, (QStringList{"ClearView", "tu_Click 3"}));
    EXPECT_EQ(s.MainViewState, 2);
    EXPECT_EQ(view->newMeasurements, 1);
    EXPECT_TRUE(f.viewButtonPressed(1));
    EXPECT_TRUE(f.viewButtonPressed(3));
    EXPECT_FALSE(f.viewButtonPressed(0));
    EXPECT_EQ(f.Label6->text(), s.CurTestTime);
    EXPECT_FALSE(f.Label6->isHidden());
    for (int i = 0; i <= 3; ++i) EXPECT_FALSE(f.cws[i]->isHidden());
    EXPECT_TRUE(f.Label8[0]->isHidden());
    EXPECT_TRUE(f.Label12->isHidden());
    // Drawing a chosen measurement leaves Timer1 off.
    EXPECT_FALSE(f.Timer1.isActive());
    EXPECT_GT(s.LayerCount, 0);
    EXPECT_EQ(s.AlarmLevel, 1) << "20.0 °C is below every alarm limit";
    EXPECT_FALSE(opened.contains(modeless(WindowId::Form2)));
}

TEST_F(MainWindow, AlarmLevelTwoOpensTheAlarmWindowUnlessManual) {
    registerAll();
    // Both settings run in one test with shared state reused, so opened is cleared and the
    // measurement chosen again on each pass.
    for (bool manual : {false, true}) {
        SCOPED_TRACE(manual);
        opened.clear();
        chooseFlatMeasurement(450);  // 45.0 °C everywhere
        core::shared().ManualAlarm = manual;
        forms::Form1().Form_Activate();
        // Level 2 is reached either way. ManualAlarm only decides whether Form2 opens modeless.
        EXPECT_EQ(core::shared().AlarmLevel, 2);
        EXPECT_EQ(opened.contains(modeless(WindowId::Form2)), !manual);
    }
}

// Values another program left that no window takes: the level is not counted
// from them, so a hot storehouse is neither shown in alarm nor left quiet; the
// keeper is told the storehouse, the column and the value instead.
TEST_F(MainWindow, AlarmLimitsNoWindowTakesAreToldNotCounted) {
    registerAll();
    // Each case breaks one stored setting with sql and puts it back with undo. told lists words
    // the single message must hold besides the storehouse name.
    struct Case {
        const char* sql;  // %1 is the storehouse's number
        const char* undo;
        std::vector<const char*> told;
    } cases[] = {
        {"UPDATE BaoJinSZ SET AlarmTemp2 = -32768 WHERE HouseNo = %1",
         "UPDATE BaoJinSZ SET AlarmTemp2 = 25 WHERE HouseNo = %1",
         {"AlarmTemp2", "二季度的报警温度", "-32768"}},
        {"UPDATE BaoJinSZ SET AlarmCount = -1 WHERE HouseNo = %1",
         "UPDATE BaoJinSZ SET AlarmCount = 12 WHERE HouseNo = %1",
         {"AlarmCount", "“-1”"}},
        {"UPDATE CanShuA SET AlarmMargin = 999",
         "UPDATE CanShuA SET AlarmMargin = 10",
         {"AlarmMargin", "报警差值", "999"}},
        {"UPDATE BuildInfor SET BudianLong = 0 WHERE HouseNu = %1",
         "UPDATE BuildInfor SET BudianLong = 3 WHERE HouseNu = %1",
         {"长", "“0”"}},
    };
    // Chosen once only to learn the storehouse's number and name, which every case reuses after
    // its reset.
    chooseFlatMeasurement(450);  // 45.0 °C everywhere: in alarm by every sound limit
    const std::int16_t number = core::shared().CurHouseNo;
    const QString name = core::shared().CurHouseName;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        // Windows and shared state are reset before each case, so the broken value is read afresh.
        // The view is set again after the unload.
        mainwin::unloadAll();
        core::resetShared();
        // replace, not arg, puts the number in place of every %1 in the statement.
        connect()->exec(
            QString::fromUtf8(c.sql).replace(QStringLiteral("%1"), QString::number(number)));
        forms::Form1().setStorehouseView(view);
        chooseFlatMeasurement(450);
        core::shared().ManualAlarm = false;
        opened.clear();
        dialogs().messages.clear();
        forms::Form1().Form_Activate();
        const core::SharedState& s = core::shared();
        // With a value no window takes, the level and the level-2 count stay 0 rather than being
        // counted, and Form2 stays closed.
        EXPECT_EQ(s.AlarmLevel, 0);
        EXPECT_EQ(s.AlarmStats[2], 0);
        EXPECT_FALSE(opened.contains(modeless(WindowId::Form2)));
        EXPECT_EQ(messages().size(), 1);
        const QString told = messages().value(0);
        EXPECT_TRUE(told.contains(name)) << told.toStdString();
        for (const char* word : c.told)
            EXPECT_TRUE(told.contains(QString::fromUtf8(word)))
                << word << " in " << told.toStdString();
        // The loop body holds only EXPECTs, so undo runs for every case even when a check fails.
        connect()->exec(
            QString::fromUtf8(c.undo).replace(QStringLiteral("%1"), QString::number(number)));
    }
}
TEST_F(MainWindow, BackFromAlarmOrAnalysisRestoresItsButtonWithoutRedrawing) {
    Form1& f = forms::Form1();
    chooseFlatMeasurement();
    f.Form_Activate();
    // Cleared after the first drawing, so only calls from the returning activations are checked.
    view->calls.clear();
    // State 6 pairs with button 7, and state 7 with button 18. Returning from either state
    // releases that button and sets MainViewState back to 2 with no call on the view.
    for (auto [state, button] : {std::pair{6, 7}, std::pair{7, 18}}) {
        SCOPED_TRACE(state);
        f.setViewButtonPressed(button, true);
        core::shared().MainViewState = static_cast<std::int16_t>(state);
        f.Form_Activate();
        EXPECT_FALSE(f.viewButtonPressed(button));
        EXPECT_EQ(core::shared().MainViewState, 2);
        EXPECT_TRUE(view->calls.isEmpty());
    }
}

TEST_F(MainWindow, SiloChosenLeavesTheMainWindowAlone) {
    const std::int16_t silo = siloNumber();
    ASSERT_GT(silo, 0) << "the demo depot has a silo";
    Form1& f = forms::Form1();
    auto& s = core::shared();
    // A silo chosen in state 1: activation sets CurHouseKind above 0 but keeps state 1 and the
    // hidden Image1, and never touches the view.
    s.CurHouseNo = silo;
    s.MainViewState = 1;
    f.Image1->setVisible(false);
    f.Form_Activate();
    EXPECT_GT(s.CurHouseKind, 0);
    EXPECT_EQ(s.MainViewState, 1);
    EXPECT_TRUE(f.Image1->isHidden());
    EXPECT_TRUE(view->calls.isEmpty());
}

// --- menu switching -----------------------------------------------------------

TEST_F(MainWindow, UnbuiltWindowsKeepTheirControlsDisabled) {
    Form1& f = forms::Form1();
    // With no openers registered, this first list is disabled while the second list is enabled.
    for (QAction* a : {f.sysLW, f.sys13, f.sys22, f.sys23, f.sysDianL, f.sysGL, f.xxhz, f.sys32,
                       f.sys51, f.sys53, f.sys52, f.SYSLQGL, f.button("jc"), f.button("bf"),
                       f.button("hf"), f.button("yc"), f.printMenuItem(1), f.printMenuItem(4)})
        EXPECT_FALSE(a->isEnabled()) << a->text().toStdString();
    for (QAction* a : {f.sys31, f.sys72, f.sys73, f.mnujs, f.sys6, f.button("yd"), f.button("hl"),
                       f.button("dy")})
        EXPECT_TRUE(a->isEnabled()) << a->text().toStdString();
    EXPECT_FALSE(f.Image1->isEnabled());
    // Registering the openers after the window exists enables these, so the window follows later
    // registration.
    registerAll();
    for (QAction* a : {f.sysLW, f.sys13, f.sys22, f.sys32, f.sys51, f.SYSLQGL, f.button("jc"),
                       f.printMenuItem(1), f.printMenuItem(2), f.printMenuItem(4)})
        EXPECT_TRUE(a->isEnabled()) << a->text().toStdString();
}

TEST_F(MainWindow, MenusBeforeAndAfterAMeasurementIsShown) {
    registerAll();
    Form1& f = forms::Form1();
    // The print and curve submenus are checked through their menu actions.
    QAction* print = f.sys2->menuAction();
    QAction* curves = f.sys5->menuAction();
    for (QAction* a : {print, curves, f.sys33, f.sys34}) EXPECT_FALSE(a->isEnabled());
    EXPECT_TRUE(f.sys31->isEnabled());
    EXPECT_TRUE(f.sysDianL->isEnabled());
    EXPECT_FALSE(f.sjdb->isVisible());
    EXPECT_FALSE(f.Image1->isEnabled());

    chooseFlatMeasurement();
    f.Form_Activate();
    // After the first measurement is shown, these enable and sys31 and sysDianL are switched off.
    for (QAction* a : {print, curves, f.sys33, f.sys32, f.sys34, f.sysGL})
        EXPECT_TRUE(a->isEnabled()) << a->objectName().toStdString();
    EXPECT_FALSE(f.sys31->isEnabled());
    EXPECT_FALSE(f.sysDianL->isEnabled());
    EXPECT_TRUE(f.printMenuItem(2)->isEnabled()) << "the cable report stays on the drop-down";
    EXPECT_TRUE(f.Image1->isEnabled());

    // A second measurement changes nothing about the two for-good switches.
    chooseFlatMeasurement();
    f.Form_Activate();
    // The second activation leaves the two switched-off items disabled.
    EXPECT_FALSE(f.sys31->isEnabled());
    EXPECT_FALSE(f.sysDianL->isEnabled());
}

// --- dispatch -----------------------------------------------------------------

// The curve menu and the toolbar's three layer-curve buttons open the curve
// window in their mode on the shown measurement. Before one is shown the
// buttons do nothing, as their menu is disabled.
TEST_F(MainWindow, CurvesOpenInTheirModeOnTheShownMeasurementOnly) {
    registerAll();
    Form1& f = forms::Form1();
    auto& s = core::shared();
    // Replaces the frmqx recorder with one that writes the mode and the measurement at open, so
    // one string proves both. The modeless slot is empty.
    core::windows::openers().registerWindow(WindowId::frmqx,
                                            {[&] {
                                                 opened << QStringLiteral("curve %1 on %2 %3-%4")
                                                               .arg(s.CurveMode)
                                                               .arg(s.CurHouseName)
                                                               .arg(s.CurTestYear)
                                                               .arg(s.CurTestMonth);
                                             },
                                             {},
                                             [] {}});
    // A row holds either a toolbar key or a menu item, and press() picks the path by whether
    // button is set.
    const struct {
        const char* button;  // else the menu item
        QAction* item;
        int mode;
    } rows[] = {{"yc", nullptr, 1},    {"jw", nullptr, 5},    {"nc", nullptr, 2},
                {nullptr, f.sys51, 1}, {nullptr, f.sys53, 5}, {nullptr, f.sys52, 2}};
    const auto press = [&](const auto& row) {
        if (row.button)
            f.toolButton(row.button)->click();
        else
            row.item->trigger();
    };
    // Before a measurement only the toolbar rows are pressed. Each button must already be disabled
    // and open nothing.
    for (const auto& row : rows) {
        if (!row.button) continue;
        SCOPED_TRACE(row.button);
        press(row);
        EXPECT_FALSE(f.button(row.button)->isEnabled());
        EXPECT_TRUE(opened.isEmpty()) << opened.join(", ").toStdString();
    }
    chooseFlatMeasurement();
    const QString house = s.CurHouseName;
    f.Form_Activate();
    // CurveMode is set to 3 first. Each press must open with its row's mode and leave 3
    // afterwards, e.g. the "jw" row writes "curve 5 on …" and CurveMode reads 3 again.
    s.CurveMode = 3;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.mode);
        opened.clear();
        press(row);
        EXPECT_EQ(opened,
                  QStringList{QStringLiteral("curve %1 on %2 2024-6").arg(row.mode).arg(house)});
        EXPECT_EQ(s.CurveMode, 3);
    }
}

TEST_F(MainWindow, ToolbarButtonsAreFoundByKeyAndDispatched) {
    registerAll();
    Form1& f = forms::Form1();
    auto& s = core::shared();
    // yd starts checked. gw, nd and yd set CurveMode to 5, 3 and 4, and checking one unchecks the
    // others.
    EXPECT_TRUE(f.button("yd")->isChecked());
    f.toolButton("gw")->click();
    EXPECT_EQ(s.CurveMode, 5);
    EXPECT_FALSE(f.button("yd")->isChecked()) << "the three point-curve buttons are exclusive";
    f.toolButton("nd")->click();
    EXPECT_EQ(s.CurveMode, 3);
    f.toolButton("yd")->click();
    EXPECT_EQ(s.CurveMode, 4);

    opened.clear();
    // dy dispatched by key opens no registered window.
    f.Toolbar1_ButtonClick("dy");
    EXPECT_TRUE(opened.isEmpty());
    // bf sets BackupMode 1 before opening FrmSChuL modally. The entry's curve 4 is left from the
    // yd click.
    f.toolButton("bf")->click();
    EXPECT_EQ(s.BackupMode, 1);
    EXPECT_EQ(opened, QStringList{modal(WindowId::FrmSChuL)});
    opened.clear();
    // jc opens Formjc modeless but leaves Timerzd off, because automatic mode was never switched
    // on.
    f.toolButton("jc")->click();
    EXPECT_EQ(opened, QStringList{modeless(WindowId::Formjc)});
    EXPECT_FALSE(f.Timerzd.isActive()) << "automatic mode is off";
}

TEST_F(MainWindow, PrintDropDownChoosesTheReportByTheGrid) {
    registerAll();
    Form1& f = forms::Form1();
    auto& s = core::shared();
    // Each pair is a RowCount and the report it must select: 3 and 10 give DataRlen10, 9 and 12
    // DataRlen13, 13 and 4 DataRlen16.
    const std::pair<int, WindowId> rows[] = {{3, WindowId::DataRlen10},  {10, WindowId::DataRlen10},
                                             {9, WindowId::DataRlen13},  {12, WindowId::DataRlen13},
                                             {13, WindowId::DataRlen16}, {4, WindowId::DataRlen16}};
    // Before a measurement is shown the storehouse and cable items do nothing.
    f.printMenuItem(1)->trigger();
    // Before a measurement is shown, neither item opens anything.
    f.printMenuItem(2)->trigger();
    EXPECT_TRUE(opened.isEmpty()) << opened.join(", ").toStdString();
    chooseFlatMeasurement();
    f.Form_Activate();
    for (auto [rowCount, report] : rows) {
        SCOPED_TRACE(rowCount);
        s.RowCount = rowCount;
        opened.clear();
        // The storehouse report runs its builders in a fixed order: open the tables, fill the
        // layer table with -1, fill from the screen, open the report modally, close the tables.
        f.printMenuItem(1)->trigger();
        EXPECT_EQ(opened,
                  (QStringList{"OpenReportTables", "FillLayerTable -1", "FillGrainReportFromScreen",
                               modal(report), "CloseReportTables"}));
    }
    // The cable report picks DataRC3 or DataRC4 by LayerCount and fills the temperature table in
    // place of the layer table.
    for (auto [layers, report] :
         {std::pair{3, WindowId::DataRC3}, std::pair{4, WindowId::DataRC4}}) {
        s.LayerCount = static_cast<std::uint8_t>(layers);
        opened.clear();
        f.printMenuItem(2)->trigger();
        EXPECT_EQ(opened,
                  (QStringList{"OpenReportTables", "FillTemperatureTable -1",
                               "FillGrainReportFromScreen", modal(report), "CloseReportTables"}));
    }
    opened.clear();
    // Item 4 opens DataRnew alone, with no builder calls.
    f.printMenuItem(4)->trigger();
    EXPECT_EQ(opened, QStringList{modal(WindowId::DataRnew)});
}

TEST_F(MainWindow, ReportFailureIsShownAndTheTablesClosed) {
    registerAll();
    auto b = core::windows::openers().reportBuilders();
    // A DbError thrown from the layer fill must still be followed by CloseReportTables, and its
    // text shown in exactly one message.
    b.FillLayerTable = [](int) { throw db::DbError(db::ErrorKind::Other, "disk full"); };
    core::windows::openers().setReportBuilders(b);
    opened.clear();
    forms::Form1().sys23_Click();
    EXPECT_TRUE(opened.contains("CloseReportTables"));
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages()[0].contains("disk full"));
}

TEST_F(MainWindow, RestoreAsksUntilABackupFileIsThereOrCancel) {
    registerAll();
    Form1& f = forms::Form1();
    auto& s = core::shared();
    const QString backup = platform::Settings::instance().backupFolder();
    // Removing the folder means no backup file is found on the first question.
    QDir(backup).removeRecursively();  // the demo's month backup file
    s.BackupMode = 7;
    // Answers are used in order. OK asks again because the file is still missing, and Cancel ends
    // the asking, so there are two messages and BackupMode keeps its 7.
    dialogs().messageAnswers = {platform::MsgResult::Ok, platform::MsgResult::Cancel};
    f.sys32->trigger();
    ASSERT_EQ(messages().size(), 2);
    EXPECT_EQ(
        messages()[0],
        QString::fromUtf8("请确认%1文件夹有你所要的数据！").arg(QDir::toNativeSeparators(backup)));
    EXPECT_EQ(dialogs().messages[0].buttons, platform::MsgButtons::OkCancel);
    EXPECT_EQ(s.BackupMode, 7) << "Cancel leaves BackupMode";
    EXPECT_TRUE(opened.isEmpty());

    // The file appears while the question is up; OK finds it.
    dialogs().messages.clear();
    dialogs().messageAnswers.clear();
    // The callback runs while the question is up and creates the file named from the year and
    // month. The single OK then finds it, sets BackupMode 2 and opens FrmSChuL modally.
    dialogs().onMessage = [&](const platform::MessageRequest&) {
        QDir().mkpath(backup);
        QFile file(backup + QString::fromUtf8("/2024年06月cwsj.SBF"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    };
    f.toolButton("hf")->click();
    EXPECT_EQ(messages().size(), 1);
    EXPECT_EQ(s.BackupMode, 2);
    EXPECT_EQ(opened, QStringList{modal(WindowId::FrmSChuL)});
    EXPECT_TRUE(f.Cayn());
}

TEST_F(MainWindow, ComparisonFromMenuAndFromImage) {
    registerAll();
    Form1& f = forms::Form1();
    // sjdb starts hidden, so the test shows it before triggering.
    f.sjdb->setVisible(true);
    // The menu sets CompareMode, swaps Image1 for Image2 and opens Formdbxz modally. The item
    // stays enabled.
    f.sjdb->trigger();
    EXPECT_TRUE(core::shared().CompareMode);
    EXPECT_TRUE(f.Image1->isHidden());
    EXPECT_FALSE(f.Image2->isHidden());
    EXPECT_EQ(opened, QStringList{modal(WindowId::Formdbxz)});
    EXPECT_TRUE(f.itemEnabled(f.sjdb));

    opened.clear();
    // Image1_Click opens Formdbxz modeless instead, and disables sjdb both through itemEnabled and
    // on the action itself.
    f.Image1_Click();
    EXPECT_FALSE(f.itemEnabled(f.sjdb));
    EXPECT_FALSE(f.sjdb->isEnabled());
    EXPECT_EQ(opened, QStringList{modeless(WindowId::Formdbxz)});
}

TEST_F(MainWindow, HotSpotSwitchesAutomaticMeasurementAndTheTimerSkipsModalTimes) {
    registerAll();
    Form1& f = forms::Form1();
    auto& s = core::shared();
    EXPECT_TRUE(f.Label17->text().isEmpty());
    // A double click on the empty Label17 switches AutoMeasure on and starts Timerzd at 5000 ms.
    QTest::mouseDClick(f.Label17, Qt::LeftButton);
    EXPECT_TRUE(s.AutoMeasure);
    EXPECT_TRUE(f.Timerzd.isActive());
    EXPECT_EQ(f.Timerzd.interval(), 5000);

    opened.clear();
    // A tick outside any modal window opens Formjc modeless.
    f.Timerzd_Timer();
    EXPECT_EQ(opened, QStringList{modeless(WindowId::Formjc)});

    opened.clear();
    // This tick fires from inside the message callback, while the box is up, so it must open
    // nothing.
    dialogs().onMessage = [&](const platform::MessageRequest&) { f.Timerzd_Timer(); };
    platform::msgBox(QStringLiteral("modal"));
    EXPECT_TRUE(opened.isEmpty()) << "a tick under a modal window is skipped";

    // An automatic cycle's list of storehouses not stored, left for the
    // keeper, does not hold the cycle up; a box over it does.
    s.NotStoredBoxesUp = 1;  // as the measurement window counts its list's box
    QStringList ticks;
    dialogs().onMessage = [&](const platform::MessageRequest& m) {
        opened.clear();
        f.Timerzd_Timer();
        ticks << m.text + (opened.isEmpty() ? QStringLiteral(" waits") : QStringLiteral(" shows"));
        if (m.text == QStringLiteral("list")) platform::msgBox(QStringLiteral("over it"));
    };
    platform::msgBox(QStringLiteral("list"));
    // Reset once the nested boxes have closed, so later ticks see no list.
    s.NotStoredBoxesUp = 0;
    dialogs().onMessage = nullptr;
    EXPECT_EQ(ticks.join(" | ").toStdString(), "list shows | over it waits");
    opened.clear();

    // With AutoStopped at -1, a tick opens nothing.
    s.AutoStopped = -1;
    f.Timerzd_Timer();
    EXPECT_TRUE(opened.isEmpty());

    s.AutoStopped = 0;
    // The sysLW menu arms the timer and opens Formjc at once.
    f.sysLW->trigger();  // automatic mode on: the menu arms the timer too
    EXPECT_EQ(opened, QStringList{modeless(WindowId::Formjc)});
}

TEST_F(MainWindow, ExitUnloadsTheSideWindowsInOrderThenEnds) {
    registerAll();
    Form1& f = forms::Form1();
    // Started so the exit path can be seen stopping it.
    f.Timer1.start();
    opened.clear();
    // sys6 stops Timer1, unloads six side windows in the fixed order frmqx, SJfx, FrmCk, kuxz,
    // FrmWZ, Formjc, and ends with code 0.
    f.sys6->trigger();
    EXPECT_FALSE(f.Timer1.isActive());
    EXPECT_EQ(opened, (QStringList{unload(WindowId::frmqx), unload(WindowId::SJfx),
                                   unload(WindowId::FrmCk), unload(WindowId::kuxz),
                                   unload(WindowId::FrmWZ), unload(WindowId::Formjc)}));
    ASSERT_TRUE(ended.has_value());
    EXPECT_EQ(*ended, 0);
}

// 帮助 → 目录 hands help.html to the desktop's opener, the station's one way
// of opening a file; an opener that ends with 4 (the program it found
// failed) is told, naming the file.
TEST_F(MainWindow, HelpOpensTheStationsHtmlFileWithTheDesktopsOpener) {
    // help.html is created empty. Only its path matters, because the opener script writes the
    // argument it receives to seen.txt.
    const QString help = QDir(stationDir()).filePath("help.html");
    const QString seen = QDir(stationDir()).filePath("seen.txt");
    {
        QFile f(help);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    for (int status : {0, 4}) {
        SCOPED_TRACE(status);
        const QString opener =
            QDir(stationDir()).filePath(QStringLiteral("opener%1.sh").arg(status));
        {
            QFile f(opener);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            // The script writes its first argument to a .part file and renames it, so seen.txt
            // never holds a partial path. It then exits with the status under test.
            f.write(QStringLiteral("#!/bin/sh\nprintf '%s' \"$1\" > '%1.part'\nmv '%1.part' '%1'\n"
                                   "exit %2\n")
                        .arg(seen)
                        .arg(status)
                        .toUtf8());
        }
        QFile::setPermissions(opener, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // The override makes the window run this script as the desktop opener.
        platform::Settings::instance().setOverride(platform::kDesktopOpenerKey, opener);
        // Removed first, so a seen.txt left from the previous status cannot pass the check.
        QFile::remove(seen);
        forms::Form1().toolButton("hl")->click();
        // The opener has ended once its process is let go.
        ASSERT_TRUE(testsupport::pumpUntil(
            [] {
                // Each poll flushes deferred deletes, so a process object queued for deletion is
                // gone before the children are counted. The wait fails after 10000 ms.
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                return QCoreApplication::instance()->findChildren<QProcess*>().isEmpty();
            },
            10000));
        QFile s(seen);
        ASSERT_TRUE(s.open(QIODevice::ReadOnly));
        EXPECT_EQ(QString::fromUtf8(s.readAll()), help);
        // Status 0 shows nothing. Status 4 shows exactly the text cannotOpenText builds for the
        // file.
        EXPECT_EQ(messages(),
                  status == 0 ? QStringList() : QStringList{platform::cannotOpenText(help)});
    }
}

TEST_F(MainWindow, ValueLabelsAndTimerAreWrittenThroughTheViewInterface) {
    Form1& f = forms::Form1();
    core::MainWindowView* v = core::shared().mainWindow;
    // The shared mainWindow pointer must be Form1 itself.
    ASSERT_EQ(v, &f);
    v->setValueLabel(16, QString::fromUtf8("小麦"));
    EXPECT_EQ(f.cws[16]->text(), QString::fromUtf8("小麦"));
    v->setTimer1On(false);
    EXPECT_FALSE(v->timer1On());
    // An interval of 500 and a 700 ms wait let the timer fire at least once, which reaches the
    // view as "Timer1".
    f.Timer1.setInterval(500);
    v->setTimer1On(true);
    EXPECT_TRUE(f.Timer1.isActive());
    view->calls.clear();
    QTest::qWait(700);
    EXPECT_TRUE(view->calls.contains("Timer1"));
}

// A pipe in the place of the welcome picture or of the view background is no
// picture and no wait: the window loads and draws a measurement with the
// other picture as before. Each load runs in a child, so one that waits on
// the pipe ends with the child's time instead of holding the tests up.
TEST_F(MainWindow, APipeForAStationPictureShowsNoneAndHoldsNothingUp) {
    // The threadsafe style re-runs the test binary for the child, so the window loaded there
    // starts from scratch.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    registerAll();
    // The window is unloaded and deletes flushed, so the child loads it anew from the pictures on
    // disk.
    forms::unloadForm1();
    mainwin::flushDeletes();
    // Bits of the child's exit code: Welcome for a picture after show, Background for one after
    // activation. 100 marks a run that never cleared the view.
    enum Shown { Welcome = 1, Background = 2 };
    const struct {
        const char* pipe;
        int shown;
    } rows[] = {
        {"orva.bmp", Background},
        {"hlan.bmp", Welcome},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.pipe);
        // The picture is renamed aside and a FIFO made under its name, so opening it would block
        // with no writer.
        const QString picture = stationDir() + QLatin1Char('/') + QString::fromUtf8(r.pipe);
        const QString kept = picture + QStringLiteral(".kept");
        ASSERT_TRUE(QFile::rename(picture, kept));
        ASSERT_EQ(::mkfifo(QFile::encodeName(picture).constData(), 0600), 0);
        const auto load = [&] {
            Form1& f = forms::Form1();
            f.setStorehouseView(view);
            f.show();
            // Each row expects only the other picture's bit: the orva.bmp pipe exits 2, the
            // hlan.bmp pipe exits 1.
            int seen = f.Picture1->picture().isNull() ? 0 : Welcome;
            chooseFlatMeasurement();
            f.Form_Activate();
            if (!f.Picture1->picture().isNull()) seen |= Background;
            return view->calls.contains(QStringLiteral("ClearView")) ? seen : 100;
        };
        // exitWithin gives the child 60 s, and the exit code must equal the row's bits exactly.
        EXPECT_EXIT(testsupport::exitWithin(60, load), ::testing::ExitedWithCode(r.shown), "");
        // The FIFO is removed and the real picture renamed back, so later rows and tests find it.
        ASSERT_TRUE(QFile::remove(picture));
        ASSERT_TRUE(QFile::rename(kept, picture));
    }
}

}  // namespace
