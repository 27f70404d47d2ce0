/*
 * Builds and runs the main window. The constructor creates widgets and timers, registers each
 * control's gate and runs Form_Load, which opens the database and arms the measuring schedule, or
 * ends the program if the database fails to open. Form_Activate re-reads the storehouse kind; when
 * MainViewState is 1 it calls drawChosenMeasurement, which switches the measurement menus on,
 * loads geometry, counts statistics and may open the alarm window. The menu and toolbar handlers
 * mostly set a value in the shared state and then open a window through openers(). Closing runs
 * Form_Unload once, which ends the program.
 */
#include "core/mainwin/Form1.h"
#include "core/windows/window_decorations.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QDateTime>

#include "core/compaction/compaction.h"
#include "core/core_windows.h"
#include "core/data/data_session.h"
#include "core/data/station_setup.h"
#include "core/lookups/house_lookups.h"
#include "core/lookups/test_time.h"
#include "core/mainmenu/backup_files.h"
#include "core/mainmenu/report_choice.h"
#include "core/mainwin/arm_measure_schedule.h"
#include "core/pictures/station_picture.h"
#include "core/pictures/view_pictures.h"
#include "core/startup/database_check.h"
#include "core/startup/start_problem.h"
#include "core/state/settings_copy.h"
#include "core/state/shared_state.h"
#include "core/state/shown_measurement.h"
#include "core/stats/alarm_level.h"
#include "core/stats/layer_statistics.h"
#include "core/windows/automatic_tick.h"
#include "core/windows/form_activation.h"
#include "core/windows/guarded_application.h"
#include "core/windows/window_openers.h"
#include "core/windows/window_slot.h"
#include "platform/db/db_failure.h"
#include "platform/desktop_open.h"
#include "platform/dialogs.h"
#include "platform/settings.h"
#include "platform/station_folder.h"
#include "platform/twips.h"

