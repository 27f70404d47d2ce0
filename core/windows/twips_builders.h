// Builders that place a window's controls where its layout gives them, in
// twips (platform/twips.h turns them into pixels). Every window builds its
// controls with these instead of its own helpers.
//
//     auto* l = twips::label(this, QStringLiteral("密码："), 360, 300, 1000, 300);
//     auto* ok = twips::button(this, QStringLiteral("确定"), 840, 2040, 1200, 420);
//     twips::fixedSize(this, 4500, 2900);
//     twips::centreOnScreen(this);
#pragma once

#include <QString>
#include <Qt>

class QComboBox;
class QLabel;
class QPushButton;
class QWidget;

namespace core::windows {
class PictureBox;
}

namespace core::windows::twips {

void place(QWidget* w, int left, int top, int width, int height);
QLabel* label(QWidget* parent, const QString& text, int left, int top, int width, int height,
              Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter);
QPushButton* button(QWidget* parent, const QString& caption, int left, int top, int width,
                    int height);
// A drop-down list whose open list is as wide as its entries (drop_down_combo.h).
QComboBox* combo(QWidget* parent, int left, int top, int width, int height);
// A combo box of the simple style that shows only its edit line (simple_combo.h).
QComboBox* simpleCombo(QWidget* parent, int left, int top, int width, int height);
// A picture box as a panel: its own background colour, with or without a border.
PictureBox* panel(QWidget* parent, int left, int top, int width, int height);
void fixedSize(QWidget* w, int width, int height);
void resize(QWidget* w, int width, int height);
// The window in the middle of the primary screen's free area.
void centreOnScreen(QWidget* w);

}  // namespace core::windows::twips
