/*
 * Formats readings as text and picks their colours. It gives number texts without a leading zero,
 * a plain three-band or gradient background set by the low and high points, the three-colour rule
 * for differences, and the analysis verdict against the alarm temperature.
 */
#include "display/sections/reading_text.h"

#include <algorithm>

#include "common/common.h"
#include "display/scene/view_scene.h"

namespace display {

namespace {

// Only the zero before the point is removed: 0.5 becomes .5 and -0.5 becomes -.5, while 10.5 is
// left as it is.
QString dropLeadingZero(QString t) {
    if (t.startsWith(QStringLiteral("0.")))
        t.remove(0, 1);
    else if (t.startsWith(QStringLiteral("-0.")))
        t.remove(1, 1);
    return t;
}

int rounded(double v) {
    return static_cast<int>(common::roundHalfEven(v));
}

}  // namespace

QString numberText(double v) {
    // -0.0 also compares equal to 0, so it reads "0" as well.
    if (v == 0) return QStringLiteral("0");
    return dropLeadingZero(QString::number(v, 'g', 15));
}

QString singleText(float v) {
    if (v == 0) return QStringLiteral("0");
    return dropLeadingZero(QString::number(static_cast<double>(v), 'g', 7));
}

QString tenthsText(int tenths) {
    QString t = numberText(tenths / 10.0);
    if (!t.contains(QLatin1Char('.'))) t += QStringLiteral(".0");
    return t;
}

QString withLeadingZero(const QString& text) {
    if (text.startsWith(QLatin1Char('.'))) return QLatin1Char('0') + text;
    if (text.startsWith(QStringLiteral("-."))) return QStringLiteral("-0") + text.mid(1);
    return text;
}

QColor diffColour(int v) {
    if (v == 0) return colours::kYellow;
    return v < 0 ? colours::kGreen : colours::kRed;
}

std::optional<QColor> readingColour(int v, const ColourRule& r) {
    // Points are whole degrees and readings are tenths, so a low point of 20 is compared against
    // 200.
    const int low = r.lowPoint * 10, high = r.highPoint * 10;
    if (r.scheme == 0) {
        if (v <= low) return QColor(0, 255, 0);
        if (v < high) return QColor(255, 255, 0);
        return QColor(255, 0, 0);
    }
    if (r.scheme != 1) return std::nullopt;
    // In the gradient, k shrinks as the band widens. E.g. low 20 and high 30 give k = 245/255 ≈
    // 0.96, and v = 150 gives x = round(3·0.96·50) = 144, so the colour is (111, 255, 55).
    const double k = (255.0 - (r.highPoint - r.lowPoint)) / 255.0;
    if (v <= low) {
        int x = rounded(3.0 * k * (low - v));
        // Beyond 220 the red part drops straight to 0, giving full green.
        if (x > 220) x = 255;
        return QColor(std::clamp(255 - x, 0, 255), 255, 55);
    }
    if (v < high) {
        const double x = std::min(0.5 * k * (v - low), double(r.cap));
        return QColor(255, std::clamp(255 - rounded(x), 0, 255), 55);
    }
    const double x = std::min(0.6 * k * (v - high), double(r.cap));
    // Above the high point the green part counts down from the cap, not from 255, so crossing the
    // high point drops green to at most the cap at once.
    return QColor(255, std::clamp(r.cap - rounded(x), 0, 255), 55);
}

QString verdictText(int v, int alarmLevel, int alarmTemperature, float alarmMargin) {
    // The limit is whole degrees plus the margin, and the reading is turned from tenths to
    // degrees, e.g. 285 becomes 28.5 and reaches 28 + 0.5.
    const float limit = static_cast<float>(alarmTemperature) + alarmMargin;
    if (alarmLevel == 2 && static_cast<float>(v) / 10.0f >= limit) return QStringLiteral("待查");
    return QStringLiteral("正常");
}

}  // namespace display
