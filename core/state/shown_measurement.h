// The measurement the main window shows. The shared selection (CurHouseNo,
// CurTestTime, PointTemps, …) is also what the silo display, the chooser and
// the comparison picker work on; when one of them ends without handing the
// main window a new measurement, the selection goes back to the one the
// main window names, so that its menus act on the storehouse the keeper sees.
#pragma once

#include "core/state/shared_state.h"

namespace core {

// Shared-state section: what the main window drew last.
struct ShownMeasurement {
    bool held = false;
    HouseState house;
    GeometryState grid;
    Readings readings{};
    std::int32_t grainAverage = 0;
};

// The main window has drawn the current selection.
void keepShownMeasurement(SharedState& s);

// Puts the main window's measurement back when the selection names another
// one: the house and grid sections, PointTemps and GrainAverage, and
// MainViewState 1 so the main window redraws it with its statistics and
// alarm count. When the selection still names the shown measurement but a
// run has loaded other storehouses' grids meanwhile, the shown storehouse's
// name, kind and grid come back (the layer the keeper stepped to stays) and
// nothing is redrawn. False (nothing changed) when the selection is the main
// window's or the main window has shown none.
bool putBackShownMeasurement(SharedState& s);

// Held by a run that loads storehouses one after another (a print run, the
// monthly summary, the splitter table, a step of the alarm walk): when it
// ends, however it ends, the selection it began with comes back, storehouse
// and grid, so the main window (or the silo display that holds the
// selection) draws its own storehouse with its own grid. The layer the
// keeper has stepped to is left as it is.
class BorrowedSelection {
public:
    explicit BorrowedSelection(SharedState& s) : s_(s), house_(s), grid_(s) {}
    ~BorrowedSelection();
    BorrowedSelection(const BorrowedSelection&) = delete;
    BorrowedSelection& operator=(const BorrowedSelection&) = delete;

private:
    SharedState& s_;
    HouseState house_;
    GeometryState grid_;
};

// The time of the measurement of CurHouseNo whose readings PointTemps holds:
// CompareTime2 while a comparison of the shown measurement borrows them,
// else CurTestTime. What counts PointTemps names this time.
QString readingsTestTime(const SharedState& s);

// PointTemps holds the readings of the current selection again.
void endBorrowedReadings(SharedState& s);

}  // namespace core
