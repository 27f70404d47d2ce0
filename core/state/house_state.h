// Shared state, section "Current storehouse and measurement".
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

namespace core {

struct HouseState {
    std::int16_t CurHouseNo = 0;
    QString CurHouseName;
    std::int16_t CurHouseKind = 0;  // 0 flat, 1 silo, 2 other
    QString CurTestTime;            // "yyyy年MM月dd日 hh:mm:ss"
    std::int16_t CurTestYear = 0, CurTestMonth = 0;
    QString CurYearMonth;  // "yyyy年MM月"
    std::int16_t MonthTestCount = 0;
    QString ChosenTestTime;
    std::int16_t PickedHouseNo = 0;
    QString PickedHouseName;
    QStringList YearMonthList, MonthTimeList;
    QString SiloWeather;
};

}  // namespace core
