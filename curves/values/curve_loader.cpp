/*
 * Builds the per-month entries of the layer curves from stored measurement rows. openyue takes the
 * period from CurveMode and reads the rows. For each row, entryOf decodes the blob into
 * OldPointTemps and takes the grain average, the layer averages and the air columns in tenths.
 * Each of these is optional, so a missing value leaves a gap in its curve. Entries are filed by
 * month, and the month count cells record how many a month received.
 */
#include "curves/values/curve_loader.h"

#include <cmath>
#include <exception>

#include "core/data/temperature_blob.h"
#include "core/stats/layer_figures.h"
#include "curves/values/measurement_rows.h"
#include "platform/db/db_failure.h"

namespace curves {

bool isMissingReading(int reading) {
    return reading == core::kInvalidReading || reading == 32766;
}

bool isMissingAir(float column) {
    return column == 3276.7f || column == 3276.6f;
}

CurveValue airTenths(float column) {
    if (isMissingAir(column)) return std::nullopt;
    // Air columns are stored in units and the curves use tenths: 23.5 → 235.
    return column * 10.0f;
}

CurveValue GrainAverage(const std::int16_t* readings, int count) {
    // The sum is 64-bit, so adding 16-bit readings cannot overflow it at any realistic count.
    std::int64_t sum = 0;
    int valid = 0;
    for (int i = 0; i < count; ++i) {
        if (isMissingReading(readings[i])) continue;
        sum += readings[i];
        ++valid;
    }
    // Only when every reading is missing, or count is 0, is there no value. Example: 235 and 236
    // give a mean of 235.5, which nearbyint turns into 236.
    if (valid == 0) return std::nullopt;
    return float(std::nearbyint(double(sum) / valid));  // default rounding: halves to even
}

namespace {

// Decodes a row's blob into OldPointTemps (slots 0 to UnitPoints - 1).
int decodeIntoOld(core::SharedState& s, const QByteArray& blob) {
    // Keeps n between 0 and kPointSlots, so the loop below stays within OldPointTemps whatever
    // UnitPoints holds.
    const int n = std::clamp<int>(s.UnitPoints, 0, core::kPointSlots);
    const auto readings = core::readTemperatureBlob(blob, n);
    for (int i = 0; i < n; ++i) s.OldPointTemps[size_t(i)] = readings[size_t(i)];
    return n;
}

CurveEntry entryOf(core::SharedState& s, const MeasurementRow& row) {
    CurveEntry e;
    e.day = row.testDate.date().day();
    // The decode must come first, because the grain average and the layer figures below read
    // OldPointTemps rather than the row.
    const int n = decodeIntoOld(s, row.blob);
    e.grain = GrainAverage(s.OldPointTemps.data(), n);
    // Each layer as the reports give it, a silo's included; a layer without a
    // valid reading has no value.
    const auto figures = core::layerFiguresOf(s.OldPointTemps, core::currentLayerGrid(s));
    // One optional value per layer; a layer whose figures have no valid reading stays empty.
    e.layers.resize(s.LayerCount);
    for (int k = 0; k < s.LayerCount; ++k) {
        const core::LayerFigures& f = figures[size_t(k)];
        if (f.hasValid()) e.layers[size_t(k)] = float(f.average());
    }
    for (int k = 0; k < 4; ++k) e.air[size_t(k)] = airTenths(row.air[k]);
    return e;
}

}  // namespace

QString openyue(core::SharedState& s, CurveTables& t) {
    // Clearing first means a failed or refused load leaves only the entries filed before the
    // failure.
    t.clear();
    const int mode = s.CurveMode;
    const Period p = periodOf(mode, s.CurTestYear, s.CurTestMonth);
    // Only modes 1 (month), 5 (quarter) and 2 (year) load here; any other mode returns with the
    // tables cleared.
    if (!p.valid() || (mode != 1 && mode != 2 && mode != 5)) return {};
    try {
        const auto rows = readMeasurementRows(s, s.CurHouseNo, p.from, p.to);
        for (const auto& row : rows) {
            // A month load files every row under CurTestMonth; the quarter and year loads use each
            // row's own month.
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
        // RecordRefused and database failures both end here; their text is returned, and the
        // entries filed so far stay.
        return db::causeText(e);
    }
    return {};
}

}  // namespace curves
