#include "settings/measuring/measuring_apply.h"

#include "common/common.h"
#include "core/values/settings_values.h"
#include "core/values/unit_type.h"
#include "platform/db/db_failure.h"
#include "platform/db/recordset_writes.h"
#include "settings/tables/number_rules.h"
#include "settings/tables/settings_columns.h"
#include "settings/tables/settings_rows.h"

namespace settings::measuring {

namespace {

// Columns a new settings row starts with (high and low point, the last
// outside pair).
constexpr int kNewRowHighPoint = 24, kNewRowLowPoint = 16;
constexpr int kNewRowOutTemp = 25, kNewRowOutHum = 50;

ApplyResult failed(QString message, QString title = {}) {
    ApplyResult r;
    r.message = std::move(message);
    r.title = std::move(title);
    return r;
}

// The unit type as typed, exactly one of the types its rule takes.
bool isUnitType(const QString& t) {
    for (int type : core::values::canshua::kUnitType.rule.choices())
        if (t == QString::number(type)) return true;
    return false;
}

// A number box of the settings row: a text that is no number is "修改有误",
// a number outside the box's rule names the box and what it takes.
struct Read {
    double value = 0;
    QString refusal;
};
Read readNumberBox(const QString& text, const core::values::ColumnRule& rule) {
    const core::values::BoxReading r = rule.read(text);
    if (r.status == core::values::BoxReading::NotNumber) return {0, kModifyFailed};
    if (!r.taken()) return {r.value, rule.boxRefusal()};
    return {r.value, {}};
}

// The first box left empty, in the window's order, named before the
// window's own words: "电阻：您的输入为空". 电阻 holds a text, stored without its
// blanks: blanks alone are as empty as nothing, the same as the configuration
// restore holds its column to.
QString emptyBoxRefusal(const MeasureEntry& e) {
    namespace rules = core::values;
    const auto named = [](const rules::ColumnRule& box) {
        return box.boxLabel() + QStringLiteral("：") + kEmptyEntry;
    };
    if (rules::isMissing(e.system.resistance)) return named(rules::canshua::kResistance);
    if (isBlankEntry(e.system.waitTime)) return named(rules::canshua::kWaitTime);
    for (size_t k = 0; k < e.params.size(); ++k)
        if (isBlankEntry(e.params[k])) return named(rules::canshub::kParams[k]);
    return {};
}

}  // namespace

SystemBoxes systemBoxes(core::SharedState& s) {
    SystemBoxes b;
    db::Recordset* rs = s.data.RsCanShuA.get();
    if (!moveToSettingsRow(rs)) return b;
    const auto comm = wholeField(*rs, canshua::kComm);
    b.portIndex = comm && *comm >= 1 && *comm <= 4 ? *comm - 1 : -1;
    auto whole = [rs](int c) {
        const auto v = wholeField(*rs, c);
        return v ? QString::number(*v) : QString();
    };
    b.resistance = textField(*rs, canshua::kResistance);
    b.waitTime = whole(canshua::kWaitTime);
    b.outSensorPos = whole(canshua::kOutSensorPos);
    b.unitType = whole(canshua::kUnitType);
    b.hasOutTemp = wholeField(*rs, canshua::kHasOutTemp) == 1;
    b.hasOutHum = wholeField(*rs, canshua::kHasOutHum) == 1;
    return b;
}

ApplyResult applyMeasureSettings(core::SharedState& s, const MeasureEntry& e) {
    const SystemBoxes& b = e.system;
    if (QString empty = emptyBoxRefusal(e); !empty.isEmpty()) return failed(empty);
    if (!isUnitType(b.unitType)) return failed(kBadUnitType, kBadUnitTypeTitle);

    // The values of the settings row, all read before anything is written.
    namespace rules = core::values::canshua;
    if (b.portIndex < 0 || b.portIndex >= kPortTexts.size()) return failed(kModifyFailed);
    const int comm = kPortTexts[b.portIndex].mid(2, 1).toInt();
    const Read wait = readNumberBox(b.waitTime, rules::kWaitTime);
    if (wait.refusal == kModifyFailed) return failed(kModifyFailed);
    // Out of range as the window has always judged it: below 4, or rounding past
    // 50; within it a fraction is refused as such, never rounded.
    const core::values::ValueRule& waitRule = rules::kWaitTime.rule;
    if (!wait.refusal.isEmpty() &&
        (wait.value < waitRule.low || common::roundHalfEven(wait.value) > waitRule.high)) {
        ApplyResult r = failed(kWaitOutOfRange);
        r.clearWaitTime = true;
        return r;
    }
    if (!wait.refusal.isEmpty()) return failed(wait.refusal);  // a fraction: never rounded
    const QString resistance = b.resistance.trimmed();
    if (!rules::kResistance.read(resistance).taken())
        return failed(rules::kResistance.boxRefusal(resistance));
    const int unitType = b.unitType.toInt();
    const Read outPos = readNumberBox(b.outSensorPos, rules::kOutSensorPos);
    if (!outPos.refusal.isEmpty()) return failed(outPos.refusal);

    db::Recordset* rs = s.data.RsCanShuA.get();
    if (!rs || !rs->isOpen()) return failed(kModifyFailed);
    FieldValues fields{{canshua::kComm, comm},
                       {canshua::kResistance, resistance},
                       {canshua::kWaitTime, int(wait.value)},
                       {canshua::kUnitType, unitType},
                       {canshua::kOutSensorPos, int(outPos.value)},
                       {canshua::kRemoteMeasure, e.remote},
                       {canshua::kMeasureMode, e.measureMode},
                       {canshua::kHostVersion, e.hostVersion},
                       {canshua::kHasOutTemp, b.hasOutTemp ? 1 : 0},
                       {canshua::kHasOutHum, b.hasOutHum ? 1 : 0}};

    // Every row goes in one transaction: a step refused (a box that does not
    // convert) rolls back the steps before it as a failure of the file does.
    struct Refused {
        QString message;
    };
    ApplyResult r;
    db::Recordset* wenSWz = s.data.RsWenSWz.get();
    try {
        db::writeAllOrNothing({rs, s.data.RsCanShuB.get(), wenSWz}, [&] {
            if (!moveToSettingsRow(rs)) {
                rs->addNew();
                fields.insert(fields.begin(), {{canshua::kHighPoint, kNewRowHighPoint},
                                               {canshua::kLowPoint, kNewRowLowPoint},
                                               {canshua::kLastOutTemp, kNewRowOutTemp},
                                               {canshua::kLastOutHum, kNewRowOutHum}});
            }
            writeFields(*rs, fields);
            StepResult step = storeUnitParams(s, e.unit, e.params);
            if (!step.ok) throw Refused{step.message};
            if (!wenSWz || !wenSWz->isOpen() || (wenSWz->bof() && wenSWz->eof())) return;
            step = storeWiring(s, e.wiringHouse, e.wiring);
            if (step.ok) step = storeDirection(s, e.directionHouse, e.directionIndex);
            if (!step.ok) throw Refused{step.message};
            r.ventilationFollows = true;
        });
    } catch (const Refused& refused) {
        return failed(refused.message);
    } catch (const db::DbError& failure) {
        ApplyResult refusal = failed(db::failureText(kNotStored, failure));
        refusal.dbFailure = true;
        return refusal;
    }
    r.settingsRowStored = true;
    core::values::takeUnitType(s, unitType);
    s.OutSensorPos = std::uint8_t(outPos.value);
    return r;
}

}  // namespace settings::measuring
