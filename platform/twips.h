// Window positions are kept in twips, as the station's layouts give them;
// this is the one place they become pixels (15 twips = 1 pixel at 96 dpi).
#pragma once

#include <QPoint>
#include <QRect>
#include <cmath>

namespace platform {

constexpr int twipsToPx(int twips) {
    return (twips + (twips >= 0 ? 7 : -7)) / 15;
}
// A position worked out in fractions of a twip, to the nearest twip first.
inline int twipsToPx(double twips) {
    return twipsToPx(static_cast<int>(std::lround(twips)));
}
constexpr int pxToTwips(int px) {
    return px * 15;
}
inline QRect twipsRect(int left, int top, int width, int height) {
    return QRect(twipsToPx(left), twipsToPx(top), twipsToPx(width), twipsToPx(height));
}

}  // namespace platform
