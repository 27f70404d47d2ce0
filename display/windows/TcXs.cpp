/*
 * Shows one silo measurement in a window that copies the scene of silo::SiloView onto Qt widgets.
 * The constructor builds the information frame, the nine picture buttons and the edit menu. It
 * registers availability gates for the buttons, publishes the information labels to other windows,
 * then loads the view and calls sync. Each user action (button click, label press, double click,
 * reading edit, marker drop) goes to view_, with database errors caught by guarded, and is
 * followed by sync so the widgets catch up with the scene. Value labels, headings and markers are
 * built lazily, so sync builds a label only once the scene first shows it.
 */
#include "display/windows/TcXs.h"

#include <QCloseEvent>
#include <QEvent>
#include <QMouseEvent>
#include <algorithm>
#include <cmath>

#include "core/core_windows.h"
#include "core/state/shown_measurement.h"
#include "core/state/silo_display_labels.h"
#include "core/stats/alarm_level.h"
#include "core/windows/drag_drop.h"
#include "core/windows/form_activation.h"
#include "core/windows/guarded_application.h"
#include "core/windows/item_gates.h"
#include "core/windows/main_window.h"
#include "core/windows/twips_builders.h"
#include "core/windows/window_openers.h"
#include "core/windows/window_slot.h"
#include "display/display_windows.h"
#include "display/silo/silo_hooks.h"
#include "display/widgets/SiloDrawing.h"
#include "display/widgets/StorehouseDisplay.h"
#include "display/widgets/silo_pictures.h"
#include "platform/dialogs.h"
#include "platform/twips.h"

namespace display {

namespace {

namespace twips = core::windows::twips;
using core::windows::openers;
using core::windows::WindowId;

const QString kPrintNotice = QStringLiteral("这里将默认打印单仓，其他有关打印请到主界面！");
// Our own words for a reading typed out of range: nothing is changed, and the
// keeper is told so rather than left guessing.
const QString kOutOfRangeText = QStringLiteral("修改后的温度应在-100与100之间，未作修改。");

// Converts a twips rectangle to pixels one value at a time; left and top arrive as double and are
// converted like the integer sizes.
QRect pxRect(double left, double top, int width, int height) {
    return {platform::twipsToPx(left), platform::twipsToPx(top), platform::twipsToPx(width),
            platform::twipsToPx(height)};
}

// Returns early when the colour and auto-fill are already in place, so sync can call this on every
// pass without replacing each label's palette every time.
void setBack(QLabel* l, const QColor& c) {
    if (l->palette().color(QPalette::Window) == c && l->autoFillBackground()) return;
    QPalette p = l->palette();
    p.setColor(QPalette::Window, c);
    l->setPalette(p);
    l->setAutoFillBackground(true);
}

// The twips geometry and tooltip of one Image1 button; its position in kButtons is the index used
// by siloButtonPicture, Image1_Click and the gates, so reordering the entries changes which action
// each button runs.
struct ButtonPlace {
    int left, top, width, height;
    const char* tip;
};
constexpr std::array<ButtonPlace, 9> kButtons{{{10560, 6120, 1260, 1140, "上"},
                                               {10560, 7320, 1260, 1140, "下"},
                                               {12480, 7560, 1260, 1140, "横剖面"},
                                               {12720, 6240, 1260, 1140, "纵剖面"},
                                               {13080, 9960, 930, 795, "Comp"},
                                               {12000, 9960, 900, 750, "选择仓"},
                                               {11880, 8880, 900, 750, "仓层温分析"},
                                               {10680, 8880, 900, 750, "报警分析"},
                                               {10800, 9960, 1065, 1125, "文字显示"}}};

core::SharedState& state() {
    return core::shared();
}

}  // namespace

// Only db::DbError is caught; any other exception passes through. Changes that f made before it
// threw are kept, so callers still call sync afterwards to show them.
template <class F>
void TcXs::guarded(F&& f, const QString& notDone) {
    try {
        f();
    } catch (const db::DbError& e) {
        core::windows::showFailure(notDone, e);
    }
}

// store_ is constructed before view_ because it is declared first, which matters since view_ is
// given store_. Label50 and Label48 start as fixed-size arrays of null slots filled on demand;
// labelZ_ records the stacking value last applied to each value label.
TcXs::TcXs(QWidget* parent)
    : QWidget(parent),
      store_(core::shared()),
      view_(core::shared(), store_),
      Label50(silo::kValueLabels, nullptr),
      Label48(silo::kHeadings, nullptr),
      labelZ_(silo::kValueLabels, 0) {
    setObjectName(QStringLiteral("TcXs"));
    // The widget is not deleted when closed; closeEvent unloads it through forms::unloadTcXs
    // instead.
    setAttribute(Qt::WA_DeleteOnClose, false);
    twips::fixedSize(this, 14370, 11010);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(128, 255, 255));
    setPalette(pal);

