/*
 * Turns a configuration column's table and position into the window caption and box label that
 * store it. Each table has a constexpr row of places in column order, and kTables ties that row to
 * the table's name and owner column. keeperBox looks the name up and indexes the row, and the
 * static_assert keeps each row as long as its table has columns.
 */
#include "backup/config/config_boxes.h"

#include <iterator>

namespace backup::config {

namespace {

struct Place {
    const char* window;  // nullptr: no window stores the column
    const char* box;
};

// One table: its name as matched case-insensitively, the column holding the row's owner (-1 for a
// single-row table), whether that owner is an extension unit, and its places.
struct TableBoxes {
    const char* table;
    int ownerColumn;
    bool ownerIsUnit;
    const Place* places;
    int count;
};

// By column position; the layout editor stores the storehouse's name in
// BuildInfor and StoreHouse alike, so both are told as its 仓名称.
constexpr Place kBuildInfor[] = {
    {"仓房布点", "仓名称"},
    {"仓房布点", "分机号"},
    {"仓房布点", "中继器个数"},
    {"仓房布点", "长/圈数"},
    {"仓房布点", "宽/电缆数"},
    {"仓房布点", "高/层数"},
    {"位置调整", "仓房按钮的位置"},
    {"位置调整", "仓房按钮的位置"},
    {"仓房布点", "分线器规格"},
    {"仓房布点", "仓编号"},
    {"仓房布点", "仓类型"},
    {nullptr, nullptr},
    {nullptr, nullptr},
    {nullptr, nullptr},
    {nullptr, nullptr},
    {nullptr, nullptr},
    {"仓房布点", "外温/湿位置"},
    {"仓房布点", "仓温/湿位置"},
    {"仓房布点", "温度修正"},
    {"仓房布点", "温度修正值"},
};
// BuildType names 逻辑编号 at positions 1 and 4, so both columns are told by the same box.
constexpr Place kBuildType[] = {
    {"分线器设置", "仓房"}, {"分线器设置", "逻辑编号"}, {"分线器设置", "点数"},
    {"分线器设置", "副线"}, {"分线器设置", "逻辑编号"},
};
constexpr Place kStoreHouse[] = {
    {"仓房信息", "仓库编号"}, {"仓房布点", "仓名称"},   {"仓房信息", "仓库编码"},
    {"仓房信息", "长"},       {"仓房信息", "宽"},       {"仓房信息", "高"},
    {"仓房信息", "角度"},     {"仓房信息", "设计容量"}, {nullptr, nullptr},
};
constexpr Place kCanShuA[] = {
    {"检测设置", "串口选择"},     {"检测设置", "电阻"},
    {"分析设置", "高温点"},       {"分析设置", "低温点"},
    {nullptr, nullptr},           {nullptr, nullptr},
    {"检测设置", "等待时间"},     {nullptr, nullptr},
    {"分析设置", "年曲线形状"},   {"检测设置", "分机类型"},
    {"检测设置", "外温湿位置"},   {"检测设置", "仓库名称"},
    {"分析设置", "报警控制"},     {"检测设置", "本地测温/远程测温"},
    {"天气情况", "天气情况"},     {"检测设置", "测量方式"},
    {"检测设置", "版本"},         {"分析设置", "曲线无效值"},
    {"分析设置", "检测方式"},     {"分析设置", "定时测温时间"},
    {"分析设置", "定时测温日期"}, {"检测设置", "外温"},
    {"检测设置", "外湿"},         {"分析设置", "报警差值"},
    {"天气情况", "检测人"},       {"分析设置", "文字颜色"},
    {"分析设置", "图形显示"},
};
constexpr Place kCanShuB[] = {
    {"检测设置", "分机选择"}, {"检测设置", "参数1"}, {"检测设置", "参数2"},
    {"检测设置", "参数3"},    {"检测设置", "参数4"},
};
constexpr Place kStoreName[] = {
    {nullptr, nullptr},
    {"库名设置", "设置库名"},
};
constexpr Place kWenSWz[] = {
    {"检测设置", "仓房选择"},
    {"检测设置", "内温湿安装"},
    {"检测设置", "内温位置的付线"},
    {"检测设置", "内温位置的分线器"},
    {"检测设置", "内温位置的点"},
    {"检测设置", "内湿位置的付线"},
    {"检测设置", "内湿位置的分线器"},
    {"检测设置", "内湿位置的点"},
    {"检测设置", "电缆方向"},
    {nullptr, nullptr},
    {nullptr, nullptr},
    {nullptr, nullptr},
    {nullptr, nullptr},
    {"检测设置", "内温位置"},
    {"检测设置", "内湿位置"},
};

// Every column of each table has its place (the columns of core/data/schema).
static_assert(std::size(kBuildInfor) == 20 && std::size(kBuildType) == 5 &&
              std::size(kStoreHouse) == 9 && std::size(kCanShuA) == 27 &&
              std::size(kCanShuB) == 5 && std::size(kStoreName) == 2 && std::size(kWenSWz) == 15);

// The owner columns match the places: BuildInfor's 9 is 仓编号, and CanShuB's 0 is 分机选择 and so a
// unit; CanShuA and StoreName use -1.
constexpr TableBoxes kTables[] = {
    {"BuildInfor", 9, false, kBuildInfor, int(std::size(kBuildInfor))},
    {"BuildType", 0, false, kBuildType, int(std::size(kBuildType))},
    {"StoreHouse", 0, false, kStoreHouse, int(std::size(kStoreHouse))},
    {"CanShuA", -1, false, kCanShuA, int(std::size(kCanShuA))},
    {"CanShuB", 0, true, kCanShuB, int(std::size(kCanShuB))},
    {"StoreName", -1, false, kStoreName, int(std::size(kStoreName))},
    {"WenSWz", 0, false, kWenSWz, int(std::size(kWenSWz))},
};

}  // namespace

KeeperBox keeperBox(const QString& table, int column) {
    for (const TableBoxes& t : kTables) {
        if (table.compare(QLatin1String(t.table), Qt::CaseInsensitive) != 0) continue;
        KeeperBox out;
        out.ownerColumn = t.ownerColumn;
        out.ownerIsUnit = t.ownerIsUnit;
        // Owner fields are set before the column check, so keeperBox("BuildInfor", 12) gives an
        // empty window and box but ownerColumn 9. Column 6 gives 位置调整 and 仓房按钮的位置, and a negative
        // or too-large column gives an empty window.
        if (column >= 0 && column < t.count && t.places[column].window) {
            out.window = QString::fromUtf8(t.places[column].window);
            out.box = QString::fromUtf8(t.places[column].box);
        }
        return out;
    }
    // An unknown table gets an empty window and ownerColumn -1, as a single-row table would.
    return {};
}

}  // namespace backup::config
