#include "core/data/data_session.h"

#include "core/data/station_setup.h"
#include "platform/station_folder.h"

namespace core {

namespace {

struct Opening {
    RecordsetPtr DataSession::*rs;
    const char* source;  // as the station passes it, blanks included
    db::CursorType cursor;
};

constexpr auto kDynamic = db::CursorType::Dynamic;
constexpr auto kStatic = db::CursorType::Static;

// The shared recordsets in the order they are opened.
const Opening kOpenings[] = {
    {&DataSession::RsBuildInfor, "BuildInfor", kStatic},
    {&DataSession::RsBuildType, "BuildType", kStatic},
    {&DataSession::RsPointInfor, "PointInfor", kDynamic},
    {&DataSession::RsStoreHouse, "StoreHouse", kDynamic},
    {&DataSession::RsTestDataOld, "Testdata", kDynamic},
    {&DataSession::RsTestData, " TestData ", kDynamic},
    {&DataSession::RsHouseInfor, "HouseInfor", kStatic},
    {&DataSession::RsStoreName, " StoreName", kStatic},
    {&DataSession::RsCanShuA, "CanShuA", kDynamic},
    {&DataSession::RsCanShuB, "CanShuB", kDynamic},
    {&DataSession::RsBaoJinSZ, "BaoJinSZ", kDynamic},
    {&DataSession::RsTFCon, "TFCon", kDynamic},
    {&DataSession::RsWenSWz, "WenSWz", kDynamic},
    {&DataSession::RsWeaTherB, "WeaTherB", kStatic},
    {&DataSession::RsTypeCode, "TypeCode", kStatic},
    {&DataSession::RsBaoGuanFangShi, "BaoGuanFangShi", kStatic},
    {&DataSession::RsXingZhi, "XingZhi", kStatic},
    {&DataSession::RsGrainCode, "GrainCode", kStatic},
    {&DataSession::RsGrainInfo, "GrainInfo", kStatic},
    {&DataSession::RsGrainInfoHS, "GrainInfoHS", kStatic},
};

// Every recordset object, RsResistance included, in the order of creation.
RecordsetPtr DataSession::*const kAll[] = {
    &DataSession::RsBuildInfor, &DataSession::RsBuildType,      &DataSession::RsPointInfor,
    &DataSession::RsStoreHouse, &DataSession::RsTestDataOld,    &DataSession::RsTestData,
    &DataSession::RsHouseInfor, &DataSession::RsStoreName,      &DataSession::RsCanShuA,
    &DataSession::RsCanShuB,    &DataSession::RsBaoJinSZ,       &DataSession::RsTFCon,
    &DataSession::RsResistance, &DataSession::RsWenSWz,         &DataSession::RsWeaTherB,
    &DataSession::RsTypeCode,   &DataSession::RsBaoGuanFangShi, &DataSession::RsXingZhi,
    &DataSession::RsGrainCode,  &DataSession::RsGrainInfo,      &DataSession::RsGrainInfoHS,
};

// The order of closing differs from the opening in one place (StoreName
// before HouseInfor).
RecordsetPtr DataSession::*const kCloseOrder[] = {
    &DataSession::RsBuildInfor,     &DataSession::RsBuildType,   &DataSession::RsPointInfor,
    &DataSession::RsStoreHouse,     &DataSession::RsTestDataOld, &DataSession::RsTestData,
    &DataSession::RsStoreName,      &DataSession::RsHouseInfor,  &DataSession::RsCanShuA,
    &DataSession::RsCanShuB,        &DataSession::RsBaoJinSZ,    &DataSession::RsTFCon,
    &DataSession::RsWenSWz,         &DataSession::RsWeaTherB,    &DataSession::RsTypeCode,
    &DataSession::RsBaoGuanFangShi, &DataSession::RsXingZhi,     &DataSession::RsGrainCode,
    &DataSession::RsGrainInfo,      &DataSession::RsGrainInfoHS,
};

}  // namespace

void OpenDatabase(DataSession& s, const QString& stationFolder, const QString& key) {
    // The new set is built aside and replaces the old one only when complete,
    // so a failed open leaves the running session as it was.
    DataSession fresh;
    fresh.MainDataEnv = std::make_shared<DataEnvironment1>();
    // The file as it lies on disk; one that is not there is named as delivered.
    const QString path =
        platform::findFileNoCase(stationFolder, QString::fromLatin1(kMainDatabaseName));
    fresh.MainDataEnv->conn = db::Connection::open(path, key);
    for (auto member : kAll) fresh.*member = std::make_shared<db::Recordset>();
    for (const Opening& o : kOpenings)
        (fresh.*o.rs)->open(QString::fromUtf8(o.source), fresh.MainDataEnv->conn, o.cursor);
    fresh.RsTestData->setSort(QStringLiteral("TestDate"));
    fresh.RsBuildType->setSort(QStringLiteral("HouseNo,FxqNo"));
    fresh.RsBuildInfor->setSort(QStringLiteral("HouseNo asc"));
    fresh.RsHouseInfor->setSort(QStringLiteral("TestDate,HouseNo"));
    // A sort keeps the current row; a fresh session starts on the first.
    for (const Opening& o : kOpenings) (fresh.*o.rs)->moveFirst();
    s = std::move(fresh);  // releases the previous set and with it its connection
}

void CloseDatabase(DataSession& s) {
    for (auto member : kCloseOrder)
        if (s.*member) (s.*member)->close();
    if (s.MainDataEnv && s.MainDataEnv->conn) s.MainDataEnv->conn->close();
    for (auto member : kAll) (s.*member).reset();
    s.MainDataEnv.reset();
}

}  // namespace core
