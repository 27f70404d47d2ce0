// A drop-down list whose open list is as wide as its widest entry: the layouts
// give date boxes room for two digits and their arrow, and a list with a
// scroll bar would otherwise show every entry as "…". The box itself keeps
// the place and size its layout gives it; only the open list grows.
#pragma once

#include <QComboBox>

namespace core::windows {

// Makes `box`'s open list wide enough for each of its entries, with the
// scroll bar it shows when the entries do not all fit.
void fitListToItems(QComboBox* box);

// A combo box that fits its list to its entries each time it opens it.
class DropDownCombo : public QComboBox {
    Q_OBJECT
public:
    using QComboBox::QComboBox;

    void showPopup() override;
};

}  // namespace core::windows
