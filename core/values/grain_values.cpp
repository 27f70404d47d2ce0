#include "core/values/grain_values.h"

namespace core::values::grain {

namespace {

// A number the depot measures or counts: never below 0.
constexpr ValueRule kQuantity = ValueRule::atLeast(0);
// The storehouse number, as its column holds it; the stock, which a
// take-out lowers as stored, by at most what its quantity box takes.
constexpr ValueRule kHouseNumber = ValueRule::whole(-32768, 32767);
constexpr ValueRule kStock = ValueRule::number(0, 32767);
constexpr ValueRule kGrade = ValueRule::whole(0, 32767);

}  // namespace

const ValueRule* numberRule(int column) {
    switch (column) {
        case 0:  // 仓库编号
            return &kHouseNumber;
        case 3:  // 实库存量
            return &kStock;
        case 8:   // 入仓水分
        case 9:   // 当前水分
        case 10:  // 杂质
        case 11:  // 不完善粒
        case 18:  // 发芽率
        case 30:  // 蛋白质溶解比率
        case 33:  // 含黄
            return &kPercentage;
        case 21:  // 等级
            return &kGrade;
        case 14:  // 面筋持水率
        case 20:  // 入库价格
        case 22:  // 脂肪酸值
        case 23:  // 食油酸价
        case 25:  // 容重/出糙
        case 26:  // 粘度
        case 27:  // 回归评分值
        case 28:  // 品尝评分值
        case 29:  // 粗脂肪酸值
            return &kQuantity;
        default:
            return nullptr;
    }
}

std::optional<ColumnRule> recordColumn(int column) {
    constexpr int kHouseNumberColumn = 0;
    // The records window's captions of its number boxes, by column.
    static constexpr struct {
        int position;
        const char* name;
        const char* box;
    } kBoxes[] = {
        {0, "HouseNo", "仓库编号"},
        {3, "GrainCount", "实库存量"},
        {8, "MoistureOfIn", "入仓水分"},
        {9, "Moisture", "当前水分"},
        {10, "Impurity", "杂质"},
        {11, "FaultyGrain", "不完善粒"},
        {14, "FlourTendon", "面筋持水率"},
        {18, "Gemmiparovs", "发芽率"},
        {20, "Price", "入库价格"},
        {21, "Grade", "等级"},
        {22, "FattyAcidGrease", "脂肪酸值"},
        {23, "Edible", "食油酸价"},
        {25, "Much", "容重/出糙"},
        {26, "RopyDegree", "粘度"},
        {27, "Available", "回归评分值"},
        {28, "Degustation", "品尝评分值"},
        {29, "ThickFattyAcidGrease", "粗脂肪酸值"},
        {30, "Proteolysis", "蛋白质溶解比率"},
        {33, "HanH", "含黄"},
    };
    const ValueRule* rule = numberRule(column);
    if (!rule) return std::nullopt;
    for (const auto& b : kBoxes)
        if (b.position == column)
            return ColumnRule{kMoisture.table,
                              b.name,
                              column,
                              kMoisture.window,
                              b.box,
                              *rule,
                              column != kHouseNumberColumn};
    return std::nullopt;
}

}  // namespace core::values::grain
