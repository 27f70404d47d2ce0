// Several writes as one transaction: a failure midway (a row another program
// changed, another program's lock, a full disk) leaves every table of the
// file as it was, and each recordset written through is read again, so none
// shows a row the file does not hold.
#pragma once

#include <initializer_list>
#include <memory>
#include <utility>

#include "platform/db/connection.h"
#include "platform/db/db_failure.h"
#include "platform/db/recordset.h"

namespace db {

// The writes may go through any of `written` and run statements of their own
// on the recordsets' connection; the recordsets must share that connection,
// since a transaction covers one connection only. A recordset that is not
// there or not open holds nothing to put right and is passed over.
template <class F>
void writeAllOrNothing(std::initializer_list<Recordset*> written, F&& writes) {
    std::vector<Recordset*> held;
    std::shared_ptr<Connection> conn;
    for (Recordset* rs : written) {
        if (!rs || !rs->isOpen()) continue;
        if (!conn) conn = rs->connection();
        if (rs->connection() != conn)
            throw DbError(ErrorKind::Other, kInternalText, QString(),
                          QStringLiteral("writes on more than one connection are not one "
                                         "transaction"));
        held.push_back(rs);
    }
    if (!conn)
        throw DbError(ErrorKind::Other, QStringLiteral("数据表没有打开"), QString(),
                      QStringLiteral("no recordset to write through"));
    try {
        Transaction t(*conn);
        writes();
        t.commit();
    } catch (...) {
        // The transaction is rolled back by now; a recordset still holds the
        // rows it wrote and an edit it had begun.
        for (Recordset* rs : held) {
            try {
                rs->cancelUpdate();
            } catch (...) {
            }
            try {
                rs->requery();
            } catch (...) {
                // Left unread: the next use reads the file again.
            }
        }
        throw;
    }
}

template <class F>
void writeAllOrNothing(Recordset& rs, F&& writes) {
    writeAllOrNothing({&rs}, std::forward<F>(writes));
}

}  // namespace db
