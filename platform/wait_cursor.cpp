/*
 * Shows the wait cursor for a scope's life when a GUI application runs; on_ keeps a second restore
 * from undoing another override.
 */
#include "platform/wait_cursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace platform {

WaitCursor::WaitCursor() {
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        on_ = true;
    }
}

WaitCursor::~WaitCursor() {
    restore();
}

void WaitCursor::restore() {
    if (on_) QGuiApplication::restoreOverrideCursor();
    on_ = false;
}

}  // namespace platform
