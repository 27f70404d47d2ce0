#include "core/values/config_columns.h"

#include <iterator>

#include "core/values/settings_values.h"
#include "core/values/storehouse_values.h"

namespace core::values {

namespace {

// A column no window judges beyond its type, or no window stores at all.
constexpr ColumnRule typeOnly(const char* table, const char* column, int position,
                              const char* window = nullptr, const char* box = nullptr) {
    return {table, column, position, window, box};
}

constexpr ColumnRule kBuildInfor[] = {
    buildinfor::kName,
    buildinfor::kUnit,
    buildinfor::kSplitters,
    buildinfor::kLength,
    buildinfor::kWidth,
    buildinfor::kHeight,
    buildinfor::kPlanLeft,
    buildinfor::kPlanTop,
    buildinfor::kSplitterKind,
    buildinfor::kNumber,
    buildinfor::kKind,
    typeOnly("BuildInfor", "Spare1", 11),
    typeOnly("BuildInfor", "Spare2", 12),
    typeOnly("BuildInfor", "Spare3", 13),
    typeOnly("BuildInfor", "Spare4", 14),
    typeOnly("BuildInfor", "Spare5", 15),
    buildinfor::kOutside,
    buildinfor::kInside,
    buildinfor::kCorrectOn,
    buildinfor::kCorrection,
};

constexpr ColumnRule kBuildType[] = {
    buildtype::kHouse,
    buildtype::kSplitter,
    buildtype::kPoints,
    buildtype::kLine,
    typeOnly("BuildType", "FxqHao", 4, "分线器设置", "逻辑编号"),
};

constexpr ColumnRule kStoreHouse[] = {
    storehouse::kNumber,
    storehouse::kName,
    storehouse::kTypeCode,
    storehouse::kLength,
    storehouse::kWidth,
    storehouse::kHeight,
    typeOnly("StoreHouse", "Angle", 6, "仓房信息", "角度"),
    storehouse::kCapacity,
    storehouse::kSlots,
};

constexpr ColumnRule kStoreName[] = {storename::kCode, storename::kName};

constexpr ColumnRule kCanShuA[] = {
    canshua::kComm,
    canshua::kResistance,
    canshua::kHighPoint,
    canshua::kLowPoint,
    typeOnly("CanShuA", "LastOutTemp", 4),
    typeOnly("CanShuA", "LastOutHum", 5),
    canshua::kWaitTime,
    typeOnly("CanShuA", "wireless", 7),
    typeOnly("CanShuA", "YearCurveJoin", 8, "分析设置", "年曲线形状"),
    canshua::kUnitType,
    canshua::kOutSensorPos,
    typeOnly("CanShuA", "DepotName", 11, "检测设置", "仓库名称"),
    typeOnly("CanShuA", "ManualAlarm", 12, "分析设置", "报警控制"),
    typeOnly("CanShuA", "RemoteMeasure", 13, "检测设置", "本地测温/远程测温"),
    canshua::kWeatherIndex,
    canshua::kMeasureMode,
    canshua::kHostVersion,
    canshua::kCurveInvalid,
    canshua::kScheduleMode,
    typeOnly("CanShuA", "ScheduleTime", 19, "分析设置", "定时测温时间"),
    canshua::kScheduleDay,
    canshua::kHasOutTemp,
    canshua::kHasOutHum,
    canshua::kAlarmMargin,
    canshua::kOperator,
    canshua::kTextColour,
    canshua::kGraphGradient,
};

constexpr ColumnRule kCanShuB[] = {canshub::kFenJi, canshub::kParams[0], canshub::kParams[1],
                                   canshub::kParams[2], canshub::kParams[3]};

constexpr ColumnRule kWenSWz[] = {
    wenswz::kHouse,
    typeOnly("WenSWz", "OnBoard", 1, "检测设置", "内温湿安装"),
    wenswz::kTempLine,
    wenswz::kTempSplitter,
    wenswz::kTempPoint,
    wenswz::kHumLine,
    wenswz::kHumSplitter,
    wenswz::kHumPoint,
    wenswz::kDirection,
    typeOnly("WenSWz", "Spare9", 9),
    typeOnly("WenSWz", "Spare10", 10),
    typeOnly("WenSWz", "Spare11", 11),
    typeOnly("WenSWz", "Spare12", 12),
    wenswz::kHasTemp,
    wenswz::kHasHum,
};

// Every column stands at its own position.
template <size_t N>
constexpr bool inOrder(const ColumnRule (&columns)[N]) {
    for (size_t i = 0; i < N; ++i)
        if (columns[i].position != int(i)) return false;
    return true;
}
static_assert(inOrder(kBuildInfor) && inOrder(kBuildType) && inOrder(kStoreHouse) &&
              inOrder(kStoreName) && inOrder(kCanShuA) && inOrder(kCanShuB) && inOrder(kWenSWz));

const ConfigTable kTables[] = {
    {"BuildInfor", buildinfor::kNumber.position, false, kBuildInfor},
    {"BuildType", buildtype::kHouse.position, false, kBuildType},
    {"StoreHouse", storehouse::kNumber.position, false, kStoreHouse},
    {"StoreName", -1, false, kStoreName},
    {"CanShuA", -1, false, kCanShuA, storedThresholdOrderProblem},
    {"CanShuB", canshub::kFenJi.position, true, kCanShuB},
    {"WenSWz", wenswz::kHouse.position, false, kWenSWz},
};

}  // namespace

QString ConfigTable::ownerOf(const QVariantList& row) const {
    if (ownerColumn < 0) return {};
    const auto n = storedNumber(row.value(ownerColumn));
    if (!n) return {};
    return (ownerIsUnit ? QStringLiteral("分机") : QStringLiteral("仓编号")) +
           QString::number(qint64(*n));
}

QString ConfigTable::rowRefusal(const QVariantList& row, int rowNumber) const {
    for (const ColumnRule& c : columns) {
        const QVariant v = row.value(c.position);
        if (c.fits(v)) continue;
        return c.refusal(v, c.position == ownerColumn ? QString() : ownerOf(row), rowNumber);
    }
    return rowProblem ? rowProblem(row, rowNumber) : QString();
}

const ConfigTable* configTable(const QString& table) {
    for (const ConfigTable& t : kTables)
        if (table.compare(QLatin1String(t.table), Qt::CaseInsensitive) == 0) return &t;
    return nullptr;
}

}  // namespace core::values
