/*
 * Checks a stored measurement's readings record before any reader decodes it. storedReadings
 * refuses a value that is not binary data, or whose length lies outside shortestRecord to
 * kLongestRecord bytes, and only then decodes it with core::readTemperatureBlob. foreignReading
 * separately scans readings that are already decoded.
 */
#include "core/values/readings_record.h"

#include <algorithm>

#include "core/data/temperature_blob.h"

namespace core::values::testdata {

// The scan stops at the first value outside kLowestReading..kHighestReading, and kInvalidReading
// passes although it lies outside that range. The position is counted from 1, and the value is
// shown in degrees (tenths divided by 10, one decimal).
QString foreignReading(const std::vector<std::int16_t>& readings) {
    for (size_t i = 0; i < readings.size(); ++i) {
        const std::int16_t v = readings[i];
        if (v == core::kInvalidReading || (v >= kLowestReading && v <= kHighestReading)) continue;
        return QStringLiteral("第%1个测温点（%2）不是%3到%4之间的读数")
            .arg(i + 1)
            .arg(QString::number(v / 10.0, 'f', 1), QString::number(kLowestReading / 10.0),
                 QString::number(kHighestReading / 10.0));
    }
    return {};
}

// Clamping to 0..kPointSlots keeps a negative or oversized count from asking for a negative length
// or for more than the station writes. For example, a 24-point grid read as 512 slots needs 2 × 24
// = 48 bytes.
int shortestRecord(int gridPoints, int unitPoints) {
    return 2 * std::clamp(std::min(gridPoints, unitPoints), 0, core::kPointSlots);
}

StoredReadings storedReadings(const QVariant& stored, int gridPoints, int unitPoints,
                              const QString& owner) {
    StoredReadings out;
    const int shortest = shortestRecord(gridPoints, unitPoints);
    const QString wanted = QStringLiteral("%1到%2个字节").arg(shortest).arg(kLongestRecord);
    const QString points = QStringLiteral("（该仓有%1个测温点）").arg(shortest / 2);
    const QString place = kReadingsColumn.place(owner);
    // The type is checked before the size, so a text of the right length is still refused.
    if (stored.typeId() != QMetaType::QByteArray) {
        // A text or a number holds no readings, whatever its bytes.
        out.refusal =
            isMissing(stored)
                ? QStringLiteral("%1没有值，应是%2的二进制数据%3").arg(place, wanted, points)
                : QStringLiteral("%1的值“%2”不是%3的二进制数据%4")
                      .arg(place, shownValue(stored), wanted, points);
        return out;
    }
    const QByteArray record = stored.toByteArray();
    // Both bounds are inclusive. The refusal reports the actual length together with the accepted
    // range and the point count.
    if (record.size() < shortest || record.size() > kLongestRecord) {
        out.refusal = QStringLiteral("%1的值是%2个字节的二进制数据，应是%3%4")
                          .arg(place)
                          .arg(record.size())
                          .arg(wanted, points);
        return out;
    }
    // unitPoints is clamped the same way as in shortestRecord, so a negative or oversized slot
    // count never reaches the decoder.
    out.readings = core::readTemperatureBlob(record, std::clamp(unitPoints, 0, core::kPointSlots));
    return out;
}

}  // namespace core::values::testdata
