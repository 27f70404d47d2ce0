/*
 * Builds the fan status window and drives it from the shared state. Loading fills the storehouse
 * list, marks the first storehouse's rows manual and paints its fans. Each activation repaints the
 * remembered storehouse from FanStates, and choosing a storehouse marks and paints that one. Run
 * and stop buttons go through command: it stores the switches via runFanCommand, turns the
 * extension unit's plan buttons green, and starts a round on the measurement window while this
 * window is hidden. Database steps run under withDatabase, so a refusal is reported and the window
 * goes on. Unload settles the ventilation flags before the window goes.
 */
#include "ventilation/windows/FormTFJZT.h"

#include <QCloseEvent>

#include "core/lookups/house_lookups.h"
#include "core/state/shared_state.h"
#include "core/windows/form_activation.h"
#include "core/windows/measure_window.h"
#include "core/windows/twips_builders.h"
#include "core/windows/window_slot.h"
#include "measure/plan/plan_buttons.h"
#include "ventilation/widgets/db_guard.h"
#include "ventilation/widgets/fan_pictures.h"

namespace ventilation {

namespace twips = core::windows::twips;
using core::shared;
using core::windows::ImageButton;

namespace {

// The storehouse's fans are switched to manual control row by row: a refusal
// midway may leave some rows switched.
const QString kNotManual = QStringLiteral("通风机未能全部设为手动控制。");

// Every picture is the same 480-twip square, so pictures placed at the same spot cover each other
// exactly.
ImageButton* picture(QWidget* parent, const QPixmap& pm, int left, int top) {
    auto* b = new ImageButton(parent);
    b->setPicture(pm);
    twips::place(b, left, top, 480, 480);
    return b;
}

}  // namespace

FormTFJZT::FormTFJZT(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("FormTFJZT"));
    setWindowTitle(QStringLiteral("ORVA5200-K 型通风机状态"));
    // Modal across the whole application, though it is a plain window; showFanStatusModal supplies
    // the wait.
    setWindowModality(Qt::ApplicationModal);
    buildControls();
    // Each activation repaints from FanStates, so the fans follow the switches as they stand when
    // the window comes back.
    core::windows::trackForm(this, [this] { Form_Activate(); });
    // Load runs after the controls exist, since it fills Combo1 and paints Text1 and the
    // indicators.
    load();
}

