/*
 * Builds the single LiangQTable row of a grain report, either from a stored TestData measurement
 * of the report day or from the captions of the shown measurement. Each builder runs its refusing
 * checks (grid, air values, readings record for history, grain records) before it writes the row,
 * so a refusal appends nothing. It then fills a blank row, adds the layer figures through
 * writeLayerColumns and appends it with appendRow, which the cable tables also use.
 */
#include "reports/rows/grain_report_row.h"

#include <algorithm>

#include "common/common.h"

#include "core/lookups/house_lookups.h"
#include "core/lookups/lookup_support.h"
#include "core/lookups/measurement_lookups.h"
#include "core/lookups/stored_text.h"
#include "core/lookups/test_time.h"
#include "core/stats/layer_statistics.h"
#include "core/values/grain_values.h"
#include "core/values/readings_record.h"
#include "core/values/testdata_values.h"
#include "core/values/unit_type.h"
#include "reports/rows/report_figures.h"
#include "reports/rows/value_text.h"
#include "reports/session/ambient_diffs.h"
#include "reports/session/report_session.h"
#include "reports/session/work_tables.h"

namespace reports {

namespace {

// GrainInfoHS columns of a grain record, in the order of LiangQTable's
// PinZ, ShuL, ShuiF, ZaZhi, Buwl, RongZ, MianJ, HanH, Fayl, HuoW.
constexpr int kRecordColumns[] = {6, 3, 9, 10, 11, 25, 14, 33, 18, 13};
// GrainInfoHS column of the keeper's name, printed in kBaoGY for each record written.
constexpr int kKeeperName = 4;

void writeRecord(QVariantList& row, const db::Recordset& rs, int first) {
    // Record B, written after A, overwrites A's keeper name. The ten figures go to consecutive
    // columns from `first`.
    row[lq::kBaoGY] = recordText(rs.field(kKeeperName));
    int col = first;
    for (int c : kRecordColumns) row[col++] = recordText(rs.field(c));
}

// The first figure of the record the row prints that the records window
// would not take; a figure never entered prints blank, as the window shows it.
QString recordRefusal(const db::Recordset& rs, const QString& house) {
    for (int c : kRecordColumns) {
        const auto column = core::values::grain::recordColumn(c);
        // The first failing figure ends the scan, and its message names the storehouse's owner.
        if (!column) continue;  // a text
        const QVariant v = rs.field(c);
        if (!column->fits(v)) return column->refusal(v, core::values::houseOwner(house));
    }
    return {};
}

const QString kNotPrinted = QStringLiteral("，不能生成报表。");

BuildOutcome refused(const QString& refusal) {
    // `reason` adds the not-printed ending, while `refusal` keeps the bare message for callers
    // that list refusals.
    return {false, refusal + kNotPrinted, refusal};
}

QVariantList emptyRow() {
    QVariantList row;
    row.reserve(lq::kColumns);
    for (int i = 0; i < lq::kColumns; ++i) row << QVariant();
    return row;
}

}  // namespace

QDate reportDay(const QString& reportDate) {
    // A text not in this pattern gives an invalid QDate, which findReportMeasurement turns into no
    // measurement.
    QDate d = QDate::fromString(reportDate, QStringLiteral("yyyy年MM月dd日"));
    return d;
}

std::optional<StoredMeasurement> findReportMeasurement(db::Connection& conn, int houseNo,
                                                       const QDate& day) {
    if (!day.isValid()) return std::nullopt;
    // The day is the half-open range from its start to the next day's start. Ordering by TestDate
    // then rowid picks the earliest, and of equal times the lower rowid.
    const auto rows = conn.query(
        QStringLiteral("select TestDate, InTemperature, OutTemperature, InHumidity, OutHumidity,"
                       " TianQ, JianCR, TemperatureSet from TestData"
                       " where HouseNo = ? and TestDate >= ? and TestDate < ?"
                       " order by TestDate, rowid limit 1"),
        {houseNo, db::toDbDate(day.startOfDay()), db::toDbDate(day.addDays(1).startOfDay())});
    if (rows.isEmpty()) return std::nullopt;
    const db::Row& r = rows.first();
    StoredMeasurement m;
    m.time = db::fromDbDate(r.value(0));
    // Columns 1 to 4 are InTemperature, OutTemperature, InHumidity and OutHumidity, kept as stored
    // for storedAirValues to check.
    for (int i = 0; i < 4; ++i) m.air[static_cast<size_t>(i)] = r.value(1 + i);
    m.weather = core::withoutTrailingBlanks(recordText(r.value(5)));
    m.operatorName = core::withoutTrailingBlanks(recordText(r.value(6)));
    m.record = r.value(7);
    return m;
}

QString writeGrainRecords(QVariantList& row, db::Recordset& rs, int houseNo, const QString& house) {
    // A closed or empty recordset writes nothing and refuses nothing.
    if (!rs.isOpen() || rs.recordCount() == 0) return {};
    // Writing into a copy keeps `row` unchanged when a printed record is refused.
    QVariantList written = row;
    bool haveA = false;
    QString wrongA, wrongB;  // of the records printed: B is overwritten until the first
    // Walking back from the last row, the first match is A and each later match overwrites B.
    // Example: house rows at positions 2, 5 and 7 give A from 7 and B from 2, and a refusal from 5
    // is dropped with it.
    for (rs.moveLast(); !rs.bof(); rs.movePrevious()) {
        if (!core::detail::fieldEquals(rs.field(0), houseNo)) continue;
        (haveA ? wrongB : wrongA) = recordRefusal(rs, house);
        writeRecord(written, rs, haveA ? lq::kRecordB : lq::kRecordA);
        haveA = true;
    }
    // A's refusal is told before B's.
    if (!wrongA.isEmpty() || !wrongB.isEmpty()) return wrongA.isEmpty() ? wrongB : wrongA;
    row = written;
    return {};
}

void appendRow(db::Recordset& rs, const QVariantList& row) {
    rs.addNew();
    try {
        for (int i = 0; i < row.size(); ++i)
            if (row[i].isValid()) rs.setField(i, row[i]);
        rs.update();
    } catch (...) {
        rs.cancelUpdate();
        throw;
    }
}

BuildOutcome FillGrainReportFromHistory(core::SharedState& s) {
    // Both the report session and the main database must be open before anything else is checked.
    if (!s.ReportDataEnv || !s.ReportDataEnv->RsLiangQTable)
        return {false, QStringLiteral("报表数据没有打开"), {}};
    if (!s.data.MainDataEnv || !s.data.MainDataEnv->conn)
        return {false, QStringLiteral("数据库没有打开"), {}};
    // The grid's kind is the report house's own, looked up by ReportHouseNo.
    const ReportGrid grid = gridOf(s, core::HouseKindOf(s.ReportHouseNo, s));
    const QString house = core::HouseNameOf(s.ReportHouseNo, s);
    if (QString wrong = gridRefusal(s, house, grid); !wrong.isEmpty()) return {false, wrong, {}};
    // A unit type no window takes says nothing of how many readings a row holds.
    if (const auto points = core::values::storedPoints(s); !points.ok())
        return refused(points.refusal);
    const QDate day = reportDay(s.ReportDate);
    // Read on the connection that writes the row: its page cache stays valid
    // across its own commits, where another connection's would be dropped.
    db::Connection& conn = s.ReportDataEnv->conn && s.ReportDataEnv->conn->isOpen()
                               ? *s.ReportDataEnv->conn
                               : *s.data.MainDataEnv->conn;
    const auto m = findReportMeasurement(conn, s.ReportHouseNo, day);
    if (!m)
        return {false,
                QStringLiteral("%1号仓%2没有检测数据").arg(s.ReportHouseNo).arg(s.ReportDate),
                {}};
    namespace tv = core::values::testdata;
    // `owner` names the storehouse and the test time in any refusal the value checks return.
    const QString owner = tv::measurementOwner(house, core::formatTestTime(m->time));
    const tv::AirValues air = tv::storedAirValues(m->air, owner);
    if (!air.ok()) return refused(air.refusal);
    // The record is decoded for grid.points() points under UnitPoints; a bad record refuses before
    // anything is written.
    const tv::StoredReadings readings =
        tv::storedReadings(m->record, grid.points(), s.UnitPoints, owner);
    if (!readings.ok()) return refused(readings.refusal);
    QVariantList row = emptyRow();
    if (s.data.RsGrainInfoHS)
        if (QString wrong = writeGrainRecords(row, *s.data.RsGrainInfoHS, s.ReportHouseNo, house);
            !wrong.isEmpty())
            return refused(wrong);

    // Nothing in shared state has changed before this point, so every refusal above leaves
    // OldPointTemps and LayerStats as they were.
    const int decoded = std::min(static_cast<int>(readings.readings.size()), core::kPointSlots);
    int count = 0;
    std::int32_t sum = 0;
    // Invalid readings are left out of both sum and count, so the whole-grain average covers valid
    // readings only.
    for (int k = 0; k < decoded; ++k) {
        const std::int16_t v = readings.readings[static_cast<size_t>(k)];
        s.OldPointTemps[static_cast<size_t>(k)] = v;
        if (v != core::kInvalidReading) {
            ++count;
            sum += v;
        }
    }
    const auto figures = layerFiguresOf(s.OldPointTemps, grid);
    // Only layers 1 to 4 go into LayerStats, the layers the row prints.
    storeLayerStats(s, figures, 4);

    row[lq::kHouseName] = house;
    row[lq::kTestDate] = core::formatTestTime(m->time);
    for (int i = 0; i < 4; ++i)
        row[lq::kInTemperature + i] = airValueText(air.values[static_cast<size_t>(i)]);
    writeLayerColumns(row, figures);
    row[lq::kHuName] = s.DepotTitle;
    row[lq::kTianQ] = m->weather;
    row[lq::kJianCeR] = m->operatorName;
    // The average is in tenths, rounded half to even: readings 201 and 202 give 201.5, which
    // becomes 202. With no valid reading the column prints kInvalidText.
    row[lq::kGArg] =
        count == 0
            ? kInvalidText
            : core::formatTenths(static_cast<int>(common::roundHalfEven(double(sum) / count)));
    // If appendRow throws, the exception leaves this builder with OldPointTemps and LayerStats
    // already updated.
    appendRow(*s.ReportDataEnv->RsLiangQTable, row);
    return {true, {}, {}};
}

BuildOutcome FillGrainReportFromScreen(core::SharedState& s, const ValueCaptions& cws) {
    core::ReportDataEnvironment& env = reportSession(s);
    const ReportGrid grid = gridOf(s, s.CurHouseKind);
    if (QString refused = gridRefusal(s, s.CurHouseName, grid); !refused.isEmpty())
        return {false, refused, {}};
    // The captions show an air value no round stores as it lies in the file;
    // the report prints none of them.
    if (QString wrong = airValuesRefusal(*env.conn, s.CurHouseNo, s.CurHouseName, {s.CurTestTime});
        !wrong.isEmpty())
        return refused(wrong);
    QVariantList row = emptyRow();
    if (s.data.RsGrainInfoHS)
        if (QString wrong =
                writeGrainRecords(row, *s.data.RsGrainInfoHS, s.CurHouseNo, s.CurHouseName);
            !wrong.isEmpty())
            return refused(wrong);
    const auto figures = layerFiguresOf(s.PointTemps, grid);
    storeLayerStats(s, figures, 4);

    row[lq::kHouseName] = s.CurHouseName;
    row[lq::kTestDate] = s.CurTestTime;
    // Captions 4 to 7 go to the four air columns, and 8 to 10 to weather, operator and pest
    // density. Caption 3 is the whole-grain average, printed as shown.
    for (int i = 0; i < 4; ++i) row[lq::kInTemperature + i] = cws[static_cast<size_t>(4 + i)];
    writeLayerColumns(row, figures);
    row[lq::kHuName] = s.DepotTitle;
    row[lq::kTianQ] = cws[8];
    row[lq::kJianCeR] = cws[9];
    row[lq::kPestDensity] = cws[10];
    row[lq::kGArg] = cws[3];
    try {
        row[lq::kLiangW] = core::AdviceTextOf(s.CurHouseNo, s.CurTestTime, s);
    } catch (const db::DbError&) {
        // The shown measurement's row is gone: the report goes out without advice.
    }
    appendRow(*env.RsLiangQTable, row);
    return {true, {}, {}};
}

}  // namespace reports
