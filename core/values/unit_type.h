// The extension-unit type (CanShuA.UnitType) and what it sizes: the point
// slots of every stored measurement (UnitPoints) and the unit's frame length.
// Only the types the measuring settings take (512, 256, 255) size anything;
// whatever else the database holds (0, 16, −100, NULL, no settings row)
// leaves UnitPoints at 0, and every reader of stored readings — the month
// backup and its restore, the reports, the comparison, the round's store,
// the silo display's edit — refuses with the cause instead of reading,
// writing or backing up a measurement at that size.
#pragma once

#include <QString>
#include <QVariant>
#include <cstdint>
#include <optional>

#include "core/state/shared_state.h"

namespace core::values {

struct UnitGeometry {
    std::int16_t points = 0;
    int frameLength = 0;
};

// 255 gives 256 slots and a 288-byte frame; 512 and 256 give themselves and
// 2 × type + 32. Nothing for a stored value outside the rule.
std::optional<UnitGeometry> unitGeometry(const QVariant& storedType);

// The point slots a reader takes from a stored measurement, or why it may
// take none.
struct StoredPoints {
    int count = 0;
    QString refusal;  // naming the table, column and value; empty when count is good
    QString cause;    // the same in a few words, for a list of storehouses
    bool ok() const { return refusal.isEmpty(); }
};

// From the shared settings: UnitPoints as the settings copy or the
// measuring settings set it, and the stored type they found (UnitTypeStored)
// to name.
StoredPoints storedPoints(const SharedState& s);

// Sets UnitPoints, UnitFrameLength and UnitTypeStored from the UnitType of
// the settings row (NULL read as an invalid QVariant too); a value outside
// the rule leaves both sizes 0.
void takeUnitType(SharedState& s, const QVariant& storedType);

}  // namespace core::values
