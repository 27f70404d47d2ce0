// A value another program left in the station's file, read back the way
// every reader reads it (the database's typed rows and the recordsets) and
// judged by its column's rule: handed on as it is stored, never turned into
// a number nobody stored, and told as it lies in the file.
#include <gtest/gtest.h>

#include <QDateTime>

#include "core/values/grain_values.h"
#include "core/values/readings_record.h"
#include "core/values/settings_values.h"
#include "core/values/storehouse_values.h"
#include "core/values/testdata_values.h"
#include "platform/db/recordset.h"
#include "tests/support/station.h"

namespace {

using core::values::ColumnRule;
namespace tv = core::values::testdata;

const ColumnRule kGrainCount = *core::values::grain::recordColumn(3);

struct StoredCase {
    const char* what;
    const ColumnRule* column;
    QVariant written;  // bound as it is: a double, a text, bytes, NULL, an integer
    QMetaType::Type readAs;
    bool fits;
    const char* shown;  // in the refusal: “shown”, or 没有值
};

class StoredValues : public ::testing::Test {
protected:
    StoredValues() : st(testsupport::Station::kSchemaOnly) {
        st.addStorehouse({1, QStringLiteral("1号仓")});
        st.addSettingsRow();
        st.addMeasurement(1, QStringLiteral("2024-05-01 10:30:05"), QByteArray(1024, '\0'));
        st.insert(QStringLiteral("GrainInfoHS"),
                  {{"HouseNo", 1}, {"HouseName", QStringLiteral("1号仓")}, {"GrainCount", 1300}});
    }

    // The value of the column's only row as a query hands it back and as a
    // recordset over the table does; the test fails if the two differ.
    QVariant readBack(const ColumnRule& c) {
        const QString table = QString::fromLatin1(c.table), column = QString::fromLatin1(c.column);
        const QVariant queried =
            st.conn().scalar(QStringLiteral("SELECT \"%1\" FROM \"%2\"").arg(column, table));
        db::Recordset rs;
        rs.open(table, st.connect());
        rs.moveFirst();
        const QVariant field = rs.field(column);
        EXPECT_EQ(queried.typeId(), field.typeId());
        EXPECT_TRUE(queried == field || (!queried.isValid() && !field.isValid()));
        return field;
    }

