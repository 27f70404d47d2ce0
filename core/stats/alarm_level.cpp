#include "core/stats/alarm_level.h"

#include <QDate>

#include "core/lookups/lookup_support.h"
#include "core/lookups/test_time.h"

namespace core {

int quarterOfMonth(int month) {
    return (month - 1) / 3 + 1;
}

void CountAlarmPoints(std::int16_t houseNo, std::int16_t source, SharedState& s) {
    const long long points = s.CurHouseKind == 0
                                 ? static_cast<long long>(s.RowCount) * s.ColCount * s.LayerCount
                                 : static_cast<long long>(s.ColCount) * s.LayerCount;
    if (points > 600) return;

    s.AlarmLevel = 0;
    const QDateTime when = parseTestTime(s.CurTestTime);
    const int month = when.isValid() ? when.date().month() : QDate::currentDate().month();
    const int quarter = quarterOfMonth(month);

    // The storehouse's own limits; a storehouse without a row (or a row with
    // an empty field) gets the new-storehouse defaults, never the limits of
    // whichever storehouse was judged before it.
    std::int16_t alarmTemp = kDefaultAlarmTemps[quarter - 1];
    std::int16_t allowed = kDefaultAlarmCount;
    auto& rs = s.data.RsBaoJinSZ;
    if (!detail::noRows(rs)) {
        for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
            if (detail::fieldEquals(rs->field(0), houseNo)) {
                if (auto t = detail::wholeOf(rs->field(quarter)))
                    alarmTemp = static_cast<std::int16_t>(*t);
                if (auto n = detail::wholeOf(rs->field(5))) allowed = static_cast<std::int16_t>(*n);
                break;
            }
        }
    }
    s.AlarmStats[0] = alarmTemp;
    s.AlarmStats[1] = allowed;

    const Readings* readings = source == 0   ? &s.PointTemps
                               : source == 1 ? &s.OldPointTemps
                                             : nullptr;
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
    std::uint8_t level;
    if (count > allowed)
        level = 2;
    else
        level = (count == 0 && !lowValid) ? 0 : 1;
    s.AlarmLevel = level;
    s.AlarmStats[2] = static_cast<std::int16_t>(count);
}

}  // namespace core
