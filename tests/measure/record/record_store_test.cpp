// The store step on a real station database: the rows, their blob, the day's
// replacement in one transaction, and the switches that change the points.
#include <gtest/gtest.h>

#include <QFile>

#include "core/data/temperature_blob.h"
#include "measure/decode/unit_payload.h"
#include "measure/decode/wiring_loader.h"
#include "measure/decode/word_converters.h"
#include "measure/record/record_writer.h"
#include "measure/record/round_account.h"
#include "platform/db/db_failure.h"
#include "platform/dialogs.h"
#include "platform/settings.h"
#include "tests/support/station.h"

using namespace measure;
using core::readTemperatureBlob;
using namespace testsupport;

namespace {

const QDateTime kNow(QDate(2024, 8, 14), QTime(10, 30, 15, 400));

struct StoredRow {
    int houseNo = 0;
    QString date;
    float in = 0, out = 0, inHum = 0, outHum = 0, grain = 0;
    std::vector<std::int16_t> points;
    QString weather, op, advice;
};

class StoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Unit 1: 东仓 (outside 1, in-store 2) with 2 × 3 × 4 = 24 points, 西仓
        // (in-store 3) with 18. Unit 2: 南仓 (in-store 1), 6 points.
        st.addHouse(houseRow(1, "东仓", 1, 2, 3, 4, 1, 2));
        st.addHouse(houseRow(2, "西仓", 1, 1, 3, 6, 0, 3));
        st.addHouse(houseRow(3, "南仓", 2, 1, 2, 3, 0, 1));
        st.exec("UPDATE CanShuA SET WeatherIndex = 2, Operator = '老王'");
        st.open(s);
        s.WeatherIndex = 2;
        s.Operator = QStringLiteral("老王");
    }

    UnitReadings Readings(int unit, float base) {
        UnitReadings r;
        const DepotWiring w = loadDepotWiring(s, unit);
        const int a = CountEnvChannels(w, unit);
        for (int q = 0; q < a; ++q) r.env.push_back({base + q, 40.0f + q});
        for (int h : housesOnUnit(w, unit)) {
            int n = 0;
            for (const auto& e : BuildSplitterTable(w, unit))
                if (e.houseNo == h) n += e.fxqDs;
            for (int k = 0; k < n; ++k) r.points[h].push_back(base + h + k / 10.0f);
        }
        return r;
    }

    StoreOutcome store(int unit, const UnitReadings& r, StoreSwitches sw = {},
                       QDateTime now = kNow) {
        const DepotWiring w = loadDepotWiring(s, unit);
        const auto bytes = wordsToBytes(unitPayloadWords(w, unit, r));
        DecodeOutcome o = DecodeUnitData(bytes, unit, w);
        EXPECT_EQ(o.status, DecodeStatus::Ok);
        return storeUnitRecords(s, o.data, w, sw, now);
    }

    std::vector<StoredRow> Rows(int houseNo) {
        std::vector<StoredRow> out;
        for (const auto& r : st.connect()->query(
                 "SELECT HouseNo, TestDate, InTemperature, OutTemperature, InHumidity, "
                 "OutHumidity, GrainWater, TemperatureSet, TianQ, JianCR, JianYi FROM TestData "
                 "WHERE HouseNo = ? ORDER BY TestDate",
                 {houseNo})) {
            StoredRow x;
            x.houseNo = r[0].toInt();
            x.date = db::toDbDate(db::fromDbDate(r[1]));
            x.in = r[2].toFloat(), x.out = r[3].toFloat(), x.inHum = r[4].toFloat();
            x.outHum = r[5].toFloat(), x.grain = r[6].toFloat();
            x.points = readTemperatureBlob(r[7].toByteArray(), 512);
            EXPECT_EQ(r[7].toByteArray().size(), 1024);
            x.weather = r[8].toString(), x.op = r[9].toString(), x.advice = r[10].toString();
            out.push_back(x);
        }
        return out;
    }

    Station st;
    core::SharedState s;
    platform::ScopedScriptedDialogs dialogs;
};

