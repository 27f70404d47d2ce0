/*
 * Reads and writes the serial strings of one splitter's points, held in a fixed array indexed by
 * PointNo (slots 0 to kPointSlots). loadSerials copies each Serial from the shared recordset
 * RsSplitterPoints into its slot. saveSerials replaces the pair's Point rows inside one
 * transaction, writing only the non-empty slots. A failed save comes back as a message text
 * instead of an exception.
 */
#include "config/splitters/serial_numbers.h"

#include "core/lookups/lookup_support.h"
#include "core/lookups/splitter_points.h"
#include "platform/db/db_failure.h"

namespace config::splitters {

SerialSet loadSerials(int house, int splitter, core::SharedState& s) {
    SerialSet set;
    // The lookup takes 16-bit numbers, so house and splitter are narrowed here; it leaves its
    // result in s, which is read just below.
    core::OpenSplitterPoints(static_cast<std::int16_t>(house), static_cast<std::int16_t>(splitter),
                             s);
    auto& rs = s.RsSplitterPoints;
    // When noRows reports nothing to read, every slot stays an empty QString.
    if (core::detail::noRows(rs)) return set;
    for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
        // A PointNo that is not a whole number gives nothing and its row is skipped. Example:
        // PointNo 34 is skipped as beyond kPointSlots (33); PointNo 0 fills slot 0.
        const auto p = core::detail::wholeOf(rs->field(QStringLiteral("PointNo")));
        if (!p || *p < 0 || *p > kPointSlots) continue;
        // Rows are walked in recordset order, so a later row with the same PointNo overwrites an
        // earlier one.
        set[static_cast<std::size_t>(*p)] = rs->field(QStringLiteral("Serial")).toString();
    }
    return set;
}

QString saveSerials(db::Connection& c, int house, int splitter, const SerialSet& serials) {
    try {
        // The delete and the inserts share this transaction; an exception from any exec skips
        // commit and lands in the catch below.
        db::Transaction tx(c);
        c.exec(QStringLiteral("DELETE FROM Point WHERE FenjiNo = ? AND FxqNo = ?"),
               {house, splitter});
        // Slots 0 to 33 inclusive. An empty serial writes no row, so clearing a slot and saving
        // removes that point's row.
        for (int p = 0; p <= kPointSlots; ++p) {
            const QString& serial = serials[static_cast<std::size_t>(p)];
            if (serial.isEmpty()) continue;
            c.exec(QStringLiteral("INSERT INTO Point (FenjiNo, FxqNo, PointNo, Serial) "
                                  "VALUES (?, ?, ?, ?)"),
                   {house, splitter, p, serial});
        }
        tx.commit();
        // An empty string is the success signal for the caller.
        return {};
    } catch (const db::DbError& e) {
        return db::failureText(QStringLiteral("传感器序列号未能保存，数据库未作改动。"), e);
    }
}

}  // namespace config::splitters
