// Building a settings window: its frame (a fixed size in twips, no maximise
// or minimise button, centred on the screen) and its controls placed in
// twips, as the station's layouts give them.
#pragma once

#include <QGroupBox>
#include <QLabel>
#include <QString>
#include <QWidget>

#include "platform/twips.h"

namespace settings {

void fixedWindow(QWidget* w, int widthTwips, int heightTwips);

QGroupBox* frame(QWidget* parent, const QString& caption, int x, int y, int w, int h);
QLabel* label(QWidget* parent, const QString& text, int x, int y, int w = 1000);

// `w` named and placed; returns it.
template <class W>
W* placed(W* w, const QString& name, int x, int y, int width, int height = 315) {
    w->setObjectName(name);
    w->setGeometry(platform::twipsRect(x, y, width, height));
    return w;
}
template <class W>
W* placed(W* w, const char* name, int x, int y, int width, int height = 315) {
    return placed(w, QString::fromLatin1(name), x, y, width, height);
}

}  // namespace settings
