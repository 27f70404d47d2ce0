/*
 * Shows the alarm analysis of the shown measurement and lets the user walk through the other
 * storehouses of the same day. startAnalysis sets up walk_ on construction, and again when
 * activation finds a different house or test time. restartAnalysis and walkStep move the walk on,
 * while the figures, level and problem text are read back from the shared state. The alarm level
 * picks one of the loaded pictures, and level 2 blinks on a 400 ms timer. Closing, by button or
 * window frame, goes through Unload, which recounts the shown measurement before unloading.
 */
#include "settings/windows/Form2.h"

#include <QCloseEvent>

#include "core/lookups/test_time.h"
#include "core/pictures/view_pictures.h"
#include "core/state/shown_measurement.h"
#include "core/stats/alarm_level.h"
#include "core/stats/layer_statistics.h"
#include "core/windows/form_activation.h"
#include "core/windows/twips_builders.h"
#include "core/windows/window_openers.h"
#include "core/windows/window_slot.h"
#include "platform/dialogs.h"
#include "settings/settings_windows.h"
#include "settings/widgets/window_frame.h"
#include "settings/windows/FormGw.h"

namespace settings {

namespace twips = core::windows::twips;

Form2::Form2(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("报警分析"));
    setModal(false);
    fixedWindow(this, 7140, 4140);

    QFont title(QStringLiteral("宋体"));
    title.setPointSizeF(14.25);
    title.setBold(true);
    Label4 = twips::label(this, QString(), 1200, 120, 2055, 375, Qt::AlignRight | Qt::AlignVCenter);
    Label3 = twips::label(this, QStringLiteral("报警情况"), 3240, 120, 1695, 375);
    Label4->setFont(title);
    Label3->setFont(title);
    Label7 = twips::label(this, QString(), 2280, 720, 2535, 255, Qt::AlignCenter);
    for (int y : {960, 2880}) {
        auto* line = new QFrame(this);
        line->setFrameShape(QFrame::HLine);
        twips::place(line, 120, y, 6855, 30);
    }
    static const char16_t* kHeads[] = {u"季度", u"设置报警温度", u"设置高温个数", u"实测高温个数",
                                       u"粮温情况"};
    const int xs[] = {240, 1560, 2880, 4200, 5640};
    for (int k = 0; k < 5; ++k)
        twips::label(this, QString::fromUtf16(kHeads[k]), xs[k], 1440, 1215, 255, Qt::AlignCenter);
    for (int k = 0; k < 4; ++k)
        Label2[static_cast<std::size_t>(k)] =
            twips::label(this, QString(), xs[k], 2160, 1215, 255, Qt::AlignCenter);
    Image1 = twips::panel(this, 5760, 2040, 990, 450);
    Command2 = twips::button(this, QStringLiteral("重新分析"), 480, 3480, 1095, 375);
    ComFX = twips::button(this, QStringLiteral("继续分析"), 2160, 3480, 1095, 375);
    Command3 = twips::button(this, QStringLiteral("查看高温"), 3840, 3480, 1095, 375);
    Command1 = twips::button(this, QStringLiteral("关闭"), 5520, 3480, 1095, 375);
    connect(Command2, &QPushButton::clicked, this, &Form2::Command2_Click);
    connect(ComFX, &QPushButton::clicked, this, &Form2::ComFX_Click);
    connect(Command3, &QPushButton::clicked, this, &Form2::Command3_Click);
    connect(Command1, &QPushButton::clicked, this, &Form2::Command1_Click);
    connect(&Timer1, &QTimer::timeout, this, &Form2::Timer1_Timer);
    // The interval is set here, but only showVerdict starts the timer, and only for level 2.
    Timer1.setInterval(400);

    core::SharedState& s = core::shared();
    startAnalysis(walk_, s);
    loadPictures();
    showAnalysis();
    // Tracked last, with Form_Activate as the activation hook, so a later activation compares
    // against the analysis just started.
    core::windows::trackForm(this, [this] { Form_Activate(); });
}

Form2::~Form2() = default;

void Form2::loadPictures() {
    // Slots 0 to 5 hold 152 to 157, slot 6 holds 156 again: its own picture,
    // so the blink tells it from slot 1 by identity.
    for (int k = 0; k < 7; ++k) {
        const QPixmap pm = core::windows::resourcePicture(k < 6 ? 152 + k : 156);
        if (pm.isNull()) {
            // One message; the slots not yet loaded stay empty.
            platform::msgBox(QStringLiteral("装载图片有误!"));
            return;
        }
        AlarmPictures[static_cast<std::size_t>(k)] = pm;
    }
}

