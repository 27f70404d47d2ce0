// Shared state, section "Settings (copied from CanShuA at start-up, see copySettings)".
#pragma once

#include <QString>
#include <QVariant>
#include <cstdint>

namespace core {

struct SettingsState {
    std::int16_t HighPoint = 0, LowPoint = 0;
    bool YearCurveJoin = false;
    std::int16_t UnitPoints = 0;  // 512 or 256
    int UnitFrameLength = 0;      // 2 × UnitPoints + 32, 288 for the setting 255
    // UnitType as the settings row holds it (invalid: no row), named when a
    // type outside the rule leaves UnitPoints 0 (core/values/unit_type.h).
    QVariant UnitTypeStored;
    std::uint8_t OutSensorPos = 0;
    QString DepotName;  // base name of the depot-plan picture
    bool ManualAlarm = false;
    std::int16_t RemoteMeasure = 0;  // 1 remote, 0 local
    std::int16_t WeatherIndex = 0;
    std::int16_t MeasureMode = 0;
    std::int16_t HostVersion = 0;
    float CurveInvalid = 0;
    std::int16_t ScheduleMode = 0;
    QString ScheduleTime;
    std::int16_t ScheduleDay = 0;
    float AlarmMargin = 0;
    QString Operator;
    std::int16_t TextColour = 0, GraphGradient = 0;
    QString DepotTitle;
    std::int16_t MeasureKind = 1;  // 1 temperature measurement, 2 resistance check
};

}  // namespace core
