#include "measure/corrections/alarm_temperature.h"

#include "core/stats/alarm_level.h"

namespace measure {

int houseAlarmTemperature(core::SharedState& s, int houseNo, const QDate& measured) {
    const int q = core::quarterOfMonth(measured.month());
    int limit = core::kDefaultAlarmTemps[q - 1];
    auto& env = s.data.MainDataEnv;
    if (!env || !env->conn) return limit;
    const QList<db::Row> rows = env->conn->query(
        QStringLiteral("SELECT * FROM BaoJinSZ WHERE HouseNo = ? LIMIT 1"), {houseNo});
    if (rows.isEmpty() || rows.first().size() <= q) return limit;
    bool ok = false;
    const double v = rows.first().at(q).toDouble(&ok);
    if (ok && !rows.first().at(q).isNull()) limit = static_cast<int>(v);
    return limit;
}

}  // namespace measure
