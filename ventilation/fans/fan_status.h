// What the fan status window FormTFJZT does without its widgets: the
// storehouse list, the display rule over FanStates, marking a storehouse's
// rows manual, and the run and stop commands up to the point where the
// measurement window takes over (the switches stored, VentCommand −1, the
// storehouse's extension unit found).
#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <optional>

#include "core/state/shared_state.h"
#include "ventilation/fans/fan_table.h"

namespace ventilation {

// The state of fan f shown at index f − 1: false "关" with the stopped
// indicator, true "开" with the running one.
using FanDisplay = std::array<bool, tfcon::kFans>;

inline const QString kFanOffText = QStringLiteral("关");
inline const QString kFanOnText = QStringLiteral("开");

// Every storehouse present in TFCon, in number order, by name; empty when
// BuildInfor or TFCon holds no row.
QStringList fanStatusHouses(core::SharedState& s);

// The display rule: FanStates(h, f) 0 shows fan f stopped, 1 running, any
// other value leaves it as shown. A storehouse number below 1 shows nothing.
void applyFanStates(const core::SharedState& s, std::int16_t houseNo, FanDisplay& d);

// Column 4 := 1 (手动) in every row of the storehouse.
void markHouseManual(core::SharedState& s, std::int16_t houseNo);

enum class FanButton { Run, Stop, StopAll };

// A run or stop command for the storehouse `houseNo` (looked up by the
// caller, never 0): the eight switches start from FanStates and change by
// the button (fan 1 to 8; ignored for StopAll), VentCommand := −1, and
// column 3 of the storehouse's rows := its fan's switch.
//
// Returns the extension unit to select on the measurement window (0 when the
// storehouse has no BuildInfor row), or nullopt when TFCon or BuildInfor holds
// no row and the command ends there.
std::optional<int> runFanCommand(core::SharedState& s, std::int16_t houseNo, FanButton b, int fan);

// Whether a plan button's tag ("03fj东仓") belongs to the extension unit.
bool tagOnUnit(const QString& tag, int unit);

// The window's unload: Ventilating(h) and VentRequested(h) := −1 when any fan
// of storehouse h runs by FanStates, else 0, for every storehouse 1 to 50 and
// any beyond that FanStates holds.
void settleVentilationFlags(core::SharedState& s);

}  // namespace ventilation
