/*
 * Turns the air values of two compared measurements into four difference texts, and checks stored
 * air values against their rules before a report uses them. ambientDiffTexts works on values
 * already read, while airValuesRefusal reads the first TestData row of each given time itself and
 * passes its four columns to storedAirValues.
 */
#include "reports/session/ambient_diffs.h"

#include "core/lookups/test_time.h"
#include "core/values/testdata_values.h"

namespace reports {

namespace {

// Markers stored in place of an air value. An empty optional never equals either, so a missing
// measurement is never taken for a marker.
constexpr float kInvalidAir = 3276.7f;
constexpr float kNotMeasuredAir = 3276.6f;

// A single-precision value through its short text, as the values were kept:
// 25.3f counts as 25.3, not 25.299999237060547.
double asStoredText(float v) {
    return QString::number(v, 'g', 7).toDouble();
}

}  // namespace

std::array<QString, 4> ambientDiffTexts(const std::optional<AirValues>& first,
                                        const std::optional<AirValues>& second) {
    std::array<QString, 4> out;
    for (size_t i = 0; i < 4; ++i) {
        const std::optional<float> a = first ? std::optional<float>((*first)[i]) : std::nullopt;
        const std::optional<float> b = second ? std::optional<float>((*second)[i]) : std::nullopt;
        // Invalid is tested first, so one side invalid and the other not measured gives "无效".
        if (a == kInvalidAir || b == kInvalidAir) {
            out[i] = QStringLiteral("无效");
        } else if (a == kNotMeasuredAir || b == kNotMeasuredAir) {
            out[i] = QStringLiteral(" ");
        } else {
            // Fifteen significant digits drop the tail of the double subtraction, so 25.3 minus
            // 20.1 prints "5.2". Comparing with 0 turns a negative zero into "0".
            const double d = (a ? asStoredText(*a) : 0.0) - (b ? asStoredText(*b) : 0.0);
            out[i] = QString::number(d == 0 ? 0.0 : d, 'g', 15);
        }
    }
    return out;
}

QString airValuesRefusal(db::Connection& conn, int houseNo, const QString& house,
                         std::initializer_list<QString> testTimes) {
    namespace tv = core::values::testdata;
    for (const QString& time : testTimes) {
        const QDateTime t = core::parseTestTime(time);
        if (!t.isValid()) continue;
        const auto rows = conn.query(
            QStringLiteral("select InTemperature, OutTemperature, InHumidity, OutHumidity"
                           " from TestData where HouseNo = ? and TestDate = ? order by rowid"
                           " limit 1"),
            {houseNo, db::toDbDate(t)});
        if (rows.isEmpty()) continue;
        const db::Row& r = rows.first();
        const tv::AirValues air = tv::storedAirValues(
            {r.value(0), r.value(1), r.value(2), r.value(3)}, tv::measurementOwner(house, time));
        // The first time with a value outside its rule ends the search, and later times are not
        // read.
        if (!air.ok()) return air.refusal;
    }
    return {};
}

}  // namespace reports
