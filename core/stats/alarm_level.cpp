/*
 * Counts the points of a storehouse at or above its quarter's alarm temperature and sets
 * AlarmStats, AlarmLevel and AlarmProblem from the result. The limits come from the storehouse's
 * RsBaoJinSZ row, checked against its column rules, and the margin comes from the settings row. A
 * broken rule or a grid problem sends the count through refuseAlarmCount, which zeroes the figures
 * and keeps the reason; tellAlarmProblem shows such a reason to the keeper.
 */
#include "core/stats/alarm_level.h"

#include <QDate>

#include "core/lookups/lookup_support.h"
#include "core/lookups/test_time.h"
#include "core/values/settings_values.h"
#include "platform/dialogs.h"

namespace core {

namespace values = core::values;

namespace {

// "仓房“1号仓”"; by its number where StoreHouse does not name it. Quiet,
// unlike HouseNameOf: the refusal it goes into is the one thing told.
QString houseText(std::int16_t houseNo, SharedState& s) {
    auto& rs = s.data.RsStoreHouse;
    if (!detail::noRows(rs))
        for (rs->moveFirst(); !rs->eof(); rs->moveNext())
            if (detail::fieldEquals(rs->field(0), houseNo))
                return values::houseOwner(rs->field(1).toString());
    return QStringLiteral("仓编号%1的仓房").arg(houseNo);
}

}  // namespace

const QString& refuseAlarmCount(SharedState& s, const QString& why) {
    s.AlarmStats = {};
    s.AlarmLevel = 0;
    s.AlarmProblem = why;
    return s.AlarmProblem;
}

// Months 1 to 3 give 1 and months 4 to 6 give 2; month 12 gives 11 / 3 + 1 = 4.
int quarterOfMonth(int month) {
    return (month - 1) / 3 + 1;
}

QString CountAlarmPoints(std::int16_t houseNo, std::int16_t source, SharedState& s) {
    if (!s.GridProblem.isEmpty())
        return refuseAlarmCount(s, s.GridProblem + QStringLiteral("，不能作报警分析"));
    // A flat storehouse counts rows × cables × layers, for example 10 × 6 × 4 = 240; a silo counts
    // cables × layers.
    const long long points = s.CurHouseKind == 0
                                 ? static_cast<long long>(s.RowCount) * s.ColCount * s.LayerCount
                                 : static_cast<long long>(s.ColCount) * s.LayerCount;
    if (points > 600) return s.AlarmProblem;

    s.AlarmLevel = 0;
    const QDateTime when = parseTestTime(s.CurTestTime);
    // When CurTestTime cannot be read, the quarter is taken from today's month.
    const int month = when.isValid() ? when.date().month() : QDate::currentDate().month();
    const int quarter = quarterOfMonth(month);

    // The storehouse's own limits; a storehouse without a row (or a row with
    // an empty field) gets the new-storehouse defaults, never the limits of
    // whichever storehouse was judged before it.
    std::int16_t alarmTemp = kDefaultAlarmTemps[quarter - 1];
    std::int16_t allowed = kDefaultAlarmCount;
    QString wrong;
    auto& rs = s.data.RsBaoJinSZ;
    if (!detail::noRows(rs)) {
        for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
            // Only the first row for the storehouse is judged. A field that fits its rule but
            // holds no number keeps the default for that value.
            if (detail::fieldEquals(rs->field(0), houseNo)) {
                const values::ColumnRule& tempRule = values::baojinsz::kColumns[quarter - 1];
                const values::ColumnRule& countRule = values::baojinsz::kColumns[4];
                const QVariant temp = rs->field(tempRule.position);
                const QVariant count = rs->field(countRule.position);
                if (!tempRule.fits(temp))
                    wrong = tempRule.refusal(temp);
                else if (!countRule.fits(count))
                    wrong = countRule.refusal(count);
                if (wrong.isEmpty()) {
                    if (auto t = values::storedNumber(temp)) alarmTemp = std::int16_t(*t);
                    if (auto n = values::storedNumber(count)) allowed = std::int16_t(*n);
                }
                break;
            }
        }
    }
    if (wrong.isEmpty()) wrong = values::settingsRowRefusal(s, {&values::canshua::kAlarmMargin});
    if (!wrong.isEmpty())
        return refuseAlarmCount(s,
                                houseText(houseNo, s) + QStringLiteral("不能作报警分析：") + wrong);
    s.AlarmProblem.clear();
    s.AlarmStats[0] = alarmTemp;
    s.AlarmStats[1] = allowed;

    const Readings* readings = source == 0   ? &s.PointTemps
                               : source == 1 ? &s.OldPointTemps
                                             : nullptr;
    // Readings are tenths of a degree, so each is divided by 10 before the comparison. With an
    // alarm temperature of 30 and a margin of 0.5 the limit is 30.5: a reading of 305 is counted,
    // while 304 only marks a valid point below the limit.
    const float limit = static_cast<float>(alarmTemp) + s.AlarmMargin;
    int count = 0;
    bool lowValid = false;
    if (readings) {
        for (long long i = 0; i < points; ++i) {
            const std::int16_t v = (*readings)[static_cast<size_t>(i)];
            if (v == kInvalidReading) continue;
            if (limit > static_cast<float>(v) / 10.0f)
                lowValid = true;
            else
                ++count;
        }
    }
    // Level 2 needs more counted points than are allowed. Level 0 means no valid point at all,
    // which includes a source other than 0 or 1, since such a source reads nothing.
    std::uint8_t level;
    if (count > allowed)
        level = 2;
    else
        level = (count == 0 && !lowValid) ? 0 : 1;
    s.AlarmLevel = level;
    s.AlarmStats[2] = static_cast<std::int16_t>(count);
    return {};
}

// Returns true when a reason was shown in a warning box and false when the reason is empty.
bool tellAlarmProblem(const QString& problem) {
    if (problem.isEmpty()) return false;
    platform::msgBox(problem + QStringLiteral("。"), platform::MsgButtons::Ok,
                     QStringLiteral("注意!"), platform::MsgIcon::Warning);
    return true;
}

}  // namespace core
