// A combo box of the simple style at the height of one line: only its edit
// line shows. There is no drop-down arrow and no pop-up; the keeper types into
// the line or steps through the list with the arrow keys.
#pragma once

#include <QComboBox>

namespace core::windows {

class SimpleCombo : public QComboBox {
    Q_OBJECT
public:
    explicit SimpleCombo(QWidget* parent = nullptr);

    // The list is reached by the arrow keys only.
    void showPopup() override {}
};

// Gives a drop-down combo box the narrow arrow of the layouts' platform, so the
// box's text keeps the room the layout gave it.
void narrowArrow(QComboBox* box);

}  // namespace core::windows
