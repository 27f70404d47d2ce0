/*
 * Builds the words each extension unit would send for one day of simulated readings. Storehouse
 * shapes are read from BuildInfor once. For each unit from 1 to 32 the wiring is loaded, every
 * house on that unit is measured by a ReadingModel seeded with seed, and the point values and air
 * channels are gathered into UnitReadings. unitPayloadWords then lays them out. The same seed, day
 * and database give the same words.
 */
#include "tools/demorun/demo_payloads.h"

#include "core/state/shared_state.h"
#include "measure/decode/unit_payload.h"
#include "measure/decode/wiring_loader.h"
#include "measure/decode/word_converters.h"
#include "tools/demo/readings.h"

namespace demorun {

namespace {

// Storehouse shapes straight from BuildInfor: number, grid and kind.
QMap<int, demo::HouseShape> houseShapes(core::SharedState& s) {
    QMap<int, demo::HouseShape> shapes;
    const auto rows = s.data.MainDataEnv->conn->query(
        "SELECT HouseNu, BudianLong, BudianWidth, BudianHeigh, HouseKind FROM BuildInfor");
    for (const auto& r : rows) {
        demo::HouseShape h;
        h.houseNo = r[0].toInt();
        // HouseKind 1 marks a silo, whose rows are forced to 1. Zero or negative sizes become 1,
        // so every shape has at least one point.
        h.silo = r[4].toInt() == 1;
        h.rows = h.silo ? 1 : std::max(1, r[1].toInt());
        h.cols = std::max(1, r[2].toInt());
        h.layers = std::max(1, r[3].toInt());
        shapes.insert(h.houseNo, h);
    }
    return shapes;
}

}  // namespace

QMap<int, QVector<quint16>> stationPayloads(core::SharedState& s, QDate day, quint64 seed) {
    const demo::ReadingModel model(seed);
    const auto shapes = houseShapes(s);
    QMap<int, QVector<quint16>> out;
    // Units whose wiring lists no houses are skipped and do not appear in the result map.
    for (int unit = 1; unit <= 32; ++unit) {
        const measure::DepotWiring w = measure::loadDepotWiring(s, unit);
        const std::vector<int> houses = measure::housesOnUnit(w, unit);
        if (houses.empty()) continue;
        measure::UnitReadings r;
        r.env.resize(static_cast<size_t>(measure::CountEnvChannels(w, unit)));
        for (int h : houses) {
            // A house missing from BuildInfor gets a default HouseShape: house number 0, 1 × 1 ×
            // 1, so one point.
            const demo::Measurement m = model.measure(shapes.value(h), day);
            auto& pts = r.points[h];
            for (float v : m.points)
                pts.push_back(v == demo::kInvalidValue ? measure::kInvalid : v);
            const measure::ChannelPositions pos = measure::HouseChannelPositions(w, h);
            // Channel positions are 1-based. A position of 0 or one beyond the unit's channel
            // count is left unfilled.
            if (pos.inside > 0 && pos.inside <= int(r.env.size()))
                r.env[size_t(pos.inside - 1)] = {m.inTemperature, m.inHumidity};
            if (pos.outside > 0 && pos.outside <= int(r.env.size()))
                r.env[size_t(pos.outside - 1)] = {model.outsideTemperature(day),
                                                  model.outsideHumidity(day)};
        }
        const auto words = measure::unitPayloadWords(w, unit, r);
        out.insert(unit, QVector<quint16>(words.begin(), words.end()));
    }
    return out;
}

}  // namespace demorun
