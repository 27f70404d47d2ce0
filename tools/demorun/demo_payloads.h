// What the demo depot's extension units send: for every unit wired in the
// station database, the words of today's plausible readings laid out as the
// depot's wiring asks, so the measurement window decodes sensible values.
#pragma once

#include <QDate>
#include <QMap>
#include <QVector>

namespace core {
struct SharedState;
}

namespace demorun {

// Unit number → payload words. Reads the open session of `s`.
QMap<int, QVector<quint16>> stationPayloads(core::SharedState& s, QDate day, quint64 seed = 7);

}  // namespace demorun
