// The reports' connection to the main database. Keying a connection derives
// the key anew, which costs tens of milliseconds, so the reports share one
// connection for as long as the main session it was opened beside stays open:
// the first report opens it, later ones reuse it, and a new main session (the
// database reopened, another file) gets a new one.
#pragma once

#include <QString>
#include <memory>

#include "core/state/shared_state.h"

namespace core {

// A section of the shared state.
struct ReportConnection {
    std::shared_ptr<db::Connection> conn;
    std::weak_ptr<db::Connection> mainConn;  // the session's connection it was opened beside
};

// The report connection of the open main session, opened with `key` on first
// use. Throws db::DbError when no main session is open or the open fails.
std::shared_ptr<db::Connection> reportConnectionFor(SharedState& s, const QString& key);

// Closes the report connection (and with it the report session's recordsets),
// so nothing of this program holds the database file once the main session
// is closed too.
void closeReportConnection(SharedState& s);

}  // namespace core
