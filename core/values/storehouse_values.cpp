/*
 * Builds the refusal texts for the storehouse tables: numbers that disagree between StoreHouse and
 * BuildInfor, two storehouses under one number, a missing or different layout name, and a
 * BuildInfor grid with too many points. Each function returns an empty QString when nothing is
 * wrong, else one message naming the storehouse.
 */
#include "core/values/storehouse_values.h"

namespace core::values {

QString numberRefusal(const QString& house, const QVariant& storeHouseNo,
                      const QVariant& buildInforNu) {
    // Each number is checked against its own rule first. The comparison below then uses the
    // numbers read by each rule, not the raw variants.
    if (!storehouse::kNumber.fits(storeHouseNo))
        return storehouse::kNumber.refusal(storeHouseNo, houseOwner(house));
    if (!buildinfor::kNumber.fits(buildInforNu))
        return buildinfor::kNumber.refusal(buildInforNu, houseOwner(house));
    if (storedNumber(storehouse::kNumber.rule, storeHouseNo) ==
        storedNumber(buildinfor::kNumber.rule, buildInforNu))
        return {};
    return QStringLiteral("仓房“%1”的编号不一致：%2是“%3”，%4是“%5”")
        .arg(house, storehouse::kNumber.place(), shownValue(storeHouseNo),
             buildinfor::kNumber.place(), shownValue(buildInforNu));
}

QString sameNumberRefusal(const QString& house, const QString& other, const ColumnRule& column,
                          const QVariant& number) {
    return QStringLiteral("仓房“%1”和仓房“%2”的编号相同：%3都是“%4”")
        .arg(house, other, column.place(), shownValue(number));
}

QString layoutNameRefusal(const QString& house, const QVariant& number,
                          const std::optional<QVariant>& layoutName) {
    // No optional means no BuildInfor row holds the number. A row whose name is empty is refused
    // separately below.
    if (!layoutName)
        return QStringLiteral(
                   "仓房“%1”在仓房布点中没有布点：表BuildInfor中没有仓名称为“%1”的行，"
                   "也没有仓编号为%2的行")
            .arg(house, shownValue(number));
    const QString place =
        buildinfor::kName.place(QStringLiteral("仓编号为%1的仓房").arg(shownValue(number)));
    if (isMissing(*layoutName))
        return QStringLiteral("%1没有值，应是仓房信息中的仓名“%2”").arg(place, house);
    return QStringLiteral("%1的值“%2”不是仓房信息中的仓名“%3”")
        .arg(place, shownValue(*layoutName), house);
}

qint64 gridPoints(int kind, qint64 length, qint64 width, qint64 height) {
    // Only kind 0 multiplies the length. For example, sizes 4, 3 and 5 give 60 points for kind 0
    // and 15 for any other kind.
    return (kind == 0 ? length : 1) * width * height;
}

QString gridRefusal(const QVariantList& row) {
    using namespace buildinfor;
    const QString house = row.value(kName.position).toString();
    // The columns are checked in this order, and the first value outside its rule is refused
    // before any points are computed.
    for (const ColumnRule& c : {kSplitters, kLength, kWidth, kHeight, kKind}) {
        const QVariant v = row.value(c.position);
        if (!c.fits(v)) return c.refusal(v, houseOwner(house));
    }
    const auto value = [&row](const ColumnRule& c) {
        // Each value is read by its column's rule, with 0 when none can be read.
        return qint64(storedNumber(c.rule, row.value(c.position)).value_or(0));
    };
    const qint64 points =
        gridPoints(int(value(kKind)), value(kLength), value(kWidth), value(kHeight));
    // The limit is inclusive: a grid of exactly kMostPoints points is taken.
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
