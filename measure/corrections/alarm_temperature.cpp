/*
 * Gives a house's alarm temperature for the quarter of the measurement date: the quarter's default
 * unless the house's BaoJinSZ row holds a fitting value in column q. A value that does not fit
 * keeps the default and fills refusal; no database or no row also keeps the default with refusal
 * empty.
 */
#include "measure/corrections/alarm_temperature.h"

#include "core/stats/alarm_level.h"
#include "core/values/settings_values.h"

namespace measure {

int houseAlarmTemperature(core::SharedState& s, int houseNo, const QDate& measured,
                          QString& refusal) {
    refusal.clear();
    const int q = core::quarterOfMonth(measured.month());
    int limit = core::kDefaultAlarmTemps[q - 1];
    auto& env = s.data.MainDataEnv;
    if (!env || !env->conn) return limit;
    const QList<db::Row> rows = env->conn->query(
        QStringLiteral("SELECT * FROM BaoJinSZ WHERE HouseNo = ? LIMIT 1"), {houseNo});
    if (rows.isEmpty() || rows.first().size() <= q) return limit;
    const QVariant v = rows.first().at(q);
    const core::values::ColumnRule& rule = core::values::baojinsz::kColumns[q - 1];
    if (!rule.fits(v)) {
        refusal = rule.refusal(v);
        return limit;
    }
    if (const auto t = core::values::storedNumber(v)) limit = static_cast<int>(*t);
    return limit;
}

}  // namespace measure
