// How the settings windows read numbers from their text boxes: surrounding
// blanks are ignored, a whole number takes a half to the even neighbour and
// must then fit its column (16-bit integer or byte), a single must be finite
// and fit a float. A text that is no number, or does not fit, gives nothing.
#pragma once

#include <QString>
#include <cstdint>
#include <optional>

namespace settings {

// Empty or one blank: what the windows refuse with "您的输入为空".
bool isBlankEntry(const QString& text);

std::optional<double> numberFrom(const QString& text);
std::optional<std::int16_t> wholeFrom(const QString& text);  // -32768 to 32767
std::optional<std::uint8_t> byteFrom(const QString& text);   // 0 to 255
std::optional<float> singleFrom(const QString& text);

// A single as the windows show it: its shortest text ("10", "16.5").
QString singleText(float value);

}  // namespace settings
