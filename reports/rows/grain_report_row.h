// The grain-condition row of a report (LiangQTable): the heading data of a
// storehouse or cable report, from a stored measurement (history) or from
// the one the main window shows (screen). Each call appends one whole row or
// none, and says why when it appends none.
#pragma once

#include <QString>
#include <QVariantList>
#include <array>
#include <optional>

#include "core/state/shared_state.h"
#include "platform/db/recordset.h"

namespace reports {

struct BuildOutcome {
    bool appended = false;
    QString reason;   // why nothing was appended
    QString refusal;  // when a stored value outside its rule is why: it alone, for a list
    explicit operator bool() const { return appended; }
};

// The stored measurement a history report reads: the earliest of storehouse
// `houseNo` on the day, found through the (HouseNo, TestDate) index.
struct StoredMeasurement {
    QDateTime time;
    std::array<QVariant, 4> air;  // in-store and outside temperature, humidity, as stored
    QString weather, operatorName;
    QVariant record;  // TemperatureSet as stored: core::values::testdata::storedReadings reads it
};
std::optional<StoredMeasurement> findReportMeasurement(db::Connection& conn, int houseNo,
                                                       const QDate& day);

// ReportDate ("yyyy年MM月dd日") as a day; invalid when it is none.
QDate reportDay(const QString& reportDate);

// Grain records A (the last row of the storehouse in the recordset's order)
// and B (the first, when there are two or more) into columns 14 and 17–36.
// A figure of theirs outside the records window's rule writes nothing and
// is told, naming the storehouse `house`, the box and the value.
QString writeGrainRecords(QVariantList& row, db::Recordset& grainInfoHS, int houseNo,
                          const QString& house);

// Appends `row` (invalid values stay NULL) as one new row of `rs`, which then
// stands on it; on an error nothing is appended and the error is rethrown.
void appendRow(db::Recordset& rs, const QVariantList& row);

// The row of ReportHouseNo's earliest measurement on ReportDate. Its readings
// go into OldPointTemps (slots 0 to UnitPoints − 1) and the figures of its
// layers 1 to 4 into LayerStats. The grid must describe that storehouse; one
// beyond the reading arrays is refused (gridRefusal) and nothing changes;
// so is an air value of the measurement, its readings record or a figure of
// the storehouse's grain records outside its rule (core/values), named as
// stored.
BuildOutcome FillGrainReportFromHistory(core::SharedState& s);

// The captions of the main window's value labels cws(0) to cws(16).
using ValueCaptions = std::array<QString, 17>;

// The row of the shown measurement: air values, weather, operator, pest
// density and whole-grain average as the captions show them, the figures
// from PointTemps, the stored advice (empty when its row is gone). A grid
// beyond the reading arrays is refused as above, and so is a stored air
// value of the shown measurement or a printed grain record's figure outside
// its rule.
BuildOutcome FillGrainReportFromScreen(core::SharedState& s, const ValueCaptions& cws);

}  // namespace reports
