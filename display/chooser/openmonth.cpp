/*
 * Reads the single TestData row of the current storehouse at a given time and turns it into
 * caption texts. Along the way it copies the decoded readings into s.PointTemps and sets
 * s.GrainAverage. The stored readings are checked against the layer grid and s.UnitPoints before
 * any caption is filled. A flat storehouse (CurHouseKind 0) and a silo fill different caption
 * slots. The reading helpers clamp every count into 0..kPointSlots.
 */
#include "display/chooser/openmonth.h"

#include <algorithm>

#include "core/data/temperature_blob.h"
#include "core/lookups/lookup_support.h"
#include "core/lookups/test_time.h"
#include "core/stats/layer_figures.h"
#include "core/stats/layer_statistics.h"
#include "core/values/readings_record.h"
#include "core/values/testdata_values.h"
#include "display/sections/reading_text.h"

namespace display {

namespace {

// Air values equal to these exact floats are shown as "无效" and as a blank instead of as figures.
constexpr float kAirInvalid = 3276.7f;
constexpr float kAirNotMeasured = 3276.6f;

// The positions follow the order of the select list in openmonth; row.value(k) depends on that
// order.
enum Column { kHouseNo, kTestDate, kIn, kOut, kInHum, kOutHum, kWater, kBlob, kWeather, kOperator };

QString fieldText(const QVariant& v) {
    return v.isNull() ? QString() : core::detail::displayText(v);
}

// A value no round stores (a text, a number no sensor reads) is shown as it
// lies in the file, never as a figure made of it.
QString airText(const QVariant& v) {
    if (v.isNull()) return QString();
    const auto air = core::values::testdata::airValue(v);
    return air ? airValueText(*air) : core::values::shownValue(v);
}

}  // namespace

QString airValueText(float v) {
    if (v == kAirInvalid) return QStringLiteral("无效");
    if (v == kAirNotMeasured) return QStringLiteral(" ");
    return singleText(v);
}

ReadingFigures decodeIntoReadings(const QByteArray& blob, int unitPoints, core::Readings& temps) {
    // A negative count reads nothing, and a larger one stops at kPointSlots.
    const int n = std::clamp(unitPoints, 0, core::kPointSlots);
    return takeReadings(core::readTemperatureBlob(blob, n), n, temps);
}

ReadingFigures takeReadings(const std::vector<std::int16_t>& readings, int unitPoints,
                            core::Readings& temps) {
    // n is the smallest of unitPoints, the number of readings and kPointSlots, and at least 0.
    // With 120 points and 100 readings, 100 are copied; later slots of temps keep their old
    // values.
    const int n = std::clamp(std::min(unitPoints, int(readings.size())), 0, core::kPointSlots);
    std::copy_n(readings.begin(), n, temps.begin());
    return readingFigures(temps, n);
}

OpenedMonth openmonth(const QString& datastr, core::SharedState& s) {
    // Reset first, so every early return (a bad time, no row, a refusal) leaves the average at 0.
    s.GrainAverage = 0;
    OpenedMonth out;
    const QDateTime t = core::parseTestTime(datastr);
    // A time that does not parse gives found false, the same as a missing row.
    if (!t.isValid()) return out;
    auto conn = core::detail::sharedConnection(s);
    const auto rows = conn->query(
        QStringLiteral("select HouseNo, TestDate, InTemperature, OutTemperature, InHumidity,"
                       " OutHumidity, GrainWater, TemperatureSet, TianQ, JianCR from TestData"
                       " where HouseNo = ? and TestDate = ? order by TestDate limit 1"),
        {int(s.CurHouseNo), db::toDbDate(t)});
    if (rows.isEmpty()) return out;
    const db::Row& row = rows.first();
    out.found = true;
    namespace tv = core::values::testdata;
    const tv::StoredReadings read =
        tv::storedReadings(row.value(kBlob), core::currentLayerGrid(s).points(), s.UnitPoints,
                           tv::measurementOwner(s.CurHouseName, core::formatTestTime(t)));
    // A refusal returns found true with the refusal text and empty captions; PointTemps is not
    // touched.
    if (!read.ok()) {
        out.refusal = read.refusal;
        return out;
    }
    MeasurementCaptions& c = out.captions;

    if (s.CurHouseKind == 0) {
        c.labels[4] = airText(row.value(kIn));
        c.labels[6] = airText(row.value(kInHum));
        const QVariant outside = row.value(kOut);
        const float outsideValue = outside.toFloat();
        // The outside temperature's markers blank both the outside temperature and the outside
        // humidity; the humidity's own markers below can still overwrite caption 7.
        if (!outside.isNull() && outsideValue == kAirInvalid) {
            c.labels[5] = c.labels[7] = QStringLiteral("无效");
        } else if (!outside.isNull() && outsideValue == kAirNotMeasured) {
            c.labels[5] = c.labels[7] = QStringLiteral(" ");
        } else {
            c.labels[5] = airText(outside);
            c.labels[7] = airText(row.value(kOutHum));
        }
        const QVariant hum = row.value(kOutHum);
        if (!hum.isNull() && hum.toFloat() == kAirInvalid) c.labels[7] = QStringLiteral("无效");
        if (!hum.isNull() && hum.toFloat() == kAirNotMeasured) c.labels[7] = QStringLiteral(" ");
        c.labels[8] = fieldText(row.value(kWeather));
        c.labels[9] = fieldText(row.value(kOperator));
        c.houseLabel = s.CurHouseName;
        const ReadingFigures f = takeReadings(read.readings, s.UnitPoints, s.PointTemps);
        s.GrainAverage = f.average;
        // When no reading is valid, the caption shows "无效" instead of an average.
        c.labels[3] = f.valid > 0 ? core::formatTenths(f.average) : QStringLiteral("无效");
        return out;
    }

    // In a silo the same columns go to other caption slots: house number 1, outside air 2 and 3,
    // inside air 4 and 5, weather 6, operator 7, grain water 24.
    c.silo = true;
    c.labels[1] = fieldText(row.value(kHouseNo));
    c.labels[2] = airText(row.value(kOut));
    c.labels[3] = airText(row.value(kOutHum));
    c.labels[4] = airText(row.value(kIn));
    c.labels[5] = airText(row.value(kInHum));
    c.labels[6] = fieldText(row.value(kWeather));
    // The weather text is also kept in the shared state as SiloWeather.
    s.SiloWeather = c.labels[6];
    c.labels[7] = fieldText(row.value(kOperator));
    c.labels[24] = fieldText(row.value(kWater));
    const ReadingFigures f = takeReadings(read.readings, s.UnitPoints, s.PointTemps);
    s.GrainAverage = f.average;
    // The extremes of the valid readings; a silo without one shows "无效".
    const GrainTemperatureCaptions g = grainTemperatureCaptions(f);
    c.labels[8] = g.highest;
    c.labels[10] = g.lowest;
    c.labels[9] = g.average;
    return out;
}

}  // namespace display
