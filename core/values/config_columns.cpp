/*
 * Lists every column of the seven configuration tables in table order, and pairs each table with
 * the column naming a row's owner and with any rule across its columns. configTable finds a table
 * by name. rowRefusal then checks each column of a row through its ColumnRule, names the owner
 * through ownerOf, and reaches the row rule only once every column fits.
 */
#include "core/values/config_columns.h"

#include <iterator>

#include "core/values/settings_values.h"
#include "core/values/storehouse_values.h"

namespace core::values {

namespace {

constexpr ColumnRule kBuildInfor[] = {
    buildinfor::kName,      buildinfor::kUnit,       buildinfor::kSplitters,
    buildinfor::kLength,    buildinfor::kWidth,      buildinfor::kHeight,
    buildinfor::kPlanLeft,  buildinfor::kPlanTop,    buildinfor::kSplitterKind,
    buildinfor::kNumber,    buildinfor::kKind,       buildinfor::kSpares[0],
    buildinfor::kSpares[1], buildinfor::kSpares[2],  buildinfor::kSpares[3],
    buildinfor::kSpares[4], buildinfor::kOutside,    buildinfor::kInside,
    buildinfor::kCorrectOn, buildinfor::kCorrection,
};

constexpr ColumnRule kBuildType[] = {
    buildtype::kHouse, buildtype::kSplitter,  buildtype::kPoints,
    buildtype::kLine,  buildtype::kOwnNumber,
};

constexpr ColumnRule kStoreHouse[] = {
    storehouse::kNumber, storehouse::kName,     storehouse::kTypeCode,
    storehouse::kLength, storehouse::kWidth,    storehouse::kHeight,
    storehouse::kAngle,  storehouse::kCapacity, storehouse::kSlots,
};

constexpr ColumnRule kStoreName[] = {storename::kCode, storename::kName};

constexpr ColumnRule kCanShuA[] = {
    canshua::kComm,         canshua::kResistance,    canshua::kHighPoint,
    canshua::kLowPoint,     canshua::kLastOutTemp,   canshua::kLastOutHum,
    canshua::kWaitTime,     canshua::kWireless,      canshua::kYearCurveJoin,
    canshua::kUnitType,     canshua::kOutSensorPos,  canshua::kDepotName,
    canshua::kManualAlarm,  canshua::kRemoteMeasure, canshua::kWeatherIndex,
    canshua::kMeasureMode,  canshua::kHostVersion,   canshua::kCurveInvalid,
    canshua::kScheduleMode, canshua::kScheduleTime,  canshua::kScheduleDay,
    canshua::kHasOutTemp,   canshua::kHasOutHum,     canshua::kAlarmMargin,
    canshua::kOperator,     canshua::kTextColour,    canshua::kGraphGradient,
};

constexpr ColumnRule kCanShuB[] = {canshub::kFenJi, canshub::kParams[0], canshub::kParams[1],
                                   canshub::kParams[2], canshub::kParams[3]};

constexpr ColumnRule kWenSWz[] = {
    wenswz::kHouse,     wenswz::kOnBoard,   wenswz::kTempLine,    wenswz::kTempSplitter,
    wenswz::kTempPoint, wenswz::kHumLine,   wenswz::kHumSplitter, wenswz::kHumPoint,
    wenswz::kDirection, wenswz::kSpares[0], wenswz::kSpares[1],   wenswz::kSpares[2],
    wenswz::kSpares[3], wenswz::kHasTemp,   wenswz::kHasHum,
};

// Every column stands at its own position.
template <size_t N>
constexpr bool inOrder(const ColumnRule (&columns)[N]) {
    // Each rule's position must equal its index because rowRefusal reads row.value(position); a
    // column listed out of place fails the static_assert at build time instead of judging the
    // wrong cell.
    for (size_t i = 0; i < N; ++i)
        if (columns[i].position != int(i)) return false;
    return true;
}
static_assert(inOrder(kBuildInfor) && inOrder(kBuildType) && inOrder(kStoreHouse) &&
              inOrder(kStoreName) && inOrder(kCanShuA) && inOrder(kCanShuB) && inOrder(kWenSWz));

// StoreName and CanShuA name no owner; CanShuB's owner is a unit and the others' a storehouse;
// only CanShuA has a rule across columns.
const ConfigTable kTables[] = {
    {"BuildInfor", buildinfor::kNumber.position, false, kBuildInfor},
    {"BuildType", buildtype::kHouse.position, false, kBuildType},
    {"StoreHouse", storehouse::kNumber.position, false, kStoreHouse},
    {"StoreName", -1, false, kStoreName},
    {"CanShuA", -1, false, kCanShuA, settingsRowProblem},
    {"CanShuB", canshub::kFenJi.position, true, kCanShuB},
    {"WenSWz", wenswz::kHouse.position, false, kWenSWz},
};

}  // namespace

QString ConfigTable::ownerOf(const QVariantList& row) const {
    if (ownerColumn < 0) return {};
    // A stored 4 or "4" gives "仓编号4"; the number is cut to an integer by qint64, and a value that
    // is no number gives an empty owner.
    const auto n = storedNumber(row.value(ownerColumn));
    if (!n) return {};
    return (ownerIsUnit ? QStringLiteral("分机") : QStringLiteral("仓编号")) +
           QString::number(qint64(*n));
}

QString ConfigTable::rowRefusal(const QVariantList& row, int rowNumber) const {
    for (const ColumnRule& c : columns) {
        // QVariantList::value past the row's end gives an invalid QVariant instead of failing, so
        // a short row is judged rather than read out of range.
        const QVariant v = row.value(c.position);
        if (c.fits(v)) continue;
        // The owner's own column is told without an owner, since that column holds the refused
        // value itself.
        return c.refusal(v, c.position == ownerColumn ? QString() : ownerOf(row), rowNumber);
    }
    // The row rule is reached only when every column fits, so it sees only rows whose every column
    // keeps to its rule.
    return rowProblem ? rowProblem(row, rowNumber) : QString();
}

const ConfigTable* configTable(const QString& table) {
    for (const ConfigTable& t : kTables)
        if (table.compare(QLatin1String(t.table), Qt::CaseInsensitive) == 0) return &t;
    return nullptr;
}

}  // namespace core::values
