/*
 * Takes a stored measurement's four air values in kAirColumns' order, each through kAir, and stops
 * at the first one refused. That one's refusal comes back in place of a full set.
 */
#include "core/values/testdata_values.h"

namespace core::values::testdata {

QString measurementOwner(const QString& house, const QString& testTime) {
    return houseOwner(house, testTime + QStringLiteral("检测"));
}

AirValues storedAirValues(const std::array<QVariant, 4>& stored, const QString& owner) {
    AirValues out;
    for (size_t i = 0; i < stored.size(); ++i) {
        const ColumnRule& c = kAirColumns[i];
        const auto v = airValue(stored[i]);
        if (!v) {
            // The values taken before the refused one stay in out.values, so a caller checks ok()
            // before it reads them.
            out.refusal = c.refusal(stored[i], owner);
            return out;
        }
        out.values[i] = *v;
    }
    return out;
}

std::optional<float> airValue(const QVariant& stored) {
    // kAir judges the double before it is narrowed to float. A stored 3276.7 counts as a mark
    // because it equals the mark at single precision.
    const auto v = storedNumber(kAir, stored);
    if (!v) return std::nullopt;
    return float(*v);
}

}  // namespace core::values::testdata
