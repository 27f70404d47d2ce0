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
    bool privateTables = false;  // the work tables are the connection's own (usePrivateWorkTables)
};

}  // namespace core

namespace reports {

// Opens the session on the database of the shared session, empties the work
// tables (jcsj, tabwencomp, FengRTable, KuW, LiangQTable, WenDuTable: the
// file's, or the connection's own where they are private) and opens the seven
// recordsets. While CompareMode is set it rewrites AmbientDiffs from the two
// compared measurements of CurHouseNo. Errors come back as db::DbError; the
// steps done before stay done.
void OpenReportTables(core::SharedState& s);

// Closes the recordsets (the connection stays for the next report); nothing
// when no session is open.
void CloseReportTables(core::SharedState& s);

// The open session; throws db::DbError when none is open.
core::ReportDataEnvironment& reportSession(core::SharedState& s);

// One transaction for many work-table rows, rolled back unless committed. On
// the file's own tables it takes the file's write lock at once, as every
// writer of the station does. On private tables it takes none: only the
// connection's temporary tables are written, so it neither waits for the
// station's writers nor needs a file it may write.
class WorkTablesTransaction {
public:
    explicit WorkTablesTransaction(const core::ReportDataEnvironment& env);
    ~WorkTablesTransaction();
    WorkTablesTransaction(const WorkTablesTransaction&) = delete;
    WorkTablesTransaction& operator=(const WorkTablesTransaction&) = delete;
    void commit();

private:
    db::Connection& c_;
    bool done_ = false;
};

}  // namespace reports
