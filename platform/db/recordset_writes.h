// Several writes through one recordset as one transaction: a failure midway
// (another program's lock, a full disk) leaves the file as it was, and the
// recordset is read again so it shows what the file holds.
#pragma once

#include "platform/db/connection.h"
#include "platform/db/recordset.h"

namespace db {

template <class F>
void writeAllOrNothing(Recordset& rs, F&& writes) {
    const std::shared_ptr<Connection> conn = rs.connection();
    try {
        Transaction t(*conn);
        writes();
        t.commit();
    } catch (...) {
        try {
            rs.cancelUpdate();
        } catch (...) {
        }
        try {
            rs.requery();
        } catch (...) {
        }
        throw;
    }
}

}  // namespace db