namespace core {

using windows::openers;
using windows::opensModal;
using windows::opensModeless;
using windows::WindowId;

using platform::twipsToPx;

namespace {

// Gate for the storehouse report items. It is true only when the report builders are complete and
// all three windows that storehouseReportFor may pick can show modally, because the row count
// picks one only at click time.
bool storehouseReportsAvailable() {
    auto& o = openers();
    return o.reportBuilders().complete() && o.canShowModal(WindowId::DataRlen10) &&
           o.canShowModal(WindowId::DataRlen13) && o.canShowModal(WindowId::DataRlen16);
}
// The same gate for the cable report, over both windows that cableReportFor can pick from the
// layer count.
bool cableReportsAvailable() {
    auto& o = openers();
    return o.reportBuilders().complete() && o.canShowModal(WindowId::DataRC3) &&
           o.canShowModal(WindowId::DataRC4);
}

QPixmap folderPicture(const QString& name) {
    // A missing or unreadable picture leaves the view area without one.
    return QPixmap::fromImage(stationPicture(platform::stationFolder(), name));
}

}  // namespace

// The menus, toolbar and client area are built before the timers and gates refer to their actions
// and labels, and Form_Load runs last.
Form1::Form1(QWidget* parent) : QMainWindow(parent), gates_(new windows::ItemGates(this)) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("ORVA8Ⅳ型粮情测控系统----禾岚电子科技发展有限公司"));
    // Maximised, no maximise button.
    windows::setDecorations(this, {true, true, false, true});
    client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    client->setAutoFillBackground(true);
    QPalette pal = client->palette();
    pal.setColor(QPalette::Window, QColor(0xFF, 0xC0, 0x80));
    client->setPalette(pal);
    client->setMinimumSize(twipsToPx(15240), twipsToPx(10500));
    setCentralWidget(client);

    buildMenus();
    buildToolbar();
    buildClientArea();

    // Timer1 drives the view's blink through view_->Timer1_Timer. Form_Load and setTimer1On start
    // it, and drawChosenMeasurement stops it. Timerzd is started only by automatic measurement.
    Timer1.setInterval(500);
    Timerzd.setInterval(5000);
    Timer2.setInterval(60000);
    Timer3.setInterval(1000);
    Timer4.setInterval(100);
    connect(&Timer1, &QTimer::timeout, this, [this] {
        if (view_) view_->Timer1_Timer();
    });
    connect(&Timerzd, &QTimer::timeout, this, &Form1::Timerzd_Timer);
    connect(&Timer3, &QTimer::timeout, this, [this] {
        const QDateTime now = QDateTime::currentDateTime();
        Text1[0]->setText(now.toString(QStringLiteral("yyyy年MM月dd日")));
        Text1[3]->setText(now.toString(QStringLiteral("hh:mm:ss")) + QStringLiteral("  "));
    });
    connect(&Timer4, &QTimer::timeout, this, [this] {
        // Shifts the banner 50 twips left on each 100 ms tick. Once its x reaches the banner
        // panel's x, it jumps back to 14890 twips, so the text scrolls in a loop.
        int left = Label10->x() - twipsToPx(50);
        if (left <= Picture10->x()) left = twipsToPx(14890);
        Label10->move(left, Label10->y());
    });
    Timer2.start();  // on at design; nothing handles its tick
    Timer3.start();
    Timer4.start();

    // The display draws in the view area from the first activation on.
    if (auto& factory = windows::storehouseViewFactory()) setStorehouseView(factory(*this));
    // What each control needs besides its own switching.
    gates_->add(sysLW, true, opensModeless(WindowId::Formjc));
    gates_->add(sys13, true, opensModal(WindowId::SheZhiWS));
    // sys2, sys33, sys34 and sys5 start switched off. drawChosenMeasurement switches them on once
    // a measurement is on screen.
    gates_->add(sys2->menuAction(), false);
    gates_->add(sys22, true, opensModal(WindowId::CWPrint));
    gates_->add(sys23, true, storehouseReportsAvailable);
    gates_->add(sysDianL, true, cableReportsAvailable);
    gates_->add(sysGL, true, opensModal(WindowId::DataRnew));
    gates_->add(xxhz, true, opensModal(WindowId::Form12));
    gates_->add(sys33, false, opensModal(WindowId::FrmSChuL));
    gates_->add(sys32, true, opensModal(WindowId::FrmSChuL));
    gates_->add(sys34, false, opensModal(WindowId::FrmSChuL));
    gates_->add(sys31, true);
    gates_->add(sjdb, true, opensModal(WindowId::Formdbxz));
    gates_->add(sys5->menuAction(), false);
    gates_->add(sys51, true, opensModal(WindowId::frmqx));
    gates_->add(sys53, true, opensModal(WindowId::frmqx));
    gates_->add(sys52, true, opensModal(WindowId::frmqx));
    gates_->add(SYSLQGL, true, opensModal(WindowId::FrmCk));
    gates_->add(button("jc"), true, opensModeless(WindowId::Formjc));
    gates_->add(button("bf"), true, opensModal(WindowId::FrmSChuL));
    gates_->add(button("hf"), true, opensModal(WindowId::FrmSChuL));
    // The layer-curve buttons open what "曲线显示(&Q)" opens, so they follow
    // its switch: off until a measurement is shown, as the menu is.
    for (const char* k : {"yc", "jw", "nc"})
        gates_->follow(button(k), sys5->menuAction(), opensModal(WindowId::frmqx));
    for (const char* k : {"dy", "yd", "nd", "gw", "hl"}) gates_->add(button(k), true);
    // Print drop-down items 1, 2 and 4 reuse the menu reports' gates; item 3 is the separator and
    // gets none.
    gates_->add(printMenuItem(1), true, storehouseReportsAvailable);
    gates_->add(printMenuItem(2), true, cableReportsAvailable);
    gates_->add(printMenuItem(4), true, opensModal(WindowId::DataRnew));
    // Whenever the gates refresh, the controls this window gates itself are re-derived. The direct
    // call sets their first state.
    connect(gates_, &windows::ItemGates::refreshed, this, &Form1::refreshAvailability);
    refreshAvailability();

    // Form_Activate is reached through trackForm's callback. shared().mainWindow points here
    // before Form_Load runs.
    windows::trackForm(this, [this] { Form_Activate(); });
    shared().mainWindow = this;
    setWindowState(Qt::WindowMaximized);
    Form_Load();
}

