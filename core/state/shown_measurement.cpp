/*
 * Saves what the main window drew into the ShownMeasurement section and restores it when another
 * window has moved the shared selection, either in full or only its storehouse and grid. The pair
 * BorrowedFromHouse and BorrowedFromTime marks PointTemps as holding a comparison's second
 * measurement; readingsTestTime reads that mark and endBorrowedReadings clears it.
 */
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

namespace {

// Compares every GeometryState field except CurLayer, so a keeper stepping through layers does not
// count as a changed grid.
bool sameGrid(const GeometryState& a, const GeometryState& b) {
    return a.RowCount == b.RowCount && a.ColCount == b.ColCount && a.LayerCount == b.LayerCount &&
           a.SplitterCount == b.SplitterCount && a.CableOrientation == b.CableOrientation &&
           a.HouseLength == b.HouseLength && a.HouseWidth == b.HouseWidth &&
           a.HouseHeight == b.HouseHeight && a.GridProblem == b.GridProblem;
}

// The shown storehouse's name, kind and grid over whatever a run left; the
// layer the keeper has stepped to is the main window's own. True when
// anything changed.
bool putBackShownStorehouse(SharedState& s, const ShownMeasurement& kept) {
    if (s.CurHouseName == kept.house.CurHouseName && s.CurHouseKind == kept.house.CurHouseKind &&
        sameGrid(s, kept.grid))
        return false;
    s.CurHouseName = kept.house.CurHouseName;
    s.CurHouseKind = kept.house.CurHouseKind;
    // Assigning the whole GeometryState would also overwrite CurLayer, so the layer is saved
    // before the copy and put back after it.
    const std::int16_t layer = s.CurLayer;
    static_cast<GeometryState&>(s) = kept.grid;
    s.CurLayer = layer;
    return true;
}

}  // namespace

bool putBackShownMeasurement(SharedState& s) {
    const auto& kept = s.section<ShownMeasurement>();
    if (!kept.held) return false;
    if (s.CurHouseNo == kept.house.CurHouseNo && s.CurTestTime == kept.house.CurTestTime)
        return putBackShownStorehouse(s, kept);
    // PointTemps is about to be replaced by the kept readings, so the borrow mark must not go on
    // naming them.
    endBorrowedReadings(s);
    static_cast<HouseState&>(s) = kept.house;
    static_cast<GeometryState&>(s) = kept.grid;
    s.PointTemps = kept.readings;
    s.GrainAverage = kept.grainAverage;
    s.MainViewState = 1;
    return true;
}

BorrowedSelection::~BorrowedSelection() {
    const std::int16_t layer = s_.CurLayer;
    static_cast<HouseState&>(s_) = house_;
    static_cast<GeometryState&>(s_) = grid_;
    s_.CurLayer = layer;
}

QString readingsTestTime(const SharedState& s) {
    // House 0 means no borrow, so a CurHouseNo of 0 never matches it.
    const bool borrowed = s.BorrowedFromHouse != 0 && s.BorrowedFromHouse == s.CurHouseNo &&
                          s.BorrowedFromTime == s.CurTestTime;
    return borrowed ? s.CompareTime2 : s.CurTestTime;
}

void endBorrowedReadings(SharedState& s) {
    s.BorrowedFromHouse = 0;
    s.BorrowedFromTime.clear();
}

}  // namespace core
