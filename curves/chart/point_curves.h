// The curves of one picked point: inside and outside air temperature, the
// point's reading and the two humidities, over the month of the shown
// measurement (CurveMode 4) or its year (3).
#pragma once

#include <QString>
#include <vector>

#include "core/state/shared_state.h"
#include "curves/chart/chart_model.h"
#include "curves/values/measurement_rows.h"

namespace curves {

// The picked point's place for the texts (length, width, depth numbers from
// 1) and its slot in the point blob.
struct PickedPoint {
    double length = 0, width = 0;
    int depth = 0;
    int slot = 0;
};

// A flat storehouse takes PickRow, PickCol and PickLayer; a silo the numbers
// its point click left (PickLength, PickWidth, PickDepth), its slot being the
// clicked label's. Length and width then follow CableOrientation (4 mirrors
// the length, as the high-point list does).
PickedPoint pickedPointOf(const core::SharedState& s);

struct PointCurveInput {
    int curveMode = 4;
    QString houseName;
    int year = 0, month = 0;
    int monthTestCount = 0;
    bool yearCurveJoin = false;
    int unitPoints = 512;
    PickedPoint point;
};

// The input of the shown storehouse's point curves in `curveMode` (3, 4).
PointCurveInput pointCurveInputOf(const core::SharedState& s, int curveMode);

std::vector<LegendEntry> pointLegend();

// "长: 07 点" style box text of a number (rounded, halves to even).
QString coordinateBox(const QString& head, double number);

// Texts, legend, boxes and the curves of the rows (the storehouse's rows of
// the month or the year, in date order). Decoded readings go through
// `readings` (OldPointTemps), the last row's staying there. An air value or
// reading stored as not measured or invalid adds nothing and breaks its
// curve: the next value starts with a dot.
CurveDrawing drawPointCurves(const PointCurveInput& in, const std::vector<MeasurementRow>& rows,
                             core::Readings& readings);

}  // namespace curves
