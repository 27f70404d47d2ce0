/*
 * Runs the storehouse, measurement, splitter and grain lookups against a schema-only station. Each
 * test adds its own rows and opens the station into the shared state. The tests check what each
 * lookup returns for known, unknown and empty data, which scripted messages it shows, and what it
 * writes into the shared grid fields and the main window's labels. Shared state is reset before
 * and after every test.
 */
#include <gtest/gtest.h>

#include "core/lookups/grain_info_display.h"
#include "core/lookups/house_lookups.h"
#include "core/lookups/measurement_lookups.h"
#include "core/lookups/splitter_points.h"
#include "platform/dialogs.h"
#include "tests/support/fake_main_window.h"
#include "tests/support/station.h"

namespace {

using Houses = std::vector<std::int16_t>;

testsupport::Storehouse house(int number, const QString& name, int unit) {
    testsupport::Storehouse h;
    h.number = number;
    h.name = name;
    h.unit = unit;
    return h;
}

struct Lookups : ::testing::Test {
    void TearDown() override { core::resetShared(); }
    core::SharedState& s = (core::resetShared(), core::shared());
    // A station with its tables but no rows; each test adds what it needs before open().
    testsupport::Station station{testsupport::Station::kSchemaOnly};
    platform::ScopedScriptedDialogs dialogs;
};

// Storehouses are added out of order on purpose: the lookup returns them sorted by number, and
// ListExtensionUnits returns each unit once, ascending.
TEST_F(Lookups, StorehousesOfAnExtensionUnitInAscendingNumber) {
    station.addStorehouse(house(5, QStringLiteral("5号仓"), 3));
    station.addStorehouse(house(2, QStringLiteral("2号仓"), 3));
    station.addStorehouse(house(9, QStringLiteral("9号仓"), 3));
    station.addStorehouse(house(4, QStringLiteral("4号仓"), 1));
    station.open(s);
    EXPECT_EQ(core::HousesOnExtensionUnit(3, core::shared()), (Houses{2, 5, 9}));
    EXPECT_EQ(core::HousesOnExtensionUnit(1, core::shared()), (Houses{4}));
    // A unit without storehouses gives eleven zeros. The next test shows that twelve storehouses
    // on one unit are all returned, so the result has no fixed length.
    EXPECT_EQ(core::HousesOnExtensionUnit(7, core::shared()), Houses(11, 0));
    EXPECT_EQ(core::ListExtensionUnits(core::shared()), (Houses{1, 3}));
    EXPECT_EQ(core::ExtensionUnitOf(9, core::shared()), 3);
    EXPECT_EQ(core::ExtensionUnitOf(4, core::shared()), 1);
}

TEST_F(Lookups, TwelveStorehousesOnOneUnitAreAllReturned) {
    Houses expected;
    for (int n = 1; n <= 12; ++n) {
        station.addStorehouse(house(n, QStringLiteral("仓%1").arg(n), 2));
        expected.push_back(static_cast<std::int16_t>(n));
    }
    station.open(s);
    EXPECT_EQ(core::HousesOnExtensionUnit(2, core::shared()), expected);
}

TEST_F(Lookups, NamesAndNumbersAndTheirMessages) {
    station.addStorehouse(house(1, QStringLiteral("一号仓"), 1));
    station.addStorehouse(house(2, QStringLiteral("二号仓"), 1));
    station.open(s);
    EXPECT_EQ(core::HouseNameOf(2, core::shared()), QStringLiteral("二号仓"));
    EXPECT_EQ(core::HouseNoOf(QStringLiteral("一号仓"), core::shared()), 1);
    EXPECT_TRUE(dialogs.dialogs.messages.empty());

    // An unknown number gives "ErrCangName" with a message, and an unknown name gives 0 with a
    // message. ExtensionUnitOf(7) shows the name message again and returns 0.
    EXPECT_EQ(core::HouseNameOf(7, core::shared()), QStringLiteral("ErrCangName"));
    EXPECT_EQ(core::HouseNoOf(QStringLiteral("三号仓"), core::shared()), 0);
    EXPECT_EQ(core::ExtensionUnitOf(7, core::shared()),
              0);  // goes on with "ErrCangName", finds nothing
    EXPECT_EQ(dialogs.dialogs.texts(),
              (QStringList{QStringLiteral("无对应的仓名称,请确认仓房基本表是否正确!"),
                           QStringLiteral("无对应的仓编号,请确认仓房基本表是否正确!"),
                           QStringLiteral("无对应的仓名称,请确认仓房基本表是否正确!")}));
}

TEST_F(Lookups, EmptyTablesGiveTheirNothingFoundValues) {
    // With the tables empty: an empty name, number 0, the empty-table message twice, unit 0, kind
    // 0 and orientation 1. RowCount is set to 7 beforehand, and staying 7 shows that
    // LoadHouseGeometry leaves it alone.
    station.open(s);
    EXPECT_EQ(core::HouseNameOf(1, core::shared()), QString());
    EXPECT_EQ(core::HouseNoOf(QStringLiteral("x"), core::shared()), 0);
    EXPECT_EQ(
        dialogs.dialogs.texts().count(QStringLiteral("仓房基本信息表为空,请退出,选择库布点!")), 2);
    EXPECT_EQ(core::ExtensionUnitOf(1, core::shared()), 0);
    EXPECT_EQ(core::HouseKindOf(1, core::shared()), 0);
    EXPECT_EQ(core::CableOrientationOf(1, core::shared()), 1);
    EXPECT_TRUE(core::ListExtensionUnits(core::shared()).empty());
    EXPECT_EQ(core::HousesOnExtensionUnit(1, core::shared()), Houses(11, 0));
    s.RowCount = 7;
    core::LoadHouseGeometry(QStringLiteral("x"), core::shared());
    EXPECT_EQ(s.RowCount, 7);
    EXPECT_EQ(core::CountSensorsOnSplitter(1, 1, core::shared()), 0);
}

TEST_F(Lookups, GeometryKindAndCableOrientation) {
    auto flat = house(1, QStringLiteral("平房仓1"), 1);
    // Only rows, cols, layers, splitters and cableDirection are set; the test then checks that
    // HouseLength comes out as 11.7.
    flat.rows = 6, flat.cols = 8, flat.layers = 4, flat.splitters = 3, flat.cableDirection = 3;
    auto silo = house(2, QStringLiteral("筒仓1"), 1);
    silo.kind = 1, silo.cols = 10, silo.layers = 5;
    auto noWiring = house(3, QStringLiteral("三号仓"), 2);
    noWiring.wenSWz = false;
    station.addStorehouse(flat);
    station.addStorehouse(silo);
    station.addStorehouse(noWiring);
    station.open(s);

    core::LoadHouseGeometry(QStringLiteral("平房仓1"), core::shared());
    EXPECT_EQ(s.RowCount, 6);
    EXPECT_EQ(s.ColCount, 8);
    EXPECT_EQ(s.LayerCount, 4);
    EXPECT_EQ(s.SplitterCount, 3);
    EXPECT_DOUBLE_EQ(s.HouseLength, 11.7);
    // An unknown name leaves the grid from the last load, so ColCount stays 8.
    core::LoadHouseGeometry(QStringLiteral("没有这个仓"),
                            core::shared());  // keeps the previous grid
    EXPECT_EQ(s.ColCount, 8);

    EXPECT_EQ(core::HouseKindOf(2, core::shared()), 1);
    EXPECT_EQ(core::HouseKindOf(1, core::shared()), 0);
    EXPECT_EQ(core::HouseKindOf(42, core::shared()), 0);
    EXPECT_EQ(core::CableOrientationOf(1, core::shared()), 3);
    // House 3 has no WenSWz row, so its orientation is the default, 1.
    EXPECT_EQ(core::CableOrientationOf(3, core::shared()), 1);  // no WenSWz row
}

// A grid value no layout-editor box takes (another program's, a hand edit's)
// leaves an empty grid and says which value of which storehouse it is, as
// it is stored; nothing is computed from it.
TEST_F(Lookups, GridValuesNoWindowTakesLeaveAnEmptyGridAndSayWhich) {
    auto flat = house(1, QStringLiteral("1号仓"), 1);
    flat.rows = 6, flat.cols = 8, flat.layers = 4, flat.splitters = 3;
    station.addStorehouse(flat);
    station.open(s);
    // Accepted ranges as the messages state them: long 1–512, height 1–255, FxqCount 0–16,
    // HouseKind 0–2. A 20-digit value is shown as "1e+20". 10·10·10 = 1000 points exceeds 512.
    const struct {
        const char* set;
        const char* says;
    } cases[] = {
        {"BudianLong = 0",
         "仓房布点中仓房“1号仓”的“长/圈数”（表BuildInfor的BudianLong列）的值“0”不是1到512的整数"},
        {"BudianLong = NULL",
         "仓房布点中仓房“1号仓”的“长/圈数”（表BuildInfor的BudianLong列）没有值"},
        {"BudianLong = ''", "仓房布点中仓房“1号仓”的“长/圈数”（表BuildInfor的BudianLong列）没有值"},
        // No int holds these: shown as stored, never as a number cut from them.
        {"BudianLong = '99999999999'", "“长/圈数”（表BuildInfor的BudianLong列）的值“99999999999”"},
        {"BudianLong = '99999999999999999999'",
         "“长/圈数”（表BuildInfor的BudianLong列）的值“1e+20”"},
        {"BudianLong = -1", "“长/圈数”（表BuildInfor的BudianLong列）的值“-1”"},
        {"BudianWidth = 'abc'", "“宽/电缆数”（表BuildInfor的BudianWidth列）的值“abc”"},
        {"BudianHeigh = 300", "“高/层数”（表BuildInfor的BudianHeigh列）的值“300”不是1到255的整数"},
        {"FxqCount = 17", "“中继器个数”（表BuildInfor的FxqCount列）的值“17”不是0到16的整数"},
        {"HouseKind = 5", "“仓类型”（表BuildInfor的HouseKind列）的值“5”不是0到2的整数"},
        {"BudianLong = 10, BudianWidth = 10, BudianHeigh = 10",
         "仓房“1号仓”的布点（长/圈数10、宽/电缆数10、高/"
         "层数10）有1000个测温点，超过测温系统的512个"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.set);
        // Each case starts from the valid row, changes one value and reopens the station, so only
        // that value is wrong.
        station.exec(
            QStringLiteral("UPDATE BuildInfor SET BudianLong = 6, BudianWidth = 8, "
                           "BudianHeigh = 4, FxqCount = 3, HouseKind = 0"));
        station.exec(QStringLiteral("UPDATE BuildInfor SET ") + QString::fromUtf8(c.set));
        station.open(s);
        // Set to 7 first, so the zeros checked below show that the grid was cleared rather than
        // left untouched.
        s.RowCount = s.ColCount = 7;
        core::LoadHouseGeometry(QStringLiteral("1号仓"), core::shared());
        EXPECT_TRUE(s.GridProblem.contains(QString::fromUtf8(c.says)))
            << s.GridProblem.toStdString();
        EXPECT_EQ(s.RowCount, 0);
        EXPECT_EQ(s.ColCount, 0);
        EXPECT_EQ(s.LayerCount, 0);
        EXPECT_EQ(s.SplitterCount, 0);
    }
    station.exec(
        QStringLiteral("UPDATE BuildInfor SET BudianLong = 6, BudianWidth = 8, "
                       "BudianHeigh = 4, FxqCount = 3, HouseKind = 0"));
    station.open(s);
    core::LoadHouseGeometry(QStringLiteral("1号仓"), core::shared());
    EXPECT_EQ(s.GridProblem, QString());
    EXPECT_EQ(s.RowCount, 6);
    EXPECT_EQ(s.SplitterCount, 3);
}

// The number a storehouse has in StoreHouse and in BuildInfor: each a
// storehouse number and the two the same; and its cable direction 1 to 4.
TEST_F(Lookups, NumbersTheTwoTablesDisagreeOnAndDirectionsAreTold) {
    station.addStorehouse(house(1, QStringLiteral("1号仓"), 1));
    station.addStorehouse(house(2, QStringLiteral("2号仓"), 1));
    station.open(s);
    EXPECT_EQ(core::houseNumberProblem(QStringLiteral("1号仓"), core::shared()), QString());
    EXPECT_EQ(core::cableDirectionProblem(1, QStringLiteral("1号仓"), core::shared()), QString());
    const struct {
        const char* sql;
        const char* says;
    } cases[] = {
        {"UPDATE StoreHouse SET HouseNo = -1 WHERE HouseName = '1号仓'",
         "仓房信息中仓房“1号仓”的“仓库编号”（表StoreHouse的HouseNo列）的值“-1”不是1到32767的整数"},
        {"UPDATE StoreHouse SET HouseNo = 32767 WHERE HouseName = '1号仓'",
         "仓房“1号仓”的编号不一致：仓房信息中的“仓库编号”（表StoreHouse的HouseNo列）是“32767”，"
         "仓房布点中的“仓编号”（表BuildInfor的HouseNu列）是“1”"},
        {"UPDATE BuildInfor SET HouseNu = 0 WHERE HouseNo = '1号仓'",
         "仓房布点中仓房“1号仓”的“仓编号”（表BuildInfor的HouseNu列）的值“0”不是1到32767的整数"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        station.exec(QStringLiteral("UPDATE StoreHouse SET HouseNo = 1 WHERE HouseName = '1号仓'"));
        station.exec(QStringLiteral("UPDATE BuildInfor SET HouseNu = 1 WHERE HouseNo = '1号仓'"));
        station.exec(QString::fromUtf8(c.sql));
        EXPECT_EQ(core::houseNumberProblem(QStringLiteral("1号仓"), core::shared()),
                  QString::fromUtf8(c.says));
    }
    EXPECT_EQ(core::houseNumberProblem(QStringLiteral("2号仓"), core::shared()), QString());
    // CableDirection 7 falls outside 1–4; the station is reopened before the check.
    station.exec(QStringLiteral("UPDATE WenSWz SET CableDirection = 7 WHERE HouseNo = 2"));
    station.open(s);
    EXPECT_EQ(core::cableDirectionProblem(2, QStringLiteral("2号仓"), core::shared()),
              QStringLiteral("检测设置中仓房“2号仓”的“电缆方向”（表WenSWz的CableDirection列）的值“7"
                             "”不是1到4的整数"));
}

TEST_F(Lookups, MonthsAndTimesOfStoredMeasurements) {
    station.addStorehouse(house(1, QStringLiteral("一号仓"), 1));
    station.addTestData(1, QStringLiteral("2024-05-03 10:00:00"));
    station.addTestData(1, QStringLiteral("2023-12-31 09:05:01"), QStringLiteral("注意通风"));
    station.addTestData(1, QStringLiteral("2024-05-01 08:30:00"));
    station.addTestData(1, QStringLiteral("2024-05-01 08:30:00"));
    station.addTestData(2, QStringLiteral("2024-06-01 08:30:00"));
    station.open(s);

    // A leading empty entry comes first, then each month once, ascending. A house without data
    // gets only the empty entry.
    EXPECT_EQ(core::ListDataMonths(1, core::shared()),
              (QStringList{"", QStringLiteral("2023年12月"), QStringLiteral("2024年05月")}));
    EXPECT_EQ(core::ListDataMonths(9, core::shared()), QStringList{""});
    // Times of the month as "dd日 HH:mm:ss", ascending, with the duplicate 08:30:00 kept. A month
    // without data gives only the empty entry.
    EXPECT_EQ(core::ListMonthTestTimes(1, QStringLiteral("2024年05月"), core::shared()),
              (QStringList{"", QStringLiteral("01日 08:30:00"), QStringLiteral("01日 08:30:00"),
                           QStringLiteral("03日 10:00:00")}));
    EXPECT_EQ(core::ListMonthTestTimes(1, QStringLiteral("2024年07月"), core::shared()),
              QStringList{""});

    EXPECT_EQ(core::AdviceTextOf(1, QStringLiteral("2023年12月31日 09:05:01"), core::shared()),
              QStringLiteral("注意通风"));
    // The advice lookup needs the exact time; one second off throws db::DbError.
    EXPECT_THROW(core::AdviceTextOf(1, QStringLiteral("2023年12月31日 09:05:02"), core::shared()),
                 db::DbError);
}

TEST_F(Lookups, SensorsOfASplitter) {
    station.addStorehouse(house(1, QStringLiteral("一号仓"), 1));
    station.addStorehouse(house(2, QStringLiteral("二号仓"), 1));
    // Inserts a Point row: FenjiNo is the storehouse, FxqNo the splitter, PointNo the position.
    auto point = [&](int h, int fxq, int no, const char* serial) {
        station.insert(QStringLiteral("Point"),
                       {{"FenjiNo", h}, {"FxqNo", fxq}, {"PointNo", no}, {"Serial", serial}});
    };
    point(1, 1, 2, "28AA000000000002");
    point(1, 1, 0, "1F00000000000001");  // the repeater
    point(1, 1, 1, "28AA000000000001");
    point(2, 1, 1, "28BB000000000001");  // same unit, other storehouse
    point(1, 2, 1, "28CC000000000001");
    station.open(s);

    // Splitter 1 of storehouse 1 has three rows; the repeater at PointNo 0 is not counted, which
    // leaves 2.
    EXPECT_EQ(core::CountSensorsOnSplitter(1, 1, core::shared()), 2);
    EXPECT_EQ(core::CountSensorsOnSplitter(2, 1, core::shared()), 1);
    EXPECT_EQ(core::CountSensorsOnSplitter(1, 3, core::shared()), 0);

    // Opens the points of splitter 1 in storehouse 1 into RsSplitterPoints, ordered by PointNo
    // with the repeater first, whatever the insertion order.
    core::OpenSplitterPoints(1, 1, core::shared());
    auto& rs = *s.RsSplitterPoints;
    QStringList order;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) order << rs.field("PointNo").toString();
    EXPECT_EQ(order, (QStringList{"0", "1", "2"}));
}

// The captions are the shown storehouse's own: a figure its record lacks,
// or a storehouse without a record, shows nothing of the one shown before.
TEST_F(Lookups, LatestGrainRecordFillsTheValueLabels) {
    station.addStorehouse(house(1, QStringLiteral("一号仓"), 1));
    auto grain = [&](int h, double count, const QString& variety, QVariant much,
                     QVariant moisture) {
        station.insert(QStringLiteral("GrainInfoHS"),
                       {{"HouseNo", h},
                        {"GrainCount", count},
                        {"GrainName", variety},
                        {"DateOfIn", QStringLiteral("2023-09-01 00:00:00")},
                        {"Much", much},
                        {"Impurity", 0.5},
                        {"Moisture", moisture},
                        {"FaultyGrain", 1.0}});
    };
    // Two records for house 1; the last inserted is shown, and its NULL Much leaves label 13
    // empty. House 2 has a record but no StoreHouse row, yet its figures are still shown.
    grain(1, 900, QStringLiteral("小麦"), 760, 13.0);
    grain(1, 1000, QStringLiteral("稻谷"), QVariant(), 12.5);
    grain(2, 5, QStringLiteral("玉米"), 1, QVariant());
    station.open(s);

    FakeMainWindow view;
    // Labels 10 to 16 are pre-filled with "旧值", so a case that expects "" proves the label was
    // cleared.
    for (int i = 10; i <= 16; ++i) view.labels[i] = QStringLiteral("旧值");
    // Points the shared state at the fake view, so ShowLatestGrainInfo writes into its labels.
    s.mainWindow = &view;
    using Labels = std::map<int, QString>;
    const struct {
        int house;
        Labels shown;
    } cases[] = {
        // The last row of the two; its 容重/出糙 is NULL.
        {1,
         {{10, "1"},
          {11, "1000"},
          {12, "2023-09-01"},
          {13, ""},
          {14, "0.5"},
          {15, "12.5"},
          {16, "稻谷"}}},
        {2,
         {{10, "1"},
          {11, "5"},
          {12, "2023-09-01"},
          {13, "1"},
          {14, "0.5"},
          {15, ""},
          {16, "玉米"}}},
        {8, {{10, ""}, {11, ""}, {12, ""}, {13, ""}, {14, ""}, {15, ""}, {16, ""}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.house);
        s.CurHouseNo = static_cast<std::int16_t>(c.house);
        core::ShowLatestGrainInfo(core::shared());
        EXPECT_EQ(view.labels, c.shown);
    }
}

}  // namespace
