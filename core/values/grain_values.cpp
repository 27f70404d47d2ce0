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

}  // namespace core::values::grain
