#include "measure/record/house_record.h"

#include "measure/decode/word_converters.h"
#include "core/data/temperature_blob.h"

namespace measure {

namespace {
// A sensor that reads its lowest possible value has in practice not answered.
float invalidIfExactly(float v, float floor) {
    return v == floor ? kInvalid : v;
}

std::pair<float, float> airAt(const UnitData& d, int position) {
    const std::size_t t = 2 * static_cast<std::size_t>(position) - 2;
    if (position < 1 || t + 1 >= d.values.size())
        throw RecordError("environment position beyond the decoded values");
    return {d.values[t], d.values[t + 1]};
}
}  // namespace

HouseReadings composeHouseReadings(UnitData& d, int houseNo, const DepotWiring& w,
                                   const PointStepSwitches& s, OutsideCache& cache) {
    HouseReadings r;
    std::size_t p = 2 * static_cast<std::size_t>(d.envChannels);
    for (const SplitterEntry& e : d.table) {
        const std::size_t n = static_cast<std::size_t>(e.fxqDs);
        if (e.houseNo == houseNo) {
            if (r.points.size() + n > static_cast<std::size_t>(core::kBlobSlots))
                throw RecordError("more than 512 points");
            for (std::size_t k = 0; k < n; ++k) {
                applyPointSteps(d.values, p + k, k == 0, k + 1 == n, s);
                r.points.push_back(d.values[p + k]);
            }
        }
        p += n;
    }

    const ChannelPositions pos = HouseChannelPositions(w, houseNo);
    // Only a storehouse that has an outside channel measures the outside
    // pair. One without leaves the cache as it is: resetting it would take
    // the depot's outside values from every row written after it.
    if (d.unit == 1 && pos.outside > 0) {
        const auto [t, h] = airAt(d, pos.outside);
        cache.temp = invalidIfExactly(t, -40.0f);
        cache.hum = invalidIfExactly(h, -4.0f);
        cache.measured = true;
    }
    r.outTemp = cache.measured ? cache.temp : kNotMeasured;
    r.outHum = cache.measured ? cache.hum : kNotMeasured;

    if (pos.inside == 0) throw RecordError("storehouse without an in-store channel");
    const auto [t, h] = airAt(d, pos.inside);
    r.inTemp = invalidIfExactly(t, -40.0f);
    r.inHum = invalidIfExactly(h, -4.0f);
    return r;
}

}  // namespace measure
