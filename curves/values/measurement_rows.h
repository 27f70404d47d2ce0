// The stored measurements of one storehouse over a period, read through the
// (HouseNo, TestDate) index in date order, as the curves need them.
#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "core/state/shared_state.h"

namespace curves {

struct MeasurementRow {
    QDateTime testDate;
    // InTemperature, OutTemperature, InHumidity, OutHumidity as stored.
    float air[4] = {0, 0, 0, 0};
    QByteArray blob;  // TemperatureSet, holding every point of the grid
};

// A row of the period whose readings record holds no readings of the
// storehouse's grid: what() tells it, naming the storehouse, the measurement
// and the column. No curve is drawn from the period.
class RecordRefused : public std::runtime_error {
public:
    explicit RecordRefused(const QString& refusal);
    QString refusal() const { return QString::fromUtf8(what()); }
};

// Rows of `houseNo` (the storehouse CurHouseName, of the grid in force) with
// from <= TestDate < to (dates at midnight), oldest first, each readings
// record held to core::values::testdata::storedReadings. Throws
// RecordRefused at the first record refused, db::DbError when the database
// cannot be read.
std::vector<MeasurementRow> readMeasurementRows(core::SharedState& s, std::int16_t houseNo,
                                                const QDate& from, const QDate& to);

// The calendar period a curve mode covers for year/month: month (modes 1, 4),
// the quarter of the month (5), the year (2, 3). Empty dates for other modes.
struct Period {
    QDate from, to;  // to is exclusive
    bool valid() const { return from.isValid() && to.isValid(); }
};
Period periodOf(int curveMode, int year, int month);

}  // namespace curves