std::int16_t tenths(float c) {
    return static_cast<std::int16_t>(std::lround(c * 10));
}

}  // namespace

TEST_F(StoreTest, OneRowPerStorehouseWithItsPointsAirValuesAndTexts) {
    const UnitReadings r = Readings(1, 20.0f);
    const StoreOutcome o = store(1, r);
    EXPECT_EQ(o.stored.size(), 2u);
    EXPECT_TRUE(dialogs.dialogs.messages.empty());

    const auto east = Rows(1);
    ASSERT_EQ(east.size(), 1u);
    EXPECT_EQ(east[0].date, QStringLiteral("2024-08-14 10:30:15"));
    // Channels used on unit 1: 1, 2, 3 → positions 1 (outside), 2, 3.
    EXPECT_EQ(east[0].out, 20.0f);
    EXPECT_EQ(east[0].outHum, 40.0f);
    EXPECT_EQ(east[0].in, 21.0f);
    EXPECT_EQ(east[0].inHum, 41.0f);
    EXPECT_FLOAT_EQ(east[0].grain, 12.2f);  // the grain record's moisture
    EXPECT_EQ(east[0].weather, QStringLiteral("阴"));
    EXPECT_EQ(east[0].op, QStringLiteral("老王"));
    EXPECT_EQ(east[0].advice, QStringLiteral("粮温正常"));
    for (int k = 0; k < 24; ++k) EXPECT_EQ(east[0].points[k], tenths(r.points[1][k])) << k;
    for (int k = 24; k < 512; ++k) ASSERT_EQ(east[0].points[k], 32767) << k;

    // 西仓 comes after 东仓 (BuildInfor is in name order) and has no outside
    // channel: it measures nothing outside and stores 东仓's pair.
    const auto west = Rows(2);
    ASSERT_EQ(west.size(), 1u);
    EXPECT_EQ(west[0].in, 22.0f);
    EXPECT_EQ(west[0].out, 20.0f);
    EXPECT_EQ(west[0].outHum, 40.0f);
    for (int k = 0; k < 18; ++k) EXPECT_EQ(west[0].points[k], tenths(r.points[2][k])) << k;
    EXPECT_EQ(west[0].points[18], 32767);

    // So does unit 2, stored after unit 1.
    store(2, Readings(2, 15.0f));
    auto south = Rows(3);
    ASSERT_EQ(south.size(), 1u);
    EXPECT_EQ(south[0].out, 20.0f);
    EXPECT_EQ(south[0].in, 15.0f);

    // With the outside channel on 西仓 as well, unit 2 stores unit 1's pair.
    st.exec("UPDATE BuildInfor SET WaiWS = 1 WHERE HouseNo = '西仓'");
    st.open(s);
    store(1, Readings(1, 25.0f), {}, kNow.addSecs(60));
    store(2, Readings(2, 16.0f), {}, kNow.addSecs(60));
    south = Rows(3);
    ASSERT_EQ(south.size(), 1u);
    EXPECT_EQ(south[0].out, 25.0f);
    EXPECT_EQ(south[0].outHum, 40.0f);
}

TEST_F(StoreTest, OutsideNotMeasuredBeforeUnitOne) {
    store(2, Readings(2, 15.0f));
    const auto south = Rows(3);
    ASSERT_EQ(south.size(), 1u);
    EXPECT_FLOAT_EQ(south[0].out, kNotMeasured);
    EXPECT_FLOAT_EQ(south[0].outHum, kNotMeasured);
}

