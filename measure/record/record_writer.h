// The store step that finishes one unit's data: for a temperature measurement,
// one TestData row per storehouse on the unit. With MultiSave off the row of
// the day is replaced; the deletion and the new row go in one transaction, so
// a row that cannot be written leaves the day's earlier rows in place.
#pragma once

#include <QDateTime>
#include <QString>
#include <map>
#include <vector>

#include "core/state/shared_state.h"
#include "measure/decode/unit_decoder.h"

namespace measure {

inline constexpr const char* kAdviceText = "粮温正常";

struct StoreSwitches {
    bool smartMarker = false;   // smart.ini in the station folder
    bool smartChecked = false;  // "智能检测(&Q)" checked
    // The caller tells the failed rows itself (the measurement window, once a
    // round has ended); otherwise each failed row shows its message at once.
    bool collectFailures = false;
};

struct StoreOutcome {
    std::vector<int> stored;  // storehouse numbers whose row was written
    std::vector<int> failed;
    // Of the failed, the database's reason in a few words where the keeper can
    // act on it (db::shortCause: another program's lock, a full disk, ...),
    // or the value of the storehouse's own wiring no window takes.
    std::map<int, QString> causes;
};

// smart.ini in the station folder; its content is never read.
bool SmartMarkerPresent();

// The store step for d.unit (d as decoded; the per-point steps change its
// values). Shows "写入TestData数据表错误" for each row that fails (unless the
// caller collects the failures) and goes on. A unit type or weather index
// outside its rule stores no storehouse of the unit; each is failed with
// that cause. A storehouse with no point in the unit's splitter table is
// failed with noPointsCause(): nothing was read for it.
StoreOutcome storeUnitRecords(core::SharedState& s, UnitData& d, const DepotWiring& w,
                              const StoreSwitches& sw, const QDateTime& now);

// The grain moisture of the storehouse's current grain record; 0 when none
// ("取当前水分出错" when the record has no readable moisture, or one outside
// the records window's rule, named).
float CurrentGrainMoisture(core::SharedState& s, const QString& houseName);

}  // namespace measure
