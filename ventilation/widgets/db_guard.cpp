/*
 * Passes a refused database step to the application's shared failure report.
 */
#include "ventilation/widgets/db_guard.h"

#include "core/windows/guarded_application.h"

namespace ventilation {

void tellDatabaseError(const QString& notDone, const db::DbError& e) {
    core::windows::showFailure(notDone, e);
}

}  // namespace ventilation
