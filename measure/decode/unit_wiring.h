// How an extension unit is wired, as the depot configuration tells it: which
// storehouses hang on it, their environment channels and their splitters.
// Plain data read once per unit from BuildInfor, BuildType and StoreHouse, so
// the decoder and the record writer work without touching the database.
#pragma once

#include <QString>
#include <vector>

namespace measure {

// One BuildInfor row, in the order of the shared recordset (by storehouse name).
struct HouseWiring {
    QString name;            // column 0 HouseNo: the storehouse NAME
    int houseNo = 0;         // its StoreHouse number; 0 when StoreHouse does not know the name
    int unit = 0;            // FenjiNo
    int splitterCount = 0;   // FxqCount
    int outsideChannel = 0;  // WaiWS, 1 to 16; 0 none
    int insideChannel = 0;   // NeiWS, 1 to 16; 0 none
    int tempCorrect = 0;     // column 18, > 0 switches the correction on
    int tempCorrection = 0;  // column 19, rounded to a whole number
    // The first value of the storehouse's wiring outside its rule that moves
    // where the unit's words lie (its unit, splitter count and channels, its
    // number in StoreHouse, the BuildType rows the measurement takes), naming
    // the storehouse, the column and the value; empty when all is within.
    // Its unit's data cannot be decoded then.
    QString refusal;
    // One that concerns its own row alone (its correction, an in-store
    // channel no channel at all, more points than a measurement holds): that
    // row is not stored, the cause told; the unit's others are.
    QString ownRefusal;
};

// One BuildType row.
struct SplitterRow {
    int houseNo = 0;
    int fxqNo = 0;
    int fxqDs = 0;  // points on the splitter
};

// One entry of a unit's splitter table, in payload order.
struct SplitterEntry {
    int fxqNo = 0;
    int houseNo = 0;
    int fxqDs = 0;
    bool operator==(const SplitterEntry&) const = default;
};

struct DepotWiring {
    std::vector<HouseWiring> houses;     // BuildInfor order
    std::vector<SplitterRow> splitters;  // any order; readers sort

    const HouseWiring* houseByNo(int houseNo) const;
};

struct ChannelPositions {
    int outside = 0;  // rank of the outside channel among the unit's used channels; 0 none
    int inside = 0;
};

// Channel numbers outside 1 to 16 mean "none".
bool isChannel(int c);

// The unit's environment channels: one outside channel at most, plus each
// distinct in-store channel. Each brings a temperature and a humidity word.
int CountEnvChannels(const DepotWiring& w, int unit);
ChannelPositions HouseChannelPositions(const DepotWiring& w, int houseNo);
// Storehouse numbers on the unit, ascending (every storehouse known to both
// BuildInfor and StoreHouse). Grows with the depot.
std::vector<int> housesOnUnit(const DepotWiring& w, int unit);
// The unit's splitters in payload order: storehouse number ascending, then
// FxqNo ascending, only FxqNo up to the storehouse's FxqCount.
std::vector<SplitterEntry> BuildSplitterTable(const DepotWiring& w, int unit);
// Storehouses to store for the unit, in BuildInfor order; unknown names left out.
std::vector<int> UnitHouseList(const DepotWiring& w, int unit);
// The first refusal among the unit's storehouses (every word of the unit's
// data lies where its storehouses' wiring says); empty when there is none.
QString unitRefusal(const DepotWiring& w, int unit);

}  // namespace measure
