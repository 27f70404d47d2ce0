/*
 * Gives a settings window its fixed twips frame, centred, and places group boxes within it.
 */
#include "settings/windows/window_frame.h"

#include <QPushButton>

namespace settings {

void fixedWindow(QWidget* w, int widthTwips, int heightTwips) {
    // The flags leave a title bar with only a close button.
    w->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                      Qt::WindowCloseButtonHint);
    core::windows::twips::fixedSize(w, widthTwips, heightTwips);
    // Centring comes after sizing, so it uses the final size.
    core::windows::twips::centreOnScreen(w);
}

void noDefaultButtons(QWidget* w) {
    // Only buttons that already exist are cleared, so this runs after every button is built.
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
