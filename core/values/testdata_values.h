// The air values of a stored measurement (TestData), as the round stores
// them: a reading from −50 to 100 (the decoder's range check), or one of the
// round's marks for a value it could not read (3276.7, "无效") and one it did
// not measure (3276.6, " "). Every reader that shows or computes with them
// (the storehouse and cable reports, the comparison's differences) takes
// the four by this rule first and refuses a measurement holding a value
// outside it, naming the storehouse, the measurement, the column and the
// value as stored: never 0 for a text or NULL, never a number cut to a float.
#pragma once

#include <QString>
#include <QVariant>
#include <array>
#include <optional>

#include "core/values/column_rule.h"
#include "core/values/grain_values.h"

namespace core::values::testdata {

inline constexpr float kAirInvalid = 3276.7f;
inline constexpr float kAirNotMeasured = 3276.6f;
// The decoder's range: a unit's word read as anything outside it is no
// reading (measure::clampToPlausible), so no round stores a value outside.
inline constexpr ValueRule kDecoded = ValueRule::number(-50, 100);
inline constexpr ValueRule kAir = kDecoded.orMarks(kAirInvalid, kAirNotMeasured);

// In the order the readers select them: InTemperature, OutTemperature,
// InHumidity, OutHumidity. No window stores them: the round does.
inline constexpr ColumnRule kAirColumns[4] = {
    {"TestData", "InTemperature", 2, nullptr, "仓温", kAir},
    {"TestData", "OutTemperature", 3, nullptr, "气温", kAir},
    {"TestData", "InHumidity", 4, nullptr, "仓湿", kAir},
    {"TestData", "OutHumidity", 5, nullptr, "气湿", kAir},
};

// The grain's moisture the round stores with a measurement: the grain
// record's current moisture, by its rule.
inline constexpr ColumnRule kGrainWater{"TestData", "GrainWater", 6,
                                        nullptr,    "水分",       grain::kPercentage};

// The texts stored with a measurement: the weather, the keeper (天气情况's
// 检测人) and the advice, each one line a month file carries in GBK (a
// restore refuses a field whose bytes are no GBK text); any may be empty.
inline constexpr ValueRule kCarriedText = ValueRule::text(false).carriedInGbk();
inline constexpr ColumnRule kTexts[3] = {
    {"TestData", "TianQ", 8, nullptr, "天气", kCarriedText, true},
    {"TestData", "JianCR", 9, nullptr, "检测人", kCarriedText, true},
    {"TestData", "JianYi", 10, nullptr, "保管员意见", kCarriedText, true},
};

// The storehouse's measurement a refusal names: "仓房“1号仓”2024年05月01日
// 10:30:05检测".
QString measurementOwner(const QString& house, const QString& testTime);

struct AirValues {
    std::array<float, 4> values{};
    QString refusal;  // the first value outside its rule; empty when all four are taken
    bool ok() const { return refusal.isEmpty(); }
};

// The four values as stored (in kAirColumns' order), each held to its rule.
AirValues storedAirValues(const std::array<QVariant, 4>& stored, const QString& owner);

// One value where the rule takes it; nothing for a NULL, a text, binary data
// or a number no round stores. A curve draws no point for it (as for the
// mark of a value not read) and a label shows it as stored: never a figure
// made of it.
std::optional<float> airValue(const QVariant& stored);

}  // namespace core::values::testdata
