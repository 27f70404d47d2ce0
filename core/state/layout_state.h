// Shared state, section "Layout file just read (ReadLayoutFile)".
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

namespace core {

// The 428-byte header of a layout file as read (numbers little-endian).
struct LayoutHeaderRecord {
    QByteArray raw;                  // the 428 bytes as they stand in the file
    std::int16_t length = 0;         // +4 "长/圈数": cable rows (flat) or rings (silo)
    std::int16_t width = 0;          // +6 "宽/电缆数": cables per row, or cables
    std::int16_t height = 0;         // +8 "高/层数": points per cable
    std::int16_t unitNo = 0;         // +10, also LayoutUnitNo
    std::int16_t splitterCount = 0;  // +12, also LayoutSplitterCount
    std::int16_t direction = 0;      // +16 cable-direction code 0 to 3
    QString text;                    // +28, 400 bytes of GBK text, unused
};

// One 10-byte splitter record of a layout file.
struct LayoutSplitterRecord {
    std::int16_t number = 0;  // +0 the splitter's own number (FxqHao)
    std::int16_t line = 0;    // +6 FxqZh, 0 or 1
    std::int16_t cables = 0;  // +8 cables on the splitter
};

struct LayoutState {
    QString LayoutTitle;
    LayoutHeaderRecord LayoutHeader;
    std::int16_t LayoutUnitNo = 0;
    std::int16_t LayoutSplitterCount = 0;
    std::vector<LayoutSplitterRecord> LayoutSplitters;  // record i at [i - 1]
};

}  // namespace core
