/*
 * Builds and saves the splitter table of one extension unit. FillSplitterRows walks the unit's
 * storehouses and loads each one's grid into the shared state to learn its splitter count. It then
 * joins each splitter number with that storehouse's BuildType row. A BorrowedSelection puts the
 * shown storehouse's grid back at the end. applyLineRule edits the line column as the keeper
 * changes it, the refusal functions check layouts and rows, and saveSplitterRows rewrites the
 * BuildType rows of the given storehouses in one transaction.
 */
#include "config/splitters/splitter_rows.h"

#include <algorithm>

#include "core/lookups/house_lookups.h"
#include "core/lookups/lookup_support.h"
#include "core/state/shown_measurement.h"
#include "core/values/storehouse_values.h"
#include "platform/db/db_failure.h"

namespace config::splitters {

std::vector<int> unitHouses(int unit, core::SharedState& s) {
    std::vector<int> houses;
    for (std::int16_t h : core::HousesOnExtensionUnit(static_cast<std::int16_t>(unit), s))
        if (h != 0) houses.push_back(h);
    return houses;
}

std::vector<SplitterRow> FillSplitterRows(int unit, core::SharedState& s) {
    std::vector<SplitterRow> rows;
    auto conn = core::detail::sharedConnection(s);
    // Each storehouse's splitter count comes with its grid; the shown
    // storehouse's grid comes back at the end.
    const core::BorrowedSelection kept(s);
    for (int h : unitHouses(unit, s)) {
        const QString name = core::HouseNameOf(static_cast<std::int16_t>(h), s);
        s.SplitterCount = 0;  // a name BuildInfor does not know has no splitters
        core::LoadHouseGeometry(name, s);
        const int count = s.SplitterCount;
        // ORDER BY rowid makes find_if below pick the first stored row when several share one
        // FxqNo.
        const auto stored = conn->query(
            QStringLiteral("SELECT FxqNo, FxqZh, FxqDs FROM BuildType WHERE HouseNo = ? "
                           "ORDER BY rowid"),
            {h});
        for (int k = 1; k <= count; ++k) {
            SplitterRow r{h, name, k, 0, 0};
            auto it = std::find_if(stored.begin(), stored.end(), [k](const db::Row& row) {
                return core::detail::fieldEquals(row.value(0), k);
            });
            if (it != stored.end()) {
                // A value that is not a whole number reads as 0.
                r.line = static_cast<int>(core::detail::wholeOf(it->value(1)).value_or(0));
                r.points = static_cast<int>(core::detail::wholeOf(it->value(2)).value_or(0));
            }
            rows.push_back(r);
        }
    }
    // A single all-zero row keeps the table from being empty; its house 0 makes rowsRefusal and
    // saveSplitterRows skip it.
    if (rows.empty()) rows.push_back(SplitterRow{});
    return rows;
}

// Example: lines {0,0,0,0}, i 1, value 2 gives {0,2,1,1}; then i 2, value 0 gives {0,0,0,1}. Any
// nonzero value sets the later rows to 1, not to the value itself. An i out of range changes
// nothing.
void applyLineRule(std::vector<int>& lines, int i, int value) {
    if (i < 0 || i >= static_cast<int>(lines.size())) return;
    lines[i] = value;
    if (value != 0) {
        for (std::size_t j = i + 1; j < lines.size(); ++j) lines[j] = 1;
    } else {
        for (int j = 0; j < i; ++j) lines[j] = 0;
    }
}

QString rowsRefusal(const std::vector<SplitterRow>& rows) {
    namespace bt = core::values::buildtype;
    for (const SplitterRow& row : rows) {
        if (row.house == 0) continue;
        const QString owner =
            core::values::houseOwner(row.name, QStringLiteral("第%1号分线器").arg(row.k));
        // Rows are checked in order and the first refusal wins. Within a row the point count is
        // checked before the line, so a row breaking both reports its points.
        if (!bt::kPoints.fits(row.points)) return bt::kPoints.refusal(row.points, owner);
        if (!bt::kLine.fits(row.line)) return bt::kLine.refusal(row.line, owner);
    }
    return {};
}

QString unitLayoutRefusal(int unit, core::SharedState& s) {
    // LoadHouseGeometry below overwrites the shared grid for each storehouse; kept restores the
    // shown one when this returns, early returns included.
    const core::BorrowedSelection kept(s);
    for (int h : unitHouses(unit, s)) {
        const QString name = core::HouseNameOf(static_cast<std::int16_t>(h), s);
        if (QString wrong = core::houseNumberProblem(name, s); !wrong.isEmpty()) return wrong;
        // Cleared first so that a problem left by an earlier storehouse or call is not taken for
        // this one's.
        s.GridProblem.clear();
        core::LoadHouseGeometry(name, s);
        if (!s.GridProblem.isEmpty()) return s.GridProblem;
    }
    return {};
}

QString unitRefusal(int unit, const std::vector<SplitterRow>& rows, core::SharedState& s) {
    const QString layout = unitLayoutRefusal(unit, s);
    // Layout problems come first. The rows are checked only when no storehouse of the unit has a
    // layout problem.
    return layout.isEmpty() ? rowsRefusal(rows) : layout;
}

SaveResult saveSplitterRows(db::Connection& c, const std::vector<int>& houses,
                            const std::vector<SplitterRow>& rows) {
    SaveResult r;
    // This check runs before the transaction opens, so a refused row leaves the database untouched
    // and dbFailure false.
    r.message = rowsRefusal(rows);
    if (!r.message.isEmpty()) return r;
    try {
        db::Transaction tx(c);
        // Every listed house is cleared, including one with no entry in `rows`, whose BuildType
        // rows are then simply gone.
        for (int h : houses) c.exec(QStringLiteral("DELETE FROM BuildType WHERE HouseNo = ?"), {h});
        for (const SplitterRow& row : rows) {
            if (row.house == 0) continue;
            // k fills both FxqNo and FxqHao.
            c.exec(QStringLiteral("INSERT INTO BuildType (HouseNo, FxqNo, FxqDs, FxqZh, FxqHao) "
                                  "VALUES (?, ?, ?, ?, ?)"),
                   {row.house, row.k, row.points, row.line, row.k});
        }
        tx.commit();
        r.ok = true;
    } catch (const db::DbError& e) {
        r.message = db::failureText(QStringLiteral("分线器设置未能保存，数据库未作改动。"), e);
        // Lets the caller tell a database refusal from a rule refusal, which leaves dbFailure
        // false.
        r.dbFailure = true;
    }
    return r;
}

}  // namespace config::splitters
