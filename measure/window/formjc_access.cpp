#include "formjc_access.h"

#include <QPointer>

#include "Formjc.h"
#include "core/windows/form_slot.h"
#include "core/windows/window_openers.h"

namespace measure {

namespace {
// The instance, known from the first line of its load on: a touch from inside
// the load (a timer tick while the load waits for the port) finds the window
// being loaded instead of loading a second one.
QPointer<::measure::Formjc>& instance() {
    static QPointer<::measure::Formjc> w;
    return w;
}
bool alive() { return instance() && !core::windows::isUnloaded(instance()); }
}  // namespace

namespace forms {
namespace detail {
void loading(::measure::Formjc* w) { instance() = w; }
}  // namespace detail

::measure::Formjc& Formjc() {
    if (!alive()) new ::measure::Formjc();  // registers itself as it starts loading
    return *instance();
}
bool FormjcLoaded() { return alive(); }
void unloadFormjc() {
    if (alive()) instance()->Unload();
}
}  // namespace forms

void registerMeasureWindows() {
    core::windows::WindowHooks hooks;
    hooks.showModeless = [] {
        auto& w = forms::Formjc();
        w.show();
        w.raise();
        w.activateWindow();
    };
    hooks.unload = [] { forms::unloadFormjc(); };
    core::windows::openers().registerWindow(core::windows::WindowId::Formjc, hooks);
}

}  // namespace measure
