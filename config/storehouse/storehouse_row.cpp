/*
 * Turns a stored BuildInfor row into the editor's box texts and runs the editor's save check on
 * them. Values are written the way the boxes would show them. Missing columns fall back to the box
 * defaults, and column indices follow BuildInfor's order.
 */
#include "config/storehouse/storehouse_row.h"

namespace config {

namespace {

bool missing(const QVariant& v) {
    // A column past the row's end reads as an invalid QVariant, so it counts as missing too.
    return !v.isValid() || v.isNull();
}

// As the editor's boxes show a stored value: whole numbers without a point.
QString boxText(const QVariant& v) {
    if (missing(v)) return {};
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
        return QString::number(v.toDouble(), 'g', 15);
    return v.toString();
}

QString boxTextOr(const QVariant& v, const QString& fallback) {
    return missing(v) ? fallback : boxText(v);
}

}  // namespace

StorehouseBoxes boxesOfBuildInforRow(const QVariantList& row) {
    // A short row gives missing values past its end instead of indexing out of range.
    const auto at = [&row](int i) { return i < row.size() ? row[i] : QVariant(); };
    StorehouseBoxes b;
    for (int i = 0; i < 6; ++i) {
        b.kszT[i] = boxText(at(i));
        // Columns 10 to 15 fill budianc, each keeping its "0" default when missing.
        b.budianc[i] = boxTextOr(at(i + 10), b.budianc[i]);
    }
    b.waiWS = boxTextOr(at(16), b.waiWS);
    b.neiWS = boxTextOr(at(17), b.neiWS);
    // A missing or non-numeric value gives 0, so the correction stays off.
    b.correctOn = at(18).toInt() > 0;
    b.correction = boxTextOr(at(19), QStringLiteral("0"));
    const int splitterKind = at(8).toInt();
    b.splitterKindTicks = {splitterKind == 1, splitterKind == 2, splitterKind == 3};
    const int kind = at(10).toInt();
    // Kinds 0 to 2 map to the list index; anything else, or a missing value, shows the flat entry.
    b.kindIndex = !missing(at(10)) && kind >= 0 && kind < 3 ? kind : 0;
    return b;
}

InputCheck checkBuildInforRow(const QVariantList& row) {
    return checkStorehouseBoxes(boxesOfBuildInforRow(row));
}

}  // namespace config