Form1::~Form1() {
    // Clears the shared pointer only while it still names this window, so a registration made by
    // another main window is kept.
    if (shared().mainWindow == this) shared().mainWindow = nullptr;
}

// --- switching -------------------------------------------------------------

void Form1::setItemEnabled(QAction* a, bool on) {
    gates_->setItemEnabled(a, on);
}

bool Form1::itemEnabled(QAction* a) const {
    return gates_->itemEnabled(a);
}

void Form1::setImage1Enabled(bool on) {
    // The requested state is stored apart from the widget so refreshAvailability can apply it
    // again. The button is really enabled only if Formdbxz can also open modelessly.
    image1On_ = on;
    Image1->setEnabled(on && openers().canShowModeless(WindowId::Formdbxz));
}

// After the gates: the items this window gates itself.
void Form1::refreshAvailability() {
    setImage1Enabled(image1On_);
    // View button i needs a storehouse view that offers it; tu1 needs only that a view exists.
    for (size_t i = 0; i < tu.size(); ++i)
        tu[i]->setEnabled(view_ && view_->viewButtonAvailable(static_cast<int>(i)));
    tu1->setEnabled(view_ != nullptr);
}

QAction* Form1::button(const QString& key) const {
    auto it = buttons_.find(key);
    return it == buttons_.end() ? nullptr : it->second;
}

QToolButton* Form1::toolButton(const QString& key) const {
    auto it = toolButtons_.find(key);
    return it == toolButtons_.end() ? nullptr : it->second;
}

QAction* Form1::printMenuItem(int index) const {
    // The index is 1-based, so index 1 maps to printItems_[0]; 0, negative or too-large indices
    // give nullptr.
    if (index < 1 || index > static_cast<int>(printItems_.size())) return nullptr;
    return printItems_[static_cast<size_t>(index - 1)];
}

void Form1::setStorehouseView(std::shared_ptr<windows::StorehouseView> view) {
    // Replacing the view re-derives the view-dependent buttons at once.
    view_ = std::move(view);
    refreshAvailability();
}

// --- MainWindowView --------------------------------------------------------

void Form1::setValueLabel(int index, const QString& text) {
    // An out-of-range index is ignored.
    if (index >= 0 && index < static_cast<int>(cws.size()))
        cws[static_cast<size_t>(index)]->setText(text);
}

void Form1::setDepotTitle(const QString& text) {
    Label12->setText(text);
}

void Form1::setTimer1On(bool on) {
    if (on)
        Timer1.start();
    else
        Timer1.stop();
}

QString Form1::valueLabel(int index) const {
    // Empty text for an index out of range or a null label slot.
    return index >= 0 && index < static_cast<int>(cws.size()) && cws[static_cast<size_t>(index)]
               ? cws[static_cast<size_t>(index)]->text()
               : QString();
}

void Form1::checkButton(const QString& key, bool on) {
    if (QAction* a = button(key)) a->setChecked(on);
}

void Form1::comparisonEnded() {
    // Undoes Image1_Click: shows the comparison button again, hides its pressed look and switches
    // sjdb back on.
    Image1->setVisible(true);
    Image2->setVisible(false);
    setItemEnabled(sjdb, true);
}

// --- load, activation, unload ----------------------------------------------