TEST_F(StoreTest, MultiSaveOffReplacesTodaysRowOnly) {
    store(2, Readings(2, 10.0f), {}, kNow.addDays(-1));  // yesterday
    store(2, Readings(2, 11.0f));
    store(2, Readings(2, 12.0f), {}, kNow.addSecs(3600));
    auto rows = Rows(3);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].date, QStringLiteral("2024-08-13 10:30:15"));
    EXPECT_EQ(rows[1].date, QStringLiteral("2024-08-14 11:30:15"));
    EXPECT_EQ(rows[1].in, 12.0f);

    s.MultiSave = 1;
    store(2, Readings(2, 13.0f), {}, kNow.addSecs(7200));
    EXPECT_EQ(Rows(3).size(), 3u);
    // The shared recordset shows the table as it now stands.
    int count = 0;
    for (s.data.RsTestData->moveFirst(); !s.data.RsTestData->eof(); s.data.RsTestData->moveNext())
        count += s.data.RsTestData->field(QStringLiteral("HouseNo")).toInt() == 3;
    EXPECT_EQ(count, 3);

    // In another order (as the analysis window leaves it) the day's rows go by
    // statement and the snapshot is read again.
    s.MultiSave = 0;
    s.data.RsTestData->setSort(QStringLiteral("HouseNo,TestDate"));
    store(2, Readings(2, 14.0f), {}, kNow.addSecs(9000));
    rows = Rows(3);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].in, 14.0f);
    count = 0;
    for (s.data.RsTestData->moveFirst(); !s.data.RsTestData->eof(); s.data.RsTestData->moveNext())
        count += s.data.RsTestData->field(QStringLiteral("HouseNo")).toInt() == 3;
    EXPECT_EQ(count, 2);
}

// A same-day row the shared snapshot does not hold (written through another
// connection since the last requery) is replaced as well: one row a day.
TEST_F(StoreTest, MultiSaveOffReplacesARowWrittenByAnotherConnection) {
    store(2, Readings(2, 11.0f));
    auto other = db::Connection::open(st.databasePath(), testsupport::kKey);
    other->exec("INSERT INTO TestData (HouseNo, TestDate, TemperatureSet) VALUES (?, ?, ?)",
                {3, db::toDbDate(kNow.addSecs(5)), QByteArray(1024, '\0')});
    ASSERT_EQ(Rows(3).size(), 2u);
    store(2, Readings(2, 12.0f), {}, kNow.addSecs(60));
    const auto rows = Rows(3);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].in, 12.0f);
    // The snapshot shows the table as it now stands.
    int count = 0;
    for (s.data.RsTestData->moveFirst(); !s.data.RsTestData->eof(); s.data.RsTestData->moveNext())
        count += s.data.RsTestData->field(QStringLiteral("HouseNo")).toInt() == 3;
    EXPECT_EQ(count, 1);
}

