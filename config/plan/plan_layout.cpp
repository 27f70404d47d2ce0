/*
 * Reads BuildInfor rows into plan rows and keeps the plan-position window's buttons with their
 * active index. It checks drop places against BuildInfor's plan-column rules and writes chosen
 * places back. `place` comes before `release` and `drop`; `positionsFor` matches buttons to rows
 * by caption, and `writePlanPositions` stores them in one transaction.
 */
#include "config/plan/plan_layout.h"

#include "core/values/storehouse_values.h"
#include "platform/db/row_identity.h"

namespace config::plan {

std::vector<PlanRow> planRows(db::Recordset& rs) {
    std::vector<PlanRow> rows;
    // A closed or empty recordset gives no rows and is not moved.
    if (!rs.isOpen() || (rs.bof() && rs.eof())) return rows;
    const int cUnit = rs.fieldIndex(QStringLiteral("FenjiNo"));
    const int cNumber = rs.fieldIndex(QStringLiteral("HouseNu"));
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        PlanRow r;
        r.name = rs.field(0).toString();
        // FenjiNo and HouseNu are found by name and read as 0 when missing; name, left and top are
        // fixed field positions 0, 6 and 7.
        r.unit = cUnit >= 0 ? rs.field(cUnit).toInt() : 0;
        r.left = rs.field(6).toInt();
        r.top = rs.field(7).toInt();
        r.number = cNumber >= 0 ? rs.field(cNumber).toInt() : 0;
        rows.push_back(r);
    }
    rs.moveFirst();
    return rows;
}

void PositionBoard::place(const std::vector<PlanRow>& rows) {
    buttons_.clear();
    for (const PlanRow& r : rows) buttons_.push_back({r.name, r.left, r.top, kYellow, false});
    active_ = 0;
    if (!buttons_.empty()) {
        buttons_[0].colour = kGreen;
        buttons_[0].draggable = true;
    }
}

void PositionBoard::release(int index) {
    if (index < 0 || index >= int(buttons_.size())) return;
    PositionButton& b = buttons_[index];
    // A yellow button other than the active one takes over: it becomes draggable and the old
    // active one turns yellow and fixed; whatever its colour, `index` becomes active.
    if (b.colour == kYellow) {
        if (index != active_) {
            b.draggable = true;
            if (active_ >= 0 && active_ < int(buttons_.size())) {
                buttons_[active_].colour = kYellow;
                buttons_[active_].draggable = false;
            }
        }
        b.colour = kGreen;
    }
    active_ = index;
}

QString PositionBoard::placeRefusal(int x, int y) {
    namespace bi = core::values::buildinfor;
    for (const auto& [column, value] : {std::pair{bi::kPlanLeft, x}, std::pair{bi::kPlanTop, y}})
        if (!column.fits(value)) return column.boxRefusal();
    return {};
}

bool PositionBoard::drop(int x, int y) {
    if (active_ < 0 || active_ >= int(buttons_.size())) return false;
    if (!placeRefusal(x, y).isEmpty()) return false;
    PositionButton& b = buttons_[active_];
    if (b.colour != kGreen) return false;
    b.left = x;
    b.top = y;
    return true;
}

std::vector<PlanPosition> PositionBoard::positionsFor(const std::vector<PlanRow>& rows) const {
    std::vector<PlanPosition> out;
    for (const PlanRow& r : rows)
        for (const PositionButton& b : buttons_)
            if (b.caption == r.name) {
                out.push_back({r.number, b.left, b.top, r.name});
                break;
            }
    return out;
}

void writePlanPositions(db::Connection& c, const std::vector<PlanPosition>& places) {
    db::Transaction tx(c);
    for (const PlanPosition& p : places) {
        c.exec(QStringLiteral("UPDATE BuildInfor SET PlanLeft = ?, PlanTop = ? "
                              "WHERE HouseNu = ? AND COALESCE(HouseNo, '') = ?"),
               {p.left, p.top, p.number, p.name.isNull() ? QStringLiteral("") : p.name});
        // No row changed means the storehouse is gone under that number and name; throwing before
        // commit keeps earlier updates from being stored.
        if (c.changes() == 0) db::throwRowChanged(QStringLiteral("BuildInfor"), c.path());
    }
    tx.commit();
}

}  // namespace config::plan
