// The loader of the layer curves (openyue): fills the curve tables from the
// stored measurements of the shown storehouse for the month, the quarter or
// the year of CurveMode 1, 5 or 2.
#pragma once

#include <QString>

#include "core/state/shared_state.h"
#include "curves/values/curve_tables.h"

namespace curves {

// Clears the tables, then loads. Reads CurHouseNo, CurTestYear, CurTestMonth,
// MonthTestCount, CurveMode, UnitPoints, LayerCount, CurveInvalid and the grid;
// leaves the last decoded row's readings in OldPointTemps and its layer
// statistics in LayerStats. Returns the failure's description, empty when the
// load ran through (what was stored before a failure stays).
QString openyue(core::SharedState& s, CurveTables& t);

// The grain average of decoded readings: the mean of those that are not
// 32767, halves to even; CurveInvalid × 10 when there is none.
float GrainAverage(const std::int16_t* readings, int count, float curveInvalid);

// An air column in tenths: the invalid (3276.7) and not-measured (3276.6)
// marks become `missing`.
float airTenths(float column, float missing);
bool isMissingAir(float column);

}  // namespace curves
