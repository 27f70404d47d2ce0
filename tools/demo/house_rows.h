// One storehouse's configuration rows, written as the storehouse layout editor
// writes them for a new storehouse, with the values a working depot would
// have filled in since (grain record, channels, silo markers, sensor serials).
#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include "platform/db/connection.h"
#include "tools/demo/readings.h"

namespace demo {

inline constexpr int kPointsPerSplitter = 15;
inline constexpr int kSplitterRows = 16;

struct HouseSpec {
    int no = 1;
    QString name;
    int unit = 1;  // extension unit 1 to 32
    bool silo = false;
    // Flat: cable rows × cables per row × points per cable. Silo: `cols`
    // cables of `layers` points; `sizeClass` (1 to 6) is its drawing size.
    int rows = 1, cols = 1, layers = 1;
    int sizeClass = 4;
    int waiWS = 0, neiWS = 0;        // outside / in-store channel, 0 = none
    int cableDirection = 1;          // WenSWz column 8, 1 to 4
    bool inStoreOnSplitter = false;  // in-store sensors on a splitter, not the unit board
    int planLeft = 0, planTop = 0;   // twips
    QString grainCode = QStringLiteral("E11010000");
    QString grainName = QStringLiteral("小麦类");
    double tonnes = 1500;
    double moisture = 12.2;
    QDate intake = QDate(2023, 7, 10);
    // Each splitter's digital repeater has its serial in Point (PointNo 0),
    // as the sensor serial window keeps it.
    bool repeaterSerials = false;
    // Its splitters hang on the unit's secondary line (FxqZh 1), not the
    // main one (0); see assignSplitterLines.
    bool secondaryLine = false;

    int points() const { return (silo ? 1 : rows) * cols * layers; }
    // Splitters carry 15 points each; the last one takes the rest.
    int splitterCount() const { return (points() + kPointsPerSplitter - 1) / kPointsPerSplitter; }
    HouseShape shape() const { return {no, silo ? 1 : rows, cols, layers, silo}; }
    // The serial records each splitter row gives the unit's address table:
    // its points and its repeater, for the splitters that have a row.
    QList<int> splitterRecords() const;
};

// BuildInfor, 16 BuildType rows, StoreHouse, the batch in store in GrainInfo
// and its current record in GrainInfoHS, BaoJinSZ, WenSWz, 8 TFCon rows, the
// unit's CanShuB row when it has none, 32 Coordinate rows for a silo, and
// one Point row per sensor (and per repeater with repeaterSerials).
void addStorehouse(db::Connection& c, const HouseSpec& h);

// The harvest a batch that came in on `intake` is from: the latest 15 June
// not after it.
QDate harvestBefore(const QDate& intake);

}  // namespace demo
