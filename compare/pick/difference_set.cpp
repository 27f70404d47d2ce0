/*
 * Fills the comparison sets kept in the shared state. readComparedRow finds the current
 * storehouse's row at a given time and decodes its readings record. openmonth writes one decoded
 * row into PointTemps and one compare set, then recomputes DiffTemps. confirmComparison checks
 * both rows first, then keeps the shown readings in CompareState and runs openmonth for each time.
 * endComparison puts those kept readings back. The holding flag and PointTemps are the state these
 * steps share.
 */
#include "compare/pick/difference_set.h"

#include <algorithm>

#include "core/lookups/lookup_support.h"
#include "core/lookups/test_time.h"
#include "core/state/shown_measurement.h"
#include "core/stats/layer_figures.h"
#include "core/values/readings_record.h"
#include "core/values/testdata_values.h"
#include "display/chooser/openmonth.h"

namespace compare {

namespace {

// Only grows the vector: a longer one keeps its size, and new slots start at 0.
void ensureSlots(std::vector<std::int16_t>& set) {
    if (set.size() < static_cast<size_t>(core::kPointSlots))
        set.resize(static_cast<size_t>(core::kPointSlots), 0);
}

// A negative UnitPoints gives 0 and one above kPointSlots gives kPointSlots, so copy_n and the
// DiffTemps loop stay inside the sized vectors.
int pointsOf(const core::SharedState& s) {
    return std::clamp<int>(s.UnitPoints, 0, core::kPointSlots);
}

}  // namespace

std::int16_t diffOf(int first, int second) {
    if (first == core::kInvalidReading || second == core::kInvalidReading)
        return core::kInvalidReading;
    // Subtracts in 32 bits so extreme inputs cannot wrap. 32767 itself is excluded because it is
    // the invalid marker: 20000 - (-20000) = 40000 gives 32767.
    const std::int32_t d = std::int32_t(first) - std::int32_t(second);
    if (d < -32768 || d > 32766) return core::kInvalidReading;
    return static_cast<std::int16_t>(d);
}

void sizeComparisonSets(core::SharedState& s) {
    ensureSlots(s.CompareTemps1);
    ensureSlots(s.CompareTemps2);
    ensureSlots(s.DiffTemps);
}

ComparedRow readComparedRow(const QString& datastr, core::SharedState& s, core::Readings& into) {
    const QDateTime t = core::parseTestTime(datastr.trimmed());
    if (!t.isValid()) return {};
    auto conn = core::detail::sharedConnection(s);
    // When duplicate rows share a time, the lowest rowid wins.
    const auto rows = conn->query(
        QStringLiteral("select TemperatureSet from TestData where HouseNo = ? and TestDate = ?"
                       " order by rowid limit 1"),
        {int(s.CurHouseNo), db::toDbDate(t)});
    if (rows.isEmpty()) return {};
    namespace tv = core::values::testdata;
    const tv::StoredReadings read =
        tv::storedReadings(rows.first().value(0), core::currentLayerGrid(s).points(), s.UnitPoints,
                           tv::measurementOwner(s.CurHouseName, core::formatTestTime(t)));
    // takeReadings runs only after a successful decode, so a refusal leaves `into` as it was.
    if (!read.ok()) return {ComparedRow::Refused, read.refusal};
    display::takeReadings(read.readings, s.UnitPoints, into);
    return {ComparedRow::Read, {}};
}

bool openmonth(const QString& datastr, int shuju, core::SharedState& s) {
    // Decoding into a copy leaves PointTemps unchanged when the read fails.
    core::Readings decoded = s.PointTemps;
    if (readComparedRow(datastr, s, decoded).status != ComparedRow::Read) return false;
    s.PointTemps = decoded;
    sizeComparisonSets(s);
    const int n = pointsOf(s);
    // Any other shuju fills no compare set, but PointTemps and DiffTemps are still updated.
    if (shuju == 1 || shuju == 2) {
        auto& set = shuju == 1 ? s.CompareTemps1 : s.CompareTemps2;
        std::copy_n(s.PointTemps.begin(), n, set.begin());
    }
    for (int i = 0; i < n; ++i) {
        const auto k = static_cast<size_t>(i);
        s.DiffTemps[k] = diffOf(s.CompareTemps1[k], s.CompareTemps2[k]);
    }
    return true;
}

ConfirmResult confirmComparison(const QString& time1, const QString& time2, core::SharedState& s,
                                CompareState& c, QString* refusal) {
    // This first pass reads both rows into a scratch copy only to check them. Nothing in `s` or
    // `c` changes unless both are read, so a missing second row leaves everything as before.
    core::Readings probe = s.PointTemps;
    for (const QString& time : {time1, time2}) {
        const ComparedRow row = readComparedRow(time, s, probe);
        if (row.status == ComparedRow::Read) continue;
        if (refusal) *refusal = row.refusal;
        return row.status == ComparedRow::NoRow ? ConfirmResult::NoRow : ConfirmResult::Refused;
    }
    // A comparison started while an earlier one of the same shown
    // measurement still borrows PointTemps keeps the readings kept then.
    const bool sameShown =
        c.holdingShown && c.shownHouseNo == s.CurHouseNo && c.shownTestTime == s.CurTestTime;
    // The shown readings are kept only once per shown measurement. A repeated comparison would
    // otherwise save PointTemps, which now holds compared readings, as the shown ones.
    if (!sameShown) {
        c.shownReadings = s.PointTemps;
        c.shownHouseNo = s.CurHouseNo;
        c.shownTestTime = s.CurTestTime;
        c.holdingShown = true;
    }
    s.CompareTime1 = time1;
    s.CompareTime2 = time2;
    // MainViewState stays: the main window keeps its drawing of the shown
    // measurement while PointTemps holds the compared ones.
    openmonth(s.CompareTime1, 1, s);
    openmonth(s.CompareTime2, 2, s);
    s.BorrowedFromHouse = s.CurHouseNo;
    s.BorrowedFromTime = s.CurTestTime;
    return ConfirmResult::Accepted;
}

void endComparison(core::SharedState& s, CompareState& c) {
    // The difference window wrote the second measurement's figures into the
    // main window's statistics and counted its alarms: the main window
    // draws and counts its own measurement again when next activated.
    s.MainViewState = 1;
    core::endBorrowedReadings(s);
    if (!c.holdingShown) return;
    c.holdingShown = false;
    // Another measurement chosen meanwhile has its own readings in place.
    if (c.shownHouseNo == s.CurHouseNo && c.shownTestTime == s.CurTestTime)
        s.PointTemps = c.shownReadings;
}

}  // namespace compare
