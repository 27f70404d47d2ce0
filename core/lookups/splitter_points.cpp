/*
 * Builds the shared recordset of one splitter's Point rows and counts its sensors. Each call makes
 * a new recordset and replaces RsSplitterPoints, so an earlier filter or position is lost.
 * CountSensorsOnSplitter opens that set anew and then walks it to the end.
 */
#include "core/lookups/splitter_points.h"

#include "core/lookups/lookup_support.h"

namespace core {

void OpenSplitterPoints(std::int16_t houseNo, std::int16_t splitter, SharedState& s) {
    auto rs = std::make_shared<db::Recordset>();
    s.RsSplitterPoints = rs;
    rs->open(QStringLiteral("Point"), detail::sharedConnection(s), db::CursorType::Static);
    const int house = houseNo, fxq = splitter;
    // The filter compares whole numbers through fieldEquals, so a FenjiNo of 3.0 matches house 3.
    rs->setFilter([house, fxq](const db::RowView& row) {
        return detail::fieldEquals(row.field(QStringLiteral("FenjiNo")), house) &&
               detail::fieldEquals(row.field(QStringLiteral("FxqNo")), fxq);
    });
    rs->setSort(QStringLiteral("PointNo"));
}

std::int16_t CountSensorsOnSplitter(std::int16_t houseNo, std::int16_t splitter, SharedState& s) {
    OpenSplitterPoints(houseNo, splitter, s);
    auto& rs = s.RsSplitterPoints;
    std::int16_t count = 0;
    if (detail::noRows(rs)) return 0;
    for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
        // The serial is compared as text, so "28…" counts whatever comes after the prefix.
        if (rs->field(QStringLiteral("Serial")).toString().startsWith(QStringLiteral("28")))
            ++count;
    }
    return count;
}

}  // namespace core
