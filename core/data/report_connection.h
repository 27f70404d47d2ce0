// The reports' connection to the main database. Keying a connection derives
// the key anew, which costs tens of milliseconds, so the reports share one
// connection for as long as the main session it was opened beside stays open:
// the first report opens it, later ones reuse it, and a new main session (the
// database reopened, another file) gets a new one.
//
// The station keeps the report work tables (kReportWorkTables) in its file.
// A program that only reads the station (orva-report) keeps them to itself
// instead (usePrivateWorkTables): its report connection gets temporary tables
// of the same names and columns, which SQLite finds before the file's own, so
// every report row it writes and reads stays in that one connection. Nothing
// goes into the station's file: a report the station shows from its own rows
// stays as it is, and a station on read-only media can be printed.
#pragma once

#include <QString>
#include <memory>

#include "core/state/shared_state.h"

namespace core {

// A section of the shared state.
struct ReportConnection {
    std::shared_ptr<db::Connection> conn;
    std::weak_ptr<db::Connection> mainConn;  // the session's connection it was opened beside
    bool privateWorkTables = false;          // see usePrivateWorkTables
};

// The report connection of the open main session, opened with `key` on first
// use. Throws db::DbError when no main session is open or the open fails.
std::shared_ptr<db::Connection> reportConnectionFor(SharedState& s, const QString& key);

// The report connection when one is open beside the open main session;
// nullptr otherwise (nothing is opened).
std::shared_ptr<db::Connection> openReportConnection(SharedState& s);

// From now on every report connection holds the work tables itself, as
// temporary tables (see above). One already open is closed: the next report
// opens one with them.
void usePrivateWorkTables(SharedState& s);

// Closes the report connection (and with it the report session's recordsets),
// so nothing of this program holds the database file once the main session
// is closed too.
void closeReportConnection(SharedState& s);

}  // namespace core
