#include "settings/windows/window_frame.h"

#include <QGuiApplication>
#include <QScreen>

#include "platform/twips.h"

namespace settings {

void fixedWindow(QWidget* w, int widthTwips, int heightTwips) {
    w->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                      Qt::WindowCloseButtonHint);
    w->setFixedSize(platform::twipsToPx(widthTwips), platform::twipsToPx(heightTwips));
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect r = w->geometry();
        r.moveCenter(screen->availableGeometry().center());
        w->move(r.topLeft());
    }
}

QGroupBox* frame(QWidget* parent, const QString& caption, int x, int y, int w, int h) {
    auto* f = new QGroupBox(caption, parent);
    f->setGeometry(platform::twipsRect(x, y, w, h));
    return f;
}

QLabel* label(QWidget* parent, const QString& text, int x, int y, int w) {
    auto* l = new QLabel(text, parent);
    l->setGeometry(platform::twipsRect(x, y, w, 300));
    return l;
}

}  // namespace settings
