// Stored measurements for the curve tests: TestData rows with the test's own
// air values and point readings (raw 16-bit readings, so 5000 and 32767 can be
// stored as they are).
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

#include "tests/support/station.h"

namespace curvetest {

inline QByteArray rawBlob(const std::vector<std::int16_t>& readings, int total = 512) {
    QByteArray b(2 * total, '\0');
    for (int i = 0; i < total; ++i) {
        const std::int16_t v = i < int(readings.size()) ? readings[size_t(i)] : 32767;
        b[2 * i] = char(v & 0xFF);
        b[2 * i + 1] = char((v >> 8) & 0xFF);
    }
    return b;
}

struct Air {
    float in = 20.0f, out = 10.0f, inHum = 60.0f, outHum = 50.0f;
};

inline void addMeasurement(testsupport::Station& st, int house, const QString& dbDate,
                           const QByteArray& blob, Air air = {}) {
    st.addMeasurement(house, dbDate, blob,
                      {{"InTemperature", air.in},
                       {"OutTemperature", air.out},
                       {"InHumidity", air.inHum},
                       {"OutHumidity", air.outHum}});
}

}  // namespace curvetest