    // The value, heading and marker labels are created as children of Picture1, so their geometry
    // is in Picture1's coordinates, not the window's.
    Picture1 = new SiloDrawing(view_.scene, this);
    twips::place(Picture1, 0, 0, 10455, 11175);

    Frame1 = new QGroupBox(QStringLiteral("仓房信息"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setStyleSheet(
        QStringLiteral("QGroupBox#Frame1 { background-color: rgb(128,64,64); color: white; }"));
    twips::place(Frame1, 10440, 0, 3975, 4935);
    // infoPair returns only the value label and sets its caption at its left in Frame1, one
    // 300-twip row per call.
    Label1 = infoPair(QStringLiteral("仓号:"), 0);
    Label2 = infoPair(QStringLiteral("气温:"), 1);
    Label3 = infoPair(QStringLiteral("气湿:"), 2);
    Label4 = infoPair(QStringLiteral("仓温:"), 3);
    Label5 = infoPair(QStringLiteral("仓湿:"), 4);
    Label6 = infoPair(QStringLiteral("天气:"), 5);
    Label7 = infoPair(QStringLiteral("检测人:"), 6);
    Label11 = infoPair(QStringLiteral("检测时间:"), 7);
    Label20 = infoPair(QStringLiteral("数量:"), 8);
    Label21 = infoPair(QStringLiteral("品种:"), 9);
    Label23 = infoPair(QStringLiteral("容重:"), 10);
    Label24 = infoPair(QStringLiteral("水分:"), 11);
    Label8 = infoPair(QStringLiteral("粮高温:"), 12);
    Label9 = infoPair(QStringLiteral("粮均温:"), 13);
    Label10 = infoPair(QStringLiteral("粮低温:"), 14);
    // Only Label11 reacts to a double click, which eventFilter routes to Label11_DblClick.
    Label11->installEventFilter(this);

    // These four labels are shown or hidden together by sync according to the scene's
    // compareLabelsVisible.
    Label37 = twips::label(this, QStringLiteral("时间1："), 10680, 120, 840, 300);
    Label39 = twips::label(this, QString(), 11520, 120, 2175, 300);
    Label38 = twips::label(this, QStringLiteral("时间2："), 10680, 480, 840, 300);
    Label40 = twips::label(this, QString(), 11520, 480, 2175, 300);

    // Each picture is drawn for the button's pixel size, so place has to run before setPicture. i
    // is captured by value so each lambda keeps its own index.
    for (int i = 0; i < 9; ++i) {
        const ButtonPlace& b = kButtons[static_cast<size_t>(i)];
        auto* button = new core::windows::ImageButton(this);
        button->setObjectName(QStringLiteral("Image1_%1").arg(i));
        twips::place(button, b.left, b.top, b.width, b.height);
        button->setPicture(siloButtonPicture(i, button->size()));
        button->setToolTip(QString::fromUtf8(b.tip));
        connect(button, &core::windows::ImageButton::clicked, this, [this, i] { Image1_Click(i); });
        Image1[static_cast<size_t>(i)] = button;
    }

    // SetA pops up on a right press on a value label, and its one action edits the pressed
    // reading.
    SetA = new QMenu(QStringLiteral("修改"), this);
    SetValue = SetA->addAction(QStringLiteral("修改温度"));
    connect(SetValue, &QAction::triggered, this, &TcXs::SetValue_Click);

    // Markers become draggable when marker() creates them; a drop comes back through
    // markerDropped.
    drag_ = new core::windows::DragDrop(Picture1);
    connect(drag_, &core::windows::DragDrop::dropped, this, &TcXs::markerDropped);

    using core::windows::opensModal;
    using core::windows::opensModeless;
    gates_ = new core::windows::ItemGates(this);
    // In comparison mode Comp and the chooser count as available whether or not their windows
    // exist, so the click reaches view_, which decides the answer.
    auto refusedOr = [this](std::function<bool()> available) {
        return [this, available] { return view_.comparison() || available(); };
    };
    gates_->add(Image1[4], true, refusedOr(opensModeless(WindowId::Formdbxz)));
    gates_->add(Image1[5], true, refusedOr(opensModeless(WindowId::kuxz)));
    gates_->add(Image1[6], true, opensModal(WindowId::SJfx));
    gates_->add(Image1[7], true, opensModeless(WindowId::Form2));
    // Printing in comparison mode needs only the PrintWC hook; otherwise it needs both the report
    // window and the OpenReportTables builder, which is what printSilo uses.
    gates_->add(Image1[8], true, [this] {
        core::SharedState& s = state();
        if (view_.comparison()) return bool(s.section<silo::SiloHooks>().PrintWC);
        return openers().canShowModeless(WindowId::Form14) &&
               bool(openers().reportBuilders().OpenReportTables);
    });

    // Other windows read the information labels by number while this one is
    // loaded: the silo report its highest, average and lowest grain
    // temperature, the trend analysis its air and grain values.
    state().section<core::SiloDisplayLabels>().text = [](int index) {
        // Gives empty text while the window is not loaded, so readers need no check of their own;
        // infoLabel answers more indexes than setInfoLabel writes.
        return forms::TcXsLoaded() ? forms::TcXs().infoLabel(index) : QString();
    };

    // Form_Activate runs each time this window becomes active.
    core::windows::trackForm(this, [this] { Form_Activate(); });

    // Load.
    if (auto* m = core::windows::loadedMainWindow()) m->setSys2Enabled(false);
    // A database failure while loading is reported and the window still opens, showing whatever
    // the scene holds; sync and refreshGates then run in every case.
    guarded([this] { view_.Form_Load(); });
    sync();
    refreshGates();
}

TcXs::~TcXs() = default;

// Row r is placed at top 300 + 300·r twips, so row 2 sits at 900 and row 14 at 4500, inside the
// 4935-twip frame.
QLabel* TcXs::infoPair(const QString& caption, int row) {
    const int top = 300 + 300 * row;
    QLabel* c = twips::label(Frame1, caption, 120, top, 1260, 285);
    c->setStyleSheet(QStringLiteral("color: rgb(0,128,128);"));
    QLabel* value = twips::label(Frame1, QString(), 1440, top, 2400, 285);
    value->setStyleSheet(QStringLiteral("color: white;"));
    return value;
}

// Indexes 8 to 10 also go into the scene because sync copies the scene's Label8 to Label10 onto
// the widgets and would otherwise overwrite the chooser's text. Any index missing from the map,
// such as 11 or 20, is ignored.
void TcXs::setInfoLabel(int index, const QString& text) {
    // The grain temperatures live in the scene, which an edit recomputes.
    silo::SiloScene& sc = view_.scene;
    if (index == 8) sc.Label8 = text;
    if (index == 9) sc.Label9 = text;
    if (index == 10) sc.Label10 = text;
    const std::map<int, QLabel*> labels{{1, Label1}, {2, Label2},   {3, Label3},  {4, Label4},
                                        {5, Label5}, {6, Label6},   {7, Label7},  {8, Label8},
                                        {9, Label9}, {10, Label10}, {24, Label24}};
    if (auto it = labels.find(index); it != labels.end()) it->second->setText(text);
}

// An index outside the map, such as 0 or 12, gives an empty string.
QString TcXs::infoLabel(int index) const {
    const std::map<int, QLabel*> labels{{1, Label1},   {2, Label2},   {3, Label3},   {4, Label4},
                                        {5, Label5},   {6, Label6},   {7, Label7},   {8, Label8},
                                        {9, Label9},   {10, Label10}, {11, Label11}, {20, Label20},
                                        {21, Label21}, {23, Label23}, {24, Label24}};
    const auto it = labels.find(index);
    return it != labels.end() ? it->second->text() : QString();
}

// Gives null for an index outside 0..kValueLabels−1. Otherwise the label is created hidden on
// first use, and the event filter then sends its mouse presses to Label50_MouseDown.
QLabel* TcXs::valueLabel(int i) {
    if (i < 0 || i >= silo::kValueLabels) return nullptr;
    QLabel*& l = Label50[static_cast<size_t>(i)];
    if (!l) {
        l = new QLabel(Picture1);
        l->setObjectName(QStringLiteral("Label50_%1").arg(i));
        l->setAlignment(Qt::AlignCenter);
        QFont f = l->font();
        f.setPixelSize(10);
        l->setFont(f);
        l->hide();
        l->installEventFilter(this);
    }
    return l;
}

// Headings get no event filter and ignore the mouse; only value labels and markers react.
QLabel* TcXs::heading(int i) {
    if (i < 0 || i >= silo::kHeadings) return nullptr;
    QLabel*& l = Label48[static_cast<size_t>(i)];
    if (!l) {
        l = new QLabel(Picture1);
        l->setObjectName(QStringLiteral("Label48_%1").arg(i));
        l->setAlignment(Qt::AlignCenter);
        // The value labels' size: "第13根" fits its place with room to spare.
        QFont f = l->font();
        f.setPixelSize(10);
        l->setFont(f);
        l->hide();
    }
    return l;
}

// Label49 grows to fit any non-negative index, unlike the fixed-size value and heading arrays, and
// markerZ_ grows with it so both stay the same length. For example, marker(5) on an empty list
// makes six slots, five of them still null.
QLabel* TcXs::marker(int i) {
    if (i < 0) return nullptr;
    if (static_cast<size_t>(i) >= Label49.size()) {
        Label49.resize(static_cast<size_t>(i) + 1, nullptr);
        markerZ_.resize(Label49.size(), 0);
    }
    QLabel*& l = Label49[static_cast<size_t>(i)];
    if (!l) {
        l = new QLabel(Picture1);
        l->setObjectName(QStringLiteral("Label49_%1").arg(i));
        l->setAlignment(Qt::AlignCenter);
        QFont f = l->font();
        f.setPixelSize(9);
        l->setFont(f);
        setBack(l, silo::kWhite);
        l->hide();
        drag_->setDraggable(l, true);
    }
    return l;
}

QLabel* TcXs::valueLabelIfAny(int i) const {
    return i >= 0 && i < silo::kValueLabels ? Label50[static_cast<size_t>(i)] : nullptr;
}

QLabel* TcXs::markerIfAny(int i) const {
    return i >= 0 && static_cast<size_t>(i) < Label49.size() ? Label49[static_cast<size_t>(i)]
                                                             : nullptr;
}

// Copies the frame texts, then value labels, headings and markers. Visible labels whose stacking
// value changed are collected and raised in ascending order so the highest ends on top; labels
// whose value did not change keep their place.
void TcXs::sync() {
    const silo::SiloScene& sc = view_.scene;
    setWindowTitle(sc.caption);
    Frame1->setVisible(sc.Frame1Visible);
    for (QLabel* l : {Label37, Label38, Label39, Label40}) l->setVisible(sc.compareLabelsVisible);
    Label11->setText(sc.Label11);
    Label20->setText(sc.Label20);
    Label21->setText(sc.Label21);
    Label23->setText(sc.Label23);
    Label8->setText(sc.Label8);
    Label9->setText(sc.Label9);
    Label10->setText(sc.Label10);
    Label39->setText(sc.Label39);
    Label40->setText(sc.Label40);

    std::vector<std::pair<std::uint64_t, QLabel*>> raised;
    for (int i = 0; i < silo::kValueLabels; ++i) {
        const silo::ValueLabel& v = sc.Label50[static_cast<size_t>(i)];
        // A label that is hidden and was never built stays unbuilt.
        if (!v.visible && !Label50[static_cast<size_t>(i)]) continue;
        QLabel* l = valueLabel(i);
        l->setText(v.caption);
        setBack(l, v.back);
        l->setGeometry(pxRect(v.left, v.top, v.width, v.height));
        l->setVisible(v.visible);
        // For example, if labels with new z 7 and 3 are collected, sorting raises 3 first and then
        // 7, leaving 7 above 3.
        if (v.visible && labelZ_[static_cast<size_t>(i)] != v.z) raised.emplace_back(v.z, l);
        labelZ_[static_cast<size_t>(i)] = v.z;
    }
    for (int i = 0; i < silo::kHeadings; ++i) {
        const silo::Heading& h = sc.Label48[static_cast<size_t>(i)];
        if (!h.visible && !Label48[static_cast<size_t>(i)]) continue;
        QLabel* l = heading(i);
        l->setText(h.caption);
        l->setGeometry(pxRect(h.left, h.top, silo::kHeadingWidth, silo::kHeadingHeight));
        l->setVisible(h.visible);
    }
    // The marker count follows the scene, so marker() may enlarge Label49 and markerZ_ here.
    for (size_t i = 0; i < sc.Label49.size(); ++i) {
        const silo::Marker& m = sc.Label49[i];
        if (!m.visible && !markerIfAny(static_cast<int>(i))) continue;
        QLabel* l = marker(static_cast<int>(i));
        l->setText(m.caption);
        l->setGeometry(pxRect(m.left, m.top, silo::kMarkerWidth, silo::kMarkerHeight));
        l->setEnabled(m.enabled);
        l->setVisible(m.visible);
        if (m.visible && markerZ_[i] != m.z) raised.emplace_back(m.z, l);
        markerZ_[i] = m.z;
    }
    std::sort(raised.begin(), raised.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [z, l] : raised) l->raise();
    // Repaints the drawing, which reads the scene directly.
    Picture1->update();
}

void TcXs::refreshGates() {
    gates_->refresh();
}

// Alarm points for the current house are counted again before the labels are filled. A false
// result from FillSiloLabels shows the bad-grid message, while sync still runs.
void TcXs::Form_Activate() {
    core::SharedState& s = state();
    refreshGates();
    guarded([&] {
        core::CountAlarmPoints(s.CurHouseNo, 0, s);
        if (!view_.FillSiloLabels()) platform::msgBox(silo::kBadGridText, platform::MsgButtons::Ok);
    });
    sync();
    // A level counted from a value no window takes is told instead, whatever
    // the alarm control.
    if (!s.AlarmProblem.isEmpty()) {
        // alarmTold_ keeps the problem from being told again on later activations; the return also
        // skips opening the alarm window.
        if (!alarmTold_) {
            alarmTold_ = true;
            core::tellAlarmProblem(s.AlarmProblem);
        }
        return;
    }
    // Once per shown measurement: closing the alarm window activates this
    // window again, which must not bring it back.
    if (!s.ManualAlarm && s.AlarmLevel == 2 && !alarmShown_ &&
        openers().canShowModeless(WindowId::Form2)) {
        alarmShown_ = true;
        openers().showModeless(WindowId::Form2);
    }
}

void TcXs::Image1_Click(int index) {
    using Button = silo::SiloView::Button;
    core::SharedState& s = state();
    // A button whose window is not there does nothing (its image is disabled).
    const bool cmp = view_.comparison();
    // Comp and the chooser are checked against their windows directly except in comparison mode;
    // buttons 6 to 8 rely on the enabled state their gates set.
    if ((index == 4 && !cmp && !openers().canShowModeless(WindowId::Formdbxz)) ||
        (index == 5 && !cmp && !openers().canShowModeless(WindowId::kuxz)) ||
        (index >= 6 && index <= 8 && !Image1[static_cast<size_t>(index)]->isEnabled()))
        return;
    Button b = Button::Nothing;
    // If view_ throws, b stays Nothing, so a failed click has no further effect.
    guarded([&] { b = view_.Image1_Click(index); });
    switch (b) {
        case Button::Nothing:
            break;
        case Button::Redrawn:
            sync();
            break;
        case Button::Refused:
            platform::msgBox(silo::kRefusedText, platform::MsgButtons::Ok);
            break;
        // The comparison window is shown and CompareMode set before this window unloads itself.
        case Button::OpenComparison:
            openers().showModeless(WindowId::Formdbxz);
            s.CompareMode = true;
            unloadSelf();
            break;
        case Button::OpenChooser:
            openers().showModeless(WindowId::kuxz);
            unloadSelf();
            break;
        case Button::Analysis:
            openers().showModal(WindowId::SJfx);
            break;
        case Button::Alarm:
            openers().showModeless(WindowId::Form2);
            break;
        case Button::PrintSilo:
            printSilo();
            break;
        // The hook runs only if one is installed; comparison is then left in every case
        // (SiloCompare 0), the main window's measurement is restored and this window unloads.
        case Button::PrintComparison:
            if (const auto& print = s.section<silo::SiloHooks>().PrintWC) print();
            s.SiloCompare = 0;
            core::putBackShownMeasurement(s);
            unloadSelf();
            break;
    }
}

// Tells the keeper the single-silo notice, stops the main window's timer and switches its menu
// items before building the report tables.
void TcXs::printSilo() {
    core::SharedState& s = state();
    platform::msgBox(kPrintNotice, platform::MsgButtons::Ok);
    if (s.mainWindow) s.mainWindow->setTimer1On(false);
    if (auto* m = core::windows::loadedMainWindow()) {
        m->setSys2Enabled(true);
        m->setSysDianLEnabled(false);
    }
    bool opened = false;
    guarded([&] {
        openers().reportBuilders().OpenReportTables();
        opened = true;
    });
    // opened stays false when OpenReportTables throws a db error, and this window then stays
    // loaded.
    if (!opened) return;
    openers().showModeless(WindowId::Form14);  // its document is made as it loads
    core::putBackShownMeasurement(s);
    unloadSelf();
}

// Stores the pressed index for SetValue_Click. A right press pops the menu 200 twips right of and
// below the label's top-left corner, in screen coordinates. A left press passes the index to the
// main window's storehouse view when it is a StorehouseDisplay.
void TcXs::Label50_MouseDown(int index, Qt::MouseButton button) {
    view_.SiloLabelIndex = static_cast<std::int16_t>(index);
    if (button == Qt::RightButton) {
        const silo::ValueLabel& v = view_.scene.Label50[static_cast<size_t>(index)];
        SetA->popup(Picture1->mapToGlobal(
            QPoint(platform::twipsToPx(v.left + 200), platform::twipsToPx(v.top + 200))));
    } else if (auto* m = core::windows::loadedMainWindow(); button == Qt::LeftButton && m) {
        if (auto* d = dynamic_cast<StorehouseDisplay*>(m->storehouseView()))
            d->dispatcher().wdtabled(index);
    }
}

void TcXs::Label11_DblClick() {
    guarded([this] { view_.Label11_DblClick(); });
    sync();
}

// Refused in comparison mode. The index is the one stored by the last press on a value label, and
// an index outside the point table gives no prompt.
void TcXs::SetValue_Click() {
    using Edit = silo::SiloView::Edit;
    core::SharedState& s = state();
    if (view_.comparison()) {
        platform::msgBox(silo::kRefusedText, platform::MsgButtons::Ok);
        return;
    }
    const int i = view_.SiloLabelIndex;
    if (i < 0 || i >= core::kPointSlots) return;
    QString answer;
    const bool answered =
        platform::inputBox(silo::kEditPrompt, silo::editTitle(i),
                           silo::editDefault(s.PointTemps[static_cast<size_t>(i)]), &answer);
    Edit e = Edit::Nothing;
    // answered is false when the input box was cancelled, and view_ decides what that means. sync
    // runs even after a failed write, and the range message comes only after the widgets have been
    // updated.
    guarded([&] { e = view_.SetValue_Click(answered, answer); }, silo::kEditNotStored);
    sync();
    if (e == Edit::OutOfRange) platform::msgBox(kOutOfRangeText, platform::MsgButtons::Ok);
}

// Drops from widgets that are not markers are ignored; the pixel drop position is converted to
// twips before it reaches view_.
void TcXs::markerDropped(QWidget* source, QPoint pos) {
    const auto it = std::find(Label49.begin(), Label49.end(), source);
    if (it == Label49.end()) return;
    const int index = static_cast<int>(it - Label49.begin());
    guarded(
        [&] {
            view_.markerDropped(index, platform::pxToTwips(pos.x()), platform::pxToTwips(pos.y()));
        },
        silo::kMarkerNotStored);
    sync();
}

// Only an accepted close unloads. The put-back is skipped when the window is already unloaded.
void TcXs::closeEvent(QCloseEvent* e) {
    QWidget::closeEvent(e);
    if (!e->isAccepted()) return;
    // The keeper leaves the silo: the main window's storehouse is the current
    // one again, before the main window is activated.
    if (!core::windows::isUnloaded(this)) core::putBackShownMeasurement(state());
    unloadSelf();
}

void TcXs::unloadSelf() {
    forms::unloadTcXs();
}

// Presses on value labels are consumed (true is returned), so Picture1 does not also handle them.
bool TcXs::eventFilter(QObject* o, QEvent* e) {
    if (o == Label11 && e->type() == QEvent::MouseButtonDblClick) {
        Label11_DblClick();
        return true;
    }
    if (e->type() == QEvent::MouseButtonPress) {
        const auto it = std::find(Label50.begin(), Label50.end(), o);
        if (it != Label50.end()) {
            Label50_MouseDown(static_cast<int>(it - Label50.begin()),
                              static_cast<QMouseEvent*>(e)->button());
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}

}  // namespace display
