/*
 * Two small picture widgets. ImageButton is a centred label that emits clicked on a left release
 * inside its bounds and doubleClicked on a left double-click, both only while enabled. PictureBox
 * paints its background colour, then its pixmap at natural size at the top left, then an optional
 * grey border.
 */
#include "core/windows/image_widgets.h"

#include <QMouseEvent>
#include <QPainter>

namespace core::windows {

ImageButton::ImageButton(QWidget* parent) : QLabel(parent) {
    setAlignment(Qt::AlignCenter);
}

void ImageButton::setPicture(const QPixmap& pm) {
    picture_ = pm;
    setPixmap(pm);
}

void ImageButton::mouseReleaseEvent(QMouseEvent* e) {
    // A release outside the button does not click, and the base handler runs either way.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && isEnabled())
        emit clicked();
    QLabel::mouseReleaseEvent(e);
}

void ImageButton::mouseDoubleClickEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton && isEnabled()) emit doubleClicked();
    QLabel::mouseDoubleClickEvent(e);
}

PictureBox::PictureBox(QWidget* parent) : QWidget(parent) {}

void PictureBox::setPicture(const QPixmap& pm) {
    picture_ = pm;
    update();
}

void PictureBox::setBackColor(const QColor& c) {
    back_ = c;
    update();
}

void PictureBox::setBorder(bool on) {
    border_ = on;
    update();
}

void PictureBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), back_);
    if (!picture_.isNull()) p.drawPixmap(0, 0, picture_);
    if (border_) {
        p.setPen(QColor(128, 128, 128));
        // drawRect covers one pixel past the width and height, so shrinking by one keeps the
        // border inside.
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

}  // namespace core::windows
