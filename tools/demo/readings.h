// Plausible measurements for sample stations: grain temperatures that follow
// the seasons with depth and lag, warmer near the walls in summer, a few dead
// sensors, and the air values of the store and outside. Deterministic for a
// given seed, storehouse and day, so a generated station can be made again.
#pragma once

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>

namespace demo {

// Marker of an air value or point that has no reading.
inline constexpr float kInvalidValue = 3276.7f;
inline constexpr qint16 kInvalidSlot = 32767;
inline constexpr int kBlobSlots = 512;

// The point blob: `slotCount` little-endian 16-bit tenths of a degree, every slot
// preset to 32767, then the readings from slot 0 on, in the order given (the
// storehouse's splitter order). kInvalidValue stays 32767.
QByteArray packPointBlob(const QList<float>& celsius, int slotCount = kBlobSlots);

// Tenths of a degree as the unit's sensors give them: sixteenths of a degree
// rounded to one decimal, an exact half to the even neighbour.
qint16 sensorTenths(float celsius);

struct HouseShape {
    int houseNo = 0;
    int rows = 1;    // cable rows (a silo: 1)
    int cols = 1;    // cables per row (a silo: its cables)
    int layers = 1;  // points per cable, layer 0 at the top
    bool silo = false;
    int points() const { return rows * cols * layers; }
};

struct Measurement {
    float inTemperature = kInvalidValue;
    float outTemperature = kInvalidValue;
    float inHumidity = kInvalidValue;
    float outHumidity = kInvalidValue;
    // One value per point in blob order: (row × cols + col) × layers + layer.
    QList<float> points;
};

struct HotSpot {
    int houseNo = 0;
    int point = 0;  // blob slot at its centre
    QDate start;    // first day it shows
    float risePerDay = 0.8f;
    float maxRise = 18.f;
};

// One stored value that the keeper's display should meet as it stands: a
// point reading (°C) or an outside air value (3276.7 invalid, 3276.6 not
// measured) of one storehouse on one day.
struct PinnedValue {
    enum Kind { Point, OutTemperature, OutHumidity };
    int houseNo = 0;
    QDate day;
    Kind kind = Point;
    int point = 0;  // Point: the blob slot
    float value = 0;
};

class ReadingModel {
public:
    explicit ReadingModel(quint64 seed = 1) : seed_(seed) {}

    void addHotSpot(const HotSpot& h) { hotSpots_.append(h); }
    void addPinnedValue(const PinnedValue& p) { pinned_.append(p); }

    // Outside air of one day (the same for every storehouse of that day).
    float outsideTemperature(QDate day) const;
    float outsideHumidity(QDate day) const;

    Measurement measure(const HouseShape& house, QDate day) const;

    // Uniform in [0, 1), a pure function of the seed and the keys.
    double noise(quint64 a, quint64 b = 0, quint64 c = 0) const;

private:
    quint64 seed_;
    QList<HotSpot> hotSpots_;
    QList<PinnedValue> pinned_;
};

// The advice the station stores with every measurement.
inline QString adviceText() {
    return QStringLiteral("粮温正常");
}

}  // namespace demo
