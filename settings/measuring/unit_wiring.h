// The three per-row sections of the measuring settings: the calibration
// parameters of one extension unit (CanShuB), the in-store sensor wiring of
// one storehouse and its cable direction (WenSWz). Loads give what the boxes
// show; the storing steps write one existing row each and never add one.
// They run inside the apply's transaction: a box that does not convert comes
// back as a failed step, a failure of the file throws db::DbError.
#pragma once

#include <QString>
#include <array>
#include <optional>
#include <vector>

#include "core/state/shared_state.h"
#include "settings/tables/settings_rows.h"

namespace settings::measuring {

inline const QString kModifyFailed = QStringLiteral("修改有误");

// The outcome of one storing step: empty message when it stored or found no
// row to store into.
struct StepResult {
    bool ok = true;
    QString message;
};

// --- Unit parameters (温度校准参数) ----------------------------------------------

using UnitParams = std::array<QString, 4>;  // 参数1 to 参数4 as shown

// The units of CanShuB in table order: what the unit picker lists.
std::vector<int> unitChoices(core::SharedState& s);
// Columns 1 to 4 of the unit's row; nothing when the unit has no row.
std::optional<UnitParams> unitParams(core::SharedState& s, int unit);
// 参数缺省: 120, 240, 240, 8 for a 288-byte frame, else 120, 510, 510, 8.
UnitParams defaultUnitParams(int unitFrameLength);
// The storing step: the unit's row takes the four texts as whole numbers.
// No row: nothing stored, ok. A text that is no whole number: "修改有误" and
// the row keeps its values.
StepResult storeUnitParams(core::SharedState& s, std::optional<int> unit, const UnitParams& p);

// 阻值恢复 asks first; the station keeps no resistance table, so 是 changes
// nothing and says so.
inline const QString kRestoreQuestion = QStringLiteral("是否要恢复阻值?");
inline const QString kRestoreNothing = QStringLiteral("本站没有阻值表，阻值未作改动。");

// --- In-store wiring (温湿位置) ---------------------------------------------------

using Position = std::array<QString, 3>;  // 付线, 分线器, 点

struct Wiring {
    bool onBoard = true;  // 分机板 (true) or 分线器
    bool hasTemp = false, hasHum = false;
    Position temp, hum;
};

// Every WenSWz row as a storehouse entry, in table order (both pickers).
std::vector<HouseEntry> wiringHouses(core::SharedState& s);
std::optional<Wiring> wiring(core::SharedState& s, int houseNo);
// 温湿位置缺省: temperature 0, 15, 16; humidity 0, 0, 16.
Position defaultTempPosition();
Position defaultHumPosition();
// The storing step: 分机板 sets column 1 and leaves the positions, 分线器 also
// writes the six positions as bytes; the "有" boxes go to columns 13, 14.
// A position that is no whole number 0 to 255: "修改有误", row unchanged.
StepResult storeWiring(core::SharedState& s, std::optional<int> houseNo, const Wiring& w);

// --- Cable direction (电缆方向) -----------------------------------------------------

// The option index 0 to 3 of the stored direction; nothing for a direction
// outside 1 to 4 or no row.
std::optional<int> directionIndex(core::SharedState& s, int houseNo);
StepResult storeDirection(core::SharedState& s, std::optional<int> houseNo, int index);

}  // namespace settings::measuring
