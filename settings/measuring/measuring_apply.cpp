#include "settings/measuring/measuring_apply.h"

#include "common/common.h"
#include "core/state/settings_copy.h"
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
constexpr double kWaitMin = 4, kWaitMax = 50;

ApplyResult failed(QString message, QString title = {}) {
    ApplyResult r;
    r.message = std::move(message);
    r.title = std::move(title);
    return r;
}

bool isUnitType(const QString& t) {
    return t == QLatin1String("512") || t == QLatin1String("256") || t == QLatin1String("255");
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
    bool blank = isBlankEntry(b.resistance) || isBlankEntry(b.waitTime);
    for (const QString& p : e.params) blank = blank || isBlankEntry(p);
    if (blank) return failed(kEmptyEntry);
    if (!isUnitType(b.unitType)) return failed(kBadUnitType, kBadUnitTypeTitle);

    // The values of the settings row, all read before anything is written.
    if (b.portIndex < 0 || b.portIndex >= kPortTexts.size()) return failed(kModifyFailed);
    const int comm = kPortTexts[b.portIndex].mid(2, 1).toInt();
    const auto wait = numberFrom(b.waitTime);
    if (!wait) return failed(kModifyFailed);
    if (*wait < kWaitMin || common::roundHalfEven(*wait) > kWaitMax) {
        ApplyResult r = failed(kWaitOutOfRange);
        r.clearWaitTime = true;
        return r;
    }
    const int unitType = b.unitType.toInt();
    const auto outPos = byteFrom(b.outSensorPos);
    if (!outPos) return failed(kModifyFailed);

    db::Recordset* rs = s.data.RsCanShuA.get();
    if (!rs || !rs->isOpen()) return failed(kModifyFailed);
    FieldValues fields{{canshua::kComm, comm},
                       {canshua::kResistance, b.resistance.trimmed()},
                       {canshua::kWaitTime, int(common::roundHalfEven(*wait))},
                       {canshua::kUnitType, unitType},
                       {canshua::kOutSensorPos, int(*outPos)},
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
    core::deriveUnitPoints(unitType, s.UnitPoints, s.UnitFrameLength);
    s.OutSensorPos = *outPos;
    return r;
}

}  // namespace settings::measuring
