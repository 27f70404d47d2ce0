#include "core/values/unit_type.h"

#include "core/values/settings_values.h"

namespace core::values {

std::optional<UnitGeometry> unitGeometry(const QVariant& storedType) {
    const SettingRule& r = canshua::kUnitType;
    if (!storedProblem(storedType, r.rule, r.nullTaken).isEmpty()) return std::nullopt;
    const int type = int(*storedNumber(storedType));
    if (type == 255) return UnitGeometry{256, 288};
    return UnitGeometry{std::int16_t(type), 2 * type + 32};
}

StoredPoints storedPoints(const SharedState& s) {
    StoredPoints p;
    if (s.UnitPoints == 512 || s.UnitPoints == 256) {
        p.count = s.UnitPoints;
        return p;
    }
    const SettingRule& r = canshua::kUnitType;
    const QVariant& v = s.UnitTypeStored;
    if (!v.isValid() || storedProblem(v, r.rule, r.nullTaken).isEmpty()) {
        // No settings row (or sizes set apart from it): nothing says how long a record is.
        p.refusal = QStringLiteral("系统参数表CanShuA没有数据，分机类型没有设置");
        p.cause = QStringLiteral("分机类型没有设置");
        return p;
    }
    p.refusal = storedRefusal(QStringLiteral("CanShuA"), r, v);
    p.cause = v.isNull() ? QStringLiteral("分机类型为空")
                         : QStringLiteral("分机类型“%1”不是%2").arg(shownValue(v), r.rule.text());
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
