/*
 * Shared steps for building settings windows: a fixed-size window with dialog decorations centred
 * on the screen, push buttons cleared of default behaviour, and group boxes placed in twips.
 */
#include "settings/widgets/window_frame.h"

#include <QPushButton>

#include "core/windows/window_decorations.h"

namespace settings {

void fixedWindow(QWidget* w, int widthTwips, int heightTwips) {
    core::windows::twips::fixedSize(w, widthTwips, heightTwips);
    core::windows::setDecorations(w, core::windows::kDialogDecorations);
    core::windows::twips::centreOnScreen(w);
}

void noDefaultButtons(QWidget* w) {
    // Only push buttons that already exist are changed, so this must run after every button of the
    // window is built.
    for (auto* b : w->findChildren<QPushButton*>()) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
}

QGroupBox* frame(QWidget* parent, const QString& caption, int x, int y, int w, int h) {
    auto* f = new QGroupBox(caption, parent);
    core::windows::twips::place(f, x, y, w, h);
    return f;
}

}  // namespace settings
