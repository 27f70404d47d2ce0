/*
 * Describes the station database and its two backup files as tables of column names and declared
 * types, and turns those descriptions into CREATE statements. mainTables lists the main file's
 * tables in the order they are created, and tableDef finds one by name. createSql renders a
 * definition as a permanent or a temporary table. createTables runs a list of tables in one
 * transaction, adding the TestData index when TestData is among them. The three create*Schema
 * functions choose which tables each file gets; ZZjyTable sits outside mainTables and only the
 * configuration backup receives it.
 */
#include "core/data/schema.h"

#include "platform/db/connection.h"
#include "platform/db/sql_names.h"

namespace core {

namespace {

// These type names go into each CREATE statement, and insertRow reads them back to choose how each
// value is converted. SQLite gives INTEGER affinity to the three names containing INT, REAL to
// DOUBLE, and NUMERIC to SINGLE, BOOLEAN and DATETIME.
constexpr const char* kInt16 = "SMALLINT";
constexpr const char* kLong = "INTEGER";
constexpr const char* kByte = "TINYINT";
constexpr const char* kBool = "BOOLEAN";
constexpr const char* kSingle = "SINGLE";
constexpr const char* kDouble = "DOUBLE";
constexpr const char* kDate = "DATETIME";
constexpr const char* kText = "TEXT";
constexpr const char* kBinary = "BLOB";

// Only ever emptied by the configuration restore; kept for the file's shape.
const TableDef kZZjyTable{"ZZjyTable", {{"ZZjyNo", kInt16}, {"ZZjyData", kText}}};

// The grain-record layout: GrainInfo, GrainInfoHS and GrainPrint share it.
const std::vector<ColumnDef>& grainRecordColumns() {
    // Built on the first call and shared by all three grain-record tables, so a column added or
    // moved here changes GrainInfo, GrainInfoHS and GrainPrint together. The list has 35 columns.
    static const std::vector<ColumnDef> cols{
        {"HouseNo", kInt16},
        {"HouseName", kText},
        {"DateOfOut", kDate},
        {"GrainCount", kDouble},
        {"KeeperName", kText},
        {"GrainCodeNo", kText},
        {"GrainName", kText},
        {"DateOfIn", kDate},
        {"MoistureOfIn", kDouble},
        {"Moisture", kDouble},
        {"Impurity", kDouble},
        {"FaultyGrain", kDouble},
        {"Kind", kText},
        {"ProducingArea", kText},
        {"FlourTendon", kDouble},
        {"Quomodo", kText},
        {"Scrutineer", kText},
        {"Remark1", kText},
        {"Gemmiparovs", kDouble},
        {"TheCrownOfTheYear", kDate},
        {"Price", kDouble},
        {"Grade", kInt16},
        {"FattyAcidGrease", kDouble},
        {"Edible", kDouble},
        {"Tincture", kText},
        {"Much", kDouble},
        {"RopyDegree", kDouble},
        {"Available", kDouble},
        {"Degustation", kDouble},
        {"ThickFattyAcidGrease", kDouble},
        {"Proteolysis", kDouble},
        {"Remark2", kText},
        {"CheakDate", kDate},
        {"HanH", kDouble},
        {"HuoW", kText},
    };
    return cols;
}

// Every name in `names` must resolve, either to kZZjyTable or through tableDef. The result is
// dereferenced at once, so a name found in neither list cannot be passed.
void createTables(db::Connection& c, const QStringList& names) {
    // Creates all the tables and the index inside one transaction, which commits only once every
    // statement has run.
    db::Transaction tx(c);
    for (const QString& n : names) {
        // ZZjyTable is compared by exact spelling, unlike the trimmed, case-insensitive lookup
        // that tableDef performs for every other table.
        const TableDef* t = n == QLatin1String(kZZjyTable.name) ? &kZZjyTable : tableDef(n);
        c.exec(createTableSql(*t));
    }
    // Adds the index on HouseNo and TestDate only when TestData is created in this same call, as
    // it is for the main file and the month backup. IF NOT EXISTS makes a second run harmless.
    if (names.contains(QStringLiteral("TestData")))
        c.exec(QStringLiteral(
                   "CREATE INDEX IF NOT EXISTS %1 ON \"TestData\" (\"HouseNo\", \"TestDate\")")
                   .arg(QString::fromLatin1(kTestDataIndex)));
    tx.commit();
}

}  // namespace

// Built once, on first use. The column order of each entry is the order that insertRow's value
// lists must follow, because it inserts without naming columns and throws when the counts differ.
// For example, CanShuA has 27 columns, and writeDeliveredRows passes exactly 27 values; adding a
// column here without adding a value there makes the insert fail.
const std::vector<TableDef>& mainTables() {
    static const std::vector<TableDef> tables = {
        {"TestData",
         {{"HouseNo", kInt16},
          {"TestDate", kDate},
          {"InTemperature", kSingle},
          {"OutTemperature", kSingle},
          {"InHumidity", kSingle},
          {"OutHumidity", kSingle},
          {"GrainWater", kSingle},
          {"TemperatureSet", kBinary},
          {"TianQ", kText},
          {"JianCR", kText},
          {"JianYi", kText}}},
        {"BuildInfor",
         {{"HouseNo", kText},      {"FenjiNo", kInt16},        {"FxqCount", kInt16},
          {"BudianLong", kInt16},  {"BudianWidth", kInt16},    {"BudianHeigh", kInt16},
          {"PlanLeft", kInt16},    {"PlanTop", kInt16},        {"SplitterKind", kInt16},
          {"HouseNu", kInt16},     {"HouseKind", kInt16},      {"Spare1", kText},
          {"Spare2", kText},       {"Spare3", kText},          {"Spare4", kText},
          {"Spare5", kText},       {"WaiWS", kInt16},          {"NeiWS", kInt16},
          {"TempCorrect", kInt16}, {"TempCorrection", kDouble}}},
        {"BuildType",
         {{"HouseNo", kInt16},
          {"FxqNo", kInt16},
          {"FxqDs", kInt16},
          {"FxqZh", kInt16},
          {"FxqHao", kInt16}}},
        {"StoreHouse",
         {{"HouseNo", kInt16},
          {"HouseName", kText},
          {"HouseType", kText},
          {"Dim1", kDouble},
          {"Dim2", kDouble},
          {"Dim3", kDouble},
          {"Angle", kInt16},
          {"StoreCount", kLong},
          {"HuoWW", kInt16}}},
        {"StoreName", {{"StoreCode", kText}, {"StoreName", kText}}},
        {"CanShuA",
         {{"Comm", kInt16},         {"Resistance", kText},    {"HighPoint", kInt16},
          {"LowPoint", kInt16},     {"LastOutTemp", kInt16},  {"LastOutHum", kInt16},
          {"WaitTime", kInt16},     {"wireless", kBool},      {"YearCurveJoin", kBool},
          {"UnitType", kInt16},     {"OutSensorPos", kByte},  {"DepotName", kText},
          {"ManualAlarm", kBool},   {"RemoteMeasure", kBool}, {"WeatherIndex", kInt16},
          {"MeasureMode", kInt16},  {"HostVersion", kInt16},  {"CurveInvalid", kSingle},
          {"ScheduleMode", kInt16}, {"ScheduleTime", kText},  {"ScheduleDay", kInt16},
          {"HasOutTemp", kInt16},   {"HasOutHum", kInt16},    {"AlarmMargin", kSingle},
          {"Operator", kText},      {"TextColour", kInt16},   {"GraphGradient", kInt16}}},
        {"CanShuB",
         {{"FenJi", kInt16},
          {"Param1", kInt16},
          {"Param2", kInt16},
          {"Param3", kInt16},
          {"Param4", kInt16}}},
        {"WenSWz",
         {{"HouseNo", kInt16},
          {"OnBoard", kBool},
          {"TempLine", kByte},
          {"TempSplitter", kByte},
          {"TempPoint", kByte},
          {"HumLine", kByte},
          {"HumSplitter", kByte},
          {"HumPoint", kByte},
          {"CableDirection", kByte},
          {"Spare9", kInt16},
          {"Spare10", kInt16},
          {"Spare11", kInt16},
          {"Spare12", kInt16},
          {"HasTemp", kInt16},
          {"HasHum", kInt16}}},
        {"Coordinate",
         {{"HouseNo", kInt16},
          {"index", kInt16},
          {"Spare", kInt16},
          {"PosX", kInt16},
          {"PosY", kInt16},
          {"MarkHeight", kInt16},
          {"MarkWidth", kInt16}}},
        {"Point", {{"FenjiNo", kInt16}, {"FxqNo", kInt16}, {"PointNo", kInt16}, {"Serial", kText}}},
        {"BaoJinSZ",
         {{"HouseNo", kInt16},
          {"AlarmTemp1", kInt16},
          {"AlarmTemp2", kInt16},
          {"AlarmTemp3", kInt16},
          {"AlarmTemp4", kInt16},
          {"AlarmCount", kInt16}}},
        {"TFCon",
         {{"HouseNo", kInt16},
          {"TFJNo", kInt16},
          {"Purpose", kInt16},
          {"FanOn", kInt16},
          {"ManualMode", kInt16},
          {"NaturalVent", kInt16},
          {"Spare6", kInt16},
          {"StartDelay", kInt16},
          {"Spare8", kInt16}}},
        {"GrainInfo", grainRecordColumns()},
        {"GrainInfoHS", grainRecordColumns()},
        {"TypeCode", {{"CodeNo", kText}, {"CodeName", kText}}},
        {"GrainCode", {{"CodeNo", kText}, {"CodeName", kText}}},
        {"BaoGuanFangShi", {{"ModeName", kText}}},
        {"XingZhi", {{"KindName", kText}}},
        {"WeaTherB",
         {{"Weather0", kText},
          {"Weather1", kText},
          {"Weather2", kText},
          {"Weather3", kText},
          {"Weather4", kText},
          {"Weather5", kText}}},
        {"Pass",
         {{"cfbd", kBinary},
          {"fxqsz", kBinary},
          {"jcsz", kBinary},
          {"sjsc", kBinary},
          {"fjcsh", kBinary}}},
        {"Version", {{"Version", kSingle}}},
        {"LiangQTable", {{"HouseName", kText},      {"TestDate", kText},   {"InTemperature", kText},
                         {"OutTemperature", kText}, {"InHumidity", kText}, {"OutHumidity", kText},
                         {"Spare6", kText},         {"CengJw1", kText},    {"CengJw2", kText},
                         {"CengJw3", kText},        {"CengJw4", kText},    {"HuName", kText},
                         {"TianQ", kText},          {"JianCeR", kText},    {"BaoGY", kText},
                         {"PestDensity", kText},    {"GArg", kText},       {"PinZ1", kText},
                         {"ShuL1", kText},          {"ShuiF1", kText},     {"ZaZhi1", kText},
                         {"Buwl1", kText},          {"RongZ1", kText},     {"MianJ1", kText},
                         {"HanH1", kText},          {"Fayl1", kText},      {"HuoW1", kText},
                         {"PinZ2", kText},          {"ShuL2", kText},      {"ShuiF2", kText},
                         {"ZaZhi2", kText},         {"Buwl2", kText},      {"RongZ2", kText},
                         {"MianJ2", kText},         {"HanH2", kText},      {"Fayl2", kText},
                         {"HuoW2", kText},          {"LiangW", kText},     {"Max1", kText},
                         {"Min1", kText},           {"Max2", kText},       {"Min2", kText},
                         {"Max3", kText},           {"Min3", kText},       {"Max4", kText},
                         {"Min4", kText},           {"Max", kText},        {"Min", kText}}},
        {"WenDuTable",
         {{"HouseName", kText},
          {"DianLanNo", kText},
          {"WenD1", kText},
          {"WenD2", kText},
          {"WenD3", kText},
          {"WenD4", kText}}},
        {"KuW", {{"HouseName", kText}, {"KuWH", kText}}},
        {"FengRTable",
         {{"KuWH", kText},
          {"KuL1", kText},
          {"KuL2", kText},
          {"KuL3", kText},
          {"KuL4", kText},
          {"KuL5", kText},
          {"KuL6", kText},
          {"KuL7", kText},
          {"KuL8", kText},
          {"KuL9", kText},
          {"KuL10", kText},
          {"KuL11", kText},
          {"KuL12", kText},
          {"KuL13", kText},
          {"KuL14", kText},
          {"KuL15", kText},
          {"KuL16", kText},
          {"KuL17", kText},
          {"Kuw", kText}}},
        {"jcsj",
         {{"shijian1", kText},
          {"shijian2", kText},
          {"housename", kText},
          {"weather", kText},
          {"storname", kText},
          {"cwc", kText},
          {"qwc", kText},
          {"csc", kText},
          {"qsc", kText}}},
        {"tabwencomp",
         {{"kuwh", kText},  {"KuL1", kText},  {"KuL2", kText},  {"KuL3", kText},
          {"KuL4", kText},  {"KuL5", kText},  {"KuL6", kText},  {"KuL7", kText},
          {"KuL8", kText},  {"KuL9", kText},  {"KuL10", kText}, {"KuL11", kText},
          {"KuL12", kText}, {"KuL13", kText}, {"KuL14", kText}, {"KuL15", kText},
          {"KuL16", kText}, {"KuL17", kText}, {"Kuw", kText},   {"HouseLabel", kText}}},
        {"LiangQName", {{"DepotName", kText}, {"CangName", kText}}},
        {"GrainPrint", grainRecordColumns()},
        {"PointInfor",
         {{"HouseNo", kInt16},
          {"FxqNo", kInt16},
          {"PointNo", kInt16},
          {"Serial", kText},
          {"Remark", kText}}},
        {"HouseInfor",
         {{"HouseNo", kInt16}, {"HouseName", kText}, {"TestDate", kDate}, {"Remark", kText}}},
    };
    return tables;
}

// A linear scan that ignores surrounding spaces and letter case: " testdata " finds TestData. It
// returns nullptr for a name not in mainTables, including ZZjyTable.
const TableDef* tableDef(const QString& name) {
    const QString n = name.trimmed();
    for (const TableDef& t : mainTables())
        if (n.compare(QLatin1String(t.name), Qt::CaseInsensitive) == 0) return &t;
    return nullptr;
}

namespace {
// Quotes the table name and each column name with db::quoteIdent and appends the declared type.
// For StoreName this yields "CREATE TABLE IF NOT EXISTS", the quoted table name, and then the two
// quoted columns StoreCode and StoreName, each typed TEXT. Because of IF NOT EXISTS, a table
// already present keeps its existing columns even when its definition here has changed.
QString createSql(const char* create, const TableDef& t) {
    QStringList cols;
    for (const ColumnDef& c : t.columns)
        cols << db::quoteIdent(QString::fromUtf8(c.name)) + QLatin1Char(' ') +
                    QLatin1String(c.type);
    return QStringLiteral("%1 IF NOT EXISTS %2 (%3)")
        .arg(QLatin1String(create), db::quoteIdent(QString::fromUtf8(t.name)),
             cols.join(QLatin1String(", ")));
}
}  // namespace

QString createTableSql(const TableDef& t) {
    return createSql("CREATE TABLE", t);
}

// The table exists only as long as its connection does, and it is not written to the database
// file.
QString createTempTableSql(const TableDef& t) {
    return createSql("CREATE TEMP TABLE", t);
}

// Creates every table of mainTables in list order, in a single transaction. ZZjyTable is not among
// them.
void createMainSchema(db::Connection& c) {
    QStringList names;
    for (const TableDef& t : mainTables()) names << QString::fromLatin1(t.name);
    createTables(c, names);
}

// The month-backup file holds TestData alone, together with its index.
void createMonthBackupSchema(db::Connection& c) {
    createTables(c, {QStringLiteral("TestData")});
}

// These are eight tables, seven of them taken from mainTables plus ZZjyTable; this is the only
// schema that creates ZZjyTable. No index is made, because TestData is not in the list.
void createConfigBackupSchema(db::Connection& c) {
    createTables(
        c, {QStringLiteral("BuildInfor"), QStringLiteral("BuildType"), QStringLiteral("StoreHouse"),
            QStringLiteral("StoreName"), QStringLiteral("CanShuA"), QStringLiteral("CanShuB"),
            QStringLiteral("WenSWz"), QStringLiteral("ZZjyTable")});
}

}  // namespace core