void Form1::Form_Load() {
    // Unloads the splash first, then resets start-up values and loads the view pictures. Captions
    // 7 to 10 and value labels 0 to 3 stay hidden until drawChosenMeasurement shows a measurement.
    SharedState& s = shared();
    forms::unloadFrmMain();
    resetStartUpValues(s);  // VentCommand 0, MeasureKind 1, MainViewState 0, CurveMode 4
    Picture1->setPicture(folderPicture(QStringLiteral("orva.bmp")));
    platform::setApplicationTitle(QStringLiteral("zedida"));
    windows::LoadViewPictures(s);
    for (int i = 0; i < windows::kViewButtons; ++i)
        tu[static_cast<size_t>(i)]->setPicture(s.ViewPictures[static_cast<size_t>(i)]);
    for (int i = 0; i <= 3; ++i) {
        cangq[7 + i]->setVisible(false);
        cws[static_cast<size_t>(i)]->setVisible(false);
    }
    try {
        OpenDatabase(s.data, platform::stationFolder(),
                     platform::Settings::instance().databaseKey());
    } catch (const db::DbError& e) {
        // The splash set a wait cursor before creating this window, so the cursor is removed
        // before the message. The window then marks itself unloaded, is deleted later and ends the
        // program with code 1, and the return skips the rest of the load.
        QApplication::restoreOverrideCursor();
        const QString path = platform::stationFile(kMainDatabaseName);
        startup::tellStartProblem(path, startup::openFailureText(e, path));
        setProperty(windows::kUnloadedProperty, true);
        deleteLater();
        windows::endProgram(1);
        return;
    }
    // The depot title, then the settings row; an empty CanShuA leaves the
    // blink timer off and the schedule unarmed.
    if (!copySettings(s)) return;
    // Reached only when copySettings succeeds, so the blink timer and the schedule depend on the
    // settings row.
    Timer1.start();
    ArmMeasureSchedule();
}

void Form1::Form_Activate() {
    // Emitted before the early returns, so listeners hear every activation.
    emit activated();
    SharedState& s = shared();
    try {
        // A database error counts as kind 0, which leaves the drawing to this window.
        s.CurHouseKind = HouseKindOf(s.CurHouseNo, s);
    } catch (const db::DbError&) {
        s.CurHouseKind = 0;
    }
    if (s.CurHouseKind > 0) return;  // the silo display shows it
    Image1->setVisible(true);
    Image2->setVisible(false);
    while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
    // State 0, as Form_Load leaves it, has nothing to redraw.
    if (s.MainViewState == 0) return;
    Label12->setVisible(false);
    Picture1->setBackColor(Qt::white);
    // States 6 and 7 restore the unpressed picture of view button 7 or 18, and state 1 draws the
    // newly chosen measurement. Every nonzero state then becomes 2, so one choice is drawn only
    // once.
    switch (s.MainViewState) {
        case 6:
            tu[7]->setPicture(s.ViewPictures.at(7));
            break;
        case 7:
            tu[18]->setPicture(s.ViewPictures.at(18));
            break;
        case 1:
            drawChosenMeasurement();
            break;
        default:
            break;
    }
    s.MainViewState = 2;
    try {
        // A database error here is swallowed, so activation ends without new geometry.
        LoadHouseGeometry(HouseNameOf(s.CurHouseNo, s), s);
    } catch (const db::DbError&) {
    }
}

