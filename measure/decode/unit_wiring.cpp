/*
 * Answers layout questions about one unit from the plain DepotWiring. It covers how many
 * environment channels the unit has, how a storehouse's channels rank among the unit's used ones,
 * and which storehouses and splitters it carries in payload order. It also reports whether a
 * storehouse refusal blocks decoding. houseByNo, housesOnUnit and UnitHouseList pass over
 * storehouse number 0.
 */
#include "measure/decode/unit_wiring.h"

#include <algorithm>
#include <set>

namespace measure {

const HouseWiring* DepotWiring::houseByNo(int houseNo) const {
    if (houseNo == 0) return nullptr;
    for (const HouseWiring& h : houses)
        if (h.houseNo == houseNo) return &h;
    return nullptr;
}

bool isChannel(int c) {
    return c >= 1 && c <= 16;
}

int CountEnvChannels(const DepotWiring& w, int unit) {
    bool outside = false;
    std::set<int> inside;
    for (const HouseWiring& h : w.houses) {
        if (h.unit != unit) continue;
        if (isChannel(h.outsideChannel)) outside = true;
        if (isChannel(h.insideChannel)) inside.insert(h.insideChannel);
    }
    // All outside channels on the unit share one slot, while in-store channels count once per
    // distinct number. Outside 3 on two storehouses plus inside 5, 5 and 7 give 1 + 2 = 3
    // channels.
    return (outside ? 1 : 0) + static_cast<int>(inside.size());
}

ChannelPositions HouseChannelPositions(const DepotWiring& w, int houseNo) {
    const HouseWiring* house = w.houseByNo(houseNo);
    if (!house) return {};
    std::set<int> used;
    for (const HouseWiring& h : w.houses) {
        if (h.unit != house->unit) continue;
        if (isChannel(h.outsideChannel)) used.insert(h.outsideChannel);
        if (isChannel(h.insideChannel)) used.insert(h.insideChannel);
    }
    auto rank = [&](int c) {
        if (!isChannel(c)) return 0;
        // The rank is the 1-based position among the unit's used channels in ascending order. With
        // used channels {2, 5, 9}, channel 5 ranks 2, and a non-channel ranks 0.
        return 1 + static_cast<int>(std::distance(used.begin(), used.lower_bound(c)));
    };
    return {rank(house->outsideChannel), rank(house->insideChannel)};
}

std::vector<int> housesOnUnit(const DepotWiring& w, int unit) {
    std::set<int> numbers;
    for (const HouseWiring& h : w.houses)
        if (h.unit == unit && h.houseNo != 0) numbers.insert(h.houseNo);
    return {numbers.begin(), numbers.end()};
}

std::vector<SplitterEntry> BuildSplitterTable(const DepotWiring& w, int unit) {
    std::vector<SplitterEntry> table;
    const std::vector<int> houses = housesOnUnit(w, unit);
    std::vector<SplitterRow> rows;
    for (const SplitterRow& r : w.splitters) {
        // housesOnUnit returns a sorted vector, so binary_search applies. A splitter whose FxqNo
        // exceeds its storehouse's FxqCount stays out of the table.
        if (!std::binary_search(houses.begin(), houses.end(), r.houseNo)) continue;
        const HouseWiring* h = w.houseByNo(r.houseNo);
        if (r.fxqNo <= (h ? h->splitterCount : 0)) rows.push_back(r);
    }
    // stable_sort keeps duplicate (storehouse, FxqNo) rows in the order they were loaded.
    std::stable_sort(rows.begin(), rows.end(), [](const SplitterRow& a, const SplitterRow& b) {
        return a.houseNo != b.houseNo ? a.houseNo < b.houseNo : a.fxqNo < b.fxqNo;
    });
    table.reserve(rows.size());
    // A negative point count is a broken row: it would move every later point.
    for (const SplitterRow& r : rows) table.push_back({r.fxqNo, r.houseNo, std::max(0, r.fxqDs)});
    return table;
}

std::vector<int> UnitHouseList(const DepotWiring& w, int unit) {
    std::vector<int> list;
    for (const HouseWiring& h : w.houses)
        if (h.unit == unit && h.houseNo != 0) list.push_back(h.houseNo);
    return list;
}

QString unitRefusal(const DepotWiring& w, int unit) {
    for (const HouseWiring& h : w.houses)
        if (h.unit == unit && !h.refusal.isEmpty()) return h.refusal;
    return {};
}

}  // namespace measure
