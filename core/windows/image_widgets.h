// Small stand-ins for the station's picture controls: an image that reports
// clicks and double-clicks (view buttons, the comparison button, the
// caption-less hot spot) and a picture box that paints its picture at the top
// left over its background colour, with child controls on top.
#pragma once

#include <QColor>
#include <QLabel>
#include <QPixmap>
#include <QWidget>

namespace core::windows {

class ImageButton : public QLabel {
    Q_OBJECT
public:
    explicit ImageButton(QWidget* parent = nullptr);
    void setPicture(const QPixmap& pm);
    QPixmap picture() const { return picture_; }

signals:
    void clicked();
    void doubleClicked();

protected:
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    QPixmap picture_;
};

class PictureBox : public QWidget {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent = nullptr);
    // A null pixmap shows the background only.
    void setPicture(const QPixmap& pm);
    QPixmap picture() const { return picture_; }
    void setBackColor(const QColor& c);
    QColor backColor() const { return back_; }
    void setBorder(bool on);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QPixmap picture_;
    QColor back_ = QColor(0xC0, 0xC0, 0xC0);
    bool border_ = true;
};

}  // namespace core::windows
