/*
 * Creates the two ventilation window slots and registers both windows as modal with the openers.
 * The fan status window gets its own show routine, which blocks in a local event loop until the
 * window unloads or is destroyed.
 */
#include "ventilation/ventilation_windows.h"

#include <QEventLoop>
#include <QPointer>

#include "core/windows/window_openers.h"
#include "ventilation/windows/FormTFJZT.h"
#include "ventilation/windows/FrmTF.h"

namespace ventilation {

namespace forms {

ORVA_WINDOW_SLOT(::ventilation::FrmTF, FrmTF)
ORVA_WINDOW_SLOT(::ventilation::FormTFJZT, FormTFJZT)

}  // namespace forms

void showFanStatusModal() {
    QPointer<FormTFJZT> w = &forms::FormTFJZT();
    QEventLoop loop;
    QObject::connect(w, &FormTFJZT::unloaded, &loop, &QEventLoop::quit);
    QObject::connect(w, &QObject::destroyed, &loop, &QEventLoop::quit);
    w->show();
    // If the window already unloaded itself during show(), exec() would wait for a quit that never
    // comes, so the loop is skipped.
    if (w && !core::windows::isUnloaded(w)) loop.exec();
}

void registerVentilationWindows() {
    using core::windows::Opens;
    using core::windows::WindowId;
    core::windows::registerWindows({
        {WindowId::FrmTF, Opens::Modal, []() -> QWidget& { return forms::FrmTF(); },
         forms::unloadFrmTF},
        {WindowId::FormTFJZT, Opens::Modal, []() -> QWidget& { return forms::FormTFJZT(); },
         forms::unloadFormTFJZT, false, showFanStatusModal},
    });
}

}  // namespace ventilation
