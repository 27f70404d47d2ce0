#include "curves/values/curve_loader.h"

#include <cmath>
#include <exception>

#include "common/common.h"
#include "core/data/temperature_blob.h"
#include "core/stats/layer_figures.h"
#include "curves/values/measurement_rows.h"
#include "platform/db/db_failure.h"

namespace curves {

bool isMissingAir(float column) {
    return column == 3276.7f || column == 3276.6f;
}

float airTenths(float column, float missing) {
    return isMissingAir(column) ? missing : column * 10.0f;
}

float GrainAverage(const std::int16_t* readings, int count, float curveInvalid) {
    std::int64_t sum = 0;
    int valid = 0;
    for (int i = 0; i < count; ++i) {
        if (readings[i] == core::kInvalidReading) continue;
        sum += readings[i];
        ++valid;
    }
    if (valid == 0) return curveInvalid * 10.0f;
    return float(std::nearbyint(double(sum) / valid));  // default rounding: halves to even
}

namespace {

// Decodes a row's blob into OldPointTemps (slots 0 to UnitPoints - 1).
int decodeIntoOld(core::SharedState& s, const QByteArray& blob) {
    const int n = std::clamp<int>(s.UnitPoints, 0, core::kPointSlots);
    const auto readings = core::readTemperatureBlob(blob, n);
    for (int i = 0; i < n; ++i) s.OldPointTemps[size_t(i)] = readings[size_t(i)];
    return n;
}

CurveEntry entryOf(core::SharedState& s, const MeasurementRow& row) {
    CurveEntry e;
    e.day = row.testDate.date().day();
    const int n = decodeIntoOld(s, row.blob);
    e.grain = GrainAverage(s.OldPointTemps.data(), n, s.CurveInvalid);
    // Each layer as the reports give it, a silo's included; a layer without a
    // valid reading stands at CurveInvalid.
    const auto figures = core::layerFiguresOf(s.OldPointTemps, core::currentLayerGrid(s));
    const auto noReading = std::int16_t(common::roundHalfEven(s.CurveInvalid * 10.0f));
    e.layers.resize(s.LayerCount);
    for (int k = 0; k < s.LayerCount; ++k) {
        const core::LayerFigures& f = figures[size_t(k)];
        e.layers[size_t(k)] = f.hasValid() ? float(f.average()) : float(noReading);
    }
    const float invalidTemp = s.CurveInvalid * 10.0f;
    e.air[kInTemperature] = airTenths(row.air[0], invalidTemp);
    e.air[kOutTemperature] = airTenths(row.air[1], invalidTemp);
    e.air[kInHumidity] = airTenths(row.air[2], 1.0f);
    e.air[kOutHumidity] = airTenths(row.air[3], 1.0f);
    return e;
}

}  // namespace

QString openyue(core::SharedState& s, CurveTables& t) {
    t.clear();
    const int mode = s.CurveMode;
    const Period p = periodOf(mode, s.CurTestYear, s.CurTestMonth);
    if (!p.valid() || (mode != 1 && mode != 2 && mode != 5)) return {};
    try {
        const auto rows = readMeasurementRows(s, s.CurHouseNo, p.from, p.to);
        for (const auto& row : rows) {
            const int m = mode == 1 ? s.CurTestMonth : row.testDate.date().month();
            auto& entries = t.months[size_t(m)];
            if (entries.empty()) ++t.monthsSeen;
            entries.push_back(entryOf(s, row));
            t.year = s.CurTestYear;
            const int entry = int(entries.size());
            if (mode != 1) {
                t.monthCount[size_t(m)] = entry;
            } else if (entry == s.MonthTestCount) {
                t.monthCount[size_t(m)] = entry;
                break;
            }
        }
        if (mode == 1) t.monthsSeen = 0;  // counted for year and quarter loads only
    } catch (const std::exception& e) {
        return db::causeText(e);
    }
    return {};
}

}  // namespace curves
