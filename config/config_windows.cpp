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
ORVA_WINDOW_SLOT(::config::windows::Form3, Form3)
ORVA_WINDOW_SLOT(::config::windows::Form4, Form4)
ORVA_WINDOW_SLOT(::config::windows::Form10, Form10)
ORVA_WINDOW_SLOT(::config::windows::Form13, Form13)
ORVA_WINDOW_SLOT(::config::windows::FrmCk, FrmCk)
ORVA_WINDOW_SLOT(::config::windows::FormLQXX, FormLQXX)
ORVA_WINDOW_SLOT(::config::windows::FormLChuCang, FormLChuCang)
ORVA_WINDOW_SLOT(::config::windows::FrmWZ, FrmWZ)
}  // namespace forms

namespace {

// Shown modally, then unloaded: every showing loads the window afresh.
void registerModal(core::windows::WindowId id, std::function<QWidget&()> touch,
                   std::function<void()> unload) {
    core::windows::WindowHooks hooks;
    hooks.showModal = [touch, unload] {
        core::windows::showModalWindow(touch());
        unload();
    };
    hooks.unload = unload;
    core::windows::openers().registerWindow(id, std::move(hooks));
}

}  // namespace

void registerConfigWindows() {
    using core::windows::WindowId;
    registerModal(
        WindowId::Form3, []() -> QWidget& { return forms::Form3(); }, forms::unloadForm3);
    registerModal(
        WindowId::Form10, []() -> QWidget& { return forms::Form10(); }, forms::unloadForm10);
    registerModal(
        WindowId::Form4, []() -> QWidget& { return forms::Form4(); }, forms::unloadForm4);
    registerModal(
        WindowId::Form13, []() -> QWidget& { return forms::Form13(); }, forms::unloadForm13);
    registerModal(
        WindowId::FrmCk, []() -> QWidget& { return forms::FrmCk(); }, forms::unloadFrmCk);
    registerModal(
        WindowId::FormLQXX, []() -> QWidget& { return forms::FormLQXX(); }, forms::unloadFormLQXX);
    registerModal(
        WindowId::FormLChuCang, []() -> QWidget& { return forms::FormLChuCang(); },
        forms::unloadFormLChuCang);
    registerModal(
        WindowId::FrmWZ, []() -> QWidget& { return forms::FrmWZ(); }, forms::unloadFrmWZ);
}

}  // namespace config
