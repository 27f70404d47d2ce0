// The readings record of a stored measurement (TestData.TemperatureSet) as
// the station writes it: binary data of two bytes a point. The round, the
// demo and a month restore write 1024 bytes, the silo display's edit 1203, a
// month restore of an earlier version 2 × UnitPoints. A record that is no
// binary data, or too short to hold every point the storehouse's grid reads,
// or longer than any the station writes, holds no readings: every reader
// (the reports, the comparison, the chooser and the main window, the curves,
// the trend and alarm analyses) refuses it naming the storehouse, the
// measurement and the column, and reads nothing from it.
#pragma once

#include <QString>
#include <QVariant>
#include <cstdint>
#include <vector>

#include "core/state/readings_state.h"
#include "core/values/column_rule.h"

namespace core::values::testdata {

inline constexpr ColumnRule kReadingsColumn{"TestData", "TemperatureSet", 7, nullptr, "测温点温度"};

// The longest record the station writes: the silo display's edit, every
// slot of PointTemps and one trailing byte.
inline constexpr int kLongestRecord = 2 * core::kPointSlots + 1;

// The bytes a record needs for a grid of `gridPoints` read as `unitPoints`
// slots: two for each point a reader takes.
int shortestRecord(int gridPoints, int unitPoints);

struct StoredReadings {
    std::vector<std::int16_t> readings;  // unitPoints slots, as core::readTemperatureBlob
    QString refusal;                     // empty when the record is taken
    bool ok() const { return refusal.isEmpty(); }
};

// The record `stored` (as the typed rows hand it on) of the measurement
// `owner` (testdata::measurementOwner) of a storehouse whose grid has
// `gridPoints` points, read as `unitPoints` slots; or the refusal:
// "仓房“1号仓”2024年05月01日 08:30:00检测的“测温点温度”（表TestData的
// TemperatureSet列）的值是2个字节的二进制数据，该仓的24个测温点应有48到1203个字节".
StoredReadings storedReadings(const QVariant& stored, int gridPoints, int unitPoints,
                              const QString& owner);

}  // namespace core::values::testdata