TEST_F(StoreTest, ARowThatCannotBeWrittenLosesNothingOfTheDay) {
    store(2, Readings(2, 11.0f));
    // The database refuses the next row of storehouse 3.
    st.exec(
        "CREATE TRIGGER refuse BEFORE INSERT ON TestData WHEN NEW.HouseNo = 3 "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    const StoreOutcome o = store(2, Readings(2, 12.0f), {}, kNow.addSecs(60));
    EXPECT_EQ(o.failed, std::vector<int>{3});
    EXPECT_EQ(dialogs.dialogs.texts(), QStringList{QStringLiteral("写入TestData数据表错误")});
    auto rows = Rows(3);
    ASSERT_EQ(rows.size(), 1u);  // the earlier row of the day is still there
    EXPECT_EQ(rows[0].in, 11.0f);

    // A storehouse without an in-store channel: no row, and nothing deleted.
    st.exec("DROP TRIGGER refuse");
    st.exec("UPDATE BuildInfor SET NeiWS = 0 WHERE HouseNo = '西仓'");
    st.open(s);
    store(1, Readings(1, 20.0f));
    store(1, Readings(1, 21.0f), {}, kNow.addSecs(60));
    EXPECT_EQ(Rows(2).size(), 0u);
    EXPECT_EQ(Rows(1).size(), 1u);
    EXPECT_EQ(dialogs.dialogs.texts().count(QStringLiteral("写入TestData数据表错误")), 3);
}

// A row kept out by another program's lock is told apart from a refusal, so
// the round can name the lock; nothing of it is written.
TEST_F(StoreTest, ALockByAnotherProgramIsToldApartFromARefusal) {
    platform::Settings::instance().setOverride(platform::Settings::kTimeScale, 0.01);
    st.open(s);  // the shared connection waits 50 ms for a lock, not 5 s
    s.WeatherIndex = 2;
    s.Operator = QStringLiteral("老王");
    auto other = st.connect();
    other->exec("BEGIN EXCLUSIVE");
    other->exec("UPDATE StoreName SET StoreName = StoreName");
    const StoreOutcome locked = store(2, Readings(2, 12.0f), {.collectFailures = true});
    other->rollback();
    EXPECT_EQ(locked.failed, std::vector<int>{3});
    EXPECT_EQ(locked.causes, (std::map<int, QString>{{3, db::kLockedText}}));
    EXPECT_TRUE(Rows(3).empty());

    st.exec(
        "CREATE TRIGGER refuse BEFORE INSERT ON TestData "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    const StoreOutcome refused = store(2, Readings(2, 12.0f), {.collectFailures = true});
    EXPECT_EQ(refused.failed, std::vector<int>{3});
    EXPECT_TRUE(refused.causes.empty());
    EXPECT_TRUE(dialogs.dialogs.texts().isEmpty());  // the round tells them, once
    platform::Settings::instance().setOverride(platform::Settings::kTimeScale, 1.0);
}

// A full disk is told apart like a lock, so the round can name it; the day's
// earlier row stays, and once there is room again the row is written.
TEST_F(StoreTest, AFullDiskIsNamedAsTheCauseAndLosesNothing) {
    store(2, Readings(2, 11.0f));
    db::Connection& c = *s.data.RsTestData->connection();
    // The file may not grow by a page: as a full disk, SQLite says SQLITE_FULL.
    c.exec(QStringLiteral("PRAGMA max_page_count = %1")
               .arg(c.scalar(QStringLiteral("PRAGMA page_count")).toInt()));
    s.MultiSave = 1;  // nothing deleted first that the new row could reuse
    const StoreOutcome full =
        store(2, Readings(2, 12.0f), {.collectFailures = true}, kNow.addSecs(60));
    EXPECT_EQ(full.failed, std::vector<int>{3});
    EXPECT_EQ(full.causes, (std::map<int, QString>{{3, db::kDiskFullText}}));
    auto rows = Rows(3);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].in, 11.0f);

    c.exec(QStringLiteral("PRAGMA max_page_count = 1073741823"));
    EXPECT_EQ(store(2, Readings(2, 13.0f), {}, kNow.addSecs(120)).stored, std::vector<int>{3});
    EXPECT_EQ(Rows(3).size(), 2u);
}

// Another program deleted the storehouse's row of today and wrote another
// storehouse's, which took the same rowid: replacing the day's row leaves that
// row alone, and the snapshot is read again to show it.
TEST_F(StoreTest, ARowAnotherProgramPutUnderAReusedRowidIsLeftAlone) {
    store(2, Readings(2, 11.0f));
    auto other = st.connect();
    const auto newest = [&] {
        return other->scalar(QStringLiteral("SELECT max(rowid) FROM TestData")).toLongLong();
    };
    const qint64 reused = newest();
    other->exec(QStringLiteral("DELETE FROM TestData WHERE rowid = ?"), {reused});
    other->exec(QStringLiteral("INSERT INTO TestData (HouseNo, TestDate, TemperatureSet) "
                               "VALUES (7, ?, ?)"),
                {db::toDbDate(kNow.addSecs(5)), QByteArray(1024, '\0')});
    ASSERT_EQ(newest(), reused);

    EXPECT_EQ(store(2, Readings(2, 12.0f), {}, kNow.addSecs(60)).stored, std::vector<int>{3});
    EXPECT_EQ(other->scalar(QStringLiteral("SELECT count(*) FROM TestData WHERE HouseNo = 7")), 1);
    const auto rows = Rows(3);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].in, 12.0f);
    std::vector<int> seen;
    for (s.data.RsTestData->moveFirst(); !s.data.RsTestData->eof(); s.data.RsTestData->moveNext())
        seen.push_back(s.data.RsTestData->field(QStringLiteral("HouseNo")).toInt());
    EXPECT_EQ(seen, (std::vector<int>{7, 3}));
}

