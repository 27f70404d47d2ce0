#include "measure/record/record_writer.h"

#include <QFileInfo>
#include <algorithm>

#include "core/data/temperature_blob.h"
#include "core/values/grain_values.h"
#include "core/values/settings_values.h"
#include "core/values/unit_type.h"
#include "measure/corrections/alarm_temperature.h"
#include "measure/record/house_record.h"
#include "measure/record/round_account.h"
#include "platform/db/connection.h"
#include "platform/db/db_failure.h"
#include "platform/db/recordset_writes.h"
#include "platform/dialogs.h"
#include "platform/station_folder.h"

namespace measure {

namespace {

const QString kWriteError = QStringLiteral("写入TestData数据表错误");

bool noRows(const core::RecordsetPtr& rs) {
    return !rs || !rs->isOpen() || (rs->bof() && rs->eof());
}

// Weather text of the setting's index in the current row of WeaTherB.
QString weatherText(core::SharedState& s) {
    auto& rs = s.data.RsWeaTherB;
    if (noRows(rs)) throw RecordError("no weather row");
    if (rs->bof() || rs->eof()) rs->moveFirst();
    const int i = s.WeatherIndex;
    if (i < 0 || i >= rs->fieldCount()) throw RecordError("weather index names no column");
    return rs->field(i).toString();
}

// Why no row of this round may be stored, in a few words: a setting the row
// is made or read back with that the settings windows would not take (the
// unit type that sizes every reading of it, the weather it names). Empty
// when the settings are sound.
QString settingsCause(const core::SharedState& s) {
    const core::values::StoredPoints points = core::values::storedPoints(s);
    if (!points.ok()) return points.cause;
    const core::values::ColumnRule& weather = core::values::canshua::kWeatherIndex;
    if (!weather.rule.takes(s.WeatherIndex)) return weather.cause(int(s.WeatherIndex));
    return {};
}

struct NewRow {
    int houseNo = 0;
    QDateTime testDate;
    HouseReadings air;
    QByteArray blob;
    float grainWater = 0;
    QString weather, op;
};

// Deletes the storehouse's rows of the day through the shared recordset, so
// its snapshot stays right without being read again. It is kept in time order
// (the measurement window puts that order back at its load), so the day's rows
// are at its end (in another order it deletes nothing). A row another program
// changed since the snapshot was read is not this storehouse's to delete
// through it: it is left to the statement that follows, which names the
// storehouse and the day. Returns true when the snapshot must be read again.
bool deleteDayThroughRecordset(db::Recordset& rs, int houseNo, const QDate& day) {
    if (rs.sort().trimmed().compare(QStringLiteral("TestDate"), Qt::CaseInsensitive) != 0)
        return false;
    if (rs.bof() && rs.eof()) return false;
    const int cHouse = rs.fieldIndex(QStringLiteral("HouseNo"));
    const int cDate = rs.fieldIndex(QStringLiteral("TestDate"));
    std::vector<int> positions;
    rs.moveLast();
    while (!rs.bof()) {
        const QDate d = db::fromDbDate(rs.field(cDate)).date();
        if (d < day) break;  // everything before lies earlier still
        if (d == day && rs.field(cHouse).toInt() == houseNo)
            positions.push_back(rs.absolutePosition());
        rs.movePrevious();
    }
    // Highest position first: deleting a row leaves the earlier positions in place.
    bool stale = false;
    for (int p : positions) {
        rs.setAbsolutePosition(p);
        try {
            rs.deleteCurrent();
        } catch (const db::DbError& e) {
            if (e.kind() != db::ErrorKind::RowChanged) throw;
            stale = true;
        }
    }
    return stale;
}

void writeRow(core::SharedState& s, const NewRow& r, bool replaceToday) {
    auto& rs = s.data.RsTestData;
    if (!rs || !rs->isOpen()) throw RecordError("TestData is not open");
    const std::shared_ptr<db::Connection> conn = rs->connection();
    bool requery = false;
    // On a failure the snapshot, which may show deletions and a row that were
    // rolled back, is read again.
    db::writeAllOrNothing(*rs, [&] {
        if (replaceToday) {
            // The rows the snapshot holds go through it, so it stays right
            // without being read again; then one bound statement takes every
            // row of the storehouse and day the snapshot does not hold (written
            // since the last requery by another connection, a restore or a
            // second program). Only then is the snapshot read again.
            const QDate day = r.testDate.date();
            requery = deleteDayThroughRecordset(*rs, r.houseNo, day);
            conn->exec(QStringLiteral("DELETE FROM TestData WHERE HouseNo = ? AND TestDate >= ? "
                                      "AND TestDate < ?"),
                       {r.houseNo, day.toString(QStringLiteral("yyyy-MM-dd")),
                        day.addDays(1).toString(QStringLiteral("yyyy-MM-dd"))});
            requery = conn->changes() > 0 || requery;
        }
        rs->addNew();
        rs->setField(QStringLiteral("HouseNo"), r.houseNo);
        rs->setField(QStringLiteral("TestDate"), r.testDate);
        rs->setField(QStringLiteral("OutTemperature"), r.air.outTemp);
        rs->setField(QStringLiteral("OutHumidity"), r.air.outHum);
        rs->setField(QStringLiteral("InTemperature"), r.air.inTemp);
        rs->setField(QStringLiteral("InHumidity"), r.air.inHum);
        rs->setField(QStringLiteral("TemperatureSet"), r.blob);
        rs->setField(QStringLiteral("GrainWater"), r.grainWater);
        rs->setField(QStringLiteral("TianQ"), r.weather);
        rs->setField(QStringLiteral("JianCR"), r.op);
        rs->setField(QStringLiteral("JianYi"), QString::fromUtf8(kAdviceText));
        rs->update();
    });
    // Rows deleted by statement leave the snapshot only when it is read again.
    if (requery) rs->requery();
}

}  // namespace

bool SmartMarkerPresent() {
    return QFileInfo(platform::stationFile(QStringLiteral("smart.ini"))).isFile();
}

float CurrentGrainMoisture(core::SharedState& s, const QString& houseName) {
    auto& rs = s.data.RsGrainInfoHS;
    if (noRows(rs)) return 0.0f;
    for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
        if (rs->field(1).toString() != houseName) continue;
        const core::values::ColumnRule& moisture = core::values::grain::kMoisture;
        const QVariant m = rs->field(moisture.position);
        const auto v = core::values::storedNumber(m);
        if (!v) {
            platform::msgBox(QStringLiteral("取当前水分出错"));
            return 0.0f;
        }
        // A moisture no records window takes is never stored with a measurement.
        if (!moisture.rule.takes(*v)) {
            platform::msgBox(QStringLiteral("取当前水分出错\n") +
                             moisture.refusal(m, core::values::houseOwner(houseName)));
            return 0.0f;
        }
        return float(*v);
    }
    return 0.0f;
}