void Form2::Form_Activate() {
    // Shown again for another measurement than the one it analyses: start
    // afresh on the new selection, day and quarter included.
    core::SharedState& s = core::shared();
    const DayRow chosen{s.CurHouseNo, core::parseTestTime(core::readingsTestTime(s))};
    // The same house and the same parsed test time mean the analysis already matches: nothing
    // restarts, and a blinking picture keeps blinking.
    if (chosen == walk_.shownRow) return;
    Timer1.stop();
    startAnalysis(walk_, s);
    showAnalysis();
}

// The shown measurement's day, quarter, name, figures and verdict.
void Form2::showAnalysis() {
    Label2[0]->setText(walk_.quarter);
    Label7->setText(walk_.AnalysisDay);
    Label4->setText(core::shared().CurHouseName);
    showFigures();
    showVerdict();
}

// A count refused for a value no window takes shows no figures and no
// verdict, neither alarm nor normal, and says why.
void Form2::showFigures() {
    const core::SharedState& s = core::shared();
    const bool refused = !s.AlarmProblem.isEmpty();
    // Label2 1 to 3 show AlarmStats 0 to 2 under 设置报警温度, 设置高温个数 and 实测高温个数; Label2 0 holds the
    // quarter.
    for (int k = 0; k < 3; ++k)
        Label2[static_cast<std::size_t>(k + 1)]->setText(
            refused ? QString() : QString::number(s.AlarmStats[k]));
    // 查看高温 is available only when the measured count of hot points is not zero.
    Command3->setEnabled(!refused && s.AlarmStats[2] != 0);
}

void Form2::showVerdict() {
    const core::SharedState& s = core::shared();
    if (!s.AlarmProblem.isEmpty()) {
        // Clears the picture so no earlier verdict stays visible.
        Image1->setPicture(QPixmap());
        core::tellAlarmProblem(s.AlarmProblem);
        return;
    }
    // Level 0 shows slot 3, level 1 slot 0, and level 2 slot 1 and starts blinking; any other
    // level leaves the picture as it was.
    switch (s.AlarmLevel) {
        case 0:
            Image1->setPicture(AlarmPictures[3]);
            break;
        case 1:
            Image1->setPicture(AlarmPictures[0]);
            break;
        case 2:
            Image1->setPicture(AlarmPictures[1]);
            Timer1.start(400);
            break;
        default:
            break;
    }
}

void Form2::Timer1_Timer() {
    // Each tick swaps slot 1 and slot 6; while any other picture is shown, the tick changes
    // nothing.
    const qint64 shown = Image1->picture().cacheKey();
    if (shown == AlarmPictures[1].cacheKey())
        Image1->setPicture(AlarmPictures[6]);
    else if (shown == AlarmPictures[6].cacheKey())
        Image1->setPicture(AlarmPictures[1]);
}

void Form2::Command2_Click() {
    // Stopped before restarting, so only the new verdict can start blinking again.
    Timer1.stop();
    core::SharedState& s = core::shared();
    restartAnalysis(walk_, s);
    showAnalysis();
}

void Form2::ComFX_Click() {
    QString name;
    const StepResult r = walkStep(walk_, core::shared(), &name);
    if (r == StepResult::Finished) {
        // The figures, the picture and the blinking stay as they are.
        platform::msgBox(QStringLiteral("具有该天数据的仓已分析完毕!"));
        return;
    }
    // Stopped before the next house is shown so that only its own verdict can blink; NoRows stops
    // the blinking and leaves everything else as it is.
    Timer1.stop();
    if (r == StepResult::NoRows) return;
    Label4->setText(name);
    showFigures();
    showVerdict();
}

void Form2::Command3_Click() {
    // Hands this window to FormGw through its slot variables before opening FormGw modally.
    forms::FormGwSlot().variables().alarm = this;
    core::windows::openers().showModal(core::windows::WindowId::FormGw);
}

void Form2::Command1_Click() {
    Timer1.stop();
    // Only 关闭 sets MainViewState to 6; closing from the window frame reaches Unload without it.
    core::shared().MainViewState = 6;
    Unload();
}

void Form2::Unload() {
    // unloading_ makes the unload steps run once, even if Unload is reached again through
    // closeEvent.
    if (unloading_) return;
    unloading_ = true;
    Timer1.stop();
    AlarmPictures = {};
    // The figures behind belong to the shown measurement again.
    core::SharedState& s = core::shared();
    // Recounts for the current house from the shown source, so the shared alarm figures no longer
    // reflect the walked houses.
    core::CountAlarmPoints(s.CurHouseNo, core::kSourceShown, s);
    core::windows::unloadForm(this);
}

void Form2::closeEvent(QCloseEvent* e) {
    // The close is ignored and handed to Unload, which unloads the window through unloadForm.
    e->ignore();
    Unload();
}

}  // namespace settings
