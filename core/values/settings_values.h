// What each value of the settings tables CanShuA, CanShuB and BaoJinSZ may
// be: the rule of the box that stores it (检测设置, 报警设置, 天气情况, 分析设置).
// The windows refuse a box outside its rule, the configuration restore
// refuses a copy with a value outside it, and the readers that compute with
// a value (the settings copy, the round, the reports, the backup) tell a
// stored value outside it instead of computing with it.
#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <initializer_list>
#include <vector>

#include "core/state/shared_state.h"
#include "core/values/box_rule.h"

namespace core::values {

// One value of a settings table: its column, the window and box that store
// it, and its rule. A NULL is a value never set: taken where `nullTaken`.
struct SettingRule {
    int column = 0;
    const char* name = "";
    const char* window = "";
    const char* caption = "";
    NumberRule rule;
    bool nullTaken = true;

    QString captionText() const { return QString::fromUtf8(caption); }
    // The window's refusal of its box: "等待时间必须是4到50的整数".
    QString boxRefusal() const { return values::boxRefusal(captionText(), rule); }
    // "UnitType列（检测设置的分机类型）"
    QString columnText() const;
};

// Temperatures as the sensors read them, in whole degrees where the column
// holds whole ones.
inline const NumberRule kWholeTemperature{-50, 100, true, {}};
inline const NumberRule kTemperature{-50, 100, false, {}};

namespace canshua {
inline const SettingRule kComm{0, "Comm", "检测设置", "串口", {1, 4, true, {}}, false};
inline const SettingRule kHighPoint{2, "HighPoint", "分析设置", "高温点", kWholeTemperature};
inline const SettingRule kLowPoint{3, "LowPoint", "分析设置", "低温点", kWholeTemperature};
inline const SettingRule kWaitTime{6, "WaitTime", "检测设置", "等待时间", {4, 50, true, {}}, false};
inline const SettingRule kUnitType{
    9, "UnitType", "检测设置", "分机类型", {0, 0, true, {512, 256, 255}}, false};
inline const SettingRule kOutSensorPos{
    10, "OutSensorPos", "检测设置", "外温湿位置", {0, 255, true, {}}};
inline const SettingRule kWeatherIndex{14, "WeatherIndex", "天气情况", "天气", {0, 5, true, {}}};
inline const SettingRule kMeasureMode{15, "MeasureMode", "检测设置", "测量方式", {1, 3, true, {}}};
inline const SettingRule kHostVersion{16, "HostVersion", "检测设置", "版本", {0, 1, true, {}}};
inline const SettingRule kCurveInvalid{17, "CurveInvalid", "分析设置", "曲线无效值", kTemperature};
inline const SettingRule kScheduleMode{
    18, "ScheduleMode", "分析设置", "检测方式", {0, 4, true, {}}};
// A day of the month or of the week; 0 when no day was chosen.
inline const SettingRule kScheduleDay{
    20, "ScheduleDay", "分析设置", "定时测温日期", {0, 31, true, {}}};
inline const SettingRule kHasOutTemp{21, "HasOutTemp", "检测设置", "外温", {0, 1, true, {}}};
inline const SettingRule kHasOutHum{22, "HasOutHum", "检测设置", "外湿", {0, 1, true, {}}};
// A difference of two readings: the alarm temperature plus it stays on the
// sensors' scale.
inline const SettingRule kAlarmMargin{
    23, "AlarmMargin", "分析设置", "报警差值", {-150, 150, false, {}}};
inline const SettingRule kTextColour{25, "TextColour", "分析设置", "文字颜色", {0, 1, true, {}}};
inline const SettingRule kGraphGradient{
    26, "GraphGradient", "分析设置", "图形显示", {0, 1, true, {}}};
}  // namespace canshua

namespace canshub {
inline const SettingRule kFenJi{0, "FenJi", "检测设置", "分机选择", {1, 32, true, {}}, false};
// Parameters 1 to 4: whole numbers as the column holds them.
inline const NumberRule kParam{-32768, 32767, true, {}};
}  // namespace canshub

namespace baojinsz {
// Quarters 1 to 4 in columns 1 to 4, the allowed count in column 5.
inline const NumberRule kAlarmTemp = kWholeTemperature;
inline const NumberRule kAlarmCount{0, 32767, true, {}};
// Columns 1 to 5 as 报警设置 stores them (kColumns[q - 1] is quarter q's
// alarm temperature, kColumns[4] the count). A NULL is never set: the alarm
// level takes a new storehouse's limit for it.
inline const SettingRule kColumns[5] = {
    {1, "AlarmTemp1", "报警设置", "一季度的报警温度", kAlarmTemp},
    {2, "AlarmTemp2", "报警设置", "二季度的报警温度", kAlarmTemp},
    {3, "AlarmTemp3", "报警设置", "三季度的报警温度", kAlarmTemp},
    {4, "AlarmTemp4", "报警设置", "四季度的报警温度", kAlarmTemp},
    {5, "AlarmCount", "报警设置", "报警温度点数", kAlarmCount}};
}  // namespace baojinsz

// The rules of every number column of CanShuA and CanShuB a window stores
// (the others are held to their column's type alone).
const std::vector<SettingRule>& canShuARules();
const std::vector<SettingRule>& canShuBRules();

// A stored value of `table` outside its rule, named as a reader tells it:
// "表CanShuA的UnitType列（检测设置的分机类型）的值“-100”不是512、256或255";
// empty when it is taken.
QString storedRefusal(const QString& table, const SettingRule& r, const QVariant& v);

// The first of `rules` whose value in the station's settings row (the first
// row of RsCanShuA, read by name) is outside it, named by storedRefusal; a
// value that cannot be read counts as NULL. Empty when every one is taken or
// there is no row: an exchange with the host unit reads Comm and WaitTime so
// as it starts, and starts on none a window would not take.
QString settingsRowRefusal(SharedState& s, std::initializer_list<const SettingRule*> rules);

// The first value of a settings row (a whole row of `table`, by position)
// outside its rule, naming row `rowNumber` (from 1), the column, its box and
// the value; also the high point below the low point. Empty when every value
// is taken.
QString settingsRowProblem(const QString& table, int rowNumber, const QVariantList& row);

// 高温点 below 低温点: the refusal naming both; empty when high ≥ low.
QString thresholdOrderProblem(double low, double high);

}  // namespace core::values
