// Decoding of one extension unit's data payload: the environment words first
// (temperature, humidity per channel position), then every splitter's point
// words in splitter-table order. Words after these are decoded and unused.
#pragma once

#include <QString>
#include <cstdint>
#include <span>
#include <vector>

#include "measure/decode/unit_wiring.h"

namespace measure {

// What one unit's data became; rebuilt for each unit.
struct UnitData {
    int unit = 0;                      // RecvUnit
    int envChannels = 0;               // a: the first point lies at index 2a
    std::vector<float> values;         // DecodedValues, one per word
    std::vector<SplitterEntry> table;  // SplitterTable
};

enum class DecodeStatus {
    Ok,
    NoEnvChannels,  // "未设置分机的仓温个数"
    TooShort,       // "需要" n "个字节长度", title "检测出错"
    WiringRefused,  // a storehouse's wiring breaks its rule: where its words lie is unknown
};

struct DecodeOutcome {
    DecodeStatus status = DecodeStatus::Ok;
    int requiredBytes = 0;  // for TooShort
    UnitData data;
    QString message;  // the text to show; empty when Ok
    QString title;    // empty: the application title
};

DecodeOutcome DecodeUnitData(std::span<const std::uint8_t> bytes, int unit, const DepotWiring& w);

}  // namespace measure
