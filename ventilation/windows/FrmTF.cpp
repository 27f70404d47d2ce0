/*
 * Builds the fan settings dialog and moves settings between its option buttons and the fan table
 * through a FanSettingsView. Loading and choosing a storehouse fill a view from the database and
 * display it. view reads the controls back, and CommandYY_Click hands that view to
 * applyFanSettings. Any edit enables 应用. Loading, a storehouse change and a successful apply
 * disable it again. 确定 applies the settings, unloads the dialog and prepares the measurement
 * window for choosing a storehouse to ventilate; 退出, the close box and Esc only unload.
 */
#include "ventilation/windows/FrmTF.h"

#include "core/state/shared_state.h"
#include "core/windows/form_activation.h"
#include "core/windows/measure_window.h"
#include "core/windows/twips_builders.h"
#include "core/windows/window_slot.h"
#include "platform/dialogs.h"
#include "platform/twips.h"
#include "ventilation/widgets/db_guard.h"

namespace ventilation {

namespace twips = core::windows::twips;
using core::shared;

namespace {

QGroupBox* frame(QWidget* parent, const QString& caption, int left, int top, int width,
                 int height) {
    auto* f = new QGroupBox(caption, parent);
    twips::place(f, left, top, width, height);
    return f;
}

QRadioButton* option(QWidget* parent, const QString& caption, int left, int top, int width = 1000) {
    auto* b = new QRadioButton(caption, parent);
    twips::place(b, left, top, width, 300);
    return b;
}

// The index of the checked button, −1 when none is.
template <std::size_t N>
int chosen(const std::array<QRadioButton*, N>& group) {
    // The first checked index wins. Example: with only OptionTFFS[1] checked, the result is 1.
    for (std::size_t i = 0; i < N; ++i)
        if (group[i]->isChecked()) return int(i);
    return -1;
}

}  // namespace

FrmTF::FrmTF(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("FrmTF"));
    setWindowTitle(QStringLiteral("ORVA5200-K 型通风控制"));
    setModal(true);
    buildControls();
    // Tracked with no activation step, so the dialog keeps what it shows between activations.
    core::windows::trackForm(this);
    load();
}