// A weather index or unit type no window takes: no storehouse of the unit is
// stored, each told with the cause; a later round with sound settings stores.
TEST_F(StoreTest, SettingsNoWindowTakesStoreNothingAndSayWhy) {
    StoreSwitches sw;
    sw.collectFailures = true;
    s.WeatherIndex = 7;
    StoreOutcome o = store(1, Readings(1, 20.0f), sw);
    EXPECT_TRUE(o.stored.empty());
    EXPECT_EQ(o.failed, (std::vector<int>{1, 2}));
    EXPECT_EQ(o.causes[2], QStringLiteral("天气“7”不是0到5的整数"));
    s.WeatherIndex = 2;
    s.UnitPoints = 0;  // what the settings copy leaves for a type of 16
    s.UnitTypeStored = 16;
    o = store(1, Readings(1, 20.0f), sw);
    EXPECT_EQ(o.causes[1], QStringLiteral("分机类型“16”不是512、256或255"));
    EXPECT_TRUE(Rows(1).empty());
    EXPECT_TRUE(dialogs.dialogs.messages.empty());
    st.open(s);  // the type of the settings row again
    EXPECT_EQ(store(1, Readings(1, 20.0f), sw).stored, (std::vector<int>{1, 2}));
}

// A storehouse whose splitter rows are gone, or hold no point, had nothing
// read for it: no row of no readings, and it is told as not stored.
TEST_F(StoreTest, AStorehouseWithNoPointWiredIsNotStored) {
    StoreSwitches sw;
    sw.collectFailures = true;
    for (const char* spoil : {"UPDATE BuildType SET FxqDs = 0 WHERE HouseNo = 2",
                              "DELETE FROM BuildType WHERE HouseNo = 2"}) {
        SCOPED_TRACE(spoil);
        st.exec(QString::fromLatin1(spoil));
        st.open(s);
        const StoreOutcome o = store(1, Readings(1, 20.0f), sw);
        EXPECT_EQ(o.stored, std::vector<int>{1});
        EXPECT_EQ(o.failed, std::vector<int>{2});
        EXPECT_EQ(o.causes, (std::map<int, QString>{{2, noPointsCause()}}));
        EXPECT_TRUE(Rows(2).empty());
    }
    EXPECT_TRUE(dialogs.dialogs.messages.empty());
}

TEST_F(StoreTest, ResistanceCheckStoresNothing) {
    store(2, Readings(2, 11.0f));
    s.MeasureKind = 2;
    const StoreOutcome o = store(2, Readings(2, 12.0f));
    EXPECT_TRUE(o.stored.empty());
    auto rows = Rows(3);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].in, 11.0f);
}

