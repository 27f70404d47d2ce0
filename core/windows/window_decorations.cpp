#include "core/windows/window_decorations.h"

#include <QWidget>

namespace core::windows {

void setDecorations(QWidget* w, const Decorations& d) {
    Qt::WindowFlags f = (w->windowType() == Qt::Dialog && !d.ownWindow ? Qt::Dialog : Qt::Window) |
                        Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (d.controlBox) f |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (d.minimise) f |= Qt::WindowMinimizeButtonHint;
    if (d.maximise) f |= Qt::WindowMaximizeButtonHint;
    w->setWindowFlags(f);
    if (!d.sizable) w->setFixedSize(w->size());
}

}  // namespace core::windows
