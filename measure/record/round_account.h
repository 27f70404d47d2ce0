// What became of each storehouse chosen for a measurement round: a row of
// the round stored, or a line in the round's list of storehouses not stored,
// with its cause. The measurement window fills it as the round goes; whoever
// ends the round asks it for the storehouses still to name, so no chosen
// storehouse is passed over in silence and "检测完毕！" comes only when every
// one of them was stored.
#pragma once

#include <QString>
#include <QStringList>
#include <map>
#include <set>
#include <vector>

#include "measure/decode/unit_wiring.h"

namespace measure {

// A storehouse chosen for a round: its StoreHouse number (0 unknown) and the
// unit its row must come from. `cause` says why it can have no row before
// the round begins (no unit 1 to 32, a lookup that failed).
struct ChosenHouse {
    QString name;
    int houseNo = 0;
    int unit = 0;
    QString cause;
};

// A storehouse not stored, with the cause named beside it.
struct UnstoredHouse {
    QString name;
    QString cause;
};

// A unit's last failure in the exchange, in the words of the round's status.
struct ExchangeFailure {
    QString text;         // "接收数据校验错", "3号分机不可用", …
    bool noData = false;  // a reply that is no data (the "no data" frame among them)
};

struct RoundAccount {
    // A temperature measurement: every chosen storehouse owes a row. A
    // resistance check stores none.
    bool storing = true;
    std::vector<ChosenHouse> chosen;
    std::set<QString> stored;  // a row of this round written
    std::set<QString> named;   // in the list already, with its cause
    std::set<int> delivered;   // units whose data came
    // Units whose storehouses have no point wired: all they can send is
    // their air pair, the "no data" frame.
    std::set<int> noPoints;
    std::map<int, ExchangeFailure> failures;  // a unit that delivers later is delivered
    // A failure of the round as a whole, its status text: one with no unit
    // addressed, the lost host, a port not had as the round opens it.
    QString roundFailure;

    // The chosen storehouses with no row of this round that are not named
    // yet, each with its cause. At the round's own end and when it is lost
    // as a whole every one of them; when something else ends it (清除, the
    // window's close) those whose unit has already failed.
    std::vector<UnstoredHouse> unnamed(bool itsOwnEnd) const;
    bool everyChosenStored() const;
};

// The round's list of storehouses not stored, as the keeper reads it. It is
// headed as a failed write only when a row of it failed as it was written;
// storehouses never delivered, or kept out before any write, are named alone.
struct NotStoredList {
    QStringList entries;       // "东仓（cause）"
    bool writeFailed = false;  // one of them failed in the store step
    bool empty() const { return entries.isEmpty(); }
    QString text() const;
};

// Why a chosen storehouse has no unit 1 to 32: StoreHouse knows no number
// for its name (`houseNo` 0), or its unit is a value no window takes, as the
// wiring's refusal names it (`w` may be null when it could not be read).
QString unitlessCause(const QString& name, int houseNo, int unit, const DepotWiring* w);

// The cause beside each storehouse of a unit with no point wired.
QString noPointsCause();

}  // namespace measure
