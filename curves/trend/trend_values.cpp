/*
 * Turns the shown measurement of a storehouse and its previous one into the texts the trend
 * analysis window writes. findPreviousMeasurement reads the stored row just before the shown one.
 * decodeInto then places that row's readings in OldPointTemps. layerAverageText and the window's
 * point fields read PointTemps or OldPointTemps from the shared state, so decoding has to come
 * before any previous-side figure is read. storeOpinion writes the keeper's opinion back to the
 * shown row.
 */
#include "curves/trend/trend_values.h"

#include <algorithm>
#include <cmath>

#include "core/lookups/test_time.h"
#include "core/stats/layer_figures.h"
#include "core/stats/layer_statistics.h"
#include "core/values/readings_record.h"
#include "core/values/testdata_values.h"

namespace curves {

QString numberText(double v) {
    // Seven significant digits in 'g' form drop trailing zeros, so 20 comes out as "20" and gets
    // ".0", while 23.5 already holds a point.
    QString t = QString::number(v, 'g', 7);
    if (!t.contains(QLatin1Char('.'))) t += QStringLiteral(".0");
    return t;
}

QString readingText(std::int16_t tenths) {
    if (tenths == core::kInvalidReading) return QStringLiteral("无效");
    // Tenths become units at single precision, for example 235 → 23.5f → "23.5".
    return numberText(static_cast<float>(tenths) / 10.0f);
}

QString airText(float v) {
    // The marks are compared as floats, the precision the stored column holds; 3276.6 (not
    // measured) shows as a blank rather than as a figure.
    if (v == 3276.7f) return QStringLiteral("无效");
    if (v == 3276.6f) return QStringLiteral(" ");
    return numberText(v);
}

std::optional<QString> seasonText(int month) {
    if (month >= 1 && month <= 6) return QStringLiteral("春夏");
    if (month >= 7 && month <= 12) return QStringLiteral("秋冬");
    return std::nullopt;
}

std::optional<PreviousRow> findPreviousMeasurement(db::Connection& conn, std::int16_t houseNo,
                                                   const QDateTime& shown) {
    const QString at = db::toDbDate(shown);
    const QVariant found = conn.scalar(
        QStringLiteral("SELECT COUNT(*) FROM TestData WHERE HouseNo = ? AND TestDate = ?"),
        {int(houseNo), at});
    // Without this check, a shown time that matches no stored row would still find an earlier row
    // and report it as the previous one.
    if (found.toInt() == 0) return std::nullopt;
    // TestDate is strictly before the shown time and the order is newest first, so LIMIT 1 takes
    // the nearest earlier measurement.
    const auto rows = conn.query(
        QStringLiteral("SELECT TestDate, InTemperature, OutTemperature, InHumidity, OutHumidity, "
                       "TemperatureSet FROM TestData WHERE HouseNo = ? AND TestDate < ? "
                       "ORDER BY TestDate DESC LIMIT 1"),
        {int(houseNo), at});
    if (rows.isEmpty()) return std::nullopt;
    const db::Row& r = rows.first();
    PreviousRow p;
    p.testDate = db::fromDbDate(r.value(0));
    // A value no round stores is told as not read, never as a figure made of it.
    for (int k = 0; k < 4; ++k)
        p.air[static_cast<std::size_t>(k)] = core::values::testdata::airValue(r.value(k + 1))
                                                 .value_or(core::values::testdata::kAirInvalid);
    p.record = r.value(5);
    return p;
}

QString decodeInto(const PreviousRow& row, core::SharedState& s) {
    namespace tv = core::values::testdata;
    // The record is checked against the point count of the grid in force and against UnitPoints;
    // the owner text supplies the storehouse and time that a refusal names.
    const tv::StoredReadings read = tv::storedReadings(
        row.record, core::currentLayerGrid(s).points(), s.UnitPoints,
        tv::measurementOwner(s.CurHouseName, core::formatTestTime(row.testDate)));
    // On refusal OldPointTemps keeps whatever it held, and the refusal text is returned; an empty
    // result means the decode went through.
    if (!read.ok()) return read.refusal;
    std::copy(read.readings.begin(), read.readings.end(), s.OldPointTemps.begin());
    return {};
}

QString layerAverageText(int layer, std::int16_t source, core::SharedState& s) {
    // Layers are counted from 1 here; 0 or a number above LayerCount gives empty text.
    if (layer < 1 || layer > s.LayerCount) return {};
    // kSourceShown picks the shown measurement's readings; any other source value reads the
    // previous one's.
    const core::Readings& readings = source == core::kSourceShown ? s.PointTemps : s.OldPointTemps;
    // The reports' rule for every kind: a silo's cables stand in one row.
    const core::LayerFigures f =
        core::layerFiguresAt(readings, core::currentLayerGrid(s), layer - 1);
    if (!f.hasValid()) return QStringLiteral("无效");
    // The average is in tenths, for example 235 → "23.5".
    return numberText(static_cast<float>(f.average()) / 10.0f);
}

PointPosition clickedPoint(const core::SharedState& s) {
    PointPosition p;
    const int L = s.LayerCount, C = s.ColCount, R = s.RowCount;
    long long index = -1;
    // A positive CurHouseKind takes the silo path: its cables stand in one row, so the length text
    // is always 1.
    if (s.CurHouseKind > 0) {
        // The small epsilon keeps a PickWidth a hair under a whole number from flooring one cable
        // too low. Example: cable 2, PickDepth 3, LayerCount 5 → index 13, shown as width 3, depth
        // 4.
        const int cable = static_cast<int>(std::floor(s.PickWidth + 1e-9));
        p.length = QString::number(1);
        p.width = QString::number(cable + 1);
        p.depth = QString::number(s.PickDepth + 1);
        index = 1LL * cable * L + s.PickDepth;
    } else {
        // Mirroring changes only the texts; the slot index below uses the unmirrored PickRow and
        // PickCol. Example: orientation 2, ColCount 6, PickCol 2 → width "5".
        int row = s.PickRow, col = s.PickCol;
        switch (s.CableOrientation) {
            case 2:
                col = C + 1 - col;
                break;
            case 3:
                row = R + 1 - row;
                col = C + 1 - col;
                break;
            case 4:
                row = R + 1 - row;
                break;
            default:
                break;
        }
        p.length = QString::number(row);
        p.width = QString::number(col);
        p.depth = QString::number(s.PickLayer);
        // Rows, then columns, then layers, all counted from 1: row 2, column 3, layer 1 with
        // ColCount 4 and LayerCount 3 gives ((1·4)+2)·3+0 = 18.
        index = (1LL * (s.PickRow - 1) * C + (s.PickCol - 1)) * L + s.PickLayer - 1;
    }
    // An index outside the point slots keeps -1, and callers then leave the temperature field
    // unwritten.
    if (index >= 0 && index < core::kPointSlots) p.index = static_cast<int>(index);
    return p;
}

void storeOpinion(db::Connection& conn, std::int16_t houseNo, const QDateTime& testTime,
                  const QString& opinion) {
    // Only the JianYi column of the row matching house and time changes; when no row matches,
    // nothing is updated.
    conn.exec(QStringLiteral("UPDATE TestData SET JianYi = ? WHERE HouseNo = ? AND TestDate = ?"),
              {opinion, int(houseNo), db::toDbDate(testTime)});
}

}  // namespace curves
