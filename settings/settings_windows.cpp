/*
 * Defines the accessor slots of the six settings windows and registers each with the window
 * openers by its id, how it opens, a function returning it through its forms accessor, and its
 * unload function.
 */
#include "settings/settings_windows.h"

#include "core/windows/window_openers.h"
#include "settings/windows/BaoJSZ.h"
#include "settings/windows/CanShuSZ.h"
#include "settings/windows/Form2.h"
#include "settings/windows/FormGw.h"
#include "settings/windows/FrmTQ.h"
#include "settings/windows/SheZhiWS.h"

namespace settings {

namespace forms {

// The FormGw slot also carries FormGwVariables, the type FormGwSlot in the header exposes.
ORVA_WINDOW_SLOT(::settings::CanShuSZ, CanShuSZ)
ORVA_WINDOW_SLOT(::settings::BaoJSZ, BaoJSZ)
ORVA_WINDOW_SLOT(::settings::FrmTQ, FrmTQ)
ORVA_WINDOW_SLOT(::settings::SheZhiWS, SheZhiWS)
ORVA_WINDOW_SLOT(::settings::Form2, Form2)
ORVA_WINDOW_SLOT(::settings::FormGw, FormGw, ::settings::FormGwVariables)

}  // namespace forms

void registerSettingsWindows() {
    using core::windows::Opens;
    using core::windows::WindowId;
    // Each entry reaches its window through the accessor when it opens rather than holding it;
    // Form2 is the one opened modeless, and FormGw alone passes the trailing true.
    core::windows::registerWindows({
        {WindowId::CanShuSZ, Opens::Modal, []() -> QWidget& { return forms::CanShuSZ(); },
         forms::unloadCanShuSZ},
        {WindowId::BaoJSZ, Opens::Modal, []() -> QWidget& { return forms::BaoJSZ(); },
         forms::unloadBaoJSZ},
        {WindowId::FrmTQ, Opens::Modal, []() -> QWidget& { return forms::FrmTQ(); },
         forms::unloadFrmTQ},
        {WindowId::SheZhiWS, Opens::Modal, []() -> QWidget& { return forms::SheZhiWS(); },
         forms::unloadSheZhiWS},
        {WindowId::Form2, Opens::Modeless, []() -> QWidget& { return forms::Form2(); },
         forms::unloadForm2},
        {WindowId::FormGw, Opens::Modal, []() -> QWidget& { return forms::FormGw(); },
         forms::unloadFormGw, true},
    });
}

}  // namespace settings
