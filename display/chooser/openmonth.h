// Opening one stored measurement: its TestData row by storehouse and exact
// time (one bound, indexed query), the point blob decoded into PointTemps
// and GrainAverage, and the captions of the value labels it fills - the
// main window's for a flat storehouse, the silo display's for a silo.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <map>
#include <vector>

#include "core/state/shared_state.h"
#include "display/sections/reading_figures.h"

namespace display {

// Slots 0..unitPoints-1 of `temps` from a readings record the station wrote
// (5000 and above read as 32767); slots from unitPoints on keep what they
// held. Returns the figures of the decoded slots.
ReadingFigures decodeIntoReadings(const QByteArray& blob, int unitPoints, core::Readings& temps);
// The same from readings a record was read into
// (core::values::testdata::storedReadings).
ReadingFigures takeReadings(const std::vector<std::int16_t>& readings, int unitPoints,
                            core::Readings& temps);

// The captions of a measurement: for a flat storehouse cws(3) to cws(9) and
// the storehouse label cangsl(0); for a silo Label1 to Label10 and Label24
// of the silo display.
struct MeasurementCaptions {
    bool silo = false;
    std::map<int, QString> labels;  // cws or silo label index → caption
    QString houseLabel;             // cangsl(0), flat only
};

struct OpenedMonth {
    bool found = false;
    // The row's readings record holds no readings of the storehouse's grid:
    // why, naming the storehouse, the measurement and the column; nothing
    // else has changed.
    QString refusal;
    MeasurementCaptions captions;
};

// The air value's caption: "无效" for 3276.7, " " for 3276.6 (compared at
// single precision), else its text.
QString airValueText(float v);

// openmonth: GrainAverage = 0, then the row of CurHouseNo at `datastr`
// ("yyyy年MM月dd日 hh:mm:ss"), read with the grid in force (CurHouseName's,
// LoadHouseGeometry). Without a row nothing else changes and `found` is
// false; a row whose readings record is refused changes nothing else either.
// Throws db::DbError when the database fails.
OpenedMonth openmonth(const QString& datastr, core::SharedState& s);

}  // namespace display
