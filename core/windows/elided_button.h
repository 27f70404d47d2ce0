// A push button whose caption, when wider than the button, is drawn cut at
// its end with "…": the start of a long storehouse name stays readable where
// a plain button would centre it and show a middle slice cut on both sides.
// text() keeps the whole caption.
#pragma once

#include <QPushButton>

namespace core::windows {

class ElidedButton : public QPushButton {
    Q_OBJECT
public:
    using QPushButton::QPushButton;

    // The caption as the button draws it at its present size and font.
    QString shownText() const;

protected:
    void paintEvent(QPaintEvent* e) override;
};

}  // namespace core::windows
