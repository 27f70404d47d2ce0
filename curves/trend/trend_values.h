// The values of the trend analysis: the shown measurement of a storehouse
// beside its previous one, as the window writes them into its fields.
#pragma once

#include <QDateTime>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>

#include "core/state/shared_state.h"
#include "platform/db/connection.h"

namespace curves {

// The value's shortest decimal text with ".0" when it has no point: 20 →
// "20.0", 23.5 → "23.5", -0.5 → "-0.5".
QString numberText(double v);
// "无效" for 32767, else numberText of the tenths / 10.
QString readingText(std::int16_t tenths);
// An air value of a stored row: 3276.7 "无效", 3276.6 one blank, else numberText.
QString airText(float v);
// "春夏" for months 1 to 6, "秋冬" for 7 to 12, nullopt otherwise.
std::optional<QString> seasonText(int month);

// The previous measurement of the same storehouse.
struct PreviousRow {
    QDateTime testDate;
    std::array<float, 4> air{};  // InTemperature, OutTemperature, InHumidity, OutHumidity
    QVariant record;             // TemperatureSet as stored
};

// The latest row of `houseNo` before the shown one at `shown`; nullopt when
// the shown row is not stored or is the storehouse's first.
std::optional<PreviousRow> findPreviousMeasurement(db::Connection& conn, std::int16_t houseNo,
                                                   const QDateTime& shown);

// Decodes the row's readings into OldPointTemps (the first UnitPoints slots)
// and returns nothing; a readings record that holds no readings of the grid
// in force (CurHouseName's) changes nothing and is refused, naming the
// storehouse, the measurement and the column
// (core::values::testdata::storedReadings).
QString decodeInto(const PreviousRow& row, core::SharedState& s);

// Layer n (1-based) of the chosen readings as the window writes it: "无效"
// for a layer without a valid reading (a real average of CurveInvalid, 16.0
// by default, is shown as the number it is); "" when the layer is not there.
QString layerAverageText(int layer, std::int16_t source, core::SharedState& s);

// The clicked point of mode 5: the position written and the point index.
struct PointPosition {
    QString length, width, depth;
    int index = -1;  // -1: outside 0 to 600
};
// Flat storehouse: PickRow, PickCol mirrored by the cable orientation (as in
// the high-point list), PickLayer as the depth. Silo: the clicked label's
// slot (cable PickWidth × LayerCount, layer PickDepth), row 1.
PointPosition clickedPoint(const core::SharedState& s);

// Stores the keeper's opinion of the shown measurement; throws db::DbError.
void storeOpinion(db::Connection& conn, std::int16_t houseNo, const QDateTime& testTime,
                  const QString& opinion);

}  // namespace curves