StoreOutcome storeUnitRecords(core::SharedState& s, UnitData& d, const DepotWiring& w,
                              const StoreSwitches& sw, const QDateTime& now) {
    StoreOutcome out;
    if (s.MeasureKind != 1) return out;                        // a resistance check stores nothing
    const QDateTime stamp = now.addMSecs(-now.time().msec());  // whole seconds
    if (const QString cause = settingsCause(s); !cause.isEmpty()) {
        for (int n : UnitHouseList(w, d.unit)) {
            out.failed.push_back(n);
            out.causes[n] = cause;
        }
        if (!sw.collectFailures && !out.failed.empty())
            platform::msgBox(kWriteError + QStringLiteral("\n") + cause);
        return out;
    }
    for (int n : UnitHouseList(w, d.unit)) {
        const HouseWiring* house = w.houseByNo(n);
        // A storehouse with no point wired (no splitter rows, or none with a
        // point) has nothing of this round to store: a row of it would hold
        // no reading, and the round would count it as measured.
        const bool anyPoint =
            std::any_of(d.table.begin(), d.table.end(),
                        [n](const SplitterEntry& e) { return e.houseNo == n && e.fxqDs > 0; });
        if (!anyPoint) {
            out.failed.push_back(n);
            out.causes[n] = noPointsCause();
            if (!sw.collectFailures)
                platform::msgBox(kWriteError + QStringLiteral("\n") + noPointsCause());
            continue;
        }
        try {
            PointStepSwitches ps;
            ps.tempCorrect = house->tempCorrect > 0;
            ps.correction = house->tempCorrection;
            ps.smoothing = sw.smartMarker || sw.smartChecked;
            ps.compression = sw.smartChecked;
            if (ps.compression) {
                // Readings pulled towards an alarm temperature no window
                // takes would be stored wrong: the storehouse is not stored.
                QString refused;
                ps.alarmTemperature = houseAlarmTemperature(s, n, stamp.date(), refused);
                if (!refused.isEmpty()) {
                    const QString cause = refused + QStringLiteral("，智能检测无法按它处理读数");
                    out.failed.push_back(n);
                    out.causes[n] = cause;
                    if (!sw.collectFailures)
                        platform::msgBox(kWriteError + QStringLiteral("\n") + cause);
                    continue;
                }
            }

            OutsideCache cache{s.CachedOutTemp, s.CachedOutHum, s.OutsideMeasured};
            NewRow row;
            row.houseNo = n;
            row.testDate = stamp;
            try {
                row.air = composeHouseReadings(d, n, w, ps, cache);
            } catch (...) {
                s.CachedOutTemp = cache.temp, s.CachedOutHum = cache.hum;
                s.OutsideMeasured = cache.measured;
                throw;
            }
            s.CachedOutTemp = cache.temp, s.CachedOutHum = cache.hum;
            s.OutsideMeasured = cache.measured;
            // A value of its own wiring no window takes: no row from it.
            if (!house->ownRefusal.isEmpty()) throw RecordError("wiring outside its rules");
            row.blob = core::makeTemperatureBlob(row.air.points);
            row.grainWater = CurrentGrainMoisture(s, house->name);
            row.weather = weatherText(s);
            row.op = s.Operator;
            writeRow(s, row, s.MultiSave == 0);
            out.stored.push_back(n);
        } catch (const db::DbError& e) {
            out.failed.push_back(n);
            const QString cause = db::shortCause(e);
            if (!cause.isEmpty()) out.causes[n] = cause;
            if (!sw.collectFailures) platform::msgBox(kWriteError);
        } catch (...) {
            out.failed.push_back(n);
            if (!house->ownRefusal.isEmpty()) out.causes[n] = house->ownRefusal;
            if (!sw.collectFailures) platform::msgBox(kWriteError);
        }
    }
    return out;
}

}  // namespace measure
