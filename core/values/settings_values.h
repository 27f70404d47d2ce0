// What each value of the settings tables CanShuA, CanShuB and BaoJinSZ may
// be: the rule of the box that stores it (检测设置, 报警设置, 天气情况, 分析设置).
// The windows refuse a box outside its rule, the configuration restore
// refuses a copy with a value outside it (config_columns), and the readers
// that compute with a value (the settings copy, the round, the reports, the
// backup) tell a stored value outside it instead of computing with it.
#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <initializer_list>

#include "core/state/shared_state.h"
#include "core/values/column_rule.h"

namespace core::values {

// Temperatures as the sensors read them, in whole degrees where the column
// holds whole ones.
inline constexpr ValueRule kWholeTemperature = ValueRule::whole(-50, 100);
inline constexpr ValueRule kTemperature = ValueRule::number(-50, 100);

// A missing value (NULL, blanks) is taken only in a column the station
// itself leaves empty: 检测设置, making the settings row when there is none,
// writes its own columns and the four starting values (高温点, 低温点 and the
// last outside pair) and leaves the others to 分析设置 and 天气情况, whose
// windows stand in a default for each.
namespace canshua {
inline constexpr ColumnRule kComm{"CanShuA",  "Comm",     0,
                                  "检测设置", "串口选择", ValueRule::whole(1, 4)};
// A text nothing computes with, but 检测设置 stores nothing while its box is
// empty (or blanks alone), greyed as it is under 温度测量: a copy without one
// would leave every 应用 there refused.
inline constexpr ColumnRule kResistance{"CanShuA",  "Resistance", 1,
                                        "检测设置", "电阻",       ValueRule::text(true).trimmed()};
inline constexpr ColumnRule kHighPoint{"CanShuA",  "HighPoint", 2,
                                       "分析设置", "高温点",    kWholeTemperature};
inline constexpr ColumnRule kLowPoint{"CanShuA",  "LowPoint", 3,
                                      "分析设置", "低温点",   kWholeTemperature};
// No window shows them; the settings row is made with them.
inline constexpr ColumnRule kLastOutTemp{"CanShuA", "LastOutTemp", 4, nullptr, nullptr, kAnyShort};
inline constexpr ColumnRule kLastOutHum{"CanShuA", "LastOutHum", 5, nullptr, nullptr, kAnyShort};
inline constexpr ColumnRule kWaitTime{"CanShuA",  "WaitTime", 6,
                                      "检测设置", "等待时间", ValueRule::whole(4, 50)};
// No window writes it; a settings row without it is no radio link.
inline constexpr ColumnRule kWireless{"CanShuA", "wireless",         7,   nullptr,
                                      nullptr,   ValueRule::yesNo(), true};
inline constexpr ColumnRule kYearCurveJoin{"CanShuA",    "YearCurveJoin",    8,   "分析设置",
                                           "年曲线形状", ValueRule::yesNo(), true};
inline constexpr ColumnRule kUnitType{"CanShuA",  "UnitType", 9,
                                      "检测设置", "分机类型", ValueRule::oneOf({512, 256, 255})};
inline constexpr ColumnRule kOutSensorPos{"CanShuA",  "OutSensorPos", 10,
                                          "检测设置", "外温湿位置",   ValueRule::whole(0, 255)};
inline constexpr ColumnRule kDepotName{
    "CanShuA", "DepotName", 11, "检测设置", "仓库名称", ValueRule::text(false), true};
inline constexpr ColumnRule kManualAlarm{"CanShuA",  "ManualAlarm",      12,  "分析设置",
                                         "报警控制", ValueRule::yesNo(), true};
inline constexpr ColumnRule kRemoteMeasure{"CanShuA",  "RemoteMeasure",     13,
                                           "检测设置", "本地测温/远程测温", ValueRule::yesNo()};
inline constexpr ColumnRule kWeatherIndex{"CanShuA", "WeatherIndex",         14,  "天气情况",
                                          "天气",    ValueRule::whole(0, 5), true};
inline constexpr ColumnRule kMeasureMode{"CanShuA",  "MeasureMode", 15,
                                         "检测设置", "测量方式",    ValueRule::whole(1, 3)};
inline constexpr ColumnRule kHostVersion{"CanShuA",  "HostVersion", 16,
                                         "检测设置", "版本",        ValueRule::whole(0, 1)};
inline constexpr ColumnRule kCurveInvalid{"CanShuA",    "CurveInvalid", 17,  "分析设置",
                                          "曲线无效值", kTemperature,   true};
inline constexpr ColumnRule kScheduleMode{"CanShuA",  "ScheduleMode",         18,  "分析设置",
                                          "检测方式", ValueRule::whole(0, 4), true};
// Only the hour is read; a timed schedule needs it (settingsRowProblem).
inline constexpr ColumnRule kScheduleTime{"CanShuA",      "ScheduleTime",     19,  "分析设置",
                                          "定时测温时间", ValueRule::clock(), true};
// A day of the month or of the week; 0 when no day was chosen.
inline constexpr ColumnRule kScheduleDay{"CanShuA",      "ScheduleDay",           20,  "分析设置",
                                         "定时测温日期", ValueRule::whole(0, 31), true};
// A weekly schedule's day: 分析设置 lists Sunday 1 to Saturday 7 for it
// (settingsRowProblem); 0 when its list had none chosen.
inline constexpr ValueRule kWeekDay = ValueRule::whole(0, 7);
inline constexpr ColumnRule kHasOutTemp{"CanShuA",  "HasOutTemp", 21,
                                        "检测设置", "外温",       ValueRule::whole(0, 1)};
inline constexpr ColumnRule kHasOutHum{"CanShuA",  "HasOutHum", 22,
                                       "检测设置", "外湿",      ValueRule::whole(0, 1)};
// A difference of two readings: the alarm temperature plus it stays on the
// sensors' scale.
inline constexpr ColumnRule kAlarmMargin{
    "CanShuA", "AlarmMargin", 23, "分析设置", "报警差值", ValueRule::number(-150, 150), true};
// Stored with every measurement, so carried by the month file too.
inline constexpr ColumnRule kOperator{
    "CanShuA", "Operator", 24, "天气情况", "检测人", ValueRule::text(false).carriedInGbk(), true};
inline constexpr ColumnRule kTextColour{"CanShuA",  "TextColour",           25,  "分析设置",
                                        "文字颜色", ValueRule::whole(0, 1), true};
inline constexpr ColumnRule kGraphGradient{"CanShuA",  "GraphGradient",        26,  "分析设置",
                                           "图形显示", ValueRule::whole(0, 1), true};
}  // namespace canshua

namespace canshub {
inline constexpr ColumnRule kFenJi{"CanShuB",  "FenJi",    0,
                                   "检测设置", "分机选择", ValueRule::whole(1, 32)};
// Parameters 1 to 4: whole numbers as the column holds them.
inline constexpr ValueRule kParam = ValueRule::whole(-32768, 32767);
inline constexpr ColumnRule kParams[4] = {
    {"CanShuB", "Param1", 1, "检测设置", "参数1", kParam},
    {"CanShuB", "Param2", 2, "检测设置", "参数2", kParam},
    {"CanShuB", "Param3", 3, "检测设置", "参数3", kParam},
    {"CanShuB", "Param4", 4, "检测设置", "参数4", kParam},
};
}  // namespace canshub

namespace baojinsz {
// Quarters 1 to 4 in columns 1 to 4, the allowed count in column 5.
inline constexpr ValueRule kAlarmTemp = kWholeTemperature;
inline constexpr ValueRule kAlarmCount = ValueRule::whole(0, 32767);
// Columns 1 to 5 as 报警设置 stores them (kColumns[q - 1] is quarter q's
// alarm temperature, kColumns[4] the count). A NULL is never set: the alarm
// level takes a new storehouse's limit for it.
inline constexpr ColumnRule kColumns[5] = {
    {"BaoJinSZ", "AlarmTemp1", 1, "报警设置", "一季度的报警温度", kAlarmTemp, true},
    {"BaoJinSZ", "AlarmTemp2", 2, "报警设置", "二季度的报警温度", kAlarmTemp, true},
    {"BaoJinSZ", "AlarmTemp3", 3, "报警设置", "三季度的报警温度", kAlarmTemp, true},
    {"BaoJinSZ", "AlarmTemp4", 4, "报警设置", "四季度的报警温度", kAlarmTemp, true},
    {"BaoJinSZ", "AlarmCount", 5, "报警设置", "报警温度点数", kAlarmCount, true}};
}  // namespace baojinsz

// The first of `rules` whose value in the station's settings row (the first
// row of RsCanShuA, read by name) is outside it, told as a reader tells it
// ("检测设置中的“等待时间”（表CanShuA的WaitTime列）的值“32767”不是4到50的整数");
// a value that cannot be read counts as NULL. Empty when every one is taken
// or there is no row: an exchange with the host unit reads Comm and
// WaitTime so as it starts, and starts on none a window would not take.
QString settingsRowRefusal(SharedState& s, std::initializer_list<const ColumnRule*> rules);

// 高温点 below 低温点: the refusal naming both; empty when high ≥ low.
QString thresholdOrderProblem(double low, double high);

// The same of a stored CanShuA row (row `row`, from 1, of a configuration
// copy), told at the 高温点's place; empty when either is missing or high ≥ low.
QString storedThresholdOrderProblem(const QVariantList& canShuARow, int row);

// The rules across a stored CanShuA row: the order of the two points
// (storedThresholdOrderProblem), then a timed schedule (检测方式 2 to 4)
// with its 定时测温时间, without which it would never start, and a weekly
// one on a day of the week (canshua::kWeekDay), as 分析设置 stores them. Empty when
// all hold.
QString settingsRowProblem(const QVariantList& canShuARow, int row);

}  // namespace core::values
