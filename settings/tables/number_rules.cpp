/*
 * Text-to-number conversions for the settings boxes, all built on core::values::boxNumber; the
 * whole-number types round half to even first and only then check that the result fits.
 */
#include "settings/tables/number_rules.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "common/common.h"
#include "core/values/value_rule.h"

namespace settings {

bool isBlankEntry(const QString& text) {
    // Only empty text or exactly one space counts; two spaces do not.
    return text.isEmpty() || text == QStringLiteral(" ");
}

std::optional<double> numberFrom(const QString& text) {
    return core::values::boxNumber(text);
}

namespace {

template <typename T>
std::optional<T> wholeIn(const QString& text) {
    const auto d = numberFrom(text);
    if (!d) return std::nullopt;
    const double r = common::roundHalfEven(*d);
    // The range check follows rounding: "254.5" gives 254, while "255.5" rounds to 256 and is
    // refused as a byte, as "32767.5" is for a 16-bit integer.
    if (r < std::numeric_limits<T>::min() || r > std::numeric_limits<T>::max()) return std::nullopt;
    return static_cast<T>(r);
}

}  // namespace

std::optional<std::int16_t> wholeFrom(const QString& text) {
    return wholeIn<std::int16_t>(text);
}

std::optional<std::uint8_t> byteFrom(const QString& text) {
    return wholeIn<std::uint8_t>(text);
}

std::optional<float> singleFrom(const QString& text) {
    const auto d = numberFrom(text);
    if (!d || std::fabs(*d) > std::numeric_limits<float>::max()) return std::nullopt;
    return static_cast<float>(*d);
}

QString singleText(float value) {
    // The fewest digits that read back as the same single.
    char buf[32];
    // Without a format, to_chars writes the shortest text that reads back as the same float; 32
    // chars hold any float.
    const auto r = std::to_chars(buf, buf + sizeof buf, value);
    return QString::fromLatin1(buf, int(r.ptr - buf));
}

}  // namespace settings
