#include "ventilation/widgets/db_guard.h"

namespace ventilation {

void tellDatabaseError(const db::DbError& e) {
    platform::msgBox(QStringLiteral("数据库操作失败: %1").arg(e.message()),
                     platform::MsgButtons::Ok, QStringLiteral("注意!"));
}

}  // namespace ventilation