void Form1::drawChosenMeasurement() {
    SharedState& s = shared();
    // Switches on what a shown measurement needs; sysDianL and sys31 are switched off.
    setImage1Enabled(true);
    for (QLabel* l : Label8) l->setVisible(false);
    setItemEnabled(sys2->menuAction(), true);
    setItemEnabled(sysGL, true);
    setItemEnabled(sys33, true);
    setItemEnabled(sys32, true);
    setItemEnabled(sys34, true);
    setItemEnabled(sys5->menuAction(), true);
    setItemEnabled(sysDianL, false);
    setItemEnabled(sys31, false);
    for (QLabel* l : Label15) l->setVisible(false);
    for (QLabel* l : Label16) l->setVisible(false);
    // The banner and the clock panel would cover the section views.
    Picture10->setVisible(false);
    Picture9->setVisible(false);
    Timer1.stop();
    // Every toolbar button is switched on as well.
    for (auto& [key, a] : buttons_) setItemEnabled(a, true);
    Picture1->setPicture(folderPicture(QStringLiteral("hlan.bmp")));
    try {
        // Geometry comes from CurHouseName, and the cable orientation from CurHouseNo. A database
        // error skips both and drawing continues.
        LoadHouseGeometry(s.CurHouseName, s);
        s.CableOrientation = CableOrientationOf(s.CurHouseNo, s);
    } catch (const db::DbError&) {
    }
    if (view_) view_->startNewMeasurement();
    for (int i = 7; i <= 10; ++i) cangq[i]->setVisible(true);
    for (int i = 0; i <= 3; ++i) cws[static_cast<size_t>(i)]->setVisible(true);
    Label5->setVisible(true);
    Label6->setVisible(true);
    // A CurTestTime that does not parse is shown as stored. One with a single-digit field, such as
    // "年1月", is shown again with two-digit fields.
    QDateTime t = parseTestTime(s.CurTestTime);
    Label6->setText(t.isValid() ? formatTestTime(t) : s.CurTestTime);
    ResetViewButtons();
    if (view_) view_->ClearView();
    // View buttons 1 and 3 are drawn pressed, and view 3 is chosen through the view's tu_Click.
    setViewButtonPressed(1, true);
    setViewButtonPressed(3, true);
    if (view_) {
        int index = 3;
        view_->tu_Click(index);
    }
    // Layer numbers are offset by 3: with LayerCount 4, statistics run for layers 3, 4, 5 and 6.
    // The alarm check below reads AlarmProblem and AlarmLevel after these counts.
    for (int layer = 0; layer < s.LayerCount; ++layer)
        LayerStatistics(static_cast<std::int16_t>(layer + 3), kSourceShown, s);
    CountAlarmPoints(s.CurHouseNo, kSourceShown, s);
    keepShownMeasurement(s);
    // A level counted from a value no window takes is told, whatever the
    // alarm control: neither the alarm window nor silence would be true.
    if (!tellAlarmProblem(s.AlarmProblem) && !s.ManualAlarm && s.AlarmLevel == 2)
        openers().showModeless(WindowId::Form2);
}

bool Form1::viewButtonPressed(int i) const {
    const auto& down = shared().ViewPicturesDown;
    if (i < 0 || i >= static_cast<int>(tu.size()) || i >= static_cast<int>(down.size()))
        return false;
    // A button counts as pressed when its picture has the same pixmap cache key as the pressed
    // picture of its slot. An index outside either list reads false, as after Form_Unload clears
    // the lists.
    return tu[static_cast<size_t>(i)]->picture().cacheKey() ==
           down[static_cast<size_t>(i)].cacheKey();
}

void Form1::setViewButtonPressed(int i, bool pressed) {
    const SharedState& s = shared();
    const auto& pics = pressed ? s.ViewPicturesDown : s.ViewPictures;
    // An index outside the buttons or the chosen picture list is ignored.
    if (i < 0 || i >= static_cast<int>(tu.size()) || i >= static_cast<int>(pics.size())) return;
    tu[static_cast<size_t>(i)]->setPicture(pics[static_cast<size_t>(i)]);
}

void Form1::ResetViewButtons() {
    // Only buttons showing their pressed picture are redrawn.
    for (int i = 0; i < static_cast<int>(tu.size()); ++i)
        if (viewButtonPressed(i)) setViewButtonPressed(i, false);
}

void Form1::sys6_Click() {
    // Stops the blink and unloads five windows before close(), which runs Form_Unload through
    // closeEvent.
    if (Timer1.isActive()) Timer1.stop();
    for (WindowId id :
         {WindowId::frmqx, WindowId::SJfx, WindowId::FrmCk, WindowId::kuxz, WindowId::FrmWZ})
        openers().unload(id);
    close();
}

void Form1::closeEvent(QCloseEvent* e) {
    // The unloading_ flag makes Form_Unload run only once, even if closeEvent comes again.
    if (!unloading_) {
        unloading_ = true;
        Form_Unload();
    }
    setProperty(windows::kUnloadedProperty, true);
    e->accept();
}

