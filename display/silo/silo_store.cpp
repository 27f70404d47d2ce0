/*
 * Reads and writes the silo display's Coordinate, GrainInfoHS and TestData rows over a connection
 * of its own. That connection is reopened from the main connection's path, and its key when keyed,
 * whenever it is missing or closed. Marker positions go into the first row for a house and cable,
 * or a new row. A reading edit goes through rewrittenBlob and then saveBlob, which checks the
 * stored readings against the shown ones inside one transaction before rewriting.
 */
#include "display/silo/silo_store.h"

#include <algorithm>

#include "common/common.h"
#include "core/data/temperature_blob.h"
#include "core/lookups/lookup_support.h"
#include "platform/db/row_identity.h"
#include "platform/settings.h"

namespace display::silo {

// Each of the kPointSlots slots takes the two TenthsToBytes bytes in swapped order. Slots at or
// past unitPoints take kInvalidReading, and the extra last byte stays 0 from the initial fill.
QByteArray rewrittenBlob(const core::Readings& temps, int unitPoints) {
    QByteArray blob(kRewrittenBlobBytes, '\0');
    for (int i = 0; i < core::kPointSlots; ++i) {
        const std::int16_t v =
            i < unitPoints ? temps[static_cast<size_t>(i)] : core::kInvalidReading;
        // Tenths become degrees before conversion, e.g. 235 → 23.5.
        const auto bytes = common::TenthsToBytes(static_cast<float>(v / 10.0));
        blob[2 * i] = static_cast<char>(bytes[1]);  // low byte first
        blob[2 * i + 1] = static_cast<char>(bytes[0]);
    }
    return blob;
}

db::Connection& SiloStore::conn() {
    // The key is passed only when the main connection is keyed; otherwise an empty key is used.
    if (!conn_ || !conn_->isOpen()) {
        auto main = core::detail::sharedConnection(s_);
        conn_ = db::Connection::open(
            main->path(), main->keyed() ? platform::Settings::instance().databaseKey() : QString());
    }
    return *conn_;
}

std::optional<QPoint> SiloStore::coordinate(int houseNo, int index) {
    const auto rows = conn().query(
        QStringLiteral("SELECT PosX, PosY FROM Coordinate WHERE HouseNo = ? AND \"index\" = ?"
                       " ORDER BY rowid LIMIT 1"),
        {houseNo, index});
    if (rows.isEmpty()) return std::nullopt;
    // A missing or non-numeric value gives 0. A numeric one is narrowed to 16 bits before widening
    // back to int.
    auto whole = [](const QVariant& v) {
        const auto w = core::detail::wholeOf(v);
        return w ? static_cast<int>(static_cast<std::int16_t>(*w)) : 0;
    };
    return QPoint(whole(rows.first().value(0)), whole(rows.first().value(1)));
}

void SiloStore::storeMarker(int houseNo, int index, int x, int y, int height, int width) {
    db::Connection& c = conn();
    const QVariant rowid =
        c.scalar(QStringLiteral("SELECT rowid FROM Coordinate WHERE HouseNo = ? AND \"index\" = ?"
                                " ORDER BY rowid LIMIT 1"),
                 {houseNo, index});
    // A found rowid means only that first row is updated; any later rows for the same house and
    // cable stay as they are.
    if (rowid.isValid() && !rowid.isNull())
        c.exec(QStringLiteral("UPDATE Coordinate SET PosX = ?, PosY = ?, MarkHeight = ?,"
                              " MarkWidth = ? WHERE rowid = ?"),
               {x, y, height, width, rowid});
    else
        c.exec(QStringLiteral("INSERT INTO Coordinate (HouseNo, \"index\", Spare, PosX, PosY,"
                              " MarkHeight, MarkWidth) VALUES (?, ?, 0, ?, ?, ?, ?)"),
               {houseNo, index, x, y, height, width});
}

std::optional<SiloGrainInfo> SiloStore::grainInfo(int houseNo) {
    const auto rows = conn().query(
        QStringLiteral("SELECT GrainCount, GrainName, Much FROM GrainInfoHS WHERE HouseNo = ?"
                       " ORDER BY rowid LIMIT 1"),
        {houseNo});
    if (rows.isEmpty()) return std::nullopt;
    const db::Row& r = rows.first();
    auto text = [](const QVariant& v) {
        // Null columns show as empty text instead of passing through displayText.
        return v.isNull() ? QString() : core::detail::displayText(v);
    };
    return SiloGrainInfo{text(r.value(0)), text(r.value(1)), text(r.value(2))};
}

void SiloStore::saveBlob(int houseNo, const QDateTime& testDate, const core::Readings& shown,
                         int unitPoints, const QByteArray& blob) {
    db::Connection& c = conn();
    db::Transaction t(c);  // no other writer between the check and the rewrite
    const auto rows =
        c.query(QStringLiteral("SELECT rowid, TemperatureSet FROM TestData WHERE HouseNo = ? AND"
                               " TestDate = ? ORDER BY rowid LIMIT 1"),
                {houseNo, db::toDbDate(testDate)});
    // Clamping keeps the decoded count within the Readings array and never negative.
    const int n = std::clamp(unitPoints, 0, core::kPointSlots);
    const auto holdsShown = [&](const QByteArray& stored) {
        const std::vector<std::int16_t> read = core::readTemperatureBlob(stored, n);
        // Each decoded value is compared with the shown reading in the same slot.
        return std::equal(read.begin(), read.end(), shown.begin());
    };
    // A missing row or any differing reading throws here, before the UPDATE, so commit is never
    // reached.
    if (rows.isEmpty() || !holdsShown(rows.first().value(1).toByteArray()))
        db::throwRowChanged(QStringLiteral("TestData"), c.path());
    c.exec(QStringLiteral("UPDATE TestData SET TemperatureSet = ? WHERE rowid = ?"),
           {blob, rows.first().value(0)});
    t.commit();
}

}  // namespace display::silo
