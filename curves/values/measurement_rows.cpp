/*
 * Reads one storehouse's measurement rows over a calendar period and checks every readings record
 * against the grid in force before any curve is drawn. periodOf turns a curve mode and a
 * year/month into a half-open date range, and readMeasurementRows queries that range in date
 * order.
 */
#include "curves/values/measurement_rows.h"

#include "core/lookups/lookup_support.h"
#include "core/lookups/test_time.h"
#include "core/stats/layer_figures.h"
#include "core/values/readings_record.h"
#include "core/values/testdata_values.h"
#include "platform/db/connection.h"

namespace curves {

RecordRefused::RecordRefused(const QString& refusal)
    : std::runtime_error((refusal + QStringLiteral("，不能显示曲线。")).toStdString()) {}

std::vector<MeasurementRow> readMeasurementRows(core::SharedState& s, std::int16_t houseNo,
                                                const QDate& from, const QDate& to) {
    auto conn = core::detail::sharedConnection(s);
    const auto rows = conn->query(
        QStringLiteral("select TestDate, InTemperature, OutTemperature, InHumidity, OutHumidity,"
                       " TemperatureSet from TestData where HouseNo = ? and TestDate >= ?"
                       " and TestDate < ? order by TestDate"),
        {int(houseNo), QDateTime(from, QTime(0, 0)), QDateTime(to, QTime(0, 0))});
    namespace tv = core::values::testdata;
    const int points = core::currentLayerGrid(s).points();
    std::vector<MeasurementRow> out;
    out.reserve(size_t(rows.size()));
    for (const auto& r : rows) {
        MeasurementRow m;
        m.testDate = db::fromDbDate(r.value(0));
        // A row whose date cannot be read is dropped, not refused.
        if (!m.testDate.isValid()) continue;
        // A value no round stores is drawn as none, never as a figure made of it.
        for (int i = 0; i < 4; ++i)
            m.air[i] = tv::airValue(r.value(1 + i)).value_or(tv::kAirInvalid);
        const auto read = tv::storedReadings(
            r.value(5), points, s.UnitPoints,
            tv::measurementOwner(s.CurHouseName, core::formatTestTime(m.testDate)));
        // One refused record ends the whole read, so no curve is drawn from part of the period.
        if (!read.ok()) throw RecordRefused(read.refusal);
        m.blob = r.value(5).toByteArray();
        out.push_back(std::move(m));
    }
    return out;
}

Period periodOf(int curveMode, int year, int month) {
    // A month outside 1 to 12 or a year below 1 gives an invalid Period, which openyue treats as
    // nothing to load.
    if (month < 1 || month > 12 || year < 1) return {};
    switch (curveMode) {
        case 1:
        case 4: {
            const QDate f(year, month, 1);
            return {f, f.addMonths(1)};
        }
        case 5: {
            // The quarter starts at (month−1)/3·3+1: month 8 → 2·3+1 = 7, so the period runs from
            // July 1 up to October 1.
            const QDate f(year, (month - 1) / 3 * 3 + 1, 1);
            return {f, f.addMonths(3)};
        }
        case 2:
        case 3:
            return {QDate(year, 1, 1), QDate(year + 1, 1, 1)};
        default:
            return {};
    }
}

}  // namespace curves
