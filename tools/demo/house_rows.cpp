/*
 * Inserts one storehouse's configuration rows through core::insertRow. addStorehouse writes the
 * building and its 16 splitter rows, then the storehouse and the batch in store twice: in
 * GrainInfo, and in GrainInfoHS without an out-date. It follows with the per-house setting rows,
 * the unit's CanShuB row once per unit, silo markers and one serial per sensor. grainRecord builds
 * the batch row, which harvestBefore dates, and splitterRecords divides points among splitters the
 * same way addStorehouse does.
 */
#include "tools/demo/house_rows.h"

#include <QDateTime>
#include <cmath>
#include <numbers>

#include "core/data/delivered_rows.h"

namespace demo {

namespace {

using core::insertRow;

// The 35 values of a GrainInfo row in column order; grain_history's take-out update finds the
// batch in store by the year 2158 of its out-date.
QList<QVariant> grainRecord(const HouseSpec& h) {
    const QDate harvest = harvestBefore(h.intake);
    return {
        h.no,
        h.name,
        QDateTime(QDate(2158, 1, 1), QTime(0, 0)),  // still in store
        h.tonnes,
        QStringLiteral("王建国"),
        h.grainCode,
        h.grainName,
        QDateTime(h.intake, QTime(0, 0)),
        h.moisture + 0.6,  // at intake
        h.moisture,
        0.6,
        2.8,
        QStringLiteral("国家专储"),
        QStringLiteral("河南周口"),
        92.0,  // gluten water-holding
        QStringLiteral("库内散积"),
        QStringLiteral("李秀兰"),
        QStringLiteral("0"),
        88.0,  // germination
        QDateTime(harvest, QTime(0, 0)),
        2.36,  // price per kg
        2,     // grade
        16.5,
        0.0,
        QStringLiteral("好"),
        778.0,  // test weight g/L
        0.0,
        0.0,
        0.0,
        0.0,
        0.0,
        QStringLiteral("0"),
        QDateTime(h.intake.addMonths(3), QTime(0, 0)),
        0.0,
        QStringLiteral("货位1"),
    };
}

}  // namespace

// Only the first 16 splitters have a row, so the list has at most 16 entries. With 100 points and
// repeaterSerials set there are 7 splitters, giving six entries of 16 and a last of 100 − 90 + 1 =
// 11.
QList<int> HouseSpec::splitterRecords() const {
    QList<int> out;
    for (int i = 0; i < std::min(splitterCount(), kSplitterRows); ++i)
        out.append(std::min(kPointsPerSplitter, points() - i * kPointsPerSplitter) +
                   (repeaterSerials ? 1 : 0));
    return out;
}

// An intake of 2023-07-10 gives 2023-06-15. An intake of 2023-03-01 falls before that year's 15
// June, so it gives 2022-06-15.
QDate harvestBefore(const QDate& intake) {
    const QDate june(intake.year(), 6, 15);
    return june <= intake ? june : june.addYears(-1);
}

void addStorehouse(db::Connection& c, const HouseSpec& h) {
    const int pts = h.points();
    const int fxq = h.splitterCount();
    insertRow(c, "BuildInfor",
              {h.name,
               h.unit,
               fxq,
               h.silo ? h.sizeClass : h.rows,
               h.cols,
               h.layers,
               h.planLeft,
               h.planTop,
               1,
               h.no,
               h.silo ? 1 : 0,
               "0",
               "0",
               "0",
               "0",
               "0",
               h.waiWS,
               h.neiWS,
               0,
               0.0});
    // Numbered 1 to 16 as the layout editor numbers them; the points fill
    // the first splitters, the last of them taking the remainder.
    for (int i = 0; i < kSplitterRows; ++i) {
        // Splitter numbers past the house's own splitters still get a row, with 0 points. With 40
        // points the rows hold 15, 15 and 10, then 0 for all the rest.
        const int ds = i < fxq ? std::min(kPointsPerSplitter, pts - i * kPointsPerSplitter) : 0;
        insertRow(c, "BuildType", {h.no, i + 1, ds, h.secondaryLine ? 1 : 0, i + 1});
    }
    insertRow(c, "StoreHouse",
              {h.no, h.name, h.silo ? QStringLiteral("F01030110") : QStringLiteral("F01010110"),
               h.silo ? 12.0 : 11.7 * h.rows / 2, h.silo ? 12.0 : 17.1 * h.cols / 4,
               h.silo ? 24.0 : 4.5 + h.layers * 0.5, 0, qint64(h.tonnes * 1.3), 1});
    QList<QVariant> grain = grainRecord(h);
    insertRow(c, "GrainInfo", grain);
    // The current record as 入仓 stores it: the batch without an out-date.
    grain[2] = QVariant();
    insertRow(c, "GrainInfoHS", grain);
    insertRow(c, "BaoJinSZ", {h.no, 20, 25, 30, 20, 12});
    if (h.inStoreOnSplitter)
        insertRow(c, "WenSWz",
                  {h.no, false, 1, 2, 15, 1, 2, 16, h.cableDirection, 0, 0, 15, 1, 1, 1});
    else
        insertRow(c, "WenSWz",
                  {h.no, true, 0, 15, 16, 0, 0, 16, h.cableDirection, 0, 0, 15, 1, 1, 1});
    for (int f = 1; f <= 8; ++f) insertRow(c, "TFCon", {h.no, f, 1, 0, 0, 0, 0, 60, 1});
    // Storehouses on the same unit share one CanShuB row. The first of them that is added finds
    // none and inserts it.
    if (c.scalar("SELECT COUNT(*) FROM CanShuB WHERE FenJi = ?", {h.unit}).toInt() == 0)
        insertRow(c, "CanShuB", {h.unit, 120, 510, 510, 5});
    if (h.silo) {
        // Markers of the cables on a ring of the silo plan; spare indexes stay 0.
        for (int i = 0; i < 32; ++i) {
            // Cables lie evenly on a circle of radius 2200 around (3000, 3000). With 32 cables,
            // cable 8 sits at angle π/2, so x is 3000 and y is 5200.
            int x = 0, y = 0, size = 0;
            if (i < h.cols) {
                const double a = 2 * std::numbers::pi * i / h.cols;
                x = int(3000 + 2200 * std::cos(a));
                y = int(3000 + 2200 * std::sin(a));
                size = 255;
            }
            insertRow(c, "Coordinate", {h.no, i, 0, x, y, size, size});
        }
    }
    // Sensor serial numbers: family code 28 (temperature), 12 hex digits of
    // serial, a check byte; stable for a storehouse.
    const ReadingModel serials(0x5E41A1ull);
    // Joins the family code, the id as 12 zero-padded hex digits and (id × 31 + 7) mod 256 as 2
    // hex digits, all in upper case. For example, family 28 with id 1 gives 2800000000000126.
    auto romCode = [](const char* family, quint64 id) {
        return QStringLiteral("%1%2%3")
            .arg(QLatin1String(family))
            .arg(id, 12, 16, QLatin1Char('0'))
            .arg((id * 31 + 7) & 0xFF, 2, 16, QLatin1Char('0'))
            .toUpper();
    };
    // Counts sensors across every splitter, so each sensor draws its own noise key. PointNo k
    // restarts at 1 on each splitter, and the repeater takes PointNo 0.
    int point = 0;
    for (int s = 0; s < fxq; ++s) {
        const int ds = std::min(kPointsPerSplitter, pts - s * kPointsPerSplitter);
        if (h.repeaterSerials) {
            // A repeater is a 1-Wire coupler (family 1F), numbered apart from the sensors.
            const quint64 id =
                quint64(serials.noise(h.no, quint64(10000 + s)) * double(1ull << 48));
            insertRow(c, "Point", {h.no, s + 1, 0, romCode("1F", id)});
        }
        for (int k = 1; k <= ds; ++k, ++point) {
            // The noise is scaled by 2^48, the width that the 12 hex digits of the serial hold.
            const quint64 id = quint64(serials.noise(h.no, quint64(point)) * double(1ull << 48));
            insertRow(c, "Point", {h.no, s + 1, k, romCode("28", id)});
        }
    }
}

}  // namespace demo
