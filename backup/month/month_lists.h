// The month lists of the backup window: the months of the measurements.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace db {
class Connection;
}

namespace backup::month {

// Month texts ("yyyy年mm月", sorted) in which TestData holds rows: of one
// storehouse, or of every storehouse when `house` is empty.
QStringList measuredMonths(db::Connection& main, std::optional<int> house);

// The month to preselect: that of `curTestTime` ("yyyy年MM月dd日 hh:mm:ss")
// when the list holds it, else the latest one; empty for an empty list.
QString defaultMonth(const QStringList& months, const QString& curTestTime);

}  // namespace backup::month
