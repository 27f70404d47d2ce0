// The loader of the layer curves (openyue): fills the curve tables from the
// stored measurements of the shown storehouse for the month, the quarter or
// the year of CurveMode 1, 5 or 2.
#pragma once

#include <QString>

#include "core/state/shared_state.h"
#include "curves/values/curve_tables.h"

namespace curves {

// Clears the tables, then loads. Reads CurHouseNo, CurTestYear, CurTestMonth,
// MonthTestCount, CurveMode, UnitPoints, LayerCount and the grid;
// leaves the last decoded row's readings in OldPointTemps and its layer
// statistics in LayerStats. Returns the failure's description, empty when the
// load ran through (what was stored before a failure stays).
QString openyue(core::SharedState& s, CurveTables& t);

// The grain average of decoded readings: the mean of those that are neither
// invalid (32767) nor not measured (32766), halves to even; no value when
// there is none.
CurveValue GrainAverage(const std::int16_t* readings, int count);

// A point reading in tenths stored as invalid (32767) or not measured (32766).
bool isMissingReading(int reading);

// The invalid (3276.7) and not-measured (3276.6) marks of an air column,
// compared at single precision, the precision the column holds.
bool isMissingAir(float column);
// An air column in tenths; no value for either mark.
CurveValue airTenths(float column);

}  // namespace curves