void FormTFJZT::buildControls() {
    twips::fixedSize(this, 8400, 7440);
    twips::centreOnScreen(this);

    Frame1 = new QGroupBox(QStringLiteral("通风机状态"), this);
    twips::place(Frame1, 120, 60, 8160, 6600);
    twips::label(Frame1, QStringLiteral("仓号:"), 240, 390, 700, 315);
    Combo1 = twips::combo(Frame1, 960, 360, 2400, 315);
    Combo1->setEditable(true);
    Combo1->setInsertPolicy(QComboBox::NoInsert);
    twips::label(Frame1, QStringLiteral("总开关:"), 4680, 390, 900, 315);
    ImageStop[kMasterStop] = picture(Frame1, pictures::stopButton(), 5640, 300);

    for (int k = 0; k < 8; ++k) {
        const int top = 960 + k * 600;
        Label1[k] = twips::label(Frame1, QStringLiteral("%1号通风机:").arg(k + 1), 240, top + 90,
                                 1200, 315);
        Text1[k] = new QLineEdit(Frame1);
        Text1[k]->setReadOnly(true);
        Text1[k]->setAlignment(Qt::AlignCenter);
        twips::place(Text1[k], 1440, top + 90, 600, 315);
        Frame2[k] = new QFrame(Frame1);
        Frame2[k]->setFrameShape(QFrame::Box);
        twips::place(Frame2[k], 2280, top, 3600, 540);
        imgOpen[k] = picture(Frame2[k], pictures::powerIndicator(), 180, 30);
        imgStop[k] = picture(Frame2[k], pictures::stoppedIndicator(), 1080, 30);
        // imgrun sits exactly on imgStop, and paintFans keeps just one of the two visible per fan.
        imgrun[k] = picture(Frame2[k], pictures::runningIndicator(), 1080, 30);
        ImageStop[k] = picture(Frame2[k], pictures::stopButton(), 1980, 30);
        ImageRun[k] = picture(Frame2[k], pictures::runButton(), 2880, 30);
    }

    // The legend row explains the pictures; its buttons do nothing.
    const int top = 5880;
    twips::label(Frame1, QStringLiteral("通电指示:"), 240, top + 90, 1000, 315);
    imgOpen[kLegend] = picture(Frame1, pictures::powerIndicator(), 1200, top);
    twips::label(Frame1, QStringLiteral("运行指示: 运行:"), 1800, top + 90, 1500, 315);
    imgrun[kLegend] = picture(Frame1, pictures::runningIndicator(), 3240, top);
    twips::label(Frame1, QStringLiteral("关闭:"), 3780, top + 90, 600, 315);
    imgStop[kLegend] = picture(Frame1, pictures::stoppedIndicator(), 4320, top);
    twips::label(Frame1, QStringLiteral("停止按钮:"), 4860, top + 90, 1000, 315);
    ImageStop[kLegend] = picture(Frame1, pictures::stopButton(), 5820, top);
    twips::label(Frame1, QStringLiteral("运行按钮:"), 6360, top + 90, 1000, 315);
    ImageRun[kLegend] = picture(Frame1, pictures::runButton(), 7320, top);

    CommandTC = twips::button(this, QStringLiteral("退出"), 3600, 6840, 1200, 420);

    connect(Combo1, &QComboBox::activated, this, [this] { Combo1_Click(); });
    // The legend buttons at index 8 are connected too, but the click handlers ignore index 8.
    // ImageStop's loop also takes index 9, the master stop.
    for (int k = 0; k <= kLegend; ++k)
        connect(ImageRun[k], &ImageButton::clicked, this, [this, k] { ImageRun_Click(k); });
    for (int k = 0; k <= kMasterStop; ++k)
        connect(ImageStop[k], &ImageButton::clicked, this, [this, k] { ImageStop_Click(k); });
    connect(CommandTC, &QPushButton::clicked, this, [this] { CommandTC_Click(); });
}

void FormTFJZT::load() {
    core::SharedState& s = shared();
    const QStringList houses =
        withDatabase([&] { return fanStatusHouses(s); }).value_or(QStringList());
    // All fans show stopped before any lookup. An empty list or a refused read leaves every fan at
    // 关.
    display_.fill(false);
    paintFans();
    if (houses.isEmpty()) return;  // an empty window; its commands do nothing
    Combo1->addItems(houses);
    shownName_ = houses.front();
    Combo1->setEditText(shownName_);
    shownNo_ = core::HouseNoOf(shownName_, s);
    // A first name with no storehouse number leaves all fans stopped and no rows marked.
    // Form_Activate then repaints nothing, because applyFanStates ignores number 0.
    if (shownNo_ == 0) return;
    // A refused marking is reported, and the display still follows FanStates.
    withDatabase([&] { markHouseManual(s, shownNo_); }, kNotManual);
    applyFanStates(s, shownNo_, display_);
    paintFans();
}

void FormTFJZT::paintFans() {
    for (int k = 0; k < 8; ++k) {
        Text1[k]->setText(display_[k] ? kFanOnText : kFanOffText);
        imgStop[k]->setVisible(!display_[k]);
        imgrun[k]->setVisible(display_[k]);
    }
}

void FormTFJZT::Form_Activate() {
    // Empty only when load found no storehouse, and then there is nothing to restore.
    if (shownName_.isEmpty()) return;
    // The editable combo may hold typed text, so the storehouse last shown is put back.
    Combo1->setEditText(shownName_);
    applyFanStates(shared(), shownNo_, display_);
    paintFans();
}

