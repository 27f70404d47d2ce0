#include "core/values/unit_type.h"

#include "core/values/settings_values.h"

namespace core::values {

std::optional<UnitGeometry> unitGeometry(const QVariant& storedType) {
    const auto stored = storedNumber(canshua::kUnitType.rule, storedType);
    if (!stored) return std::nullopt;
    const int type = int(*stored);
    if (type == 255) return UnitGeometry{256, 288};
    return UnitGeometry{std::int16_t(type), 2 * type + 32};
}

StoredPoints storedPoints(const SharedState& s) {
    StoredPoints p;
    if (s.UnitPoints == 512 || s.UnitPoints == 256) {
        p.count = s.UnitPoints;
        return p;
    }
    const ColumnRule& r = canshua::kUnitType;
    const QVariant& v = s.UnitTypeStored;
    if (!v.isValid() || r.fits(v)) {
        // No settings row (or sizes set apart from it): nothing says how long a record is.
        p.refusal = QStringLiteral("系统参数表CanShuA没有数据，分机类型没有设置");
        p.cause = QStringLiteral("分机类型没有设置");
        return p;
    }
    p.refusal = r.refusal(v);
    p.cause = r.cause(v);
    return p;
}

void takeUnitType(SharedState& s, const QVariant& storedType) {
    // A NULL stays a value of the row: invalid would say there is no row.
    s.UnitTypeStored = storedType.isValid() ? storedType : QVariant(QMetaType::fromType<QString>());
    const auto g = unitGeometry(storedType);
    s.UnitPoints = g ? g->points : 0;
    s.UnitFrameLength = g ? g->frameLength : 0;
}

}  // namespace core::values
