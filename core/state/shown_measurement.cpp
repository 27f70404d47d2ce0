#include "core/state/shown_measurement.h"

namespace core {

void KeepShownMeasurement(SharedState& s) {
    auto& kept = s.section<ShownMeasurement>();
    kept.house = s;
    kept.grid = s;
    kept.readings = s.PointTemps;
    kept.grainAverage = s.GrainAverage;
    kept.held = true;
}

bool PutBackShownMeasurement(SharedState& s) {
    const auto& kept = s.section<ShownMeasurement>();
    if (!kept.held) return false;
    if (s.CurHouseNo == kept.house.CurHouseNo && s.CurTestTime == kept.house.CurTestTime)
        return false;
    static_cast<HouseState&>(s) = kept.house;
    static_cast<GeometryState&>(s) = kept.grid;
    s.PointTemps = kept.readings;
    s.GrainAverage = kept.grainAverage;
    s.MainViewState = 1;
    return true;
}

}  // namespace core