    testsupport::Station st;
};

TEST_F(StoredValues, HandedOnAsStoredAndRefusedAsStored) {
    using namespace core::values;
    const ColumnRule& width = buildinfor::kWidth;
    const ColumnRule& inTemp = tv::kAirColumns[0];
    const StoredCase cases[] = {
        {"a whole number", &width, QVariant(qint64(8)), QMetaType::Int, true, nullptr},
        {"a fraction in a whole-number column", &width, QVariant(2.5), QMetaType::Double, false,
         "2.5"},
        {"a text that is no number", &width, QVariant(QStringLiteral("abc")), QMetaType::QString,
         false, "abc"},
        {"binary data", &width, QVariant(QByteArray("\x00\xff", 2)), QMetaType::QByteArray, false,
         "二进制数据"},
        {"NULL", &width, QVariant(), QMetaType::UnknownType, false, nullptr},
        {"past any whole number", &width, QVariant(1e308), QMetaType::Double, false, "1e+308"},
        {"past an int", &storehouse::kCapacity, QVariant(qint64(2147483648)), QMetaType::LongLong,
         false, "2147483648"},
        {"a fraction of tonnes", &storehouse::kCapacity, QVariant(2.5), QMetaType::Double, false,
         "2.5"},
        {"a fraction of slots", &storehouse::kSlots, QVariant(2.5), QMetaType::Double, false,
         "2.5"},
        {"a number past a float", &inTemp, QVariant(1e308), QMetaType::Double, false, "1e+308"},
        // An ideographic blank first keeps it a text in the file.
        {"a number past a float as text", &inTemp, QVariant(QStringLiteral("\u30001e308")),
         QMetaType::QString, false, "\u30001e308"},
        {"a whole number past what a float holds exactly", &inTemp, QVariant(qint64(2147483648)),
         QMetaType::LongLong, false, "2147483648"},
        {"a temperature as text", &inTemp, QVariant(QStringLiteral("abc")), QMetaType::QString,
         false, "abc"},
        {"an empty temperature", &inTemp, QVariant(QString(QLatin1String(""))), QMetaType::QString,
         false, nullptr},
        {"a NULL temperature", &inTemp, QVariant(), QMetaType::UnknownType, false, nullptr},
        {"a binary temperature", &inTemp, QVariant(QByteArray("\x00\xff", 2)),
         QMetaType::QByteArray, false, "二进制数据"},
        {"a temperature the round stores", &inTemp, QVariant(double(25.3f)), QMetaType::Float, true,
         nullptr},
        {"the round's mark of a value not read", &inTemp, QVariant(double(tv::kAirInvalid)),
         QMetaType::Float, true, nullptr},
        {"the mark written as a decimal", &inTemp, QVariant(3276.7), QMetaType::Float, true,
         nullptr},
        {"a stock in full-width digits", &kGrainCount, QVariant(QStringLiteral("１２")),
         QMetaType::QString, false, "１２"},
        {"a stock that is no number", &kGrainCount, QVariant(QStringLiteral("abc")),
         QMetaType::QString, false, "abc"},
        {"a unit type between two", &canshua::kUnitType, QVariant(255.5), QMetaType::Double, false,
         "255.5"},
        {"a name as binary data", &storehouse::kName, QVariant(QByteArray("\x00\xff", 2)),
         QMetaType::QByteArray, false, "二进制数据"},
        // Missing where the station always writes one; taken only where it
        // leaves the column empty itself.
        {"a missing storehouse kind", &buildinfor::kKind, QVariant(), QMetaType::UnknownType, false,
         nullptr},
        {"blanks for a storehouse kind", &buildinfor::kKind, QVariant(QStringLiteral("  ")),
         QMetaType::QString, false, nullptr},
        {"a missing cable direction", &wenswz::kDirection, QVariant(), QMetaType::UnknownType,
         false, nullptr},
        {"a weather the settings row was made without", &canshua::kWeatherIndex, QVariant(),
         QMetaType::UnknownType, true, nullptr},
    };
    for (const StoredCase& c : cases) {
        SCOPED_TRACE(c.what);
        st.exec(QStringLiteral("UPDATE \"%1\" SET \"%2\" = ?")
                    .arg(QLatin1String(c.column->table), QLatin1String(c.column->column)),
                {c.written});
        const QVariant v = readBack(*c.column);
        EXPECT_EQ(v.typeId(), int(c.readAs));
        EXPECT_EQ(c.column->fits(v), c.fits);
        if (c.fits) continue;
        const QString refusal = c.column->refusal(v, houseOwner(QStringLiteral("1号仓")));
        EXPECT_TRUE(refusal.contains(
            c.shown ? QStringLiteral("的值“%1”不是").arg(QString::fromUtf8(c.shown))
                    : QStringLiteral("没有值，应是")))
            << qPrintable(refusal);
    }
}

// One refusal in full: the storehouse, the measurement, the column and the
// value as the file holds it.
TEST_F(StoredValues, AnAirValueIsToldWithItsMeasurement) {
    st.exec(QStringLiteral("UPDATE TestData SET InTemperature = 20.5, OutTemperature = ?, "
                           "InHumidity = 50, OutHumidity = 1e308"),
            {tv::kAirInvalid});
    db::Recordset rs;
    rs.open(QStringLiteral("TestData"), st.connect());
    rs.moveFirst();
    const auto air = tv::storedAirValues(
        {rs.field(2), rs.field(3), rs.field(4), rs.field(5)},
        tv::measurementOwner(QStringLiteral("1号仓"), QStringLiteral("2024年05月01日 10:30:05")));
    EXPECT_EQ(air.refusal.toStdString(),
              "仓房“1号仓”2024年05月01日 10:30:05检测的“气湿”（表TestData的"
              "OutHumidity列）的值“1e+308”不是-50到100之间的数");
}

// A mark another program wrote as a decimal is the mark, however a reader
// gets it: at single precision through the column's type, or as the double
// it is where a query hands it on untyped.
TEST_F(StoredValues, AMarkWrittenAsADecimalIsTheMark) {
    st.exec(QStringLiteral("UPDATE TestData SET InTemperature = 3276.7, OutTemperature = 3276.6"));
    const QString untyped =
        QStringLiteral("SELECT InTemperature + 0, OutTemperature + 0 FROM TestData");
    const db::Row r = st.conn().query(untyped).first();
    ASSERT_EQ(r[0].typeId(), QMetaType::Double);
    const db::Row typed =
        st.conn()
            .query(QStringLiteral("SELECT InTemperature, OutTemperature FROM TestData"))
            .first();
    for (const db::Row& row : {r, typed}) {
        EXPECT_EQ(tv::airValue(row[0]), tv::kAirInvalid);
        EXPECT_EQ(tv::airValue(row[1]), tv::kAirNotMeasured);
    }
}

// The readings record is taken only as the station writes it: binary data
// holding two bytes for every point of the grid, at most the silo edit's
// 1203 bytes. Anything else holds no readings and is told as it lies in the
// file, never read as readings.
TEST_F(StoredValues, AReadingsRecordIsTakenOnlyAsTheStationWritesIt) {
    const QString place = QStringLiteral(
        "仓房“1号仓”2024年05月01日 10:30:05检测的“测温点温度”（表TestData的TemperatureSet列）");
    const QString wanted = QStringLiteral("48到1203个字节");
    const QString points = QStringLiteral("（该仓有24个测温点）");
    QByteArray twentyFour(48, '\0');
    twentyFour[46] = char(0xfa);  // the last point of the grid reads 25.0
    const struct {
        const char* what;
        QVariant written;
        QString told;  // empty: taken
    } cases[] = {
        {"the round's record", QVariant(QByteArray(1024, '\0')), {}},
        {"the silo edit's record", QVariant(QByteArray(1203, '\0')), {}},
        {"just the grid's points", QVariant(twentyFour), {}},
        {"a short record", QVariant(QByteArray("\x00\xff", 2)),
         place + QStringLiteral("的值是2个字节的二进制数据，应是") + wanted + points},
        {"one point short", QVariant(QByteArray(46, '\0')),
         place + QStringLiteral("的值是46个字节的二进制数据，应是") + wanted + points},
        {"longer than any the station writes", QVariant(QByteArray(1204, '\0')),
         place + QStringLiteral("的值是1204个字节的二进制数据，应是") + wanted + points},
        {"a text", QVariant(QStringLiteral("abc")),
         place + QStringLiteral("的值“abc”不是") + wanted + QStringLiteral("的二进制数据") +
             points},
        {"a text as long as a record", QVariant(QString(1024, QLatin1Char('a'))),
         place + QStringLiteral("的值“aaaaaaaaaaaaaaaaaaaa…”不是") + wanted +
             QStringLiteral("的二进制数据") + points},
        {"a number", QVariant(qint64(5)),
         place + QStringLiteral("的值“5”不是") + wanted + QStringLiteral("的二进制数据") + points},
        {"NULL", QVariant(),
         place + QStringLiteral("没有值，应是") + wanted + QStringLiteral("的二进制数据") + points},
    };
    const ColumnRule& record = tv::kReadingsColumn;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        st.exec(QStringLiteral("UPDATE TestData SET TemperatureSet = ?"), {c.written});
        const QVariant v = readBack(record);
        EXPECT_EQ(v.typeId(), c.written.typeId());
        const tv::StoredReadings read =
            tv::storedReadings(v, 24, 512,
                               tv::measurementOwner(QStringLiteral("1号仓"),
                                                    QStringLiteral("2024年05月01日 10:30:05")));
        EXPECT_EQ(read.refusal.toStdString(), c.told.toStdString());
        if (!c.told.isEmpty()) {
            EXPECT_TRUE(read.readings.empty());
            continue;
        }
        ASSERT_EQ(read.readings.size(), 512u);
        // Slots past the record read as no reading.
        EXPECT_EQ(read.readings[23], c.written.toByteArray().size() == 48 ? 250 : 0);
        EXPECT_EQ(read.readings[24], c.written.toByteArray().size() == 48 ? 32767 : 0);
    }
    // A grid with more points than the unit has slots is read as the slots:
    // a record of every slot holds all a reader takes.
    const tv::StoredReadings wide =
        tv::storedReadings(QVariant(QByteArray(512, '\0')), 300, 256, QStringLiteral("x"));
    EXPECT_EQ(wide.refusal.toStdString(), "");
    EXPECT_EQ(wide.readings.size(), 256u);
}

