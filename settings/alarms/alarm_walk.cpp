/*
 * Drives the alarm analysis of one day's measurements. startAnalysis resets an AlarmWalk from the
 * current selection and counts the shown measurement on PointTemps. Each later walkStep builds the
 * day list on first use, reads the next entry's stored record, decodes it into OldPointTemps and
 * counts it with that storehouse's grid and kind. startAnalysis must run before walkStep, because
 * it sets shownRow and WalkIndex. Database errors are caught, so every walkStep ends with a
 * StepResult.
 */
#include "settings/alarms/alarm_walk.h"

#include <algorithm>
#include <optional>

#include "core/lookups/house_lookups.h"
#include "core/lookups/test_time.h"
#include "core/state/shown_measurement.h"
#include "core/stats/alarm_level.h"
#include "core/stats/layer_figures.h"
#include "core/stats/layer_statistics.h"
#include "core/values/readings_record.h"
#include "core/values/testdata_values.h"

namespace settings {

namespace {

std::shared_ptr<db::Connection> connectionOf(core::SharedState& s) {
    const auto& env = s.data.MainDataEnv;
    // A missing environment yields null, which walkStep reports as NoRows.
    return env ? env->conn : nullptr;
}

}  // namespace

std::vector<DayRow> listDayRows(db::Connection& conn, const QDate& day) {
    const QDateTime from(day, QTime(0, 0));
    // The range is half-open: from midnight of the day up to, but not including, midnight of the
    // next.
    const QDateTime to(day.addDays(1), QTime(0, 0));
    // The index leads with HouseNo: walk the distinct storehouse numbers by
    // index seeks and look up the day under each, rather than scanning every
    // row of ten years.
    const auto rows = conn.query(
        QStringLiteral("WITH RECURSIVE h(n) AS ("
                       " SELECT MIN(HouseNo) FROM TestData"
                       " UNION ALL"
                       " SELECT (SELECT MIN(HouseNo) FROM TestData WHERE HouseNo > h.n) FROM h"
                       " WHERE h.n IS NOT NULL) "
                       "SELECT HouseNo, TestDate FROM TestData "
                       "WHERE HouseNo IN (SELECT n FROM h WHERE n IS NOT NULL) "
                       "AND TestDate >= ? AND TestDate < ? "
                       "ORDER BY TestDate, rowid"),
        {db::toDbDate(from), db::toDbDate(to)});
    std::vector<DayRow> out;
    out.reserve(static_cast<std::size_t>(rows.size()));
    for (const db::Row& r : rows)
        out.push_back({static_cast<std::int16_t>(r.value(0).toInt()), db::fromDbDate(r.value(1))});
    return out;
}

std::vector<DayRow> buildDayHouseList(db::Connection& conn, const DayRow& shown) {
    std::vector<DayRow> rows = listDayRows(conn, shown.testDate.date());
    // Only the first row equal to the shown one (same house number and time) is dropped, so it is
    // not walked twice. The shown row then goes to index 0 whether it was found or not.
    if (auto it = std::find(rows.begin(), rows.end(), shown); it != rows.end()) rows.erase(it);
    rows.insert(rows.begin(), shown);
    return rows;
}

QString quarterName(int month) {
    static const char16_t* kNames[] = {u"一季度", u"二季度", u"三季度", u"四季度"};
    // Month 0, which startAnalysis passes for an invalid time, gives an empty name. Month 5 gives
    // index (5-1)/3 = 1.
    if (month < 1 || month > 12) return {};
    return QString::fromUtf16(kNames[(month - 1) / 3]);
}

void startAnalysis(AlarmWalk& w, core::SharedState& s) {
    // During a comparison PointTemps holds its second measurement: the day
    // shown is that measurement's.
    const QDateTime t = core::parseTestTime(core::readingsTestTime(s));
    w.shownRow = {s.CurHouseNo, t};
    w.AnalysisDay = t.isValid() ? t.toString(QStringLiteral("yyyy年MM月dd日")) : QString();
    w.quarter = quarterName(t.isValid() ? t.date().month() : 0);
    w.ShownHouseNo = s.CurHouseNo;
    // walkStep reads DayHouseList[WalkIndex], and the shown row sits at index 0, so starting at 1
    // makes the first click go to the day's first other row.
    w.WalkIndex = 1;
    // An empty list makes the next walkStep rebuild it around the new shownRow.
    w.DayHouseList.clear();
    w.source = core::kSourceShown;
    core::CountAlarmPoints(w.ShownHouseNo, w.source, s);
}

void restartAnalysis(AlarmWalk& w, core::SharedState& s) {
    // A failure to load the grid is ignored; the analysis then starts with the grid already in
    // force.
    try {
        core::LoadHouseGeometry(s.CurHouseName, s);
    } catch (const db::DbError&) {
    }
    startAnalysis(w, s);
}

void loadHouseGridAndKind(const QString& houseName, std::int16_t houseNo, core::SharedState& s) {
    core::LoadHouseGeometry(houseName, s);
    s.CableOrientation = core::CableOrientationOf(houseNo, s);
    s.CurHouseKind = core::HouseKindOf(houseNo, s);
}

StepResult walkStep(AlarmWalk& w, core::SharedState& s, QString* shownName) {
    const auto conn = connectionOf(s);
    if (!conn) return StepResult::NoRows;
    try {
        // The list is built once per walk; after a database error it stays empty, so the next
        // click tries again.
        if (w.DayHouseList.empty()) w.DayHouseList = buildDayHouseList(*conn, w.shownRow);
    } catch (const db::DbError&) {
        return StepResult::NoRows;
    }
    // For example, a list of 3 entries with WalkIndex 3 reports Finished.
    if (w.WalkIndex >= static_cast<int>(w.DayHouseList.size())) return StepResult::Finished;

    const DayRow& next = w.DayHouseList[static_cast<std::size_t>(w.WalkIndex)];
    std::optional<QVariant> record;  // the walked row's readings record, as stored
    try {
        const auto rows = conn->query(QStringLiteral("SELECT TemperatureSet FROM TestData "
                                                     "WHERE HouseNo = ? AND TestDate = ? LIMIT 1"),
                                      {int(next.houseNo), db::toDbDate(next.testDate)});
        // When the row is gone, the index, ShownHouseNo and source stay as they were, so the last
        // walked storehouse is counted again.
        if (!rows.isEmpty()) {
            record = rows.first().value(0);
            ++w.WalkIndex;
            w.ShownHouseNo = next.houseNo;
            w.source = core::kSourceOld;
        }
    } catch (const db::DbError&) {
        // The row could not be read: the walk stays where it is.
    }
    QString name;
    try {
        name = core::HouseNameOf(w.ShownHouseNo, s);
        withHouseGrid(s, name, w.ShownHouseNo, [&] {
            // The record is read with its own storehouse's grid; one that
            // holds no readings of it is counted neither in alarm nor calm.
            if (record && s.GridProblem.isEmpty()) {
                namespace tv = core::values::testdata;
                const tv::StoredReadings read = tv::storedReadings(
                    *record, core::currentLayerGrid(s).points(), s.UnitPoints,
                    tv::measurementOwner(name, core::formatTestTime(next.testDate)));
                // A record that does not decode is refused through refuseAlarmCount, and counting
                // is skipped for this step.
                if (!read.ok()) {
                    core::refuseAlarmCount(s, read.refusal + QStringLiteral("，不能作报警分析"));
                    return;
                }
                // Only as many slots as were decoded are overwritten; the rest of OldPointTemps
                // keeps its earlier values.
                std::copy(read.readings.begin(), read.readings.end(), s.OldPointTemps.begin());
            }
            // Without a record, or with a grid problem, the count runs on readings already in
            // place.
            core::CountAlarmPoints(w.ShownHouseNo, w.source, s);
        });
    } catch (const db::DbError&) {
    }
    // The name stays empty when HouseNameOf threw.
    if (shownName) *shownName = name;
    return StepResult::Walked;
}

}  // namespace settings
