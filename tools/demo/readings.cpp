#include "tools/demo/readings.h"

#include <QtEndian>
#include <cmath>
#include <numbers>

namespace demo {

namespace {

quint64 splitmix(quint64 x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

// Seasonal wave: +1 at the warmest day of the year (late July), −1 in late January.
double season(QDate day, double lagDays = 0) {
    const double d = day.dayOfYear() - 205.0 - lagDays;
    return std::cos(2 * std::numbers::pi * d / 365.25);
}

float oneDecimal(double v) {
    return float(std::nearbyint(v * 10) / 10);
}

// A cold wave in the second week of December: the outside air falls below
// freezing for four days (the grain, slow to follow, hardly notices).
double coldSpell(QDate day) {
    if (day.month() != 12 || day.day() < 8 || day.day() > 11) return 0;
    constexpr double kDrop[] = {9, 14, 16, 11};
    return kDrop[day.day() - 8];
}

}  // namespace

qint16 sensorTenths(float celsius) {
    // The sensor resolves sixteenths; the station shows tenths (half to even,
    // the default rounding mode).
    const double sixteenths = std::nearbyint(double(celsius) * 16);
    return qint16(std::nearbyint(sixteenths / 16 * 10));
}

QByteArray packPointBlob(const QList<float>& celsius, int slotCount) {
    QByteArray blob(slotCount * 2, Qt::Uninitialized);
    auto* p = reinterpret_cast<uchar*>(blob.data());
    for (int s = 0; s < slotCount; ++s) {
        qint16 v = kInvalidSlot;
        if (s < celsius.size() && celsius[s] != kInvalidValue) v = sensorTenths(celsius[s]);
        qToLittleEndian<qint16>(v, p + 2 * s);
    }
    return blob;
}

double ReadingModel::noise(quint64 a, quint64 b, quint64 c) const {
    const quint64 h = splitmix(seed_ ^ splitmix(a ^ splitmix(b ^ splitmix(c))));
    return double(h >> 11) * (1.0 / 9007199254740992.0);
}

float ReadingModel::outsideTemperature(QDate day) const {
    const double t = 15.5 + 13.5 * season(day) + (noise(1, day.toJulianDay()) - 0.5) * 7;
    return oneDecimal(t - coldSpell(day));
}

float ReadingModel::outsideHumidity(QDate day) const {
    // Wetter in summer, with day-to-day swings; the sensor tops out at 99.
    const double h = 62 + 12 * season(day, 20) + (noise(2, day.toJulianDay()) - 0.5) * 30;
    return oneDecimal(std::clamp(h, 18.0, 99.0));
}

Measurement ReadingModel::measure(const HouseShape& house, QDate day) const {
    Measurement m;
    const quint64 jd = quint64(day.toJulianDay());
    const float out = outsideTemperature(day);
    m.outTemperature = out;
    m.outHumidity = outsideHumidity(day);

    const int n = house.points();
    m.points.resize(n);
    // A grain mass holds its autumn temperature: the surface follows the air
    // with a few weeks' lag, the core swings little and lags by months.
    const double mean = 13.0 + house.houseNo % 3 * 0.7;
    for (int r = 0; r < house.rows; ++r) {
        for (int c = 0; c < house.cols; ++c) {
            const bool edge = r == 0 || c == 0 || r == house.rows - 1 || c == house.cols - 1;
            for (int l = 0; l < house.layers; ++l) {
                const int slot = (r * house.cols + c) * house.layers + l;
                const double depth = house.layers > 1 ? double(l) / (house.layers - 1) : 0;
                const double amp = 9.0 * (1 - 0.7 * depth) + (edge ? 1.5 : 0);
                const double lag = 25 + 70 * depth;
                double t = mean + amp * season(day, lag);
                t += (noise(3, house.houseNo, quint64(slot)) - 0.5) * 1.2;  // each sensor's spot
                t += (noise(4, jd, quint64(house.houseNo) << 16 | quint64(slot)) - 0.5) * 0.4;
                for (const HotSpot& h : hotSpots_) {
                    if (h.houseNo != house.houseNo || day < h.start) continue;
                    const int hr = h.point / house.layers / house.cols;
                    const int hc = h.point / house.layers % house.cols;
                    const int hl = h.point % house.layers;
                    const double dist2 =
                        (r - hr) * (r - hr) + (c - hc) * (c - hc) + (l - hl) * (l - hl);
                    const double rise =
                        std::min<double>(h.maxRise, h.risePerDay * (h.start.daysTo(day) + 1));
                    t += rise * std::exp(-dist2 / 1.5);
                }
                m.points[slot] = float(std::clamp(t, -30.0, 80.0));
            }
        }
    }
    // Dead sensors: two fixed ones per storehouse and, rarely, a missed word.
    for (int k = 0; k < 2 && n > 8; ++k)
        m.points[int(noise(5, house.houseNo, quint64(k)) * n)] = kInvalidValue;
    for (int s = 0; s < n; ++s)
        if (noise(6, jd, quint64(house.houseNo) << 16 | quint64(s)) < 0.0008)
            m.points[s] = kInvalidValue;

    // The store's air sits between the grain surface and the outside air.
    double top = 0;
    int topCount = 0;
    for (int s = 0; s < n; s += house.layers)
        if (m.points[s] != kInvalidValue) top += m.points[s], ++topCount;
    top = topCount ? top / topCount : mean;
    m.inTemperature = oneDecimal(0.55 * top + 0.45 * out + (noise(7, jd, house.houseNo) - 0.5));
    m.inHumidity = oneDecimal(std::clamp(
        58 + 0.25 * (m.outHumidity - 62) + (noise(8, jd, house.houseNo) - 0.5) * 8, 30.0, 95.0));
    for (const PinnedValue& p : pinned_) {
        if (p.houseNo != house.houseNo || p.day != day) continue;
        if (p.kind == PinnedValue::Point && p.point >= 0 && p.point < n)
            m.points[p.point] = p.value;
        if (p.kind == PinnedValue::OutTemperature) m.outTemperature = p.value;
        if (p.kind == PinnedValue::OutHumidity) m.outHumidity = p.value;
    }
    return m;
}

}  // namespace demo
