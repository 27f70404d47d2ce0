// The rules of the storehouse tables' values (BuildInfor, BuildType,
// StoreHouse, StoreName, WenSWz): for each column a window stores, the
// window, its box and what the box takes. The layout editor 仓房布点, the
// splitter table 分线器设置, the storehouse records 仓房信息, the plan
// positions 位置调整, 库名设置 and the wiring section of 检测设置 check their
// boxes by them; the configuration restore checks a copy's rows by them
// (config_columns); and the readers that compute with a value (the grid
// lookup, the measurement's wiring, the reports, the comparison, the
// display) refuse a stored value outside them, naming the storehouse, the
// window and box, the table and column and the value, and compute nothing
// from it. The windows and the demo write every column of these rows, so a
// missing value (NULL, blanks) is refused in every column but StoreHouse's
// 角度, which 仓房信息 leaves empty, and the texts 仓库编码 and 库编码.
#pragma once

#include <QString>
#include <QVariantList>
#include <optional>

#include "core/data/station_limits.h"
#include "core/values/column_rule.h"

namespace core::values {

// A measurement holds 512 readings per storehouse (core::kBlobSlots), so no
// grid, splitter or storehouse has more points.
inline constexpr int kMostPoints = 512;
inline constexpr int kMostLayers = 255;  // LayerCount is a byte
inline constexpr double kMostCorrection = 20;
// A correction up to this adds itself to each point; one above it subtracts
// what it exceeds it by: no point moves by more than kMostShift either way.
inline constexpr double kCorrectionSplit = 10;
inline constexpr double kMostShift = kCorrectionSplit > kMostCorrection - kCorrectionSplit
                                         ? kCorrectionSplit
                                         : kMostCorrection - kCorrectionSplit;
inline constexpr double kMostMetres = 1000;     // a storehouse's length, width, height
inline constexpr double kMostTonnes = 1000000;  // a storehouse's design capacity
inline constexpr int kMostTwips = 32767;        // a plan button's place (16-bit twips)
inline constexpr int kMostNumber = 32767;       // a storehouse number (16-bit)

namespace buildinfor {
inline constexpr ColumnRule kName{"BuildInfor", "HouseNo", 0,
                                  "仓房布点",   "仓名称",  ValueRule::text(true).trimmed()};
inline constexpr ColumnRule kUnit{"BuildInfor", "FenjiNo", 1,
                                  "仓房布点",   "分机号",  ValueRule::whole(1, core::kMaxUnits)};
inline constexpr ColumnRule kSplitters{
    "BuildInfor", "FxqCount",   2,
    "仓房布点",   "中继器个数", ValueRule::whole(0, core::kMaxSplittersPerStorehouse)};
inline constexpr ColumnRule kLength{"BuildInfor", "BudianLong", 3,
                                    "仓房布点",   "长/圈数",    ValueRule::whole(1, kMostPoints)};
inline constexpr ColumnRule kWidth{"BuildInfor", "BudianWidth", 4,
                                   "仓房布点",   "宽/电缆数",   ValueRule::whole(1, kMostPoints)};
inline constexpr ColumnRule kHeight{"BuildInfor", "BudianHeigh", 5,
                                    "仓房布点",   "高/层数",     ValueRule::whole(1, kMostLayers)};
inline constexpr ColumnRule kPlanLeft{
    "BuildInfor", "PlanLeft", 6, "位置调整", "仓房按钮的左边距", ValueRule::whole(0, kMostTwips)};
inline constexpr ColumnRule kPlanTop{
    "BuildInfor", "PlanTop", 7, "位置调整", "仓房按钮的上边距", ValueRule::whole(0, kMostTwips)};
inline constexpr ColumnRule kSplitterKind{"BuildInfor", "SplitterKind", 8,
                                          "仓房布点",   "分线器规格",   ValueRule::whole(0, 3)};
inline constexpr ColumnRule kNumber{"BuildInfor", "HouseNu", 9,
                                    "仓房布点",   "仓编号",  ValueRule::whole(1, kMostNumber)};
inline constexpr ColumnRule kKind{"BuildInfor", "HouseKind", 10,
                                  "仓房布点",   "仓类型",    ValueRule::whole(0, 2)};
// Columns 11 to 15: no box shows them; the layout editor carries each
// through as a text that is not blank ("0" for a new storehouse).
inline constexpr ColumnRule kSpares[5] = {
    {"BuildInfor", "Spare1", 11, nullptr, nullptr, ValueRule::text(true)},
    {"BuildInfor", "Spare2", 12, nullptr, nullptr, ValueRule::text(true)},
    {"BuildInfor", "Spare3", 13, nullptr, nullptr, ValueRule::text(true)},
    {"BuildInfor", "Spare4", 14, nullptr, nullptr, ValueRule::text(true)},
    {"BuildInfor", "Spare5", 15, nullptr, nullptr, ValueRule::text(true)},
};
inline constexpr ColumnRule kOutside{"BuildInfor", "WaiWS",       16,
                                     "仓房布点",   "外温/湿位置", ValueRule::whole(0, 4)};
inline constexpr ColumnRule kInside{"BuildInfor", "NeiWS",       17,
                                    "仓房布点",   "仓温/湿位置", ValueRule::whole(1, 4)};
inline constexpr ColumnRule kCorrectOn{"BuildInfor", "TempCorrect", 18,
                                       "仓房布点",   "温度修正",    ValueRule::whole(0, 1)};
inline constexpr ColumnRule kCorrection{"BuildInfor", "TempCorrection",
                                        19,           "仓房布点",
                                        "温度修正值", ValueRule::number(0, kMostCorrection)};
}  // namespace buildinfor

namespace buildtype {
inline constexpr ColumnRule kHouse{"BuildType",  "HouseNo", 0,
                                   "分线器设置", "仓房",    ValueRule::whole(1, kMostNumber)};
inline constexpr ColumnRule kSplitter{
    "BuildType",  "FxqNo",    1,
    "分线器设置", "逻辑编号", ValueRule::whole(1, core::kMaxSplittersPerStorehouse)};
inline constexpr ColumnRule kPoints{"BuildType",  "FxqDs", 2,
                                    "分线器设置", "点数",  ValueRule::whole(0, kMostPoints)};
inline constexpr ColumnRule kLine{"BuildType",  "FxqZh", 3,
                                  "分线器设置", "副线",  ValueRule::whole(0, 1)};
// The splitter's own number, written with the logical one.
inline constexpr ColumnRule kOwnNumber{"BuildType",  "FxqHao",   4,
                                       "分线器设置", "逻辑编号", kAnyShort};
}  // namespace buildtype

namespace storehouse {
inline constexpr ColumnRule kNumber{"StoreHouse", "HouseNo",  0,
                                    "仓房信息",   "仓库编号", ValueRule::whole(1, kMostNumber)};
// The layout editor stores a storehouse's name in BuildInfor and here alike.
inline constexpr ColumnRule kName{"StoreHouse", "HouseName", 1,
                                  "仓房布点",   "仓名称",    ValueRule::text(true).trimmed()};
inline constexpr ColumnRule kTypeCode{"StoreHouse", "HouseType", 2,
                                      "仓房信息",   "仓库编码",  ValueRule::text(false)};
inline constexpr ColumnRule kLength{"StoreHouse", "Dim1", 3,
                                    "仓房信息",   "长",   ValueRule::aboveZero(kMostMetres)};
inline constexpr ColumnRule kWidth{"StoreHouse", "Dim2", 4,
                                   "仓房信息",   "宽",   ValueRule::aboveZero(kMostMetres)};
inline constexpr ColumnRule kHeight{"StoreHouse", "Dim3", 5,
                                    "仓房信息",   "高",   ValueRule::aboveZero(kMostMetres)};
// Hidden in 仓房信息, which writes it back as it came, empty or a whole
// number of at most 32767 either way.
inline constexpr ColumnRule kAngle{
    "StoreHouse", "Angle", 6, "仓房信息", "角度", ValueRule::whole(-32767, 32767), true};
inline constexpr ColumnRule kCapacity{"StoreHouse", "StoreCount", 7,
                                      "仓房信息",   "设计容量",   ValueRule::whole(0, kMostTonnes)};
// Set only with the database file; 仓房管理信息 prints it.
inline constexpr ColumnRule kSlots{"StoreHouse", "HuoWW",    8,
                                   nullptr,      "货位个数", ValueRule::whole(0, kMostNumber)};
}  // namespace storehouse

namespace storename {
inline constexpr ColumnRule kCode{"StoreName", "StoreCode", 0,
                                  nullptr,     "库编码",    ValueRule::text(false)};
inline constexpr ColumnRule kName{"StoreName", "StoreName", 1,
                                  "库名设置",  "设置库名",  ValueRule::text(true).trimmed()};
}  // namespace storename

// The wiring section of 检测设置.
namespace wenswz {
inline constexpr ColumnRule kHouse{"WenSWz",   "HouseNo",  0,
                                   "检测设置", "仓房选择", ValueRule::whole(1, kMostNumber)};
inline constexpr ColumnRule kOnBoard{"WenSWz",   "OnBoard",    1,
                                     "检测设置", "内温湿安装", ValueRule::yesNo()};
inline constexpr ColumnRule kTempLine{"WenSWz",   "TempLine",       2,
                                      "检测设置", "内温位置的付线", ValueRule::whole(0, 255)};
inline constexpr ColumnRule kTempSplitter{"WenSWz",   "TempSplitter",     3,
                                          "检测设置", "内温位置的分线器", ValueRule::whole(0, 255)};
inline constexpr ColumnRule kTempPoint{"WenSWz",   "TempPoint",    4,
                                       "检测设置", "内温位置的点", ValueRule::whole(0, 255)};
inline constexpr ColumnRule kHumLine{"WenSWz",   "HumLine",        5,
                                     "检测设置", "内湿位置的付线", ValueRule::whole(0, 255)};
inline constexpr ColumnRule kHumSplitter{"WenSWz",   "HumSplitter",      6,
                                         "检测设置", "内湿位置的分线器", ValueRule::whole(0, 255)};
inline constexpr ColumnRule kHumPoint{"WenSWz",   "HumPoint",     7,
                                      "检测设置", "内湿位置的点", ValueRule::whole(0, 255)};
inline constexpr ColumnRule kDirection{"WenSWz",   "CableDirection", 8,
                                       "检测设置", "电缆方向",       ValueRule::whole(1, 4)};
inline constexpr ColumnRule kHasTemp{"WenSWz",   "HasTemp",      13,
                                     "检测设置", "内温位置的有", ValueRule::whole(0, 1)};
inline constexpr ColumnRule kHasHum{"WenSWz",   "HasHum",       14,
                                    "检测设置", "内湿位置的有", ValueRule::whole(0, 1)};
// Columns 9 to 12: no window shows them; a new storehouse's row fills them.
inline constexpr ColumnRule kSpares[4] = {
    {"WenSWz", "Spare9", 9, nullptr, nullptr, kAnyShort},
    {"WenSWz", "Spare10", 10, nullptr, nullptr, kAnyShort},
    {"WenSWz", "Spare11", 11, nullptr, nullptr, kAnyShort},
    {"WenSWz", "Spare12", 12, nullptr, nullptr, kAnyShort},
};
// A sensor position (line, splitter, point) as the window's rows hold them.
inline constexpr ColumnRule kTempPosition[3] = {kTempLine, kTempSplitter, kTempPoint};
inline constexpr ColumnRule kHumPosition[3] = {kHumLine, kHumSplitter, kHumPoint};
}  // namespace wenswz

// A storehouse's number as StoreHouse holds it (HouseNo) and as BuildInfor
// holds it (HouseNu): each within its rule and the two the same, else the
// refusal naming the storehouse, the columns and the values.
QString numberRefusal(const QString& house, const QVariant& storeHouseNo,
                      const QVariant& buildInforNu);

// Two storehouses under one number in `column` (StoreHouse's HouseNo or
// BuildInfor's HouseNu): the readings of either would be printed under the
// other's name. "仓房“2号仓”和仓房“1号仓”的编号相同：仓房信息中的“仓库编号”
// （表StoreHouse的HouseNo列）都是“1”".
QString sameNumberRefusal(const QString& house, const QString& other, const ColumnRule& column,
                          const QVariant& number);

// A storehouse of StoreHouse (its name, its number) with no layout row of
// its name: `layoutName` is the name BuildInfor holds at its number, or
// nothing when no row holds the number. Its grid is none: nothing is
// printed under its name.
QString layoutNameRefusal(const QString& house, const QVariant& number,
                          const std::optional<QVariant>& layoutName);

// The points of a grid: a flat storehouse rows × cables × layers, any other
// kind cables × layers (its length holds the rings). 64 bits: three values
// of up to 32767 overflow an int.
qint64 gridPoints(int kind, qint64 length, qint64 width, qint64 height);

// The grid of a BuildInfor row (columns 2 to 5 and the kind, 10), checked:
// the splitter count, the three sizes and the kind each by its rule, then
// the points against kMostPoints. Empty when it is within them; else the
// refusal naming the storehouse (the row's name), the column and the value.
QString gridRefusal(const QVariantList& buildInfor);

}  // namespace core::values