void FormTFJZT::Combo1_Click() {
    core::SharedState& s = shared();
    const QString name = Combo1->currentText();
    const std::int16_t h = core::HouseNoOf(name, s);
    // A typed name that is no storehouse changes nothing, and the remembered storehouse stays.
    if (h == 0) return;
    withDatabase([&] { markHouseManual(s, h); }, kNotManual);
    applyFanStates(s, h, display_);
    paintFans();
    // Remembered only after a valid lookup, for Form_Activate to restore.
    shownName_ = name;
    shownNo_ = h;
}

void FormTFJZT::ImageRun_Click(int index) {
    // Indices 0 to 7 are fans 1 to 8. The legend button 8 fails the test and does nothing.
    if (index >= 0 && index < kLegend) command(FanButton::Run, index + 1);
}

void FormTFJZT::ImageStop_Click(int index) {
    if (index >= 0 && index < kLegend) command(FanButton::Stop, index + 1);
    // Index 9 is the master stop. The legend stop at 8 matches neither test.
    if (index == kMasterStop) command(FanButton::StopAll, 0);
}

void FormTFJZT::command(FanButton b, int fan) {
    if (Combo1->count() == 0) return;
    core::SharedState& s = shared();
    // The command goes by the combo's current text, not the remembered storehouse, so a typed
    // valid name is the one commanded.
    const std::int16_t h = core::HouseNoOf(Combo1->currentText(), s);
    if (h == 0) return;
    const auto unit = withDatabase([&] { return runFanCommand(s, h, b, fan); },
                                   QStringLiteral("通风机命令未能发出。"));
    // Ends on a refused step, on TFCon or BuildInfor without rows (nullopt), or on unit 0 when the
    // storehouse has no BuildInfor row.
    if (!unit || !*unit) return;
    const int u = **unit;

    // The measurement window may reload itself (automatic measurement) at
    // each of these steps, so every step touches it afresh.
    core::windows::measureWindow().Command3_Click();
    // The plan buttons are counted as BuildInfor's rows, numbered from 1. Example: unit 3 turns
    // green each button whose tag starts with "03" or " 3".
    const int buttons = s.data.RsBuildInfor ? s.data.RsBuildInfor->recordCount() : 0;
    for (int i = 1; i <= buttons; ++i)
        if (tagOnUnit(core::windows::measureWindow().cangTag(i), u))
            core::windows::measureWindow().setCangBackColor(i, measure::plan::kGreen);
    core::windows::measureWindow().setStatusCaption(QStringLiteral("正在通风"));

    // Hidden while the round starts. guard_ holds off the window's destruction until Testcom_Click
    // returns.
    hide();
    {
        const auto hold = guard_.hold();  // the start of the round waits
        core::windows::measureWindow().Testcom_Click();
    }
    // Shown again only if nothing unloaded the window or asked to destroy it while the round
    // started.
    if (guard_.destroyRequested() || core::windows::isUnloaded(this)) return;
    show();
}

void FormTFJZT::CommandTC_Click() {
    Unload();
}

void FormTFJZT::Unload() {
    // A second Unload, such as a close event after 退出, does nothing.
    if (core::windows::isUnloaded(this)) return;
    settleVentilationFlags(shared());
    // Loading the measurement window only to set its caption would start a
    // run in automatic mode; a window loaded later shows "开始检测" anyway.
    if (core::windows::measureWindowLoaded())
        core::windows::measureWindow().setStatusCaption(QStringLiteral("开始检测"));
    // unloaded is emitted last, so the wait in showFanStatusModal ends only after the flags and
    // caption are settled.
    core::windows::unloadForm(this);
    emit unloaded();
}

void FormTFJZT::closeEvent(QCloseEvent* e) {
    // The close box runs the same unload steps as 退出.
    e->accept();
    Unload();
}

}  // namespace ventilation
