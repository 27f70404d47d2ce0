// The report session: the recordsets of the report work tables on the
// reports' own connection to the station database (one for the whole main
// session, see core/data/report_connection.h), from OpenReportTables to
// CloseReportTables. The rows stay in the tables after the close, until the
// next OpenReportTables empties them; a second open replaces the first.
#pragma once

#include <array>
#include <memory>

#include "core/data/data_session.h"
#include "core/state/shared_state.h"

namespace core {

struct ReportDataEnvironment {
    std::shared_ptr<db::Connection> conn;
    RecordsetPtr RsJcsj, RsAmbientQuery, RsTabWenComp, RsWenDuTable, RsLiangQTable, RsFengRTable,
        RsKuW;
};

}  // namespace core

namespace reports {

// Opens the session on the database of the shared session, empties jcsj,
// tabwencomp, FengRTable, KuW, LiangQTable and WenDuTable and opens the seven
// recordsets. While CompareMode is set it rewrites AmbientDiffs from the two
// compared measurements of CurHouseNo. Errors come back as db::DbError; the
// steps done before stay done.
void OpenReportTables(core::SharedState& s);

// Closes the recordsets (the connection stays for the next report); nothing
// when no session is open.
void CloseReportTables(core::SharedState& s);

// The open session; throws db::DbError when none is open.
core::ReportDataEnvironment& reportSession(core::SharedState& s);

}  // namespace reports