// What the station writes itself reads back as it was written, through the
// recordset every writer uses.
TEST_F(StoredValues, TheStationsOwnValuesReadBackAsWritten) {
    const QDateTime when(QDate(2024, 5, 2), QTime(8, 0, 1));
    db::Recordset data;
    data.open(QStringLiteral("TestData"), st.connect());
    data.addNew();
    data.setField(QStringLiteral("HouseNo"), 1);
    data.setField(QStringLiteral("TestDate"), when);
    data.setField(QStringLiteral("InTemperature"), 25.3f);
    data.setField(QStringLiteral("OutTemperature"), tv::kAirInvalid);
    data.setField(QStringLiteral("InHumidity"), -12.0f);
    data.setField(QStringLiteral("OutHumidity"), tv::kAirNotMeasured);
    data.update();
    db::Recordset settings;
    settings.open(QStringLiteral("CanShuA"), st.connect());
    settings.moveFirst();
    settings.setField(QStringLiteral("wireless"), true);
    settings.setField(QStringLiteral("HighPoint"), 30);
    settings.update();

    const db::Row r = st.conn()
                          .query(QStringLiteral("SELECT TestDate, InTemperature, OutTemperature, "
                                                "InHumidity, OutHumidity FROM TestData "
                                                "WHERE TestDate > '2024-05-02'"))
                          .first();
    EXPECT_EQ(r[0], QVariant(when));
    EXPECT_EQ(r[1], QVariant(25.3f));
    EXPECT_EQ(r[2], QVariant(tv::kAirInvalid));
    EXPECT_EQ(r[3], QVariant(-12.0f));
    EXPECT_EQ(r[4], QVariant(tv::kAirNotMeasured));
    const auto air = tv::storedAirValues({r[1], r[2], r[3], r[4]}, QString());
    ASSERT_TRUE(air.ok()) << qPrintable(air.refusal);
    EXPECT_EQ(air.values[1], tv::kAirInvalid);
    const db::Row a =
        st.conn().query(QStringLiteral("SELECT wireless, HighPoint FROM CanShuA")).first();
    EXPECT_EQ(a[0], QVariant(true));
    EXPECT_EQ(a[1], QVariant(30));
}

}  // namespace
