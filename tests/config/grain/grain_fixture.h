// A station with one storehouse (1号仓, number 1) whose grain rows a test
// spells out: batches, take-outs and the current record.
#pragma once

#include <QDate>

#include "config/grain/grain_rows.h"
#include "config/storehouse/default_rows.h"
#include "config/storehouse/storehouse_tables.h"
#include "tests/config/config_station.h"

namespace config::testing {

class GrainStation : public ConfigStation {
public:
    // Adds two storehouses so tests can check that work on number 1 leaves number 2's rows alone;
    // each storehouse starts with one placeholder grain row.
    GrainStation() {
        StorehouseInput in;
        in.name = QStringLiteral("1号仓");
        config::addStorehouse(*conn, in, 0);
        StorehouseInput two;
        two.name = QStringLiteral("2号仓");
        config::addStorehouse(*conn, two, 1);
    }
    // Empties the storehouse's grain rows (the editor's placeholders).
    void clearGrain(int house = 1) {
        exec("DELETE FROM GrainInfo WHERE HouseNo = ?", {house});
        exec("DELETE FROM GrainInfoHS WHERE HouseNo = ?", {house});
    }
    // Inserts one default grain row for the house, overriding the positions that grain() reads
    // back as out date, count and check date; an invalid out date stores NULL, as the current
    // record in GrainInfoHS has no out date.
    void grainRow(const char* table, QDate out, double count, QDate check, int house = 1) {
        QVariantList v = defaults::grainRow(house, QStringLiteral("%1号仓").arg(house));
        v[2] = out.isValid() ? QVariant(QDateTime(out, QTime(0, 0))) : QVariant();
        v[3] = count;
        v[32] = QDateTime(check, QTime(0, 0));
        QStringList marks;
        // One placeholder per value, so the insert matches however many columns the default row
        // has.
        for (int i = 0; i < v.size(); ++i) marks << QStringLiteral("?");
        exec(QStringLiteral("INSERT INTO %1 VALUES (%2)").arg(table, marks.join(',')), v);
    }
    // Reads back the out date, count, check date and moisture, with dates as day texts, ordered by
    // check date and then insertion, so tests can compare whole lists.
    QList<db::Row> grain(const char* table = "GrainInfo", int house = 1) {
        return conn->query(QStringLiteral("SELECT strftime('%Y-%m-%d', DateOfOut), GrainCount, "
                                          "strftime('%Y-%m-%d', CheakDate), Moisture FROM %1 "
                                          "WHERE HouseNo = ? ORDER BY CheakDate, rowid")
                               .arg(table),
                           {house});
    }
};

// The out date these tests give a batch still in store: the load picks a row with this date as the
// open batch.
inline const QDate kOpen(2158, 1, 1);

}  // namespace config::testing
