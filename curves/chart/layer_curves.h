// The layer curves of a month (CurveMode 1), a year (2) and a quarter (5):
// inside and outside air, humidities, grain average and one curve per layer,
// from the loaded curve tables.
#pragma once

#include <QColor>
#include <QString>

#include "curves/chart/chart_model.h"
#include "curves/values/curve_tables.h"

namespace curves {

struct LayerCurveInput {
    int curveMode = 1;
    QString houseName;
    int year = 0, month = 0;
    int layerCount = 0;
    bool yearCurveJoin = false;  // true (-1): join across months
};

// Colour of layer L (from 1): (120 + 30L, 240 - 20L, 80 + 30L), each
// component kept within 0 to 255.
QColor layerColour(int layer);

// Legend of LayerCount + 5 curves.
std::vector<LegendEntry> layerLegend(int layerCount);

// Texts, legend, segments and leaders. A month draws the entries loaded. An
// entry without a value for a curve adds nothing to it and breaks it: the
// next value starts with a dot.
CurveDrawing drawLayerCurves(const LayerCurveInput& in, const CurveTables& t);

}  // namespace curves
