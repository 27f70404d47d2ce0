/*
 * Turns the fan table TFCon and the shared FanStates switches into what the fan status window
 * lists, shows and commands. The storehouse list and the manual marking walk TFCon. The display
 * and the unload flags read FanStates only. A run or stop command edits a local copy of one
 * storehouse's switches, sets VentCommand to −1, writes the switches into TFCon and then looks up
 * the extension unit in BuildInfor.
 */
#include "ventilation/fans/fan_status.h"

#include <algorithm>

#include "core/lookups/house_lookups.h"
#include "core/lookups/lookup_support.h"

namespace ventilation {

namespace {
// Ventilating and VentRequested are set up to at least this storehouse number, even when FanStates
// holds fewer.
constexpr int kStorehouseSlots = 50;  // the flags' first bounds
}

QStringList fanStatusHouses(core::SharedState& s) {
    QStringList out;
    if (core::detail::noRows(s.data.RsBuildInfor) || fanTableEmpty(s.data.RsTFCon)) return out;
    std::vector<std::int16_t> houses = fanTableHouses(*s.data.RsTFCon);
    // Numbers are sorted before they become names, so the list comes in storehouse order. Two
    // numbers with one name keep only the first.
    std::sort(houses.begin(), houses.end());
    for (std::int16_t h : houses) {
        const QString name = core::HouseNameOf(h, s);
        if (!out.contains(name)) out << name;
    }
    return out;
}

void applyFanStates(const core::SharedState& s, std::int16_t houseNo, FanDisplay& d) {
    if (houseNo < 1) return;
    const core::FanSwitches states = s.FanStates.value(houseNo);
    for (int f = 1; f <= tfcon::kFans; ++f) {
        // A value other than 0 or 1 leaves the entry as it was. Example: states[3] = 2 keeps d[2]
        // as shown.
        if (states[f] == 0) d[f - 1] = false;
        if (states[f] == 1) d[f - 1] = true;
    }
}

void markHouseManual(core::SharedState& s, std::int16_t houseNo) {
    if (fanTableEmpty(s.data.RsTFCon)) return;
    setManualMode(*s.data.RsTFCon, houseNo, 1);
}

std::optional<int> runFanCommand(core::SharedState& s, std::int16_t houseNo, FanButton b, int fan) {
    // A local copy, so FanStates itself is untouched here. A fan number outside 1 to 8 changes
    // nothing, but the command still goes on.
    core::FanSwitches sw = s.FanStates.value(houseNo);
    switch (b) {
        case FanButton::Run:
            if (fan >= 1 && fan <= tfcon::kFans) sw[fan] = 1;
            break;
        case FanButton::Stop:
            if (fan >= 1 && fan <= tfcon::kFans) sw[fan] = 0;
            break;
        case FanButton::StopAll:
            std::fill(sw.begin() + 1, sw.end(), 0);
            break;
    }
    s.VentCommand = -1;

    auto& fans = s.data.RsTFCon;
    if (fanTableEmpty(fans)) return std::nullopt;
    // writeFanSwitches stops after the storehouse's first eight rows, so the rows are put in fan
    // order first.
    sortFanTable(*fans);
    writeFanSwitches(*fans, houseNo, sw);

    auto& build = s.data.RsBuildInfor;
    if (core::detail::noRows(build)) return std::nullopt;
    const int cHouseNu = 9, cUnit = 1;
    // Example: a row with column 9 equal to houseNo 3 and column 1 equal to 2 gives 2. A NULL or
    // non-numeric column 1 gives 0.
    for (build->moveFirst(); !build->eof(); build->moveNext())
        if (core::detail::fieldEquals(build->field(cHouseNu), houseNo))
            return int(core::detail::wholeOf(build->field(cUnit)).value_or(0));
    return 0;
}

bool tagOnUnit(const QString& tag, int unit) {
    if (unit < 1) return false;
    bool ok = false;
    const int n = tag.left(2).trimmed().toInt(&ok);
    return ok && n == unit;
}

void settleVentilationFlags(core::SharedState& s) {
    const int last = std::max(kStorehouseSlots, s.FanStates.upper());
    for (int h = 1; h <= last; ++h) {
        const core::FanSwitches st = s.FanStates.value(h);
        const bool running = std::any_of(st.begin() + 1, st.end(), [](auto v) { return v != 0; });
        const std::int16_t flag = running ? -1 : 0;
        s.Ventilating[h] = flag;
        s.VentRequested[h] = flag;
    }
}

}  // namespace ventilation
