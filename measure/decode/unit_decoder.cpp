/*
 * Turns one unit's byte payload into values. It refuses a unit whose wiring is refused or that has
 * no environment channels, and checks that the payload holds 2a environment words plus every
 * splitter's points. It then decodes each high-byte-first word with the converter its index
 * selects, folding implausible results to kInvalid.
 */
#include "measure/decode/unit_decoder.h"

#include "measure/decode/word_converters.h"

namespace measure {

DecodeOutcome DecodeUnitData(std::span<const std::uint8_t> bytes, int unit, const DepotWiring& w) {
    DecodeOutcome out;
    out.data.unit = unit;
    if (const QString refused = unitRefusal(w, unit); !refused.isEmpty()) {
        out.status = DecodeStatus::WiringRefused;
        out.message = refused;
        return out;
    }
    const int a = CountEnvChannels(w, unit);
    out.data.envChannels = a;
    if (a == 0) {
        out.status = DecodeStatus::NoEnvChannels;
        out.message = QStringLiteral("未设置分机的仓温个数");
        return out;
    }
    const std::size_t b = bytes.size() / 2;  // an odd last byte is ignored
    out.data.table = BuildSplitterTable(w, unit);
    long long c = 0;
    for (const SplitterEntry& e : out.data.table) c += e.fxqDs;
    // Two words per environment channel plus each splitter's point count. For example, a = 2 with
    // splitters of 10 and 12 points needs 26 words, so TooShort asks for 52 bytes.
    const long long needed = 2LL * a + c;
    if (static_cast<long long>(b) < needed) {
        out.status = DecodeStatus::TooShort;
        out.requiredBytes = static_cast<int>(needed * 2);
        out.message = QStringLiteral("需要%1个字节长度").arg(out.requiredBytes);
        out.title = QStringLiteral("检测出错");
        return out;
    }
    std::vector<float>& v = out.data.values;
    v.resize(b);
    const std::size_t env = 2 * static_cast<std::size_t>(a);
    for (std::size_t i = 0; i < b; ++i) {
        const std::uint8_t h = bytes[2 * i], l = bytes[2 * i + 1];
        float x;
        // Indices from 2a on are points. Below that, even indices are temperatures and odd ones
        // humidities, one pair per channel position.
        if (i >= env)
            x = DecodePointWord(h, l);
        else if (i % 2 == 0)
            x = DecodeAirTempWord(h, l);
        else
            x = DecodeHumidityWord(h, l);
        v[i] = clampToPlausible(x);
    }
    return out;
}

}  // namespace measure
