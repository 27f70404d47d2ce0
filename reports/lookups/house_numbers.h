// Storehouse names to numbers for one action of a report window: StoreHouse
// is read once, and a name it does not know is told once at the end of the
// action (with the lookup's own message), not once per row or button.
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <cstdint>

#include "platform/db/connection.h"

namespace reports {

class HouseNumbers {
public:
    explicit HouseNumbers(db::Connection& conn);

    // 0 when StoreHouse does not know the name (noted for tellUnknown()).
    std::int16_t of(const QString& name);

    bool storeHouseEmpty() const { return empty_; }
    QStringList unknown() const { return unknown_; }
    // The lookup's message, once, when a name was not found.
    void tellUnknown() const;

private:
    QHash<QString, std::int16_t> numbers_;  // the first row of a name wins
    QStringList unknown_;
    bool empty_ = true;
};

}  // namespace reports
