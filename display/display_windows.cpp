#include "display/display_windows.h"

#include "core/mainwin/Form1.h"
#include "core/state/shared_state.h"
#include "core/windows/window_openers.h"
#include "display/widgets/StorehouseDisplay.h"
#include "display/windows/TcXs.h"
#include "display/windows/kuxz.h"

namespace display {

namespace forms {
ORVA_WINDOW_SLOT(::display::kuxz, kuxz)
ORVA_WINDOW_SLOT(::display::TcXs, TcXs)
}  // namespace forms

void showSiloMeasurement(const MeasurementCaptions& captions) {
    // Every showing of a measurement loads the silo display afresh: its mode,
    // outline, information frame and alarm window belong to one measurement.
    forms::unloadTcXs();
    TcXs& w = forms::TcXs();
    for (const auto& [index, text] : captions.labels) w.setInfoLabel(index, text);
    core::windows::showModelessWindow(w);
}

void registerDisplayWindows() {
    using core::windows::Opens;
    using core::windows::WindowId;
    core::windows::registerWindows({
        {WindowId::kuxz, Opens::Both, []() -> QWidget& { return forms::kuxz(); }, forms::unloadkuxz,
         true},
        {WindowId::TcXs, Opens::Modeless, []() -> QWidget& { return forms::TcXs(); },
         forms::unloadTcXs, true},
    });
    setSiloShow(showSiloMeasurement);
    core::windows::setStorehouseViewFactory([](core::Form1& form) {
        core::SharedState& s = core::shared();
        return std::make_shared<StorehouseDisplay>(form, s, s.section<DisplayState>());
    });
}

}  // namespace display
