// The silo display's own connection to the main database, opened on first
// use and kept for the window's life (keying a SQLCipher connection is slow
// on purpose, so not once per cable). Every statement binds its values; a
// pair read twice takes its first row in row order.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QPoint>
#include <QString>
#include <memory>
#include <optional>

#include "core/state/shared_state.h"
#include "platform/db/connection.h"

namespace display::silo {

// The rewritten point blob: 601 slots low byte first, the slots from
// `unitPoints` up 32767 as the measurement presets them, one trailing 0.
inline constexpr int kRewrittenBlobBytes = 2 * core::kPointSlots + 1;
QByteArray rewrittenBlob(const core::Readings& temps, int unitPoints);

// The grain record shown in the information frame.
struct SiloGrainInfo {
    QString count, name, much;  // GrainCount, GrainName, Much
};

class SiloStore {
public:
    explicit SiloStore(core::SharedState& s) : s_(s) {}

    // The stored place of a cable (PosX, PosY rounded to whole twips);
    // nothing without a row.
    std::optional<QPoint> coordinate(int houseNo, int index);
    // Stores a dropped marker (X, Y, height, width) in the cable's first
    // row; a cable without a row gets one.
    void storeMarker(int houseNo, int index, int x, int y, int height, int width);
    // The first grain record of the storehouse; nothing without one.
    std::optional<SiloGrainInfo> grainInfo(int houseNo);
    // Replaces the point blob of the first row of the storehouse at exactly
    // `testDate` with `blob`, provided that row still holds `shown` in its
    // first `unitPoints` slots as the readers decode them (the readings the
    // keeper edited). The whole blob is rewritten, so a row that is gone or
    // holds other readings was deleted or changed by another program since
    // it was shown, and writing would lose that: ErrorKind::RowChanged, and
    // nothing is written.
    void saveBlob(int houseNo, const QDateTime& testDate, const core::Readings& shown,
                  int unitPoints, const QByteArray& blob);

private:
    db::Connection& conn();

    core::SharedState& s_;
    std::shared_ptr<db::Connection> conn_;
};

}  // namespace display::silo
