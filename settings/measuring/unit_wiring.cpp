/*
 * Loads and stores the per-row measuring settings: the four calibration parameters of a CanShuB
 * unit row, and the wiring and cable direction of a WenSWz storehouse row. Each load or store
 * first makes the row current with moveToKeyRow, and that position is what writeFields then writes
 * to. A store checks every box into a FieldValues list before writing anything, so a refused box
 * returns a failed StepResult with the row untouched. No key chosen, or no row for it, returns an
 * ok StepResult with nothing written.
 */
#include "settings/measuring/unit_wiring.h"

#include "core/lookups/house_lookups.h"
#include "core/values/settings_values.h"
#include "core/values/storehouse_values.h"
#include "settings/tables/settings_columns.h"

namespace settings::measuring {

namespace {

// Returns the default StepResult (ok, empty message); a database failure is not turned into a step
// result but leaves writeFields as a thrown db::DbError.
StepResult writeRow(db::Recordset& rs, const FieldValues& fields) {
    writeFields(rs, fields);
    return {};
}

// A NULL or non-numeric column shows as empty text rather than "0".
QString shown(const std::optional<int>& v) {
    return v ? QString::number(*v) : QString();
}

}  // namespace

std::vector<int> unitChoices(core::SharedState& s) {
    return keysInTableOrder(s.data.RsCanShuB.get());
}

std::optional<UnitParams> unitParams(core::SharedState& s, int unit) {
    db::Recordset* rs = s.data.RsCanShuB.get();
    if (!moveToKeyRow(rs, unit)) return std::nullopt;
    UnitParams p;
    for (int i = 0; i < 4; ++i) p[i] = shown(wholeField(*rs, canshub::kParam1 + i));
    return p;
}

UnitParams defaultUnitParams(int unitFrameLength) {
    // Only a frame length of exactly 288 gets the 240 set; every other length, 0 included, gets
    // 510.
    if (unitFrameLength == 288)
        return {QStringLiteral("120"), QStringLiteral("240"), QStringLiteral("240"),
                QStringLiteral("8")};
    return {QStringLiteral("120"), QStringLiteral("510"), QStringLiteral("510"),
            QStringLiteral("8")};
}

StepResult storeUnitParams(core::SharedState& s, std::optional<int> unit, const UnitParams& p) {
    db::Recordset* rs = s.data.RsCanShuB.get();
    // Success with nothing written, so the apply carries on to its later steps.
    if (!unit || !moveToKeyRow(rs, *unit)) return {};
    FieldValues fields;
    for (int i = 0; i < 4; ++i) {
        const core::values::ColumnRule& rule = core::values::canshub::kParams[i];
        const core::values::BoxReading v = rule.read(p[i]);
        // Checks stop at the first refused box, and since writing happens only after the loop, a
        // refusal at parameter 3 leaves parameters 1 and 2 unwritten too.
        if (v.status == core::values::BoxReading::NotNumber) return {false, kModifyFailed};
        if (!v.taken()) return {false, rule.boxRefusal()};
        fields.push_back({canshub::kParam1 + i, int(v.value)});
    }
    return writeRow(*rs, fields);
}

std::vector<HouseEntry> wiringHouses(core::SharedState& s) {
    return houseEntries(s.data.RsWenSWz.get(),
                        [&s](int no) { return core::HouseNameOf(std::int16_t(no), s); });
}

std::optional<Wiring> wiring(core::SharedState& s, int houseNo) {
    db::Recordset* rs = s.data.RsWenSWz.get();
    if (!moveToKeyRow(rs, houseNo)) return std::nullopt;
    Wiring w;
    // Only a stored 0 means splitter; NULL or a non-number defaults to -1 and so shows 分机板.
    w.onBoard = wholeField(*rs, wenswz::kOnBoard).value_or(-1) != 0;
    // Only a stored 1 ticks the box; any other value, NULL included, leaves it clear.
    w.hasTemp = wholeField(*rs, wenswz::kHasTemp) == 1;
    w.hasHum = wholeField(*rs, wenswz::kHasHum) == 1;
    for (int i = 0; i < 3; ++i) {
        w.temp[i] = shown(wholeField(*rs, wenswz::kTempLine + i));
        w.hum[i] = shown(wholeField(*rs, wenswz::kHumLine + i));
    }
    return w;
}

Position defaultTempPosition() {
    return {QStringLiteral("0"), QStringLiteral("15"), QStringLiteral("16")};
}

Position defaultHumPosition() {
    return {QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("16")};
}

StepResult storeWiring(core::SharedState& s, std::optional<int> houseNo, const Wiring& w) {
    db::Recordset* rs = s.data.RsWenSWz.get();
    if (!houseNo || !moveToKeyRow(rs, *houseNo)) return {};
    FieldValues fields{{wenswz::kOnBoard, w.onBoard}};
    // On the board the six positions are neither checked nor written, so the stored ones stay.
    if (!w.onBoard) {
        // A position outside its rule is "修改有误", as one that is no number.
        for (int i = 0; i < 3; ++i) {
            const auto t = core::values::wenswz::kTempPosition[i].read(w.temp[i]);
            const auto h = core::values::wenswz::kHumPosition[i].read(w.hum[i]);
            // A temperature or humidity position out of its rule gives the same text as one that
            // is no number.
            if (!t.taken() || !h.taken()) return {false, kModifyFailed};
            fields.push_back({wenswz::kTempLine + i, int(t.value)});
            fields.push_back({wenswz::kHumLine + i, int(h.value)});
        }
    }
    // The two "有" flags are written in both modes.
    fields.push_back({wenswz::kHasTemp, w.hasTemp ? 1 : 0});
    fields.push_back({wenswz::kHasHum, w.hasHum ? 1 : 0});
    return writeRow(*rs, fields);
}

std::optional<int> directionIndex(core::SharedState& s, int houseNo) {
    db::Recordset* rs = s.data.RsWenSWz.get();
    if (!moveToKeyRow(rs, houseNo)) return std::nullopt;
    const auto d = wholeField(*rs, wenswz::kCableDirection);
    // Stored directions 1 to 4 map to options 0 to 3: a stored 3 selects option 2.
    if (!d || *d < 1 || *d > 4) return std::nullopt;
    return *d - 1;
}

StepResult storeDirection(core::SharedState& s, std::optional<int> houseNo, int index) {
    db::Recordset* rs = s.data.RsWenSWz.get();
    // An index outside 0 to 3 is treated like a missing row: ok, nothing written; a valid index is
    // stored plus one.
    if (!houseNo || index < 0 || index > 3 || !moveToKeyRow(rs, *houseNo)) return {};
    return writeRow(*rs, {{wenswz::kCableDirection, index + 1}});
}

}  // namespace settings::measuring
