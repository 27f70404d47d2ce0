// A recordset's order under a seeded random run of adds, deletes and edits of
// its sort columns: after every step, with the sort asked for again as the
// windows do, it shows its rows in the order SQLite gives the same ORDER BY
// with the rowid last (equal keys keep table order), and with a filter only
// the matching rows. Both kinds of table: one held whole (StoreHouse) and one
// of blobs read on demand (TestData).
#include <gtest/gtest.h>

#include <QStringList>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "platform/db/recordset.h"
#include "tests/support/station.h"

namespace {

using testsupport::Station;

// A column the run writes, and the values it picks from: few, so that equal
// keys are common, with nulls where a sort must place them.
struct Written {
    const char* name;
    QVariantList values;
};

struct Table {
    const char* name;
    const char* tag;  // a text column never sorted on: names each row
    std::vector<Written> columns;
};

QDateTime day(int d, int h) {
    return QDateTime(QDate(2025, 3, d), QTime(h, 30));
}

const Table& testData() {
    static const Table t{"TestData",
                         "JianCR",
                         {{"HouseNo", {1, 2, 3}},
                          {"TestDate", {QVariant(), day(1, 8), day(1, 14), day(2, 8), day(9, 8)}},
                          {"InTemperature", {QVariant(), -1.5f, 10.5f, 12.0f, 20.25f}}}};
    return t;
}

const Table& storeHouse() {
    static const Table t{"StoreHouse",
                         "HouseType",
                         {{"HouseNo", {1, 2, 3}},
                          {"HouseName",
                           {QVariant(), QStringLiteral("a"), QStringLiteral("B"),
                            QStringLiteral("b"), QStringLiteral("c")}},
                          {"Dim1", {QVariant(), -3.0, 1.5, 2.0}},
                          {"StoreCount", {QVariant(), 0, 7, 100000}}}};
    return t;
}

struct OrderCase {
    const Table& (*table)();
    const char* sort;     // as a window passes it
    const char* orderBy;  // the same order in SQL
    bool filtered;        // HouseNo = 2 only
};

const OrderCase kCases[] = {
    {testData, "TestDate", "TestDate, rowid", false},
    {testData, "HouseNo, TestDate", "HouseNo, TestDate, rowid", false},
    {testData, "HouseNo DESC, InTemperature", "HouseNo DESC, InTemperature, rowid", false},
    {testData, "InTemperature desc, TestDate", "InTemperature DESC, TestDate, rowid", true},
    {testData, "", "rowid", true},
    {storeHouse, "Dim1", "Dim1, rowid", false},
    {storeHouse, "HouseName, [StoreCount] DESC", "HouseName COLLATE NOCASE, StoreCount DESC, rowid",
     false},
    {storeHouse, "StoreCount", "StoreCount, rowid", true},
};

void PrintTo(const OrderCase& c, std::ostream* os) {
    *os << c.table().name << " sorted \"" << c.sort << "\"" << (c.filtered ? ", HouseNo = 2" : "");
}

constexpr int kStartRows = 24;
constexpr int kSteps = 60;

class RecordsetOrder : public ::testing::TestWithParam<OrderCase> {
protected:
    RecordsetOrder() : station(Station::kSchemaOnly), t(GetParam().table()) {}

    int pick(int n) { return int(rng() % unsigned(n)); }
    QVariant anyValue(const Written& c) { return c.values.at(pick(int(c.values.size()))); }
    QString tag() { return QStringLiteral("r%1").arg(serial++); }

    void insertDirect() {
        QVariantMap row{{QString::fromLatin1(t.tag), tag()}};
        for (const Written& c : t.columns) row.insert(QString::fromLatin1(c.name), anyValue(c));
        station.insert(QString::fromLatin1(t.name), row);
    }

