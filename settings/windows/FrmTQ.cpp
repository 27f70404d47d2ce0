/*
 * Builds the weather window, presets it from the shared state, and hands it back to the weather
 * module on 确定. The checked weather option (or none) and the typed operator name go to
 * applyWeather. The window then reports and closes according to the result that applyWeather
 * returns.
 */
#include "settings/windows/FrmTQ.h"

#include <QLabel>

#include "core/state/shared_state.h"
#include "core/windows/form_activation.h"
#include "core/windows/guarded_application.h"
#include "core/windows/twips_builders.h"
#include "core/windows/window_slot.h"
#include "platform/dialogs.h"
#include "settings/weather/weather_apply.h"
#include "settings/widgets/picture_buttons.h"
#include "settings/widgets/window_frame.h"

namespace settings {

namespace twips = core::windows::twips;

FrmTQ::FrmTQ(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmTQ"));
    setWindowTitle(QStringLiteral("天气情况"));
    core::windows::trackForm(this);
    fixedWindow(this, 3150, 4935);

    Frame1 = new QGroupBox(QStringLiteral("天气情况"), this);
    twips::place(Frame1, 240, 120, 2535, 2880);
    weatherGroup = new QButtonGroup(this);
    // Each option's id in the group is its index, so checkedId() indexes both kWeatherTexts and
    // Option1. The options are spaced 420 twips apart, so option 2 sits at y = 300 + 840 = 1140.
    for (int i = 0; i < weather::kWeatherTexts.size(); ++i) {
        auto* o = new QRadioButton(weather::kWeatherTexts[i], Frame1);
        twips::place(o, 480, 300 + 420 * i, 1500, 300);
        o->setObjectName(QStringLiteral("Option1_%1").arg(i));
        weatherGroup->addButton(o, i);
        Option1.push_back(o);
    }
    auto* label = new QLabel(QStringLiteral("检测人"), this);
    twips::place(label, 240, 3240, 720, 300);
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setEditable(true);
    twips::place(Combo1, 960, 3180, 1815, 360);

    Image1 = new core::windows::ImageButton(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    twips::place(Image1, 360, 3960, 945, 450);
    makePictureButton(Image1, kOkPicture, kOkHeldPicture);
    Image2 = new core::windows::ImageButton(this);
    Image2->setObjectName(QStringLiteral("Image2"));
    twips::place(Image2, 1680, 3960, 945, 450);
    makePictureButton(Image2, kCancelPicture, kCancelHeldPicture);
    connect(Image1, &core::windows::ImageButton::clicked, this, &FrmTQ::Image1_Click);
    connect(Image2, &core::windows::ImageButton::clicked, this, &FrmTQ::Image2_Click);

    // Load: the stored choice; a damaged index selects nothing.
    const core::SharedState& s = core::shared();
    if (auto o = weather::weatherOption(s.WeatherIndex)) Option1[*o]->setChecked(true);
    Combo1->setEditText(s.Operator);
}

void FrmTQ::Image1_Click() {
    // QButtonGroup gives -1 when no option is checked. That case is passed on as an empty optional
    // rather than as an index.
    const int chosen = weatherGroup->checkedId();
    const auto r = weather::applyWeather(core::shared(),
                                         chosen >= 0 ? std::optional<int>(chosen) : std::nullopt,
                                         Combo1->currentText());
    // A database failure goes through tellFailure. Any other non-empty message gets a plain box,
    // and an empty message shows nothing.
    if (r.dbFailure)
        core::windows::tellFailure(r.message);
    else if (!r.message.isEmpty())
        platform::msgBox(r.message);
    // The window stays open unless the result asks to close, so the operator can correct the entry
    // and press 确定 again.
    if (r.close) core::windows::unloadForm(this);
}

void FrmTQ::Image2_Click() {
    core::windows::unloadForm(this);
}

}  // namespace settings
