/*
 * Runs the print window: Form_Load lays out the depot plan's buttons, the year list and the
 * opening day; the year, month and day boxes drive searchNeeded_ and monthFlag_, which both print
 * buttons check; ChXun_Click recolours the plan for the searched day; printRun hands the chosen
 * storehouses to runDayPrint under a destroy guard. The flags require the order: pick a month, so
 * its day list is filled, then search, then print, and any edit of the three boxes after a search
 * asks for a new one. PlanMarks keeps each button's number, colour and enabled state, and
 * paintMarks copies it onto the plan.
 */
#include "reports/windows/CWPrint.h"

#include <QCloseEvent>

#include "common/common.h"
#include "config/plan/plan_layout.h"
#include "core/core_windows.h"
#include "core/lookups/test_time.h"
#include "core/state/shown_measurement.h"
#include "core/windows/guarded_application.h"
#include "core/windows/main_window.h"
#include "core/windows/twips_builders.h"
#include "core/windows/window_decorations.h"
#include "core/windows/window_slot.h"
#include "platform/dialogs.h"
#include "platform/station_folder.h"
#include "platform/twips.h"
#include "reports/dayprint/print_run.h"
#include "reports/lookups/house_numbers.h"
#include "reports/lookups/measurement_dates.h"
#include "reports/reports_windows.h"
#include "reports/widgets/date_boxes.h"

