/*
 * Creates each control under its parent and gives it a geometry converted from twips by
 * platform::twipsRect, so every builder returns a control already in place. Sizes are converted
 * one dimension at a time with twipsToPx. The builders keep no pointer to what they create; Qt's
 * parent owns each new control.
 */
#include "core/windows/twips_builders.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include "core/windows/drop_down_combo.h"
#include "core/windows/image_widgets.h"
#include "core/windows/simple_combo.h"
#include "platform/twips.h"

namespace core::windows::twips {

using platform::twipsRect;
using platform::twipsToPx;

void place(QWidget* w, int left, int top, int width, int height) {
    w->setGeometry(twipsRect(left, top, width, height));
}

QLabel* label(QWidget* parent, const QString& text, int left, int top, int width, int height,
              Qt::Alignment align) {
    auto* l = new QLabel(text, parent);
    place(l, left, top, width, height);
    l->setAlignment(align);
    return l;
}

QPushButton* button(QWidget* parent, const QString& caption, int left, int top, int width,
                    int height) {
    auto* b = new QPushButton(caption, parent);
    place(b, left, top, width, height);
    return b;
}

QComboBox* combo(QWidget* parent, int left, int top, int width, int height) {
    auto* c = new DropDownCombo(parent);
    // The narrow-arrow style is set on the drop-down right after it is built, so its text keeps
    // the room inside the width given below.
    narrowArrow(c);
    place(c, left, top, width, height);
    return c;
}

QComboBox* simpleCombo(QWidget* parent, int left, int top, int width, int height) {
    auto* c = new SimpleCombo(parent);
    place(c, left, top, width, height);
    return c;
}

PictureBox* panel(QWidget* parent, int left, int top, int width, int height) {
    auto* p = new PictureBox(parent);
    place(p, left, top, width, height);
    return p;
}

void fixedSize(QWidget* w, int width, int height) {
    // A fixed size sets both the minimum and the maximum, so the keeper cannot resize the window.
    w->setFixedSize(twipsToPx(width), twipsToPx(height));
}

void resize(QWidget* w, int width, int height) {
    w->resize(twipsToPx(width), twipsToPx(height));
}

void centreOnScreen(QWidget* w) {
    if (const QScreen* s = QGuiApplication::primaryScreen())
        w->move(s->availableGeometry().center() - w->rect().center());
}

}  // namespace core::windows::twips
