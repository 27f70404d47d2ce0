// A station on a real SQLCipher file with the shared session open, for the
// report session and the row builders.
#pragma once

#include <QByteArray>
#include <map>

#include "core/state/shared_state.h"
#include "platform/db/recordset.h"
#include "tests/support/station.h"

namespace reporttest {

// A TemperatureSet blob: every slot 32767 but the given ones.
inline QByteArray blobOf(const std::map<int, int>& values) {
    // 1024 bytes hold 512 two-byte slots, low byte first: 180 is stored as B4 00 and 32767 as FF
    // 7F. Keys outside 0 to 511 are never read.
    QByteArray b(1024, '\0');
    for (int i = 0; i < 512; ++i) {
        const int v = values.count(i) ? values.at(i) : 32767;
        b[2 * i] = char(v & 0xff);
        b[2 * i + 1] = char((v >> 8) & 0xff);
    }
    return b;
}

struct ReportStation {
    testsupport::Station station{testsupport::Station::kSchemaOnly};
    // The comma operator runs resetShared() before the reference binds, so each station starts
    // from fresh shared state; the destructor resets it again. station is declared first and is
    // built before this.
    core::SharedState& s = (core::resetShared(), core::shared());

    // A settings row, 512 points per unit and the depot title 示范粮库 that the management test looks
    // for.
    ReportStation() {
        station.addSettingsRow();
        s.UnitPoints = 512;
        s.CurveInvalid = 16;
        s.DepotTitle = QStringLiteral("示范粮库");
    }
    ~ReportStation() { core::resetShared(); }

    // A storehouse of the given grid; the name is "<no>号仓" unless given.
    testsupport::Storehouse& house(int no, int rows, int cols, int layers, int kind = 0,
                                   const QString& name = QString()) {
        // added_ is a vector, so the reference returned here is invalidated by the next house()
        // call; set the fields before adding another house.
        added_.emplace_back();
        testsupport::Storehouse& h = added_.back();
        h.number = no;
        h.name = name.isEmpty() ? QStringLiteral("%1号仓").arg(no) : name;
        h.rows = rows, h.cols = cols, h.layers = layers, h.kind = kind;
        return h;
    }
    // Writes the storehouses made by house() since the last call.
    void addHouses() {
        // Clearing after writing means a second addHouses() call never writes the same storehouse
        // twice.
        for (const testsupport::Storehouse& h : added_) station.addStorehouse(h);
        added_.clear();
    }

    // Default air values, 晴 weather and the measurer 李四 are filled in; only the readings and the
    // time vary per call.
    void measurement(int house, const QString& dbTime, const std::map<int, int>& readings,
                     std::array<float, 4> air = {20.5f, 25.0f, 60.0f, 70.0f},
                     const QString& advice = QStringLiteral("粮情正常")) {
        station.addMeasurement(house, dbTime, blobOf(readings),
                               {{"InTemperature", air[0]},
                                {"OutTemperature", air[1]},
                                {"InHumidity", air[2]},
                                {"OutHumidity", air[3]},
                                {"TianQ", QStringLiteral("晴")},
                                {"JianCR", QStringLiteral("李四")},
                                {"JianYi", advice}});
    }
    // Every record gets a stock count of 1200.5 and a moisture of 13.2, so only the house, variety
    // and keeper differ.
    void grainRecord(int house, const QString& variety, const QString& keeper) {
        station.insert(QStringLiteral("GrainInfoHS"), {{"HouseNo", house},
                                                       {"GrainName", variety},
                                                       {"KeeperName", keeper},
                                                       {"GrainCount", 1200.5},
                                                       {"Moisture", 13.2}});
    }
    // Rows are written before this call in every test here; it binds the shared session to the
    // station's file.
    void open() { station.open(s); }

    int count(const QString& table) {
        return station.conn()
            .scalar(QStringLiteral("select count(*) from \"%1\"").arg(table))
            .toInt();
    }
    // Column `col` of every row of `table`, in stored order.
    QStringList column(const QString& table, const QString& col) {
        QStringList out;
        for (const auto& r : station.conn().query(
                 QStringLiteral("select \"%1\" from \"%2\" order by rowid").arg(col, table)))
            out << (r.value(0).isNull() ? QStringLiteral("<null>") : r.value(0).toString());
        return out;
    }
    std::vector<testsupport::Storehouse> added_;

    // The row with the highest rowid, or an empty list when the table has no rows.
    QVariantList lastRow(const QString& table) {
        const auto rows = station.conn().query(
            QStringLiteral("select * from \"%1\" order by rowid desc limit 1").arg(table));
        return rows.isEmpty() ? QVariantList() : rows.first();
    }
};

}  // namespace reporttest
