// Column positions of the four settings tables. The column order is part of
// the file format: most code reads and writes these tables by position.
#pragma once

namespace settings {

// CanShuA: the one system settings row.
namespace canshua {
inline constexpr int kComm = 0;
inline constexpr int kResistance = 1;
inline constexpr int kHighPoint = 2;
inline constexpr int kLowPoint = 3;
inline constexpr int kLastOutTemp = 4;
inline constexpr int kLastOutHum = 5;
inline constexpr int kWaitTime = 6;
inline constexpr int kWireless = 7;
inline constexpr int kYearCurveJoin = 8;
inline constexpr int kUnitType = 9;
inline constexpr int kOutSensorPos = 10;
inline constexpr int kDepotName = 11;
inline constexpr int kManualAlarm = 12;
inline constexpr int kRemoteMeasure = 13;
inline constexpr int kWeatherIndex = 14;
inline constexpr int kMeasureMode = 15;
inline constexpr int kHostVersion = 16;
inline constexpr int kCurveInvalid = 17;
inline constexpr int kScheduleMode = 18;
inline constexpr int kScheduleTime = 19;
inline constexpr int kScheduleDay = 20;
inline constexpr int kHasOutTemp = 21;
inline constexpr int kHasOutHum = 22;
inline constexpr int kAlarmMargin = 23;
inline constexpr int kOperator = 24;
inline constexpr int kTextColour = 25;
inline constexpr int kGraphGradient = 26;
}  // namespace canshua

// CanShuB: calibration parameters, one row per extension unit.
namespace canshub {
inline constexpr int kFenJi = 0;
inline constexpr int kParam1 = 1;  // parameters 1 to 4 in columns 1 to 4
}  // namespace canshub

// WenSWz: in-store sensor wiring and cable direction, one row per storehouse.
namespace wenswz {
inline constexpr int kHouseNo = 0;
inline constexpr int kOnBoard = 1;
inline constexpr int kTempLine = 2;  // temperature line, splitter, point in 2 to 4
inline constexpr int kHumLine = 5;   // humidity line, splitter, point in 5 to 7
inline constexpr int kCableDirection = 8;
inline constexpr int kHasTemp = 13;
inline constexpr int kHasHum = 14;
}  // namespace wenswz

// BaoJinSZ: alarm limits, one row per storehouse.
namespace baojinsz {
inline constexpr int kHouseNo = 0;
inline constexpr int kAlarmTemp1 = 1;  // quarters 1 to 4 in columns 1 to 4
inline constexpr int kAlarmCount = 5;
}  // namespace baojinsz

}  // namespace settings
