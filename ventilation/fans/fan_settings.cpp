#include "ventilation/fans/fan_settings.h"

#include "core/lookups/house_lookups.h"
#include "core/values/value_rule.h"
#include "platform/db/recordset_writes.h"

namespace ventilation {

namespace {

const QString kNoSuchName = QStringLiteral("ErrCangName");  // HouseNameOf's "not found"

// The start delay in seconds, as the column holds it.
constexpr core::values::ValueRule kDelayRule = core::values::ValueRule::whole(0, INT16_MAX);

// Load step 5: the storehouse's settings from the current row. A value that
// selects no option leaves the option chosen before.
void showSettings(const db::Recordset& rs, FanSettingsView& v) {
    const auto purpose = wholeField(rs, tfcon::kPurpose);
    if (purpose && *purpose >= 1 && *purpose <= 3) v.purpose = int(*purpose) - 1;
    if (wholeField(rs, tfcon::kManualMode) == 0) v.mode = 0;
    v.kind = wholeField(rs, tfcon::kNaturalVent) == 0 ? 0 : 1;
    const QVariant delay = rs.field(tfcon::kStartDelay);
    v.delay = delay.isNull() ? QString() : delay.toString();
}

void showSwitches(db::Recordset& rs, std::int16_t houseNo, FanSettingsView& v) {
    const SwitchChoice c = readSwitchesInSequence(rs, houseNo);
    for (int j = 0; j < tfcon::kFans; ++j)
        if (c[j]) v.switches[j] = c[j];
}

}  // namespace

bool loadFanSettings(core::SharedState& s, FanSettingsView& v) {
    auto rs = s.data.RsTFCon;
    if (fanTableEmpty(rs)) return false;
    sortFanTable(*rs);
    setManualMode(*rs, std::nullopt, 0);
    const std::vector<std::int16_t> houses = fanTableHouses(*rs);
    // One name lookup per storehouse: a number without a storehouse gives its
    // message once and is listed as the lookup's "ErrCangName".
    QString firstName;
    for (std::int16_t h : houses) {
        const QString name = core::HouseNameOf(h, s);
        if (h == houses.front()) firstName = name;
        if (!v.houses.contains(name)) v.houses << name;
    }
    v.houseText = firstName;
    if (!houses.empty() && !firstName.isEmpty() && firstName != kNoSuchName)
        showSwitches(*rs, houses.front(), v);
    rs->moveFirst();
    showSettings(*rs, v);
    return true;
}

void chooseFanHouse(core::SharedState& s, FanSettingsView& v) {
    auto rs = s.data.RsTFCon;
    if (fanTableEmpty(rs)) return;
    const std::int16_t h = core::HouseNoOf(v.houseText, s);
    if (h == 0) return;
    if (moveToFirstRowOf(*rs, h)) {
        if (!(wholeField(*rs, tfcon::kManualMode) == 0)) {
            rs->setField(tfcon::kManualMode, 0);
            rs->update();
        }
        showSettings(*rs, v);
    }
    showSwitches(*rs, h, v);
}

QString badDelayText() {
    return QStringLiteral("通风机延时时间必须是0到32767之间的整数（秒）！");
}

std::optional<std::int16_t> startDelayOf(const QString& text) {
    // Read as every other box of the station reads a number.
    const core::values::BoxReading r = core::values::readBox(kDelayRule, text);
    if (!r.taken()) return std::nullopt;
    return static_cast<std::int16_t>(r.value);
}

ApplyOutcome applyFanSettings(core::SharedState& s, const FanSettingsView& v) {
    auto rs = s.data.RsTFCon;
    if (fanTableEmpty(rs)) return ApplyOutcome::Nothing;
    const auto delay = startDelayOf(v.delay);
    if (!delay) return ApplyOutcome::BadDelay;
    const std::int16_t h = core::HouseNoOf(v.houseText, s);
    if (h == 0) return ApplyOutcome::Nothing;

    sortFanTable(*rs);
    // The storehouse's fan rows change together or not at all.
    db::writeAllOrNothing(*rs, [&] {
        for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
            if (wholeField(*rs, tfcon::kHouseNo) != h) continue;
            if (v.purpose >= 0) rs->setField(tfcon::kPurpose, v.purpose + 1);
            if (v.mode >= 0) rs->setField(tfcon::kManualMode, v.mode);
            if (v.kind >= 0) rs->setField(tfcon::kNaturalVent, v.kind);
            rs->setField(tfcon::kStartDelay, *delay);
            rs->update();
        }
        writeSwitchesInSequence(*rs, h, v.switches);
    });
    return ApplyOutcome::Stored;
}

ModeControls modeRule(int mode) {
    const bool automatic = mode != 1;
    return {automatic, !automatic};
}

}  // namespace ventilation
