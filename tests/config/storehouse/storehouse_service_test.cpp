// The storehouse service on real keyed station files.
#include <gtest/gtest.h>

#include "config/storehouse/default_rows.h"
#include "config/storehouse/storehouse_tables.h"
#include "core/data/delivered_rows.h"
#include "core/lookups/house_lookups.h"
#include "platform/db/db_failure.h"
#include "platform/dialogs.h"
#include "tests/config/config_station.h"

namespace {

using config::testing::ConfigStation;

// Builds an input with fixed 3 by 4 by 4 dimensions and in-store channel 1; only the name, unit,
// kind and splitter count vary between tests.
config::StorehouseInput house(const QString& name, int unit, int kind = 0, int splitters = 3) {
    config::StorehouseInput in;
    in.name = name;
    in.unit = unit;
    in.kind = kind;
    in.splitters = splitters;
    in.length = 3;
    in.width = 4;
    in.height = 4;
    in.neiWS = 1;
    return in;
}

struct Service : ::testing::Test {
    ConfigStation st;
    db::Connection& c = *st.conn;

    // total is the count passed to addStorehouse, which sets where the new plan button stands. A
    // failed add is reported, but its number is still returned.
    int add(const QString& name, int unit, int kind = 0, int total = 0) {
        auto r = config::addStorehouse(c, house(name, unit, kind), total);
        EXPECT_TRUE(r.ok) << r.message.toStdString();
        return r.number;
    }
    // Gives the first result row, or an empty list when nothing matched, so a missing row compares
    // unequal to any expected row.
    QVariantList row(const QString& sql, const QVariantList& params) {
        auto rows = c.query(sql, params);
        return rows.isEmpty() ? QVariantList{} : rows.first();
    }
};

// Each case uses its own station and puts BuildInfor rows in directly, with the storehouse number
// in the tenth column. The lowest unused number is taken, so gaps fill first: with 1, 2 and 4 used
// the new one is 3, and with 2 and 3 used it is 1.
TEST_F(Service, NewStorehouseTakesTheLowestFreeNumber) {
    struct Case {
        std::vector<int> used;
        int expected;
    };
    for (const Case& k : {Case{{}, 1}, Case{{1, 2, 4}, 3}, Case{{2, 3}, 1}, Case{{1, 2, 3}, 4}}) {
        ConfigStation fresh;
        for (int n : k.used)
            core::insertRow(*fresh.conn, QStringLiteral("BuildInfor"),
                            {QStringLiteral("仓%1").arg(n),
                             1,
                             1,
                             1,
                             1,
                             1,
                             0,
                             0,
                             0,
                             n,
                             0,
                             "0",
                             "0",
                             "0",
                             "0",
                             "0",
                             0,
                             1,
                             0,
                             0.0});
        // addStorehouse then takes the same number that LowestFreeHouseNu reports.
        EXPECT_EQ(config::LowestFreeHouseNu(*fresh.conn), k.expected);
        auto r = config::addStorehouse(*fresh.conn, house(QStringLiteral("新仓"), 1), 0);
        ASSERT_TRUE(r.ok);
        EXPECT_EQ(r.number, k.expected);
    }
}

// One add writes the BuildInfor row and the default rows of every related table: 16 splitters, the
// stock record in two tables, alarm limits, wiring, 8 fans and the unit's parameters.
TEST_F(Service, AddingWritesEveryDefaultRow) {
    config::StorehouseInput in = house(QStringLiteral("一号仓"), 5, 0, 3);
    in.spares = {"a", "b", "c", "d", "e"};
    in.splitterKind = 2;
    in.waiWS = 2;
    in.neiWS = 3;
    in.correctOn = true;
    in.correction = 12;
    // Total 7 places the plan button at 270,170, which is 200 and 100 plus ten for each of the 7.
    auto r = config::addStorehouse(c, in, 7);
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    ASSERT_EQ(r.number, 1);

    EXPECT_EQ(row(QStringLiteral("SELECT * FROM BuildInfor WHERE HouseNu = ?"), {1}),
              (QVariantList{QStringLiteral("一号仓"),
                            5,
                            3,
                            3,
                            4,
                            4,
                            270,
                            170,
                            2,
                            1,
                            0,
                            "a",
                            "b",
                            "c",
                            "d",
                            "e",
                            2,
                            3,
                            1,
                            12.0}));
    // All 16 splitter rows exist. The first three, matching the input's splitter count, carry 15
    // points and the rest carry 0, and FxqHao equals the splitter number.
    QList<QVariantList> splitters;
    for (int k = 1; k <= 16; ++k) splitters << QVariantList{1, k, k <= 3 ? 15 : 0, 0, k};
    EXPECT_EQ(c.query(QStringLiteral("SELECT * FROM BuildType WHERE HouseNo = 1 ORDER BY FxqNo")),
              splitters);
    EXPECT_EQ(row(QStringLiteral("SELECT * FROM StoreHouse WHERE HouseNo = ?"), {1}),
              (QVariantList{1, QStringLiteral("一号仓"), QStringLiteral("F01010110"), 11.7, 17.1,
                            4.5, 0, 2000, 1}));
    // GrainInfo and GrainInfoHS each get one 35-column row with the same defaults; only the
    // columns checked here are fixed by this test.
    for (const char* t : {"GrainInfo", "GrainInfoHS"}) {
        auto g = row(QStringLiteral("SELECT * FROM \"%1\" WHERE HouseNo = ?").arg(t), {1});
        ASSERT_EQ(g.size(), 35) << t;
        EXPECT_EQ(g[1].toString(), QStringLiteral("一号仓"));
        EXPECT_EQ(g[2].toDateTime().date(), QDate(2098, 1, 1));
        EXPECT_EQ(g[3].toDouble(), 1000);
        EXPECT_EQ(g[5].toString(), QStringLiteral("E11010000"));
        EXPECT_EQ(g[6].toString(), QStringLiteral("小麦类"));
        EXPECT_EQ(g[7].toDateTime().date(), QDate(1990, 9, 1));
        EXPECT_EQ(g[8].toDouble(), 11);
        EXPECT_EQ(g[9].toDouble(), 10);
        EXPECT_EQ(g[12].toString(), QStringLiteral("国家专储"));
        EXPECT_EQ(g[13].toString(), QStringLiteral("山东"));
        EXPECT_EQ(g[15].toString(), QStringLiteral("库内散积"));
        EXPECT_EQ(g[21].toInt(), 1);
        EXPECT_EQ(g[24].toString(), QStringLiteral("好"));
        EXPECT_EQ(g[31].toString(), QStringLiteral("0"));
        EXPECT_EQ(g[32].toDateTime().date(), QDate(1990, 9, 1));
        EXPECT_EQ(g[34].toString(), QStringLiteral("货位1"));
    }
    // The new storehouse gets one alarm-limit row and one wiring row, both of fixed defaults.
    EXPECT_EQ(row(QStringLiteral("SELECT * FROM BaoJinSZ WHERE HouseNo = ?"), {1}),
              (QVariantList{1, 20, 25, 30, 20, 12}));
    EXPECT_EQ(row(QStringLiteral("SELECT * FROM WenSWz WHERE HouseNo = ?"), {1}),
              (QVariantList{1, true, 0, 15, 16, 0, 0, 16, 1, 0, 0, 15, 1, 1, 1}));
    QList<QVariantList> fans;
    for (int f = 1; f <= 8; ++f) fans << QVariantList{1, f, 1, 0, 0, 0, 0, 60, 1};
    EXPECT_EQ(c.query(QStringLiteral("SELECT * FROM TFCon WHERE HouseNo = 1 ORDER BY TFJNo")),
              fans);
    // Unit 5 had no storehouse before, so its parameter row is made here, with the unit number in
    // its first and last columns.
    EXPECT_EQ(row(QStringLiteral("SELECT * FROM CanShuB WHERE FenJi = ?"), {5}),
              (QVariantList{5, 120, 510, 510, 5}));
    // A flat storehouse gets no Coordinate markers.
    EXPECT_EQ(st.count(QStringLiteral("Coordinate")), 0);  // flat
}

// Totals 4 and 5 give 240,140 and 250,150, so consecutive adds in one sitting stand ten twips
// apart on each axis.
TEST_F(Service, TwoAddsInOneSittingStandTenTwipsApart) {
    const int a = add(QStringLiteral("甲"), 1, 0, 4);
    const int b = add(QStringLiteral("乙"), 1, 0, 5);
    EXPECT_EQ(
        row(QStringLiteral("SELECT PlanLeft, PlanTop FROM BuildInfor WHERE HouseNu = ?"), {a}),
        (QVariantList{240, 140}));
    EXPECT_EQ(
        row(QStringLiteral("SELECT PlanLeft, PlanTop FROM BuildInfor WHERE HouseNu = ?"), {b}),
        (QVariantList{250, 150}));
}

// A silo on a unit that has no storehouse yet gets 32 zeroed markers, indices 0 to 31, at once. A
// second silo on the now-known unit 2 gets none until it is changed, and only that first change
// adds them.
TEST_F(Service, SiloMarkersOnANewUnitAtOnceOnAKnownUnitAtItsNextChange) {
    const int first = add(QStringLiteral("筒一"), 2, 1);
    EXPECT_EQ(st.count(QStringLiteral("Coordinate"), QStringLiteral("WHERE HouseNo = ?"), {first}),
              32);
    EXPECT_EQ(row(QStringLiteral("SELECT * FROM Coordinate WHERE HouseNo = ? AND \"index\" = 31"),
                  {first}),
              (QVariantList{first, 31, 0, 0, 0, 0, 0}));

    const int second = add(QStringLiteral("筒二"), 2, 1);
    EXPECT_EQ(st.count(QStringLiteral("Coordinate"), QStringLiteral("WHERE HouseNo = ?"), {second}),
              0);
    // There is still a single parameter row for unit 2, since the second add made none.
    EXPECT_EQ(st.count(QStringLiteral("CanShuB"), QStringLiteral("WHERE FenJi = 2")), 1);

    ASSERT_TRUE(config::changeStorehouse(c, second, house(QStringLiteral("筒二"), 2, 1)).ok);
    EXPECT_EQ(st.count(QStringLiteral("Coordinate"), QStringLiteral("WHERE HouseNo = ?"), {second}),
              32);
    // A second change adds none again.
    ASSERT_TRUE(config::changeStorehouse(c, second, house(QStringLiteral("筒二"), 2, 1)).ok);
    // The count stays at 32, so a change adds markers only where the silo has none.
    EXPECT_EQ(st.count(QStringLiteral("Coordinate"), QStringLiteral("WHERE HouseNo = ?"), {second}),
              32);
}

// A rename rewrites the name in BuildInfor, StoreHouse, GrainInfo and GrainInfoHS. It leaves the
// splitter rows, the plan place and the number alone.
TEST_F(Service, RenameReachesFourTablesAndNothingElse) {
    const int n = add(QStringLiteral("旧名"), 1);
    // A second stock record under the old name shows the rename reaches every GrainInfo row of the
    // number, hence the count of 2 below.
    core::insertRow(c, QStringLiteral("GrainInfo"),
                    config::defaults::grainRow(n, QStringLiteral("旧名")));
    const auto planBefore = row(
        QStringLiteral("SELECT PlanLeft, PlanTop, HouseNu FROM BuildInfor WHERE HouseNu = ?"), {n});

    ASSERT_TRUE(config::changeStorehouse(c, n, house(QStringLiteral("新名"), 1)).ok);
    EXPECT_EQ(st.count(QStringLiteral("BuildInfor"), QStringLiteral("WHERE HouseNo = '新名'")), 1);
    EXPECT_EQ(st.count(QStringLiteral("StoreHouse"), QStringLiteral("WHERE HouseName = '新名'")),
              1);
    EXPECT_EQ(st.count(QStringLiteral("GrainInfo"), QStringLiteral("WHERE HouseName = '新名'")), 2);
    EXPECT_EQ(st.count(QStringLiteral("GrainInfoHS"), QStringLiteral("WHERE HouseName = '新名'")),
              1);
    EXPECT_EQ(st.count(QStringLiteral("BuildType"), QStringLiteral("WHERE HouseNo = ?"), {n}), 16);
    EXPECT_EQ(
        row(QStringLiteral("SELECT PlanLeft, PlanTop, HouseNu FROM BuildInfor WHERE HouseNu = ?"),
            {n}),
        planBefore);
}

// The added name is trimmed before the clash check, so " 东仓 " clashes. Both refusals write
// nothing, as the unchanged snapshot shows.
TEST_F(Service, ANameInUseIsRefusedOnAddAndOnRename) {
    add(QStringLiteral("东仓"), 1);
    const int west = add(QStringLiteral("西仓"), 1);
    const QString before = st.snapshot();

    auto added = config::addStorehouse(c, house(QStringLiteral(" 东仓 "), 3), 2);
    EXPECT_FALSE(added.ok);
    EXPECT_EQ(added.message, config::kNameInUseMessage);
    auto renamed = config::changeStorehouse(c, west, house(QStringLiteral("东仓"), 1));
    EXPECT_FALSE(renamed.ok);
    EXPECT_EQ(renamed.message, config::kNameInUseMessage);
    EXPECT_EQ(st.snapshot(), before);
    // Keeping one's own name is no clash.
    EXPECT_TRUE(config::changeStorehouse(c, west, house(QStringLiteral("西仓"), 1)).ok);
}

// CanShuB keeps one row per unit in use. A storehouse alone on its unit takes that row away when
// it leaves, and a new unit gains a row. Leaving a shared unit for a unit already known changes
// nothing.
TEST_F(Service, UnitMoveDeletesKeepsOrAddsUnitParameters) {
    const int alone = add(QStringLiteral("独仓"), 1);
    const int a = add(QStringLiteral("甲"), 2);
    add(QStringLiteral("乙"), 2);
    add(QStringLiteral("丙"), 4);
    auto units = [&] {
        std::vector<int> u;
        for (const auto& r : c.query(QStringLiteral("SELECT FenJi FROM CanShuB ORDER BY FenJi")))
            u.push_back(r.value(0).toInt());
        return u;
    };
    ASSERT_EQ(units(), (std::vector<int>{1, 2, 4}));

    // Alone on its unit, unit unchanged: the row stays.
    ASSERT_TRUE(config::changeStorehouse(c, alone, house(QStringLiteral("独仓"), 1)).ok);
    EXPECT_EQ(units(), (std::vector<int>{1, 2, 4}));
    // Alone, moved to a new unit: old row gone, new unit's row made.
    ASSERT_TRUE(config::changeStorehouse(c, alone, house(QStringLiteral("独仓"), 7)).ok);
    // Unit 1's row goes with the move, and unit 7's row appears.
    EXPECT_EQ(units(), (std::vector<int>{2, 4, 7}));
    // Shared unit, moved onto a known unit: both rows stay, none doubled.
    ASSERT_TRUE(config::changeStorehouse(c, a, house(QStringLiteral("甲"), 4)).ok);
    // Unit 2 keeps its row for 乙, and unit 4 already had one.
    EXPECT_EQ(units(), (std::vector<int>{2, 4, 7}));
}

// Delete removes the storehouse's rows from every configuration table but keeps the TestData
// readings and Point serials under its number. Coordinate rows go only for a silo. flat, silo and
// neighbour take numbers 1, 2 and 3; after 1 and 2 are freed, the next add takes 1 and with it the
// kept readings.
TEST_F(Service, DeleteRemovesTheStorehouseButKeepsReadingsAndSerials) {
    const int flat = add(QStringLiteral("平仓"), 1);
    const int silo = add(QStringLiteral("筒仓"), 3, 1);
    const int neighbour = add(QStringLiteral("邻仓"), 1);
    for (int n : {flat, silo}) {
        c.exec(QStringLiteral(
                   "INSERT INTO TestData (HouseNo, TestDate) VALUES (?, '2024-01-02 10:00:00')"),
               {n});
        c.exec(QStringLiteral("INSERT INTO Point VALUES (?, 1, 1, '28AA')"), {n});
    }
    // Markers left from an earlier silo under the flat storehouse's number.
    core::insertRow(c, QStringLiteral("Coordinate"), config::defaults::coordinateRow(flat, 0));

    for (int n : {flat, silo}) {
        auto r = config::deleteStorehouse(c, n);
        ASSERT_TRUE(r.ok) << r.message.toStdString();
        for (const char* t :
             {"TFCon", "BuildType", "BaoJinSZ", "WenSWz", "StoreHouse", "GrainInfo", "GrainInfoHS"})
            EXPECT_EQ(st.count(QString::fromLatin1(t), QStringLiteral("WHERE HouseNo = ?"), {n}), 0)
                << t;
        EXPECT_EQ(st.count(QStringLiteral("BuildInfor"), QStringLiteral("WHERE HouseNu = ?"), {n}),
                  0);
        EXPECT_EQ(st.count(QStringLiteral("TestData"), QStringLiteral("WHERE HouseNo = ?"), {n}),
                  1);
        EXPECT_EQ(st.count(QStringLiteral("Point"), QStringLiteral("WHERE FenjiNo = ?"), {n}), 1);
    }
    // The stray marker under the flat storehouse's number survives, while the silo's 32 markers
    // are gone.
    EXPECT_EQ(st.count(QStringLiteral("Coordinate"), QStringLiteral("WHERE HouseNo = ?"), {flat}),
              1);
    EXPECT_EQ(st.count(QStringLiteral("Coordinate"), QStringLiteral("WHERE HouseNo = ?"), {silo}),
              0);
    // Unit 3 lost its last storehouse, unit 1 still serves the neighbour.
    EXPECT_EQ(st.count(QStringLiteral("CanShuB"), QStringLiteral("WHERE FenJi = 3")), 0);
    EXPECT_EQ(st.count(QStringLiteral("CanShuB"), QStringLiteral("WHERE FenJi = 1")), 1);
    EXPECT_EQ(
        st.count(QStringLiteral("BuildInfor"), QStringLiteral("WHERE HouseNu = ?"), {neighbour}),
        1);
    // The freed number is the next one taken, and inherits the readings.
    EXPECT_EQ(add(QStringLiteral("新仓"), 1), flat);
}

// A trigger makes one statement of the cascade fail half way.
TEST_F(Service, AFailureHalfWayLeavesTheFileAsItWas) {
    // Each trigger aborts one statement partway through an action: the add on its fan rows, the
    // rename-and-move on the current stock record, and the delete on that same table. The result
    // must carry the fixed refusal text rather than the database's own text, and must leave the
    // snapshot as it was.
    const int kept = add(QStringLiteral("留仓"), 1, 1);
    struct Case {
        const char* trigger;
        std::function<config::ServiceResult()> run;
    };
    const Case cases[] = {
        {"BEFORE INSERT ON TFCon",
         [&] { return config::addStorehouse(c, house(QStringLiteral("新仓"), 9, 1), 1); }},
        {"BEFORE UPDATE ON GrainInfoHS",
         [&] { return config::changeStorehouse(c, kept, house(QStringLiteral("改名"), 6, 1)); }},
        {"BEFORE DELETE ON GrainInfoHS", [&] { return config::deleteStorehouse(c, kept); }},
    };
    for (const Case& k : cases) {
        // Every case names its trigger fail and drops it at the end of the loop, so the next
        // CREATE does not clash.
        c.exec(QStringLiteral("CREATE TRIGGER fail %1 BEGIN SELECT RAISE(ABORT, 'disk full'); END")
                   .arg(QLatin1String(k.trigger)));
        const QString before = st.snapshot();
        auto r = k.run();
        EXPECT_FALSE(r.ok) << k.trigger;
        // The cause in the keeper's words, not the database's own text.
        EXPECT_TRUE(r.message.contains(QStringLiteral("数据库拒绝了这次写入")))
            << r.message.toStdString();
        EXPECT_FALSE(r.message.contains(QStringLiteral("disk full"))) << r.message.toStdString();
        EXPECT_EQ(st.snapshot(), before) << k.trigger;
        c.exec(QStringLiteral("DROP TRIGGER fail"));
    }
}

// Another program's statement between the window's read of 甲仓 (a silo
// alone on unit 5) and the keeper's 删除 or 保存 (renamed and moved to unit
// 7): a row the action would rewrite or remove stops it and nothing is
// written; a row it leaves alone does not.
TEST(ServiceShown, ARowChangedSinceTheReadStopsOnlyTheActionThatWouldRewriteIt) {
    // stopsDelete and stopsChange say whether the foreign statement touched a row that the delete
    // or the change would rewrite or remove. 甲仓 is alone on unit 5, so both actions would remove
    // unit 5's parameters. The splitter, alarm, wiring, fan and marker rows are rewritten only by
    // the delete.
    struct Case {
        const char* what;
        const char* sql;
        bool stopsDelete, stopsChange;
    };
    const Case cases[] = {
        {"StoreHouse renamed", "UPDATE StoreHouse SET HouseName = '甲仓B' WHERE HouseNo = 1", true,
         true},
        {"BuildInfor changed", "UPDATE BuildInfor SET BudianHeigh = 6 WHERE HouseNu = 1", true,
         true},
        {"BuildInfor deleted", "DELETE FROM BuildInfor WHERE HouseNu = 1", true, true},
        {"StoreHouse deleted", "DELETE FROM StoreHouse WHERE HouseNo = 1", true, true},
        {"grain row added", "INSERT INTO GrainInfo SELECT * FROM GrainInfo WHERE HouseNo = 1", true,
         true},
        {"current record changed", "UPDATE GrainInfoHS SET GrainCount = 900 WHERE HouseNo = 1",
         true, true},
        {"unit's parameters changed", "UPDATE CanShuB SET Param1 = 99 WHERE FenJi = 5", true, true},
        {"splitter changed", "UPDATE BuildType SET FxqDs = 10 WHERE HouseNo = 1 AND FxqNo = 2",
         true, false},
        {"alarm limits changed", "UPDATE BaoJinSZ SET AlarmTemp1 = 18 WHERE HouseNo = 1", true,
         false},
        {"wiring changed", "UPDATE WenSWz SET OnBoard = 0 WHERE HouseNo = 1", true, false},
        {"fan switched", "UPDATE TFCon SET FanOn = 1 WHERE HouseNo = 1 AND TFJNo = 3", true, false},
        {"marker moved", "UPDATE Coordinate SET PosX = 100 WHERE HouseNo = 1 AND \"index\" = 0",
         true, false},
        {"another storehouse renamed",
         "UPDATE StoreHouse SET HouseName = '乙仓B' WHERE HouseNo = 2", false, false},
        {"another unit's parameters changed", "UPDATE CanShuB SET Param1 = 99 WHERE FenJi = 6",
         false, false},
        {"a measurement stored",
         "INSERT INTO TestData (HouseNo, TestDate) VALUES (1, '2024-01-02 10:00:00')", false,
         false},
    };
    for (const Case& k : cases) {
        // Each case runs on a fresh station twice, once deleting and once changing, so neither run
        // sees the other's writes.
        for (const bool deleting : {true, false}) {
            ConfigStation st;
            db::Connection& c = *st.conn;
            // 甲仓 takes number 1 and 乙仓 takes number 2, which the statements' WHERE clauses rely
            // on.
            ASSERT_TRUE(config::addStorehouse(c, house(QStringLiteral("甲仓"), 5, 1), 0).ok);
            ASSERT_TRUE(config::addStorehouse(c, house(QStringLiteral("乙仓"), 6), 1).ok);
            // shown holds the rows as the window read them, before the foreign statement runs.
            const config::ShownStorehouse shown = config::readShownStorehouse(c, 1);
            c.exec(QString::fromUtf8(k.sql));
            // The snapshot is taken after the foreign statement, so equality shows the refused
            // action itself wrote nothing.
            const QString before = st.snapshot();
            const config::ServiceResult r =
                deleting
                    ? config::deleteStorehouse(c, 1, shown)
                    : config::changeStorehouse(c, 1, house(QStringLiteral("丙仓"), 7, 1), shown);
            const std::string label = std::string(k.what) + (deleting ? " / 删除" : " / 保存");
            if (deleting ? k.stopsDelete : k.stopsChange) {
                EXPECT_FALSE(r.ok) << label;
                EXPECT_TRUE(r.rowChanged) << label;
                // The message starts with the action's own refusal sentence and also contains the
                // shared changed-row text.
                EXPECT_TRUE(r.message.startsWith(
                    deleting ? QStringLiteral("仓房未能删除，数据库未作改动。")
                             : QStringLiteral("仓房未能修改，数据库未作改动。")))
                    << label << r.message.toStdString();
                EXPECT_TRUE(r.message.contains(db::kRowChangedText)) << label;
                EXPECT_EQ(st.snapshot().toStdString(), before.toStdString()) << label;
            } else {
                EXPECT_TRUE(r.ok) << label << r.message.toStdString();
            }
        }
    }
}

// The storehouse read again after a refusal (as the window does when it
// starts over) is deleted with every other program's change in it.
TEST_F(Service, ReadAgainTheChangedStorehouseIsDeleted) {
    // After a refusal for a changed row, a fresh readShownStorehouse takes the change in, and the
    // same delete then succeeds.
    const int n = add(QStringLiteral("甲仓"), 1);
    config::ShownStorehouse shown = config::readShownStorehouse(c, n);
    c.exec(QStringLiteral("UPDATE StoreHouse SET HouseName = '甲仓B' WHERE HouseNo = ?"), {n});
    ASSERT_FALSE(config::deleteStorehouse(c, n, shown).ok);
    shown = config::readShownStorehouse(c, n);
    EXPECT_TRUE(config::deleteStorehouse(c, n, shown).ok);
    EXPECT_EQ(st.count(QStringLiteral("StoreHouse")), 0);
}

// Overrides apply only to the storehouse being added. Each splitter triple gives FxqHao, FxqZh and
// a count that, times 4 layers, becomes FxqDs, so {7,0,4} yields FxqDs 16, FxqZh 0 and FxqHao 7.
// Splitters past the three keep zeros and FxqHao k.
TEST_F(Service, LayoutOverridesWriteOnlyTheNewStorehousesRows) {
    const int other = add(QStringLiteral("旧仓"), 1);
    config::LayoutOverrides l;
    l.directionCode = 2;
    l.layers = 4;
    l.splitters = {{7, 0, 4}, {8, 1, 5}, {9, 0, 6}};
    auto in = house(QStringLiteral("A01"), 2, 0, 3);
    auto r = config::addStorehouse(c, in, 1, &l);
    ASSERT_TRUE(r.ok);
    QList<QVariantList> expected{
        {r.number, 1, 16, 0, 7}, {r.number, 2, 20, 1, 8}, {r.number, 3, 24, 0, 9}};
    for (int k = 4; k <= 16; ++k) expected << QVariantList{r.number, k, 0, 0, k};
    EXPECT_EQ(c.query(QStringLiteral("SELECT * FROM BuildType WHERE HouseNo = ? ORDER BY FxqNo"),
                      {r.number}),
              expected);
    // directionCode 2 is stored as CableDirection 4, as cableDirectionOfCode maps it.
    EXPECT_EQ(
        c.scalar(QStringLiteral("SELECT CableDirection FROM WenSWz WHERE HouseNo = ?"), {r.number})
            .toInt(),
        4);
    // The older storehouse still sums to 45, three splitters of 15, so its rows are untouched.
    EXPECT_EQ(
        c.scalar(QStringLiteral("SELECT SUM(FxqDs) FROM BuildType WHERE HouseNo = ?"), {other})
            .toInt(),
        45);
}

// Codes 0 to 3 map to 1, 2, 4 and 3, while 4 and -1 both give 0.
TEST(LayoutDirection, FileCodesMapToStoredDirections) {
    const std::pair<int, int> table[] = {{0, 1}, {1, 2}, {2, 4}, {3, 3}, {4, 0}, {-1, 0}};
    for (auto [code, stored] : table) EXPECT_EQ(config::cableDirectionOfCode(code), stored) << code;
}

// The add goes through the session's own connection. requeryStorehouseTables reloads the shared
// recordsets so lookups see the new storehouse, and the scripted dialogs record that no message
// box was shown.
TEST_F(Service, RequeryShowsTheChangeToLookupsAndRecordsets) {
    core::SharedState s;
    st.openSession(s);
    platform::ScopedScriptedDialogs dialogs;
    auto r = config::addStorehouse(*s.data.MainDataEnv->conn, house(QStringLiteral("新仓"), 1), 0);
    ASSERT_TRUE(r.ok);
    config::requeryStorehouseTables(s.data);
    EXPECT_EQ(core::HouseNoOf(QStringLiteral("新仓"), s), r.number);
    // The counts are 16 splitter rows, 8 fans and one unit row, the defaults of the single
    // storehouse.
    EXPECT_EQ(s.data.RsBuildType->recordCount(), 16);
    EXPECT_EQ(s.data.RsTFCon->recordCount(), 8);
    EXPECT_EQ(s.data.RsCanShuB->recordCount(), 1);
    EXPECT_TRUE(dialogs.dialogs.messages.empty());
    ASSERT_TRUE(config::deleteStorehouse(*s.data.MainDataEnv->conn, r.number).ok);
    // After the delete, a requery empties the storehouse recordsets.
    config::requeryStorehouseTables(s.data);
    EXPECT_EQ(s.data.RsBuildInfor->recordCount(), 0);
    EXPECT_EQ(s.data.RsGrainInfoHS->recordCount(), 0);
}

}  // namespace
