// Building a settings window: its frame (a fixed size, no maximise or
// minimise button, centred on the screen) and its frames and named controls,
// placed in twips with the shared builders.
#pragma once

#include <QGroupBox>
#include <QLabel>
#include <QString>
#include <QWidget>

#include "core/windows/twips_builders.h"

namespace settings {

void fixedWindow(QWidget* w, int widthTwips, int heightTwips);

// Enter in a box presses no button: the keeper's buttons act on a click only.
void noDefaultButtons(QWidget* w);

QGroupBox* frame(QWidget* parent, const QString& caption, int x, int y, int w, int h);

inline QLabel* label(QWidget* parent, const QString& text, int x, int y, int w = 1000) {
    return core::windows::twips::label(parent, text, x, y, w, 300);
}

// `w` named and placed; returns it.
template <class W>
W* placed(W* w, const QString& name, int x, int y, int width, int height = 315) {
    w->setObjectName(name);
    core::windows::twips::place(w, x, y, width, height);
    return w;
}
template <class W>
W* placed(W* w, const char* name, int x, int y, int width, int height = 315) {
    return placed(w, QString::fromLatin1(name), x, y, width, height);
}

}  // namespace settings