void Form1::Form_Unload() {
    SharedState& s = shared();
    // After the picture lists are cleared, viewButtonPressed reports false. The measurement window
    // unloads before the program ends with code 0.
    s.ViewPictures.clear();
    s.ViewPicturesDown.clear();
    openers().unload(WindowId::Formjc);
    windows::endProgram(0);
}

void Form1::resizeEvent(QResizeEvent* e) {
    QMainWindow::resizeEvent(e);
    // Keeps the toolbar across the whole client width, 615 twips high, on each resize.
    if (Toolbar1) Toolbar1->setGeometry(0, 0, client->width(), twipsToPx(615));
}

// --- dispatch ----------------------------------------------------------------

bool Form1::Cayn() const {
    // Reads the backup folder from settings on each call, so restore's loop sees files added
    // meanwhile.
    return mainwin::Cayn(platform::Settings::instance().backupFolder());
}

void Form1::openMeasurementWindow() {
    // In automatic mode, the 5-second automatic timer is started again before the measurement
    // window opens.
    if (shared().AutoMeasure) Timerzd.start();
    openers().showModeless(WindowId::Formjc);
}

void Form1::sysLW_Click() {
    openMeasurementWindow();
}
void Form1::sys13_Click() {
    openers().showModal(WindowId::SheZhiWS);
}
void Form1::sys22_Click() {
    openers().showModal(WindowId::CWPrint);
}
void Form1::sysGL_Click() {
    openers().showModal(WindowId::DataRnew);
}
void Form1::xxhz_Click() {
    openers().showModal(WindowId::Form12);
}
void Form1::SYSLQGL_Click() {
    openers().showModal(WindowId::FrmCk);
}

void Form1::sys23_Click() {
    storehouseReport();
}
void Form1::sysDianL_Click() {
    cableReport();
}

void Form1::storehouseReport() {
    // Does nothing unless the builders are complete. Any std::exception while filling or showing
    // becomes a message box, and the tables are closed afterwards either way, with close errors
    // ignored. The row count picks the window: 6 rows gives DataRlen13, 7 gives DataRlen16.
    const windows::ReportBuilders& b = openers().reportBuilders();
    if (!b.complete()) return;
    try {
        b.OpenReportTables();
        b.FillLayerTable(-1);
        b.FillGrainReportFromScreen();
        openers().showModal(mainwin::storehouseReportFor(shared().RowCount));
    } catch (const std::exception& e) {
        platform::msgBox(db::causeText(e));
    }
    try {
        b.CloseReportTables();
    } catch (const std::exception&) {
    }
}

void Form1::cableReport() {
    // As storehouseReport, but it fills the temperature table instead. A layer count of 3 picks
    // DataRC3; any other count picks DataRC4.
    const windows::ReportBuilders& b = openers().reportBuilders();
    if (!b.complete()) return;
    try {
        b.OpenReportTables();
        b.FillTemperatureTable(-1);
        b.FillGrainReportFromScreen();
        openers().showModal(mainwin::cableReportFor(shared().LayerCount));
    } catch (const std::exception& e) {
        platform::msgBox(db::causeText(e));
    }
    try {
        b.CloseReportTables();
    } catch (const std::exception&) {
    }
}

void Form1::sys33_Click() {
    // Set before the shared FrmSChuL window opens; restore sets 2.
    shared().BackupMode = 1;
    openers().showModal(WindowId::FrmSChuL);
}

void Form1::sys32_Click() {
    restore();
}

void Form1::restore() {
    // Pressing OK checks the folder again, so the keeper can put backup files there and retry.
    // With no *.sbf file and any other answer, nothing opens.
    const QString folder = platform::Settings::instance().backupFolder();
    // 确定 looks again; anything else, the stop's unanswered box included, ends.
    while (!Cayn()) {
        if (platform::msgBox(mainwin::restoreQuestion(folder), platform::MsgButtons::OkCancel) !=
            platform::MsgResult::Ok)
            return;
    }
    shared().BackupMode = 2;
    openers().showModal(WindowId::FrmSChuL);
}

