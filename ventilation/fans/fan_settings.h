// What the fan settings window FrmTF shows and stores, without its widgets:
// the storehouse list, the storehouse's settings (purpose, mode, kind of
// automatic ventilation, start delay) read from its first fan row, the fan
// switches, the mode rule and the apply step that writes them back.
//
// The window keeps one FanSettingsView and mirrors it onto its controls. A
// step that finds nothing to show leaves the view's choices as they were, the
// way option buttons keep their state.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

#include "core/state/shared_state.h"
#include "ventilation/fans/fan_table.h"

namespace ventilation {

struct FanSettingsView {
    QStringList houses;     // ComboCFMC's list
    QString houseText;      // ComboCFMC's text
    SwitchChoice switches;  // Option1(2j) "关" / Option1(2j+1) "开" of fan j+1
    int purpose = -1;       // OptionMD index 0..2, −1 none chosen
    int mode = -1;          // OptionTFFS index: 0 自动, 1 手动
    int kind = -1;          // OptionZD index: 0 机械通风, 1 自然通风
    QString delay;          // Text1, seconds
};

// Load: every row's mode := 0 (自动); the list of every storehouse in the
// table in number order; the first storehouse's switches and settings.
// False (view untouched) when the table has no row.
bool loadFanSettings(core::SharedState& s, FanSettingsView& v);

// Choosing the storehouse named in v.houseText: its first row's mode := 0,
// its settings and switches shown. A name that names no storehouse is looked
// up once (one message) and changes nothing.
void chooseFanHouse(core::SharedState& s, FanSettingsView& v);

enum class ApplyOutcome {
    Stored,    // the storehouse's rows hold the view's settings and switches
    Nothing,   // no row, or the name names no storehouse: nothing written
    BadDelay,  // the delay is no whole number from 0 to 32767: nothing written
};

// The apply step (应用): columns 2, 4, 5 and 7 into every row of the
// storehouse (an unchosen option keeps its column), column 3 per fan up to
// the first gap in the fan numbers.
ApplyOutcome applyFanSettings(core::SharedState& s, const FanSettingsView& v);

// The message shown for a delay that the table cannot hold.
QString badDelayText();

// The delay text as the column holds it; nullopt unless it reads, as every
// box's number does (core::values::readBox), as a whole number from 0 to
// 32767.
std::optional<std::int16_t> startDelayOf(const QString& text);

// The mode rule: 自动 enables the kind frame and disables the switches,
// 手动 the reverse.
struct ModeControls {
    bool kindEnabled;
    bool switchesEnabled;
};
ModeControls modeRule(int mode);

}  // namespace ventilation
