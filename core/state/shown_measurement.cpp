#include "core/state/shown_measurement.h"

namespace core {

void keepShownMeasurement(SharedState& s) {
    auto& kept = s.section<ShownMeasurement>();
    kept.house = s;
    kept.grid = s;
    kept.readings = s.PointTemps;
    kept.grainAverage = s.GrainAverage;
    kept.held = true;
}

bool putBackShownMeasurement(SharedState& s) {
    const auto& kept = s.section<ShownMeasurement>();
    if (!kept.held) return false;
    if (s.CurHouseNo == kept.house.CurHouseNo && s.CurTestTime == kept.house.CurTestTime)
        return false;
    endBorrowedReadings(s);
    static_cast<HouseState&>(s) = kept.house;
    static_cast<GeometryState&>(s) = kept.grid;
    s.PointTemps = kept.readings;
    s.GrainAverage = kept.grainAverage;
    s.MainViewState = 1;
    return true;
}

QString readingsTestTime(const SharedState& s) {
    const bool borrowed = s.BorrowedFromHouse != 0 && s.BorrowedFromHouse == s.CurHouseNo &&
                          s.BorrowedFromTime == s.CurTestTime;
    return borrowed ? s.CompareTime2 : s.CurTestTime;
}

void endBorrowedReadings(SharedState& s) {
    s.BorrowedFromHouse = 0;
    s.BorrowedFromTime.clear();
}

}  // namespace core