TEST_F(StoreTest, CompressionUsesTheStorehousesOwnAlarmTemperatureOfTheQuarter) {
    // 南仓's limits (20, 25, 30, 20): August is quarter 3, L = 30, B = 25.
    s.AlarmStats = {0, 12, 7};
    s.AlarmLevel = 2;
    UnitReadings r = Readings(2, 0.0f);
    r.points[3] = {28.0f, 25.0f, 5.0f, 40.0f, -10.0f, 20.0f};
    StoreSwitches sw;
    sw.smartChecked = true;
    store(2, r, sw);
    auto rows = Rows(3);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(std::vector<std::int16_t>(rows[0].points.begin(), rows[0].points.begin() + 6),
              (std::vector<std::int16_t>{253, 250, 95, 265, 80, 200}));
    // The alarm figures the windows show are left alone.
    EXPECT_EQ(s.AlarmStats, (std::array<std::int16_t, 3>{0, 12, 7}));
    EXPECT_EQ(s.AlarmLevel, 2);

    // Without a BaoJinSZ row: the limits of a new storehouse (quarter 1: 20, B = 15).
    st.exec("DELETE FROM BaoJinSZ WHERE HouseNo = 3");
    r.points[3] = {25.0f, 15.0f, 12.0f, 12.0f, 12.0f, 12.0f};
    store(2, r, sw, QDateTime(QDate(2024, 2, 1), QTime(9, 0)));
    rows = Rows(3);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].points[0], 160);
    EXPECT_EQ(rows[0].points[1], 150);

    // An alarm temperature no window takes: nothing is pulled towards it, the
    // storehouse is not stored and the cause names the column and the value.
    st.exec("INSERT INTO BaoJinSZ VALUES (3, 20, 25, -32768, 20, 12)");
    sw.collectFailures = true;
    const auto points = [this] {
        std::vector<std::vector<std::int16_t>> out;
        for (const StoredRow& row : Rows(3)) out.push_back(row.points);
        return out;
    };
    const auto before = points();
    StoreOutcome o = store(2, r, sw, kNow.addSecs(60));
    EXPECT_EQ(o.failed, std::vector<int>{3});
    EXPECT_TRUE(o.causes[3].contains(QStringLiteral("AlarmTemp3")) &&
                o.causes[3].contains(QStringLiteral("“-32768”")))
        << o.causes[3].toStdString();
    EXPECT_EQ(points(), before);
}

TEST_F(StoreTest, SmartMarkerSmoothsWithoutCompressing) {
    UnitReadings r = Readings(2, 0.0f);
    r.points[3] = {20.0f, kInvalid, 22.0f, 23.0f, kInvalid, kInvalid};
    store(2, r);
    EXPECT_EQ(Rows(3).back().points[1], 32767);  // no smoothing without a switch
    QFile marker(st.folder() + "/smart.ini");
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    marker.close();
    ASSERT_TRUE(SmartMarkerPresent());
    StoreSwitches sw;
    sw.smartMarker = true;
    store(2, r, sw, kNow.addSecs(10));
    const auto p = Rows(3).back().points;
    EXPECT_EQ(p[0], 200);
    EXPECT_EQ(p[1], 210);
    EXPECT_EQ(p[3], 230);  // not compressed
    EXPECT_EQ(p[4], 32767);
    EXPECT_EQ(p[5], 32767);
}

TEST_F(StoreTest, GrainMoistureOfTheCurrentRecord) {
    st.exec("UPDATE GrainInfoHS SET Moisture = NULL WHERE HouseNo = 3");
    st.open(s);
    store(2, Readings(2, 11.0f));
    EXPECT_EQ(dialogs.dialogs.texts(), QStringList{QStringLiteral("取当前水分出错")});
    EXPECT_EQ(Rows(3)[0].grain, 0.0f);

    // A moisture no records window takes is never stored with the readings.
    st.exec("UPDATE GrainInfoHS SET Moisture = 99999 WHERE HouseNo = 3");
    st.open(s);
    dialogs.dialogs.messages.clear();
    store(2, Readings(2, 11.0f), {}, kNow.addSecs(2));
    EXPECT_EQ(dialogs.dialogs.texts(),
              QStringList{QStringLiteral("取当前水分出错\n粮情信息中仓房“南仓”的“当前水分”（表Grain"
                                         "InfoHS的Moisture列）的值“99999”不是0到100之间的数")});
    EXPECT_EQ(Rows(3)[0].grain, 0.0f);

    st.exec("DELETE FROM GrainInfoHS WHERE HouseNo = 3");
    st.open(s);
    store(2, Readings(2, 12.0f), {}, kNow.addSecs(5));
    EXPECT_EQ(Rows(3)[0].grain, 0.0f);
    EXPECT_EQ(dialogs.dialogs.messages.size(), 1u);
}
