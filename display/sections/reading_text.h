// How a reading reads and looks in the section views: the station's number
// texts, the verdict of the analysis display and the colour of a reading.
#pragma once

#include <QColor>
#include <QString>
#include <cstdint>
#include <optional>

namespace display {

// The station's text of a number: shortest decimal form (15 significant
// digits), no zero before the point below 1 (.5, -.5), no point for whole
// numbers (25, 0).
QString numberText(double v);
// The same for a single-precision value (7 significant digits): 23.5, 24, -3.25.
QString singleText(float v);
// Tenths as "x.y" where the number text has no point: 250 → 25.0, 5 → .5.
QString tenthsText(int tenths);
// The layer view's form, always with the leading zero: 5 → 0.5, -5 → -0.5.
QString withLeadingZero(const QString& text);

// Colour schemes and the gradient's caps.
inline constexpr int kGradientCap = 140;      // layer and slice views
inline constexpr int kSideGradientCap = 160;  // side views

struct ColourRule {
    int lowPoint = 0;   // whole degrees
    int highPoint = 0;  // whole degrees
    int scheme = 0;     // 0 plain, 1 gradient, other: no colour
    int cap = kGradientCap;
};

// The background of reading v (not 32767); nothing for a scheme other than
// 0 or 1 (the label keeps its colour).
std::optional<QColor> readingColour(int v, const ColourRule& rule);

// The background of a valid difference between two measurements (not
// 32767), the comparison views' one rule, flat storehouse and silo alike:
// yellow for no change, green for a fall, red for a rise.
QColor diffColour(int v);

// The analysis display's verdict: "待查" when the alarm level is 2 and the
// reading reaches the quarter's alarm temperature plus the margin, else "正常".
QString verdictText(int v, int alarmLevel, int alarmTemperature, float alarmMargin);

}  // namespace display
