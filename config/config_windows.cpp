/*
 * Defines the single-instance slots of the eight configuration windows declared in the header, and
 * registers each one with the window openers. Every window is registered as modal, with a loader
 * that returns the instance (loading it when needed) and an unload function that destroys it.
 * Nothing can open these windows through core::windows::openers() until registerConfigWindows has
 * run.
 */
#include "config/config_windows.h"

#include "config/windows/Form10.h"
#include "config/windows/Form13.h"
#include "config/windows/Form3.h"
#include "config/windows/Form4.h"
#include "config/windows/FormLChuCang.h"
#include "config/windows/FormLQXX.h"
#include "config/windows/FrmCk.h"
#include "config/windows/FrmWZ.h"
#include "core/windows/window_openers.h"

namespace config {

namespace forms {
// Each slot here matches an ORVA_WINDOW_ACCESSORS line in the header; a window added to one must
// be added to the other.
ORVA_WINDOW_SLOT(::config::Form3, Form3)
ORVA_WINDOW_SLOT(::config::Form4, Form4)
ORVA_WINDOW_SLOT(::config::Form10, Form10)
ORVA_WINDOW_SLOT(::config::Form13, Form13)
ORVA_WINDOW_SLOT(::config::FrmCk, FrmCk)
ORVA_WINDOW_SLOT(::config::FormLQXX, FormLQXX)
ORVA_WINDOW_SLOT(::config::FormLChuCang, FormLChuCang)
ORVA_WINDOW_SLOT(::config::FrmWZ, FrmWZ)
}  // namespace forms

// Each entry gives the window id, the modal mode, a lambda returning the form by reference, the
// form's unload function and a final true flag.
void registerConfigWindows() {
    using core::windows::Opens;
    using core::windows::WindowId;
    // Every showing loads the window afresh and lets it go when it closes.
    core::windows::registerWindows({
        {WindowId::Form3, Opens::Modal, []() -> QWidget& { return forms::Form3(); },
         forms::unloadForm3, true},
        {WindowId::Form10, Opens::Modal, []() -> QWidget& { return forms::Form10(); },
         forms::unloadForm10, true},
        {WindowId::Form4, Opens::Modal, []() -> QWidget& { return forms::Form4(); },
         forms::unloadForm4, true},
        {WindowId::Form13, Opens::Modal, []() -> QWidget& { return forms::Form13(); },
         forms::unloadForm13, true},
        {WindowId::FrmCk, Opens::Modal, []() -> QWidget& { return forms::FrmCk(); },
         forms::unloadFrmCk, true},
        {WindowId::FormLQXX, Opens::Modal, []() -> QWidget& { return forms::FormLQXX(); },
         forms::unloadFormLQXX, true},
        {WindowId::FormLChuCang, Opens::Modal, []() -> QWidget& { return forms::FormLChuCang(); },
         forms::unloadFormLChuCang, true},
        {WindowId::FrmWZ, Opens::Modal, []() -> QWidget& { return forms::FrmWZ(); },
         forms::unloadFrmWZ, true},
    });
}

}  // namespace config
