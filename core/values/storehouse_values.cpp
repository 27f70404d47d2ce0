#include "core/values/storehouse_values.h"

namespace core::values {

QString ColumnRule::label() const {
    return QStringLiteral("%1（%2.%3）")
        .arg(boxLabel(), QString::fromLatin1(table), QString::fromLatin1(column));
}

const std::vector<ColumnRule>& rulesOf(const QString& table) {
    using namespace buildinfor;
    static const std::vector<ColumnRule> none;
    static const std::vector<ColumnRule> buildInfor{
        kName,         kUnit,   kSplitters, kLength,  kWidth,  kHeight,    kPlanLeft,  kPlanTop,
        kSplitterKind, kNumber, kKind,      kOutside, kInside, kCorrectOn, kCorrection};
    static const std::vector<ColumnRule> buildType{buildtype::kHouse, buildtype::kSplitter,
                                                   buildtype::kPoints, buildtype::kLine};
    static const std::vector<ColumnRule> storeHouse{
        storehouse::kNumber, storehouse::kName,   storehouse::kTypeCode, storehouse::kLength,
        storehouse::kWidth,  storehouse::kHeight, storehouse::kCapacity, storehouse::kSlots};
    static const std::vector<ColumnRule> storeName{storename::kCode, storename::kName};
    static const std::vector<ColumnRule> wenSWz{
        wenswz::kHouse,   wenswz::kTempLine,    wenswz::kTempSplitter, wenswz::kTempPoint,
        wenswz::kHumLine, wenswz::kHumSplitter, wenswz::kHumPoint,     wenswz::kDirection,
        wenswz::kHasTemp, wenswz::kHasHum};
    const auto is = [&table](const char* name) {
        return table.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
    };
    if (is("BuildInfor")) return buildInfor;
    if (is("BuildType")) return buildType;
    if (is("StoreHouse")) return storeHouse;
    if (is("StoreName")) return storeName;
    if (is("WenSWz")) return wenSWz;
    return none;
}

std::optional<ColumnRule> firstBrokenRule(const QString& table, const QVariantList& row) {
    for (const ColumnRule& c : rulesOf(table))
        if (!c.fits(row.value(c.position))) return c;
    return std::nullopt;
}

QString storedValueRefusal(const QString& house, const ColumnRule& c, const QVariant& v,
                           const QString& part) {
    const QString whose = QStringLiteral("仓房“%1”%2的%3").arg(house, part, c.label());
    if (isMissing(v)) return QStringLiteral("%1没有值，应是%2").arg(whose, c.rule.allowed());
    return QStringLiteral("%1是“%2”，应是%3").arg(whose, storedText(v), c.rule.allowed());
}

QString numberRefusal(const QString& house, const QVariant& storeHouseNo,
                      const QVariant& buildInforNu) {
    if (!storehouse::kNumber.fits(storeHouseNo))
        return storedValueRefusal(house, storehouse::kNumber, storeHouseNo);
    if (!buildinfor::kNumber.fits(buildInforNu))
        return storedValueRefusal(house, buildinfor::kNumber, buildInforNu);
    if (storedNumber(storehouse::kNumber.rule, storeHouseNo) ==
        storedNumber(buildinfor::kNumber.rule, buildInforNu))
        return {};
    return QStringLiteral("仓房“%1”的编号不一致：%2是“%3”，%4是“%5”")
        .arg(house, storehouse::kNumber.label(), storedText(storeHouseNo),
             buildinfor::kNumber.label(), storedText(buildInforNu));
}

qint64 gridPoints(int kind, qint64 length, qint64 width, qint64 height) {
    return (kind == 0 ? length : 1) * width * height;
}

QString gridRefusal(const QVariantList& row) {
    using namespace buildinfor;
    const QString house = row.value(kName.position).toString();
    for (const ColumnRule& c : {kSplitters, kLength, kWidth, kHeight, kKind}) {
        const QVariant v = row.value(c.position);
        if (!c.fits(v)) return storedValueRefusal(house, c, v);
    }
    const auto value = [&row](const ColumnRule& c) {
        return qint64(storedNumber(c.rule, row.value(c.position)).value_or(0));
    };
    const qint64 points =
        gridPoints(int(value(kKind)), value(kLength), value(kWidth), value(kHeight));
    if (points <= kMostPoints) return {};
    return QStringLiteral(
               "仓房“%1”的布点（长/圈数%2、宽/电缆数%3、高/层数%4）有%5个测温点，"
               "超过测温系统的%6个")
        .arg(house)
        .arg(value(kLength))
        .arg(value(kWidth))
        .arg(value(kHeight))
        .arg(points)
        .arg(kMostPoints);
}

}  // namespace core::values
