// Column positions of the report work tables, which the builders fill by
// index. Every column holds text.
#pragma once

namespace reports {

// LiangQTable: one row per reported storehouse (48 columns).
namespace lq {
constexpr int kHouseName = 0, kTestDate = 1, kInTemperature = 2, kOutTemperature = 3,
              kInHumidity = 4, kOutHumidity = 5, kCengJw1 = 7, kHuName = 11, kTianQ = 12,
              kJianCeR = 13, kBaoGY = 14, kPestDensity = 15, kGArg = 16, kRecordA = 17,
              kRecordB = 27, kLiangW = 37, kMax1 = 38, kMax = 46, kMin = 47;
constexpr int kColumns = 48;
}  // namespace lq

// WenDuTable: HouseName, DianLanNo, WenD1 to WenD4.
constexpr int kWenDuColumns = 6;
constexpr int kWenDuLayers = 4;

// FengRTable: KuWH, KuL1 to KuL17, Kuw.
constexpr int kFengRColumns = 19;
constexpr int kFengRLastValueColumn = 17;
constexpr int kFengRLabel = 18;

}  // namespace reports
