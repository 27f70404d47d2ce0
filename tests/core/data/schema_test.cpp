// The file itself must carry every table with its columns in the fixed order:
// most code reads fields by position and backups copy rows by position.
#include <QFile>

#include "tests/platform/db/db_fixture.h"

namespace {

// One entry per table the tests check: the table's name and its columns as "name:TYPE" pairs
// joined by single spaces, because expectTable splits on exactly one space and compares pair by
// pair.
struct Expected {
    const char* table;
    const char* columns;  // "name:TYPE ..." in table order
};

// Every table the main file must hold. The test on the main file also compares the number of
// tables in the file against the number of entries here, so a table added to the file without an
// entry fails. Entry 0 must stay TestData, because the month-backup check takes it by index.
const Expected kExpected[] = {
    {"TestData",
     "HouseNo:SMALLINT TestDate:DATETIME InTemperature:SINGLE OutTemperature:SINGLE "
     "InHumidity:SINGLE OutHumidity:SINGLE GrainWater:SINGLE TemperatureSet:BLOB TianQ:TEXT "
     "JianCR:TEXT JianYi:TEXT"},
    {"BuildInfor",
     "HouseNo:TEXT FenjiNo:SMALLINT FxqCount:SMALLINT BudianLong:SMALLINT BudianWidth:SMALLINT "
     "BudianHeigh:SMALLINT PlanLeft:SMALLINT PlanTop:SMALLINT SplitterKind:SMALLINT "
     "HouseNu:SMALLINT HouseKind:SMALLINT Spare1:TEXT Spare2:TEXT Spare3:TEXT Spare4:TEXT "
     "Spare5:TEXT WaiWS:SMALLINT NeiWS:SMALLINT TempCorrect:SMALLINT TempCorrection:DOUBLE"},
    {"BuildType", "HouseNo:SMALLINT FxqNo:SMALLINT FxqDs:SMALLINT FxqZh:SMALLINT FxqHao:SMALLINT"},
    {"StoreHouse",
     "HouseNo:SMALLINT HouseName:TEXT HouseType:TEXT Dim1:DOUBLE Dim2:DOUBLE Dim3:DOUBLE "
     "Angle:SMALLINT StoreCount:INTEGER HuoWW:SMALLINT"},
    {"StoreName", "StoreCode:TEXT StoreName:TEXT"},
    {"CanShuA",
     "Comm:SMALLINT Resistance:TEXT HighPoint:SMALLINT LowPoint:SMALLINT LastOutTemp:SMALLINT "
     "LastOutHum:SMALLINT WaitTime:SMALLINT wireless:BOOLEAN YearCurveJoin:BOOLEAN "
     "UnitType:SMALLINT OutSensorPos:TINYINT DepotName:TEXT ManualAlarm:BOOLEAN "
     "RemoteMeasure:BOOLEAN WeatherIndex:SMALLINT MeasureMode:SMALLINT HostVersion:SMALLINT "
     "CurveInvalid:SINGLE ScheduleMode:SMALLINT ScheduleTime:TEXT ScheduleDay:SMALLINT "
     "HasOutTemp:SMALLINT HasOutHum:SMALLINT AlarmMargin:SINGLE Operator:TEXT TextColour:SMALLINT "
     "GraphGradient:SMALLINT"},
    {"CanShuB", "FenJi:SMALLINT Param1:SMALLINT Param2:SMALLINT Param3:SMALLINT Param4:SMALLINT"},
    {"WenSWz",
     "HouseNo:SMALLINT OnBoard:BOOLEAN TempLine:TINYINT TempSplitter:TINYINT TempPoint:TINYINT "
     "HumLine:TINYINT HumSplitter:TINYINT HumPoint:TINYINT CableDirection:TINYINT Spare9:SMALLINT "
     "Spare10:SMALLINT Spare11:SMALLINT Spare12:SMALLINT HasTemp:SMALLINT HasHum:SMALLINT"},
    {"Coordinate",
     "HouseNo:SMALLINT index:SMALLINT Spare:SMALLINT PosX:SMALLINT PosY:SMALLINT "
     "MarkHeight:SMALLINT MarkWidth:SMALLINT"},
    {"Point", "FenjiNo:SMALLINT FxqNo:SMALLINT PointNo:SMALLINT Serial:TEXT"},
    {"BaoJinSZ",
     "HouseNo:SMALLINT AlarmTemp1:SMALLINT AlarmTemp2:SMALLINT AlarmTemp3:SMALLINT "
     "AlarmTemp4:SMALLINT AlarmCount:SMALLINT"},
    {"TFCon",
     "HouseNo:SMALLINT TFJNo:SMALLINT Purpose:SMALLINT FanOn:SMALLINT ManualMode:SMALLINT "
     "NaturalVent:SMALLINT Spare6:SMALLINT StartDelay:SMALLINT Spare8:SMALLINT"},
    {"GrainInfo",
     "HouseNo:SMALLINT HouseName:TEXT DateOfOut:DATETIME GrainCount:DOUBLE KeeperName:TEXT "
     "GrainCodeNo:TEXT GrainName:TEXT DateOfIn:DATETIME MoistureOfIn:DOUBLE Moisture:DOUBLE "
     "Impurity:DOUBLE FaultyGrain:DOUBLE Kind:TEXT ProducingArea:TEXT FlourTendon:DOUBLE "
     "Quomodo:TEXT Scrutineer:TEXT Remark1:TEXT Gemmiparovs:DOUBLE TheCrownOfTheYear:DATETIME "
     "Price:DOUBLE Grade:SMALLINT FattyAcidGrease:DOUBLE Edible:DOUBLE Tincture:TEXT Much:DOUBLE "
     "RopyDegree:DOUBLE Available:DOUBLE Degustation:DOUBLE ThickFattyAcidGrease:DOUBLE "
     "Proteolysis:DOUBLE Remark2:TEXT CheakDate:DATETIME HanH:DOUBLE HuoW:TEXT"},
    {"GrainInfoHS",
     "HouseNo:SMALLINT HouseName:TEXT DateOfOut:DATETIME GrainCount:DOUBLE KeeperName:TEXT "
     "GrainCodeNo:TEXT GrainName:TEXT DateOfIn:DATETIME MoistureOfIn:DOUBLE Moisture:DOUBLE "
     "Impurity:DOUBLE FaultyGrain:DOUBLE Kind:TEXT ProducingArea:TEXT FlourTendon:DOUBLE "
     "Quomodo:TEXT Scrutineer:TEXT Remark1:TEXT Gemmiparovs:DOUBLE TheCrownOfTheYear:DATETIME "
     "Price:DOUBLE Grade:SMALLINT FattyAcidGrease:DOUBLE Edible:DOUBLE Tincture:TEXT Much:DOUBLE "
     "RopyDegree:DOUBLE Available:DOUBLE Degustation:DOUBLE ThickFattyAcidGrease:DOUBLE "
     "Proteolysis:DOUBLE Remark2:TEXT CheakDate:DATETIME HanH:DOUBLE HuoW:TEXT"},
    {"TypeCode", "CodeNo:TEXT CodeName:TEXT"},
    {"GrainCode", "CodeNo:TEXT CodeName:TEXT"},
    {"BaoGuanFangShi", "ModeName:TEXT"},
    {"XingZhi", "KindName:TEXT"},
    {"WeaTherB",
     "Weather0:TEXT Weather1:TEXT Weather2:TEXT Weather3:TEXT Weather4:TEXT Weather5:TEXT"},
    {"Pass", "cfbd:BLOB fxqsz:BLOB jcsz:BLOB sjsc:BLOB fjcsh:BLOB"},
    {"Version", "Version:SINGLE"},
    {"LiangQTable",
     "HouseName:TEXT TestDate:TEXT InTemperature:TEXT OutTemperature:TEXT InHumidity:TEXT "
     "OutHumidity:TEXT Spare6:TEXT CengJw1:TEXT CengJw2:TEXT CengJw3:TEXT CengJw4:TEXT HuName:TEXT "
     "TianQ:TEXT JianCeR:TEXT BaoGY:TEXT PestDensity:TEXT GArg:TEXT PinZ1:TEXT ShuL1:TEXT "
     "ShuiF1:TEXT ZaZhi1:TEXT Buwl1:TEXT RongZ1:TEXT MianJ1:TEXT HanH1:TEXT Fayl1:TEXT HuoW1:TEXT "
     "PinZ2:TEXT ShuL2:TEXT ShuiF2:TEXT ZaZhi2:TEXT Buwl2:TEXT RongZ2:TEXT MianJ2:TEXT HanH2:TEXT "
     "Fayl2:TEXT HuoW2:TEXT LiangW:TEXT Max1:TEXT Min1:TEXT Max2:TEXT Min2:TEXT Max3:TEXT "
     "Min3:TEXT Max4:TEXT Min4:TEXT Max:TEXT Min:TEXT"},
    {"WenDuTable", "HouseName:TEXT DianLanNo:TEXT WenD1:TEXT WenD2:TEXT WenD3:TEXT WenD4:TEXT"},
    {"KuW", "HouseName:TEXT KuWH:TEXT"},
    {"FengRTable",
     "KuWH:TEXT KuL1:TEXT KuL2:TEXT KuL3:TEXT KuL4:TEXT KuL5:TEXT KuL6:TEXT KuL7:TEXT KuL8:TEXT "
     "KuL9:TEXT KuL10:TEXT KuL11:TEXT KuL12:TEXT KuL13:TEXT KuL14:TEXT KuL15:TEXT KuL16:TEXT "
     "KuL17:TEXT Kuw:TEXT"},
    {"jcsj",
     "shijian1:TEXT shijian2:TEXT housename:TEXT weather:TEXT storname:TEXT cwc:TEXT qwc:TEXT "
     "csc:TEXT qsc:TEXT"},
    {"tabwencomp",
     "kuwh:TEXT KuL1:TEXT KuL2:TEXT KuL3:TEXT KuL4:TEXT KuL5:TEXT KuL6:TEXT KuL7:TEXT KuL8:TEXT "
     "KuL9:TEXT KuL10:TEXT KuL11:TEXT KuL12:TEXT KuL13:TEXT KuL14:TEXT KuL15:TEXT KuL16:TEXT "
     "KuL17:TEXT Kuw:TEXT HouseLabel:TEXT"},
    {"LiangQName", "DepotName:TEXT CangName:TEXT"},
    {"GrainPrint",
     "HouseNo:SMALLINT HouseName:TEXT DateOfOut:DATETIME GrainCount:DOUBLE KeeperName:TEXT "
     "GrainCodeNo:TEXT GrainName:TEXT DateOfIn:DATETIME MoistureOfIn:DOUBLE Moisture:DOUBLE "
     "Impurity:DOUBLE FaultyGrain:DOUBLE Kind:TEXT ProducingArea:TEXT FlourTendon:DOUBLE "
     "Quomodo:TEXT Scrutineer:TEXT Remark1:TEXT Gemmiparovs:DOUBLE TheCrownOfTheYear:DATETIME "
     "Price:DOUBLE Grade:SMALLINT FattyAcidGrease:DOUBLE Edible:DOUBLE Tincture:TEXT Much:DOUBLE "
     "RopyDegree:DOUBLE Available:DOUBLE Degustation:DOUBLE ThickFattyAcidGrease:DOUBLE "
     "Proteolysis:DOUBLE Remark2:TEXT CheakDate:DATETIME HanH:DOUBLE HuoW:TEXT"},
    {"PointInfor", "HouseNo:SMALLINT FxqNo:SMALLINT PointNo:SMALLINT Serial:TEXT Remark:TEXT"},
    {"HouseInfor", "HouseNo:SMALLINT HouseName:TEXT TestDate:DATETIME Remark:TEXT"},
};

// Checks one table by position. It asks the connection for the table's name and needs the same
// spelling back. It then joins each column's name and declared type and compares the result with
// the expected pair at the same index. For example, TestData's first column must give
// "HouseNo:SMALLINT".
void expectTable(db::Connection& c, const Expected& e) {
    SCOPED_TRACE(e.table);
    // An ASSERT here returns only from this helper. A missing table therefore skips its column
    // checks, but the caller's loop goes on to the next table.
    ASSERT_EQ(c.tableName(QString::fromUtf8(e.table)), QString::fromUtf8(e.table));
    // Splitting on a single space gives one "name:TYPE" item per column. Two spaces in a row would
    // produce an empty item, and the count would no longer match.
    QStringList want = QString::fromUtf8(e.columns).split(QLatin1Char(' '));
    const QStringList names = c.columnsOf(QString::fromUtf8(e.table));
    const QStringList types = c.declaredTypesOf(QString::fromUtf8(e.table));
    // The column count is checked first, so the loop below indexes the names list within its
    // range. A column added or dropped fails here before any per-column message.
    ASSERT_EQ(names.size(), want.size());
    for (int i = 0; i < want.size(); ++i) {
        // The index in the failure message tells which position moved when the names are still
        // right but the order is not.
        EXPECT_EQ(names[i] + QLatin1Char(':') + types[i], want[i]) << "column " << i;
    }
}

// The fixture's own connection is dropped first. The checks then read the schema through a fresh
// connection opened on the file.
TEST_F(DbFixture, MainFileHasEveryTableWithItsColumnsInOrder) {
    conn.reset();
    auto c = reopen();
    for (const Expected& e : kExpected) expectTable(*c, e);
    // The table count is read from sqlite_master, so the file must hold exactly the listed tables:
    // any extra table fails too.
    const int tables =
        c->scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type='table'")).toInt();
    EXPECT_EQ(tables, int(std::size(kExpected)));
    // Spot checks of the counts the report layouts and settings copy rely on.
    EXPECT_EQ(c->columnsOf(QStringLiteral("CanShuA")).size(), 27);
    EXPECT_EQ(c->columnsOf(QStringLiteral("GrainInfoHS")).size(), 35);
    EXPECT_EQ(c->columnsOf(QStringLiteral("LiangQTable")).size(), 48);
    EXPECT_EQ(c->columnsOf(QStringLiteral("WenSWz")).size(), 15);
    // In EXPLAIN QUERY PLAN, the last column of the first row holds the plan's detail text. The
    // bound date and house number only fill the two placeholders.
    const QString plan = c->query(QStringLiteral("EXPLAIN QUERY PLAN SELECT rowid FROM TestData "
                                                 "WHERE HouseNo=? AND TestDate=?"),
                                  {1, QStringLiteral("2024-05-01 10:00:00")})
                             .first()
                             .last()
                             .toString();
    // The lookup by HouseNo and TestDate must name core::kTestDataIndex in its plan. The plan text
    // is printed on failure.
    EXPECT_TRUE(plan.contains(QString::fromLatin1(core::kTestDataIndex))) << plan.toStdString();
}

// The two companion files are built with an empty key inside the block. Both connections end at
// the block's close, and the files are then opened again for the checks.
TEST_F(DbFixture, CompanionFilesArePlainWithTheirTablesInTheSameOrder) {
    const QString month = dir.filePath(QStringLiteral("cwsj.mdb"));
    const QString config = dir.filePath(QStringLiteral("CwPz.mdb"));
    {
        auto m = db::Connection::open(month, QString(), true);
        core::createMonthBackupSchema(*m);
        auto p = db::Connection::open(config, QString(), true);
        core::createConfigBackupSchema(*p);
    }
    // This reopens the month file after its creating connection has been destroyed, so the checks
    // see what was written to disk.
    auto m = db::Connection::open(month, QString());
    // No key is set on the month file.
    EXPECT_FALSE(m->keyed());
    // The month file carries only one table, and the next line requires it to match TestData's
    // columns in order.
    EXPECT_EQ(
        m->scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type='table'")).toInt(),
        1);
    expectTable(*m, kExpected[0]);
    auto p = db::Connection::open(config, QString());
    // The config file is checked only for the seven settings tables. Each one must match the main
    // file's column order, so rows can be copied between the files by position.
    for (const Expected& e : kExpected) {
        const QString t = QString::fromUtf8(e.table);
        if (QStringList{"BuildInfor", "BuildType", "StoreHouse", "StoreName", "CanShuA", "CanShuB",
                        "WenSWz"}
                .contains(t))
            expectTable(*p, e);
    }
    // zzjytable lives only in the config file. It has no entry in kExpected, so it is checked by
    // name alone.
    EXPECT_TRUE(p->hasTable(QStringLiteral("zzjytable")));
    // The raw file must open with the standard SQLite header text, readable in its first 16 bytes.
    QFile f(config);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.read(16).startsWith("SQLite format 3"));
}

}  // namespace
