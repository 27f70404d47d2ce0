// The main database session: the data environment with its connection `conn`
// and the station's shared recordsets, one per table, opened at start-up and
// kept open for the whole run.
#pragma once

#include <QString>
#include <memory>

#include "platform/db/connection.h"
#include "platform/db/recordset.h"

namespace core {

struct DataEnvironment1 {
    std::shared_ptr<db::Connection> conn;
};

using RecordsetPtr = std::shared_ptr<db::Recordset>;

struct DataSession {
    std::shared_ptr<DataEnvironment1> MainDataEnv;
    RecordsetPtr RsBuildInfor, RsBuildType, RsPointInfor, RsStoreHouse, RsTestDataOld, RsTestData,
        RsHouseInfor, RsStoreName, RsCanShuA, RsCanShuB, RsBaoJinSZ, RsTFCon, RsResistance,
        RsWenSWz, RsWeaTherB, RsTypeCode, RsBaoGuanFangShi, RsXingZhi, RsGrainCode, RsGrainInfo,
        RsGrainInfoHS;
};

// Opens "GrainInfor.mdb" (any letter case) in `stationFolder` with `key` and
// every shared recordset, replacing what `s` held. Errors (missing file,
// locked, wrong key, table missing) come back as db::DbError.
void OpenDatabase(DataSession& s, const QString& stationFolder, const QString& key);
void CloseDatabase(DataSession& s);

}  // namespace core