void Form1::sys34_Click() {
    // Set before passfrm opens.
    shared().PasswordTarget = 4;
    openers().showModal(WindowId::passfrm);
}

void Form1::sys31_Click() {
    // Compaction reports its failures through tellFailure.
    compactMainDatabase(shared(), windows::tellFailure);
}

void Form1::sjdb_Click() {
    // Opens Formdbxz modally and leaves sjdb enabled, whereas Image1_Click opens it modelessly and
    // disables sjdb until comparisonEnded.
    Image2->setVisible(true);
    shared().CompareMode = true;
    Image1->setVisible(false);
    openers().showModal(WindowId::Formdbxz);
}

void Form1::Image1_Click() {
    setItemEnabled(sjdb, false);
    Image2->setVisible(true);
    shared().CompareMode = true;
    Image1->setVisible(false);
    openers().showModeless(WindowId::Formdbxz);
}

void Form1::showCurves(int mode) {
    // The mode holds only for this window. frmqx is unloaded, shown modally with the new mode, and
    // the saved mode is put back once the call returns. For example, sys51 uses mode 1 just for
    // its window, while the toolbar's yd sets 4 and leaves it.
    SharedState& s = shared();
    const std::int16_t saved = s.CurveMode;
    s.CurveMode = static_cast<std::int16_t>(mode);
    openers().unload(WindowId::frmqx);
    openers().showModal(WindowId::frmqx);
    s.CurveMode = saved;
}

void Form1::sys51_Click() {
    showCurves(1);
}
void Form1::sys53_Click() {
    showCurves(5);
}
void Form1::sys52_Click() {
    showCurves(2);
}

void Form1::sys72_Click() {
    // Through the desktop's opener as every file the station opens, so the
    // keeper hears when no program could show it.
    platform::openForKeeper(platform::stationFile(QStringLiteral("help.html")));
}

void Form1::sys73_Click() {
    openers().showModal(WindowId::frmAbout);
}
void Form1::mnujs_Click() {
    openers().showModal(WindowId::Formjs);
}

void Form1::Label17_DblClick() {
    // From here on, each 5-second tick may open the measurement window; stopTimerzd stops them.
    Timerzd.start();
    shared().AutoMeasure = true;
}

void Form1::Timerzd_Timer() {
    // A tick while a modal window is open is skipped (an automatic cycle's
    // unanswered list of storehouses not stored apart).
    if (windows::automaticTickWaits(shared())) return;
    // A nonzero AutoStopped skips opening the window but leaves the timer running.
    if (shared().AutoStopped == 0) openers().showModeless(WindowId::Formjc);
}

void Form1::Toolbar1_ButtonClick(const QString& key) {
    // yd, nd and gw only set CurveMode for later curve windows. Keys without a branch, dy among
    // them, do nothing.
    SharedState& s = shared();
    if (key == "jc")
        openMeasurementWindow();
    else if (key == "bf")
        sys33_Click();
    else if (key == "hf")
        sys32_Click();
    else if (key == "yd")
        s.CurveMode = 4;
    else if (key == "nd")
        s.CurveMode = 3;
    else if (key == "gw")
        s.CurveMode = 5;
    else if (key == "yc")
        sys51_Click();
    else if (key == "jw")
        sys53_Click();
    else if (key == "nc")
        sys52_Click();
    else if (key == "hl")
        sys72_Click();
}

void Form1::Toolbar1_ButtonMenuClick(int index) {
    // The indices follow printMenuItem: 1 is the storehouse report, 2 the cable report and 4 opens
    // DataRnew. Index 3 (the separator) and any other index do nothing.
    switch (index) {
        // The storehouse and cable reports need a measurement on screen (the
        // print menu is switched on with it); before that they would report
        // an empty storehouse.
        case 1:
            if (itemEnabled(sys2->menuAction())) sys23_Click();
            break;
        case 2:
            if (itemEnabled(sys2->menuAction())) sysDianL_Click();
            break;
        case 4:
            sysGL_Click();
            break;
        default:
            break;
    }
}

}  // namespace core