namespace reports {

namespace {

namespace twips = core::windows::twips;

constexpr int kButtonWidth = 702;  // the template's 195 × 3 × 1.2
constexpr int kButtonHeight = 324;
const QColor kGreen(0, 255, 0);
const QColor kYellow(255, 255, 0);

// Loads the layout, prints it and lets it go; "" when it printed.
QString printLayout(core::windows::WindowId id, const QString& house) {
    // The layout is loaded for this call and unloaded before returning, so the next call loads it
    // anew.
    ReportLayout& layout = forms::layout(id);
    layout.load();
    const bool ok = layout.printReport(house);
    while (layout.asyncCount() > 0) common::WaitSeconds(0);
    // The message is read before unload; it stays empty when the print succeeded.
    const QString why = ok ? QString() : layout.lastMessage();
    layout.unload();
    return why;
}

// Selects the entry when the list has it, so the box's selection and its
// text agree; otherwise the text alone.
void showInBox(QComboBox* box, const QString& text) {
    // findText needs an exact match: a typed "5" is not found in the month list "01".."12", so it
    // becomes edit text alone.
    const int i = box->findText(text);
    if (i >= 0)
        box->setCurrentIndex(i);
    else
        box->setCurrentText(text);
}

}  // namespace

CWPrint::CWPrint(QWidget* parent) : QDialog(parent), s_(core::shared()) {
    setWindowTitle(QStringLiteral("仓温打印"));
    twips::fixedSize(this, 13770, 9555);
    core::windows::setDecorations(this, core::windows::kDialogDecorations);

    Picture1 = new config::DepotPlan(this);
    twips::place(Picture1, 240, 120, 13455, 7695);
    // The plan reports a click as the button's index, the same index PlanMarks uses.
    connect(Picture1, &config::DepotPlan::buttonClicked, this, &CWPrint::Pch_Click);

    Frame1 = new QGroupBox(QStringLiteral("选择检测日期"), this);
    twips::place(Frame1, 240, 8040, 4335, 1455);
    const DateBoxes boxes = makeDateBoxes(Frame1, {120, 1320, 2220}, {855, 555, 555}, 360, 315);
    Combo1 = boxes.year;
    Combo2 = boxes.month;
    Combo3 = boxes.day;
    ChXun = twips::button(Frame1, QStringLiteral("搜索"), 3240, 330, 975, 375);
    twips::label(Frame1, QStringLiteral("选定年月日后进行搜索,确定共有多少仓"), 120, 900, 4100,
                 375);

    Frame2 = new QGroupBox(QStringLiteral("注意"), this);
    twips::place(Frame2, 4680, 8040, 9015, 735);
    auto* green = twips::label(Frame2, QString(), 240, 330, 255, 255);
    green->setStyleSheet(QStringLiteral("background-color: #00ff00; border: 1px solid gray;"));
    twips::label(Frame2, QStringLiteral("该仓有测量数据"), 600, 300, 1700, 315);
    auto* yellow = twips::label(Frame2, QString(), 2400, 330, 255, 255);
    yellow->setStyleSheet(QStringLiteral("background-color: #ffff00; border: 1px solid gray;"));
    twips::label(Frame2, QStringLiteral("该仓无测量数据"), 2760, 300, 1700, 315);
    twips::label(Frame2, QStringLiteral("若不想打印某仓数据,单击该仓图标即可"), 4700, 300, 4200,
                 315);

    CPrintt = twips::button(this, QStringLiteral("仓房打印"), 4680, 9000, 1455, 420);
    CPrintL = twips::button(this, QStringLiteral("电缆打印"), 4680 + 1920, 9000, 1455, 420);
    XAll = twips::button(this, QStringLiteral("全选"), 4680 + 3840, 9000, 1455, 420);
    QChu = twips::button(this, QStringLiteral("清除"), 4680 + 5760, 9000, 1455, 420);
    cmdClose = twips::button(this, QStringLiteral("关闭"), 4680 + 7560, 9000, 1455, 420);

    connect(Combo1, &QComboBox::activated, this, [this] { Combo1_Click(); });
    connect(Combo2, &QComboBox::activated, this, [this] {
        // Leaving the box reports its month again: the day list stays.
        if (Combo1->currentText().trimmed() != workedYear_ ||
            Combo2->currentText().trimmed() != workedMonth_)
            Combo2_Click();
    });
    // Fires also when the day list is refilled or its index set, so rebuilding the days asks for a
    // new search as well.
    connect(Combo3, &QComboBox::editTextChanged, this, [this] { Combo3_Change(); });
    for (QComboBox* c : {Combo1, Combo2})
        connect(c, &QComboBox::editTextChanged, this, [this] { searchNeeded_ = true; });
    connect(ChXun, &QPushButton::clicked, this, &CWPrint::ChXun_Click);
    connect(XAll, &QPushButton::clicked, this, &CWPrint::XAll_Click);
    connect(QChu, &QPushButton::clicked, this, &CWPrint::QChu_Click);
    connect(CPrintt, &QPushButton::clicked, this, &CWPrint::CPrintt_Click);
    connect(CPrintL, &QPushButton::clicked, this, &CWPrint::CPrintL_Click);
    connect(cmdClose, &QPushButton::clicked, this, &CWPrint::cmdClose_Click);

    // Runs last, once every widget and connection exists, because it fills the boxes and fires
    // their signals.
    Form_Load();
}

void CWPrint::Form_Load() {
    // Kept so done() can put CurHouseNo back when the window closes.
    keptHouseNo_ = s_.CurHouseNo;
    twips::centreOnScreen(this);
    if (auto* m = core::windows::loadedMainWindow())
        move(x(), m->frameTop() + platform::twipsToPx(1500));

    // Null when there is no data environment; every later query checks it.
    db::Connection* conn = s_.data.MainDataEnv ? s_.data.MainDataEnv->conn.get() : nullptr;
    // An unreadable time opens on the latest day with measurements.
    shownDay_ = core::parseTestTime(s_.CurTestTime).date();
    // The database is asked only when CurTestTime does not parse.
    if (!shownDay_.isValid() && conn) {
        const QVariant latest = conn->scalar(QStringLiteral("select max(TestDate) from TestData"));
        shownDay_ = db::fromDbDate(latest).date();
    }
    // Today is the last fallback, when there is no connection or no measurement.
    if (!shownDay_.isValid()) shownDay_ = QDate::currentDate();
    searchNeeded_ = false;
    // Combo2_Click returns early without a connection or data and leaves monthFlag_ as set here.
    monthFlag_ = true;

    layoutHouseButtons();
    // Also marks the storehouses measured on shownDay_.
    fillYearList();
    showInBox(Combo1, QString::number(shownDay_.year()));
    showInBox(Combo2, twoDigits(shownDay_.month()));
    // Leaves searchNeeded_ true, so a print straight after opening asks for a search first.
    Combo2_Click();
    // Set after Combo2_Click, which rebuilds the day list and selects its first entry.
    showInBox(Combo3, twoDigits(shownDay_.day()));
    // A missing picture leaves the plan blank; its buttons still work.
    Picture1->loadPlanPicture(platform::stationFolder(), s_.DepotName);
}

void CWPrint::layoutHouseButtons() {
    std::vector<config::plan::PlanRow> rows;
    // One plan row per BuildInfor row; none without the recordset.
    if (s_.data.RsBuildInfor) rows = config::plan::planRows(*s_.data.RsBuildInfor);
    Picture1->placeButtons(rows);
    std::vector<std::int16_t> numbers;
    if (s_.data.MainDataEnv && s_.data.MainDataEnv->conn && !rows.empty()) {
        HouseNumbers lookup(*s_.data.MainDataEnv->conn);
        // One number per row, in row order, so index i of marks_ belongs to plan button i.
        for (const auto& r : rows) numbers.push_back(lookup.of(r.name));
        // Unknown names are reported once, after every row was looked up.
        lookup.tellUnknown();
    } else {
        // Without a connection each storehouse keeps number 0.
        numbers.assign(rows.size(), 0);
    }
    // Runs over the plan's own buttons, not over rows.
    for (int i = 0; i < Picture1->buttonCount(); ++i) {
        twips::resize(Picture1->button(i), kButtonWidth, kButtonHeight);
        QFont f = Picture1->button(i)->font();
        f.setPointSize(8);
        Picture1->button(i)->setFont(f);
    }
    marks_.reset(numbers);
    paintMarks();
}

void CWPrint::fillYearList() {
    // Without a connection the year list is left as it was.
    if (!s_.data.MainDataEnv || !s_.data.MainDataEnv->conn) return;
    db::Connection& conn = *s_.data.MainDataEnv->conn;
    Combo1->clear();
    for (int y : measurementYears(conn)) Combo1->addItem(QString::number(y));
    marks_.markMeasured(housesMeasuredOn(conn, shownDay_));
    paintMarks();
}

void CWPrint::paintMarks() {
    // Bounded by both counts, so surplus marks or buttons are skipped.
    for (int i = 0; i < marks_.size() && i < Picture1->buttonCount(); ++i) {
        const PlanMark& m = marks_.marks()[size_t(i)];
        Picture1->setButtonColour(i, m.green ? kGreen : kYellow);
        // During a run every plan button is disabled, whatever its mark says.
        Picture1->button(i)->setEnabled(m.enabled && !running_);
    }
}

void CWPrint::Combo1_Click() {
    // The box also reports a year when the keeper merely leaves it (Tab, a
    // click on "搜索"); only a different year moves the month to December.
    if (Combo1->currentText().trimmed() == workedYear_) return;
    searchNeeded_ = true;
    // The last month entry is "12", December.
    Combo2->setCurrentIndex(Combo2->count() - 1);
    Combo2_Click();
}

void CWPrint::Combo2_Click() {
    // Stored before the lookup so the month box's activated handler can skip a rerun for unchanged
    // texts.
    workedYear_ = Combo1->currentText().trimmed();
    workedMonth_ = Combo2->currentText().trimmed();
    searchNeeded_ = true;
    if (!s_.data.MainDataEnv || !s_.data.MainDataEnv->conn) return;
    db::Connection& conn = *s_.data.MainDataEnv->conn;
    // An empty TestData leaves the day list and monthFlag_ untouched.
    if (!conn.scalar(QStringLiteral("select 1 from TestData limit 1")).isValid()) return;
    // False while the list is rebuilt; true again only when the month has at least one measurement
    // day.
    monthFlag_ = false;
    // A non-numeric text reads as 0, which matches no month, so the list comes back empty.
    const std::vector<int> days = measurementDays(conn, Combo1->currentText().trimmed().toInt(),
                                                  Combo2->currentText().trimmed().toInt());
    setDayList(Combo3, days);
    monthFlag_ = !days.empty();
    if (Combo3->count() > 0) Combo3->setCurrentIndex(0);
    if (!monthFlag_) {
        platform::msgBox(QStringLiteral("在") + Combo1->currentText() + QStringLiteral("年") +
                         Combo2->currentText() + QStringLiteral("月没有测量数据"));
        // With no days nothing can print, so every mark is cleared.
        marks_.clearAll();
        paintMarks();
    }
    // Every path through here leaves searchNeeded_ true.
    searchNeeded_ = true;
}

void CWPrint::Combo3_Change() {
    searchNeeded_ = true;
}

QDate CWPrint::chosenDay() const {
    // Invalid when a box is not a number or the three name no day, for example "31" in April.
    return QDate(Combo1->currentText().trimmed().toInt(), Combo2->currentText().trimmed().toInt(),
                 Combo3->currentText().trimmed().toInt());
}

void CWPrint::ChXun_Click() {
    // Cleared even when the month has no data; the print then stops at the monthFlag_ check.
    searchNeeded_ = false;
    if (!monthFlag_) {
        platform::msgBox(QStringLiteral("所选年月无数据"));
        return;
    }
    // Built from the raw box texts, untrimmed.
    s_.ReportDate = Combo1->currentText() + QStringLiteral("年") + Combo2->currentText() +
                    QStringLiteral("月") + Combo3->currentText() + QStringLiteral("日");
    // The day runDayPrint prints, fixed at the search so later box edits do not change it.
    searchedDay_ = chosenDay();
    marks_.clearAll();
    // Without a connection all marks stay cleared.
    if (s_.data.MainDataEnv && s_.data.MainDataEnv->conn)
        marks_.markMeasured(housesMeasuredOn(*s_.data.MainDataEnv->conn, searchedDay_));
    paintMarks();
}

void CWPrint::Pch_Click(int index) {
    // A run disables the plan's buttons too; this guards against any click that still arrives.
    if (running_) return;
    marks_.click(index);
    paintMarks();
}

void CWPrint::XAll_Click() {
    marks_.selectAll();
    paintMarks();
}

void CWPrint::QChu_Click() {
    marks_.clear();
    paintMarks();
}

void CWPrint::CPrintt_Click() {
    printRun(StoredReportKind::Storehouse);
}

void CWPrint::CPrintL_Click() {
    printRun(StoredReportKind::Cable);
}

void CWPrint::setRunning(bool on) {
    running_ = on;
    for (QWidget* w : std::initializer_list<QWidget*>{Combo1, Combo2, Combo3, ChXun, CPrintt,
                                                      CPrintL, XAll, QChu, cmdClose})
        w->setEnabled(!on);
    // Repainted so the plan buttons follow running_.
    paintMarks();
}

void CWPrint::printRun(StoredReportKind kind) {
    // Checks in order: a run in progress, a missing search, the month's data, then the chosen
    // storehouses.
    if (running_) return;
    if (searchNeeded_) {
        platform::msgBox(QStringLiteral("选定年月日后请首先进行搜索!"));
        return;
    }
    // Reset before the month check, so it is 0 even when the run stops there.
    s_.ReportHouseNo = 0;
    if (!monthFlag_) {
        platform::msgBox(QStringLiteral("所选年月无数据"));
        return;
    }
    std::vector<RunHouse> houses;
    for (int i : marks_.chosen())
        houses.push_back({Picture1->caption(i), marks_.marks()[size_t(i)].number});
    if (houses.empty()) {
        platform::msgBox(QStringLiteral("没有选择仓!"));
        return;
    }
    setRunning(true);
    std::vector<RunFailure> failures;
    {
        // Held for the run, so a close requested meanwhile is recorded and reported by
        // destroyRequested().
        auto hold = guard_.hold();
        RunSteps steps;
        steps.print = printLayout;
        // WaitSeconds takes a 16-bit count.
        steps.wait = [](int seconds) { common::WaitSeconds(static_cast<std::int16_t>(seconds)); };
        failures = runDayPrint(s_, kind, houses, searchedDay_, steps);
    }
    // The storehouses not printed are also a line on standard error: once the
    // station's stop has begun (those it left out among them) the box below
    // shows nothing, and the window may be gone.
    const QString end = runEndMessage(failures);
    if (!failures.empty()) core::windows::printFailureLine(end);
    // When a close was requested, the widgets are left alone and only the standard-error line
    // remains.
    if (guard_.destroyRequested()) return;
    setRunning(false);
    platform::msgBox(end);
}

void CWPrint::cmdClose_Click() {
    if (running_) return;
    done(QDialog::Rejected);
    // done() runs first, so the house number and shown measurement are restored before the form is
    // unloaded.
    core::windows::unloadForm(this);
}

void CWPrint::done(int r) {
    if (running_ && !core::windows::isUnloaded(this)) return;  // Esc during a run
    // restored_ makes the restore happen once even when done() is reached twice.
    if (!restored_) {
        s_.CurHouseNo = keptHouseNo_;
        core::putBackShownMeasurement(s_);
        restored_ = true;
    }
    QDialog::done(r);
}

void CWPrint::closeEvent(QCloseEvent* e) {
    // A close during a run is refused; the run's controls stay disabled until it ends.
    if (running_) {
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}

}  // namespace reports