void FrmTF::buildControls() {
    twips::fixedSize(this, 7800, 6780);

    FrameTFJXZ = frame(this, QStringLiteral("通风机选择"), 120, 60, 7560, 3660);
    twips::label(FrameTFJXZ, QStringLiteral("仓房名称"), 240, 360, 900, 300);
    ComboCFMC = twips::combo(FrameTFJXZ, 1200, 330, 2400, 315);
    ComboCFMC->setEditable(true);
    ComboCFMC->setInsertPolicy(QComboBox::NoInsert);
    for (int j = 0; j < 8; ++j) {
        // Fans 1 to 4 stack in the left column and 5 to 8 in the right. Example: fan 6 (j = 5)
        // sits at left 3940, top 840 + 700 = 1540.
        const int left = 240 + (j / 4) * 3700, top = 840 + (j % 4) * 700;
        Label4[j] = twips::label(FrameTFJXZ, QStringLiteral("%1号通风机:").arg(j + 1), left,
                                 top + 180, 1100, 300);
        FrameSD[j] = frame(FrameTFJXZ, QStringLiteral("手动"), left + 1150, top, 2250, 640);
        // Option1 holds each fan's pair: 2j for 关 and 2j + 1 for 开. view and display rely on this
        // order.
        Option1[2 * j] = option(FrameSD[j], QStringLiteral("关"), 180, 270, 800);
        Option1[2 * j + 1] = option(FrameSD[j], QStringLiteral("开"), 1200, 270, 800);
    }

    FrameMD = frame(this, QStringLiteral("目的"), 120, 3840, 2400, 1320);
    const char* purposes[] = {"降温", "降水", "调质"};
    for (int i = 0; i < 3; ++i)
        OptionMD[i] = option(FrameMD, QString::fromUtf8(purposes[i]), 240, 300 + i * 330);
    FrameTFFS = frame(this, QStringLiteral("通风方式"), 2640, 3840, 2400, 1320);
    OptionTFFS[0] = option(FrameTFFS, QStringLiteral("自动"), 240, 360);
    OptionTFFS[1] = option(FrameTFFS, QStringLiteral("手动"), 240, 780);
    OptionTFFS[1]->setEnabled(false);  // manual ventilation is not offered here
    FrameZD = frame(this, QStringLiteral("自动"), 5160, 3840, 2520, 1320);
    OptionZD[0] = option(FrameZD, QStringLiteral("机械通风"), 240, 360, 1500);
    OptionZD[1] = option(FrameZD, QStringLiteral("自然通风"), 240, 780, 1500);

    FrameTFJYS = frame(this, QStringLiteral("通风机延时时间"), 120, 5280, 3000, 780);
    Text1 = new QLineEdit(FrameTFJYS);
    twips::place(Text1, 240, 330, 1800, 315);
    twips::label(FrameTFJYS, QStringLiteral("秒"), 2160, 330, 400, 315);
    LabelWarning = twips::label(
        this,
        QStringLiteral("注意:请不要随意改动通风机延时启动时间,否则将引起通风机及其他设备损坏!"),
        3240, 5340, 4440, 720);
    LabelWarning->setWordWrap(true);
    LabelWarning->setStyleSheet(QStringLiteral("color: red"));

    CommandQD = twips::button(this, QStringLiteral("确定"), 1200, 6180, 1200, 420);
    CommandYY = twips::button(this, QStringLiteral("应用"), 3300, 6180, 1200, 420);
    CommandTC = twips::button(this, QStringLiteral("退出"), 5400, 6180, 1200, 420);
    // Enter in the delay box or the combo presses nothing.
    for (auto* b : {CommandQD, CommandYY, CommandTC}) b->setAutoDefault(false);

    // The mode rule holds for the empty window too: 自动 is the only mode.
    for (auto* f : FrameSD) f->setEnabled(false);
    for (auto* o : Option1) o->setEnabled(false);

    connect(ComboCFMC, &QComboBox::activated, this, [this] { ComboCFMC_Click(); });
    for (auto* o : OptionTFFS)
        connect(o, &QRadioButton::clicked, this, [this] { OptionTFFS_Click(); });
    // Every option click and each delay edit only enables 应用. Nothing is saved until 应用 or 确定 is
    // pressed.
    for (auto* o : Option1) connect(o, &QRadioButton::clicked, this, [this] { optionClick(); });
    for (auto* o : OptionMD) connect(o, &QRadioButton::clicked, this, [this] { optionClick(); });
    for (auto* o : OptionZD) connect(o, &QRadioButton::clicked, this, [this] { optionClick(); });
    // textChanged also fires on display's setText, so showing a view enables 应用 until the caller
    // disables it.
    connect(Text1, &QLineEdit::textChanged, this, [this] { optionClick(); });
    connect(CommandYY, &QPushButton::clicked, this, [this] { CommandYY_Click(); });
    connect(CommandQD, &QPushButton::clicked, this, [this] { CommandQD_Click(); });
    connect(CommandTC, &QPushButton::clicked, this, [this] { CommandTC_Click(); });
}

void FrmTF::load() {
    FanSettingsView v;
    // A refusal counts as no storehouse: the combo stays empty and no option is chosen.
    const bool any = withDatabase([&] { return loadFanSettings(shared(), v); }).value_or(false);
    if (any) {
        ComboCFMC->addItems(v.houses);
        ComboCFMC->setEditText(v.houseText);
        display(v);
    }
    // Disabled last, because the choices and setText in display enable it.
    CommandYY->setEnabled(false);
}

FanSettingsView FrmTF::view() const {
    FanSettingsView v;
    for (int i = 0; i < ComboCFMC->count(); ++i) v.houses << ComboCFMC->itemText(i);
    v.houseText = ComboCFMC->currentText();
    for (int j = 0; j < 8; ++j) {
        // With neither button checked, the fan keeps the view's default switch.
        if (Option1[2 * j]->isChecked()) v.switches[j] = false;
        if (Option1[2 * j + 1]->isChecked()) v.switches[j] = true;
    }
    // −1 for a group with nothing checked, which display then leaves untouched.
    v.purpose = chosen(OptionMD);
    v.mode = chosen(OptionTFFS);
    v.kind = chosen(OptionZD);
    v.delay = Text1->text();
    return v;
}

