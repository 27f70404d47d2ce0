// The sensor-address table of one extension unit, built from the database:
// 4 channel markers, then the serial records of the splitters on line 0 and
// those on line 1, each group filled up with bytes 0x11 to 2176 bytes. The
// unit learns from it which of its channels carry air sensors and which
// repeaters and temperature sensors hang on its lines; 4356 bytes in all.
//
// The table is built as hexadecimal text (two digits a byte) and converted to
// bytes only for sending.
#pragma once

#include <QString>
#include <cstdint>
#include <optional>

#include "common/common.h"

namespace core {
struct SharedState;
}

namespace measure::init {

inline constexpr int kChannelDigits = 8;        // 4 channel bytes
inline constexpr int kGroupDigits = 4352;       // 2176 bytes a line
inline constexpr int kRecordDigits = 16;        // one 8-byte serial record
inline constexpr int kMaxRecordsPerLine = 272;  // 8 splitters of 34 serials
inline constexpr int kTableBytes = 4356;

struct SerialGroups {
    QString line0, line1;  // concatenated serial texts
};

// The 4 channel markers as 8 hexadecimal digits: byte k is 0x61 + k when any
// storehouse of the unit names channel k + 1 as its outside or in-store
// sensor channel, else 00.
QString ChannelTable(std::int16_t unit, core::SharedState& s);

// The serial texts of one splitter of a storehouse, in PointNo order; only
// serials of exactly 16 characters count.
QString SplitterSerials(std::int16_t houseNo, std::int16_t splitter, core::SharedState& s);

// The serial texts of the storehouse's splitters by line (FxqZh 0 → line 0,
// anything else → line 1), splitters in ascending FxqNo.
SerialGroups HouseSerialGroups(std::int16_t houseNo, core::SharedState& s);

// `t` followed by "1" characters up to 4352 characters; `t` unchanged when it
// is already that long or longer (BuildAddressTable refuses such a line).
QString PadGroup(const QString& t);

struct AddressTable {
    QString text;             // 8712 hexadecimal digits when ok()
    int records[2] = {0, 0};  // serial records on line 0 and line 1
    bool ok() const { return records[0] <= kMaxRecordsPerLine && records[1] <= kMaxRecordsPerLine; }
    // The keeper's message when a line holds too many records; "" when ok().
    QString refusal() const;
};

// The whole table of the unit. When a line holds more than 272 records the
// table cannot be written (it would not be 4356 bytes): ok() is false and
// `text` holds the unpadded groups for display only.
AddressTable BuildAddressTable(std::int16_t unit, core::SharedState& s);

// The bytes sent to the unit: each pair of characters one byte, a pair
// holding anything but hexadecimal digits 0x00. Every character counts as
// one, so a serial of 16 characters with a non-ASCII one among them still
// gives 8 bytes and the table keeps its 4356 bytes.
common::ByteArray addressTableBytes(const QString& table);

// The display form: the channel line, then one line per 8-byte record, each
// byte as two digits and a blank; a line of 27 hyphens before every record
// that begins with byte 1F (a repeater).
QString FormatAddressTable(const QString& table);

// A unit number typed or chosen in the window: 1 to 32, else nothing.
std::optional<std::int16_t> parseUnitNumber(const QString& text);

}  // namespace measure::init
