/*
 * Builds the default value lists that a new storehouse gets in each subsystem table. Each function
 * returns its values in the table's column order for a generic row insert. Only the number, name,
 * splitter, fan, index and unit arguments vary; every other value is a constant.
 */
#include "config/storehouse/default_rows.h"

#include <QDate>
#include <QDateTime>

namespace config::defaults {

namespace {
// Midnight of the given day; supplies the date columns of grainRow.
QDateTime day(int y, int m, int d) {
    return QDateTime(QDate(y, m, d), QTime(0, 0));
}
}  // namespace

QVariantList splitterRow(int number, int k, int splitters) {
    // Splitters numbered above `splitters` get 0 points, and k fills both the second and the last
    // position. Example: splitters 3, k 4 gives {number, 4, 0, 0, 4}; k 2 gives {number, 2, 15, 0,
    // 2}.
    return {number, k, k <= splitters ? kPointsPerSplitter : 0, 0, k};
}

QVariantList storeHouseRow(int number, const QString& name) {
    return {number, name, QStringLiteral("F01010110"), 11.7, 17.1, 4.5, 0, 2000, 1};
}

QVariantList grainRow(int number, const QString& name) {
    // addStorehouse writes this same list to both GrainInfo and GrainInfoHS.
    return {number,
            name,
            day(2098, 1, 1),
            1000,
            QStringLiteral("王"),
            QStringLiteral("E11010000"),
            QStringLiteral("小麦类"),
            day(1990, 9, 1),
            11,
            10,
            0,
            0,
            QStringLiteral("国家专储"),
            QStringLiteral("山东"),
            0,
            QStringLiteral("库内散积"),
            QStringLiteral("李"),
            QStringLiteral("0"),
            0,
            day(1990, 9, 1),
            0,
            1,
            0,
            0,
            QStringLiteral("好"),
            0,
            0,
            0,
            0,
            0,
            0,
            QStringLiteral("0"),
            day(1990, 9, 1),
            0,
            QStringLiteral("货位1")};
}

QVariantList alarmRow(int number) {
    return {number, 20, 25, 30, 20, 12};
}

QVariantList wiringRow(int number) {
    return {number, true, 0, 15, 16, 0, 0, 16, 1, 0, 0, 15, 1, 1, 1};
}

QVariantList fanRow(int number, int fan) {
    return {number, fan, 1, 0, 0, 0, 0, 60, 1};
}

QVariantList unitParamsRow(int unit) {
    return {unit, 120, 510, 510, 5};
}

QVariantList coordinateRow(int number, int index) {
    return {number, index, 0, 0, 0, 0, 0};
}

}  // namespace config::defaults