void FrmTF::choose(QRadioButton* b) {
    b->setChecked(true);
}

void FrmTF::display(const FanSettingsView& v) {
    for (int j = 0; j < 8; ++j) {
        if (!v.switches[j]) continue;
        // Example: switches[2] = true checks Option1[5], fan 3's 开.
        choose(Option1[2 * j + (*v.switches[j] ? 1 : 0)]);
        optionClick();
    }
    if (v.purpose >= 0) {
        choose(OptionMD[v.purpose]);
        optionClick();
    }
    if (v.mode >= 0) {
        // Goes through OptionTFFS_Click, so the enabled state of the kind group and the switch
        // pairs follows the shown mode.
        choose(OptionTFFS[v.mode]);
        OptionTFFS_Click();
    }
    if (v.kind >= 0) {
        choose(OptionZD[v.kind]);
        optionClick();
    }
    Text1->setText(v.delay);
}

void FrmTF::OptionTFFS_Click() {
    // modeRule decides, from the checked mode (−1 included), whether the kind group and the switch
    // pairs can be used.
    const ModeControls m = modeRule(chosen(OptionTFFS));
    FrameZD->setEnabled(m.kindEnabled);
    for (auto* o : OptionZD) o->setEnabled(m.kindEnabled);
    for (auto* f : FrameSD) f->setEnabled(m.switchesEnabled);
    for (auto* o : Option1) o->setEnabled(m.switchesEnabled);
    CommandYY->setEnabled(true);
}

void FrmTF::optionClick() {
    CommandYY->setEnabled(true);
}

void FrmTF::ComboCFMC_Click() {
    // The view read from the controls goes to chooseFanHouse. It is displayed afterwards even when
    // the database refused the step.
    FanSettingsView v = view();
    withDatabase([&] { chooseFanHouse(shared(), v); });
    display(v);
    CommandYY->setEnabled(false);
}

bool FrmTF::CommandYY_Click() {
    // Disabled before the step. Only a bad delay or a refusal enables it again.
    CommandYY->setEnabled(false);
    const FanSettingsView v = view();
    const auto outcome = withDatabase([&] { return applyFanSettings(shared(), v); },
                                      QStringLiteral("通风设置未能保存，数据库未作改动。"));
    // An empty optional never equals BadDelay, so a refusal falls through to the next test.
    if (outcome == ApplyOutcome::BadDelay) {
        platform::msgBox(badDelayText(), platform::MsgButtons::Ok, QStringLiteral("注意!"));
        CommandYY->setEnabled(true);
        Text1->setFocus();
        return false;
    }
    if (!outcome) CommandYY->setEnabled(true);  // the database refused it
    // True only when the database took the step and the delay was accepted, which is what 确定 needs
    // to go on.
    return outcome.has_value();
}

void FrmTF::CommandQD_Click() {
    // A delay the table cannot hold keeps the window open to be put right.
    if (!CommandYY_Click()) return;
    // Unloaded before the message box, so the dialog is gone while the message shows.
    core::windows::unloadForm(this);
    core::SharedState& s = shared();
    // VentCommand −1, as runFanCommand also sets it.
    s.VentCommand = -1;
    platform::msgBox(QStringLiteral("请选择要进行通风的仓!!"), platform::MsgButtons::Ok,
                     QStringLiteral("注意!"));
    core::windows::measureWindow().setMeasureButtonEnabled(false);
    core::windows::measureWindow().setStatusCaption(QStringLiteral("开始通风"));
    core::windows::measureWindow().Command3_Click();
}

void FrmTF::CommandTC_Click() {
    core::windows::unloadForm(this);
}

// Overriding reject routes Esc and the close box through unloadForm, instead of QDialog's plain
// hide.
void FrmTF::reject() {
    // The close box and Esc unload the window like "退出".
    core::windows::unloadForm(this);
}

}  // namespace ventilation
