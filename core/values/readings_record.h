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
#include "core/values/storehouse_values.h"
#include "core/values/testdata_values.h"

namespace core::values::testdata {

inline constexpr ColumnRule kReadingsColumn{"TestData", "TemperatureSet", 7, nullptr, "测温点温度"};

// The longest record the station writes: the silo display's edit, every
// slot of PointTemps and one trailing byte.
inline constexpr int kLongestRecord = 2 * core::kPointSlots + 1;

// The silo display's edit takes a reading strictly between -kEditBound and
// kEditBound degrees.
inline constexpr int kEditBound = 100;

// A point reading as the station stores one, in tenths of a degree as
// core::readTemperatureBlob reads it: the round's (decoded within kDecoded,
// then moved by the storehouse's correction, at most kMostShift either way;
// the compression only pulls it inwards), the silo display's edit, or no
// reading (kInvalidReading, the round's mark; 5000 and above read as it).
inline constexpr int kLowestReading = 1 - 10 * kEditBound;
inline constexpr int kHighestReading = int(10 * (kDecoded.high + kMostShift));
static_assert(10 * (kDecoded.low - kMostShift) >= kLowestReading);
static_assert(kHighestReading >= 10 * kEditBound - 1);

// The first of `readings` no station stores, told in a phrase both a record
// of the database and one of a month file end with: "第1个测温点（-3276.8）不是
// -99.9到110之间的读数"; empty when every one is stored.
QString foreignReading(const std::vector<std::int16_t>& readings);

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
