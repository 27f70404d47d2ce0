// The station's pictures of the analysis windows, drawn in code: the alarm
// states 152 to 157 (66 × 30) and the trend verdicts 140 to 151 (140 × 60).
#pragma once

#include <QPixmap>

namespace core::windows {

// Resource bitmap `id` of 140 to 157; a null pixmap for any other id.
QPixmap analysisPicture(int id);

}  // namespace core::windows
