// Whether a control draws its whole text, judged by what Qt draws and by
// nothing the window machinery measures itself:
// - a label: the rectangle its style draws the text in, from the label's own
//   font, alignment and wrapping (at any character where its property
//   "wrapAnywhere" says so), lies inside the place the label paints it (its
//   contents less margin and indent);
// - an edit line: it does not scroll its text when the cursor goes from the
//   text's start to its end (an edit line scrolls exactly when the text is
//   wider than its line);
// - a drop-down list: the rectangle its style draws the current text in lies
//   inside the style's edit field.
// Controls that show no single text (pictures, rich text, an editable combo
// box, whose edit line is judged on its own) are not judged.
// A combo box's open list is judged apart (cutListEntries).
#pragma once

#include <QString>
#include <QStringList>

class QComboBox;
class QWidget;

namespace testsupport {

struct DrawnText {
    bool judged = false;
    bool whole = true;
    QString text;
    QString detail;  // where the text went past its place
};

DrawnText drawnText(const QWidget* control);

// Opens `box`'s list and closes it again: each entry the list draws cut
// ("…"), with the room it had. A list drawn as a menu (one that cannot be
// typed into, in the styles that draw it so) is made as wide as its entries
// by Qt and cuts none; it is not judged, nor a box that opens no list.
QStringList cutListEntries(QComboBox* box);

}  // namespace testsupport