    // One add, delete or edit through the recordset; what it did, for a failure.
    QString change(db::Recordset& rs) {
        const int count = rs.recordCount();
        const int op = count == 0 ? 0 : pick(10);
        if (op < 4) {
            rs.addNew();
            for (const Written& c : t.columns)
                rs.setField(QString::fromLatin1(c.name), anyValue(c));
            const QString name = tag();
            rs.setField(QString::fromLatin1(t.tag), name);
            if (QString::fromLatin1(t.name) == QLatin1String("TestData"))
                rs.setField(QStringLiteral("TemperatureSet"), QByteArray(32, char(serial)));
            rs.update();
            return QStringLiteral("add %1").arg(name);
        }
        rs.setAbsolutePosition(1 + pick(count));
        const QString name = rs.field(QString::fromLatin1(t.tag)).toString();
        if (op < 6) {
            rs.deleteCurrent();
            return QStringLiteral("delete %1").arg(name);
        }
        QStringList set;
        for (int n = 1 + pick(2); n > 0; --n) {
            const Written& c = t.columns.at(pick(int(t.columns.size())));
            const QVariant v = anyValue(c);
            rs.setField(QString::fromLatin1(c.name), v);
            set << QStringLiteral("%1=%2").arg(QString::fromLatin1(c.name), v.toString());
        }
        rs.update();
        return QStringLiteral("edit %1 %2").arg(name, set.join(QLatin1Char(' ')));
    }

    // The rows as the recordset shows them, by their tags ("r3 r17 ...").
    std::string walk(db::Recordset& rs) {
        QStringList out;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            out << rs.field(QString::fromLatin1(t.tag)).toString();
        return out.join(QLatin1Char(' ')).toStdString();
    }

    QString where() const {
        return GetParam().filtered ? QStringLiteral("WHERE HouseNo = 2") : QString();
    }

    // The same rows as SQLite orders them.
    std::string inSql() {
        const OrderCase& c = GetParam();
        QStringList out;
        for (const db::Row& r :
             station.conn().query(QStringLiteral("SELECT %1 FROM %2 %3 ORDER BY %4")
                                      .arg(QString::fromLatin1(t.tag), QString::fromLatin1(t.name),
                                           where(), QString::fromLatin1(c.orderBy))))
            out << r.at(0).toString();
        return out.join(QLatin1Char(' ')).toStdString();
    }

    Station station;
    const Table& t;
    std::mt19937 rng{20250314u};
    int serial = 0;
};

TEST_P(RecordsetOrder, FollowsTheFileThroughRandomAddsDeletesAndEdits) {
    const OrderCase& c = GetParam();
    const QString sort = QString::fromLatin1(c.sort);
    for (int i = 0; i < kStartRows; ++i) insertDirect();

    db::Recordset rs;
    rs.open(QString::fromLatin1(t.name), station.connect());
    rs.setSort(sort);
    if (c.filtered) rs.filterEquals(QStringLiteral("HouseNo"), 2);
    ASSERT_EQ(walk(rs), inSql());

    QStringList done;
    for (int step = 0; step < kSteps; ++step) {
        // Now and then several changes before the sort is asked for again:
        // added rows then wait at the end together, and a delete may hit one.
        for (int n = 1 + (pick(3) == 0 ? pick(3) : 0); n > 0; --n) done << change(rs);
        rs.setSort(sort);
        if (c.filtered) rs.filterEquals(QStringLiteral("HouseNo"), 2);
        const std::string expected = inSql();
        ASSERT_EQ(walk(rs), expected) << "step " << step << ": " << done.join("; ").toStdString();
        ASSERT_EQ(rs.recordCount(), station.conn()
                                        .scalar(QStringLiteral("SELECT COUNT(*) FROM %1 %2")
                                                    .arg(QString::fromLatin1(t.name), where()))
                                        .toInt());
    }
}

INSTANTIATE_TEST_SUITE_P(Sorts, RecordsetOrder, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<OrderCase>& info) {
                             return QStringLiteral("%1_%2")
                                 .arg(QString::fromLatin1(info.param.table().name))
                                 .arg(info.index)
                                 .toStdString();
                         });

}  // namespace
