#include "ventilation/widgets/db_guard.h"

#include "platform/db/db_failure.h"

namespace ventilation {

void tellDatabaseError(const db::DbError& e) {
    platform::msgBox(db::failureText(e), platform::MsgButtons::Ok, QStringLiteral("注意!"));
}

}  // namespace ventilation
