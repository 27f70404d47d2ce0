/*
 * Reads StoreHouse once in rowid order into a name-to-number hash; of() answers from it and
 * gathers unknown names, and tellUnknown() shows a single message after the action.
 */
#include "reports/lookups/house_numbers.h"

#include "platform/dialogs.h"

namespace reports {

HouseNumbers::HouseNumbers(db::Connection& conn) {
    for (const db::Row& r :
         conn.query(QStringLiteral("select HouseName, HouseNo from StoreHouse order by rowid"))) {
        // Set for any row, even one skipped below, so the message tells an empty table from a
        // missing name.
        empty_ = false;
        if (r.value(0).isNull() || r.value(1).isNull()) continue;
        const QString name = r.value(0).toString();
        if (!numbers_.contains(name))
            numbers_.insert(name, static_cast<std::int16_t>(r.value(1).toInt()));
    }
}

std::int16_t HouseNumbers::of(const QString& name) {
    auto it = numbers_.constFind(name);
    if (it != numbers_.constEnd()) return *it;
    if (!unknown_.contains(name)) unknown_ << name;
    return 0;
}

void HouseNumbers::tellUnknown() const {
    if (unknown_.isEmpty()) return;
    platform::msgBox(empty_ ? QStringLiteral("仓房基本信息表为空,请退出,选择库布点!")
                            : QStringLiteral("无对应的仓编号,请确认仓房基本表是否正确!"));
}

}  // namespace reports
