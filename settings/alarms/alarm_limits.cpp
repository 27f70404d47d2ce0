/*
 * Reads and writes the five alarm boxes of one storehouse's BaoJinSZ row. alarmLimits and
 * applyAlarmLimits both first move the shared RsBaoJinSZ recordset to the storehouse's row with
 * moveToKeyRow, then use five consecutive columns starting at kAlarmTemp1. applyAlarmLimits checks
 * every box before it writes anything, so a refused entry leaves the row as it was.
 */
#include "settings/alarms/alarm_limits.h"

#include "core/lookups/house_lookups.h"
#include "core/values/settings_values.h"
#include "settings/tables/number_rules.h"
#include "settings/tables/settings_columns.h"

namespace settings::alarms {

AlarmBoxes defaultAlarmBoxes() {
    return {QStringLiteral("15"), QStringLiteral("25"), QStringLiteral("30"), QStringLiteral("20"),
            QStringLiteral("12")};
}

std::vector<HouseEntry> alarmHouses(core::SharedState& s) {
    return houseEntries(s.data.RsBaoJinSZ.get(),
                        [&s](int no) { return core::HouseNameOf(std::int16_t(no), s); });
}

std::optional<AlarmBoxes> alarmLimits(core::SharedState& s, int houseNo) {
    db::Recordset* rs = s.data.RsBaoJinSZ.get();
    if (!moveToKeyRow(rs, houseNo)) return std::nullopt;
    AlarmBoxes b;
    for (int i = 0; i < 5; ++i) {
        const auto v = wholeField(*rs, baojinsz::kAlarmTemp1 + i);
        // A column with no whole-number value shows as an empty box, not as 0.
        b[i] = v ? QString::number(*v) : QString();
    }
    return b;
}

AlarmApply applyAlarmLimits(core::SharedState& s, std::optional<int> houseNo,
                            const AlarmBoxes& boxes) {
    // With no storehouse chosen, the default AlarmApply (not stored, empty message, no database
    // failure) makes the caller show nothing.
    if (!houseNo) return {};
    // Blanks are checked across all five boxes before any box is read, so a blank fifth box is
    // reported ahead of a malformed first box.
    for (const QString& b : boxes)
        if (isBlankEntry(b)) return {false, kEmptyEntry, false};
    db::Recordset* rs = s.data.RsBaoJinSZ.get();
    if (!moveToKeyRow(rs, *houseNo)) return {};
    FieldValues fields;
    for (int i = 0; i < 5; ++i) {
        // The five boxes as the keeper knows them, with the rule of each.
        const core::values::ColumnRule& box = core::values::baojinsz::kColumns[i];
        const core::values::BoxReading v = box.read(boxes[i]);
        // Boxes are read in order, and the first failing box decides the message; no field has
        // been written yet.
        if (v.status == core::values::BoxReading::NotNumber) return {false, kBadFormat, false};
        if (!v.taken()) return {false, box.boxRefusal(), false};
        fields.push_back({baojinsz::kAlarmTemp1 + i, int(v.value)});
    }
    // storeFields gives an error text only on failure; dbFailure marks that text as the database's
    // refusal.
    if (auto error = storeFields(*rs, fields, kNotStored)) return {false, *error, true};
    return {true, {}, false};
}

}  // namespace settings::alarms
