// Keeps every label, edit line and combo box of a window showing its whole
// text inside the place its layout gives it. The CJK font drawn here is wider
// than the one the layouts were measured in, so a text that does not fit is
// drawn in a smaller size of its font; a label whose text does not fit even at
// the smallest size is cut at its end ("…"), never at its start, so a number
// never loses its leading digits.
#pragma once

#include <QString>

class QWidget;

namespace core::windows {

// Watches `window` and every control in it, also those added later.
void fitTexts(QWidget* window);

// The text a control shows and the width it has for it; `fits` is whether the
// text is drawn whole in the control's present font. Controls that show no
// single line of text (pictures, wrapped or rich text) report no text.
struct ShownText {
    QString text;
    int needed = 0;     // pixels the text takes as Qt lays it out, overhang included
    int available = 0;  // pixels the control has for it
    bool fits() const { return needed <= available; }
};
ShownText shownText(const QWidget* control);

}  // namespace core::windows
