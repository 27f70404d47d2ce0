// A stored text as the station shows it. The month backup file keeps texts
// in fixed-width fields padded with blanks, and a restore brings those
// blanks back into the database; shown, they would only make a label shrink
// its font to fit them.
#pragma once

#include <QString>

namespace core {

// The text without its trailing blanks (a leading blank is the keeper's own).
QString withoutTrailingBlanks(const QString& text);

}  // namespace core
