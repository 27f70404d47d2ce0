/*
 * Turns stored tenths into the captions and colours of the silo labels, and parses the keeper's
 * typed reading back into tenths. readThresholds supplies the live high and low limits from the
 * first settings row, which layerLook compares each reading against. answerNumber and answerTenths
 * run in that order on the edit box's answer.
 */
#include "display/silo/silo_text.h"

#include "common/common.h"
#include "core/lookups/lookup_support.h"
#include "core/stats/layer_statistics.h"
#include "core/values/readings_record.h"
#include "display/sections/reading_text.h"

namespace display::silo {

namespace {

constexpr int kHighPointColumn = 2;
constexpr int kLowPointColumn = 3;
constexpr int kNoneFrom = 1000;

}  // namespace

std::optional<Thresholds> readThresholds(core::SharedState& s) {
    const auto& rs = s.data.RsCanShuA;
    if (core::detail::noRows(rs)) return std::nullopt;
    // The settings recordset may sit off any row; moving to the first makes both thresholds come
    // from the first row.
    if (rs->bof() || rs->eof()) rs->moveFirst();
    const auto high = core::detail::wholeOf(rs->field(kHighPointColumn));
    const auto low = core::detail::wholeOf(rs->field(kLowPointColumn));
    if (!high || !low) return std::nullopt;
    return Thresholds{static_cast<int>(*high), static_cast<int>(*low)};
}

LabelLook layerLook(std::int16_t tenths, const std::optional<Thresholds>& t) {
    // From 1000 tenths up, including 32767, the caption is the none text and the background is
    // left unchanged.
    if (tenths >= kNoneFrom) return {kNoneText, std::nullopt};
    LabelLook look{core::formatTenths(tenths), kGreen};
    if (!t) return look;
    const double v = tenths / 10.0;
    // The reading in degrees is compared with whole-degree limits. With high 30, a reading of 30.0
    // is yellow and 30.1 is red.
    if (v > t->high)
        look.back = kRed;
    else if (v < t->low)
        look.back = kGreen;
    else
        look.back = kYellow;
    return look;
}

QString differenceCaption(std::int16_t tenths) {
    return tenths == core::kInvalidReading ? kNoneText : core::formatTenths(tenths);
}

QString editTitle(int index) {
    return QStringLiteral("修改%1温度").arg(index);
}

QString editDefault(std::int16_t tenths) {
    return numberText(tenths / 10.0);
}

// Blanks and tabs are dropped anywhere, so "2 3.5" reads 23.5. One sign, ASCII digits and one
// point are taken, and the rest is ignored. "-1.5abc" gives −1.5, ".5" gives 0.5, and "-" gives
// nothing.
std::optional<float> answerNumber(const QString& answer) {
    QString t;
    for (QChar c : answer)
        if (c != QLatin1Char(' ') && c != QLatin1Char('\t')) t.append(c);
    int i = 0;
    const int n = static_cast<int>(t.size());
    if (i < n && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-'))) ++i;
    int digits = 0;
    while (i < n && t[i].isDigit() && t[i].unicode() < 128) ++i, ++digits;
    if (i < n && t[i] == QLatin1Char('.')) {
        ++i;
        while (i < n && t[i].isDigit() && t[i].unicode() < 128) ++i, ++digits;
    }
    if (digits == 0) return std::nullopt;
    bool ok = false;
    const double v = t.left(i).toDouble(&ok);
    if (!ok) return std::nullopt;
    return static_cast<float>(v);
}

std::optional<std::int16_t> answerTenths(float v) {
    constexpr float bound = core::values::testdata::kEditBound;
    // Written as a negated test so NaN is refused too. At the bounds, 2.25 becomes 22.5 tenths and
    // rounds to the even 22.
    if (!(v > -bound && v < bound)) return std::nullopt;
    return static_cast<std::int16_t>(common::roundHalfEven(static_cast<double>(v) * 10.0));
}

}  // namespace display::silo
