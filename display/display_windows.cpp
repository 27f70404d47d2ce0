#include "display/display_windows.h"

#include "core/mainwin/Form1.h"
#include "core/state/shared_state.h"
#include "core/windows/window_openers.h"
#include "display/windows/StorehouseDisplay.h"
#include "display/windows/kuxz.h"

namespace display {

namespace forms {
ORVA_WINDOW_SLOT(::display::kuxz, kuxz)
}  // namespace forms

void registerDisplayWindows() {
    using core::windows::Opens;
    using core::windows::WindowId;
    core::windows::registerWindows({
        {WindowId::kuxz, Opens::Both,
         []() -> QWidget& {
             forms::unloadkuxz();  // every showing loads it afresh
             return forms::kuxz();
         },
         forms::unloadkuxz},
    });
    core::windows::setStorehouseViewFactory([](core::windows::Form1& form) {
        core::SharedState& s = core::shared();
        return std::make_shared<StorehouseDisplay>(form, s, s.section<DisplayState>());
    });
}

}  // namespace display
