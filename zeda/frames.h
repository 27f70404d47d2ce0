// The host unit's wire format: every frame the control sends after a command
// byte and every reply it reads, as pure functions over bytes.
//
// Conventions: unit n travels as n + 0x50; lengths are 16-bit, high byte
// first; a checksum is the low 8 bits of the sum of the bytes it covers.
#pragma once

#include <QByteArray>
#include <array>
#include <cstdint>

#include "zeda/unit_lists.h"

namespace zeda::frames {

inline constexpr std::uint8_t kAck = 0x55;
inline constexpr std::uint8_t kNak = 0xAA;
inline constexpr std::uint8_t kCmdQuery = 0x51;      // every round command
inline constexpr std::uint8_t kCmdInit = 0x81;       // address-table write
inline constexpr std::uint8_t kCmdLoopBack = 0x55;   // serial loop-back test
inline constexpr std::uint8_t kCmdCheckMain = 0xA5;  // host self-test
inline constexpr std::uint8_t kCmdCheckSub = 0xA6;   // extension self-test
inline constexpr std::uint8_t kUnitListHead = 0x56;
inline constexpr std::uint8_t kPresenceQuery = 0x5A;
inline constexpr std::uint8_t kDataRequest = 0x59;
inline constexpr std::uint8_t kInitHead = 0x95;
inline constexpr std::uint8_t kVerifyHead = 0x9A;
inline constexpr std::uint8_t kVerifyOk = 0xFF;
inline constexpr std::uint8_t kMainSound = 0x5A;

// Longest payload a data frame may announce, and the longest frame of all:
// such a payload with its length field and checksum; the link takes no
// longer reply.
inline constexpr int kMaxPayload = 0x7FFF;
inline constexpr int kLongestFrame = kMaxPayload + 3;

inline std::uint8_t unitCode(int unit) {
    return static_cast<std::uint8_t>(unit + 0x50);
}
std::uint8_t checksum(const QByteArray& covered);

// Frames the control sends.
QByteArray unitListFrame(const UnitList& units);          // 56 n codes.. sum(n, codes)
QByteArray presenceQuery();                               // 5A
QByteArray dataRequest(int unit);                         // 59 code
QByteArray initFrame(int unit, const QByteArray& table);  // 95 code Lh Ll table sum
QByteArray verifyCommand(int unit);                       // 9A code

// Presence reply: exactly 5 bytes, a bitmap of units 1..32 and its checksum.
struct Presence {
    enum Result { WrongLength, BadChecksum, Ok } result = WrongLength;
    std::array<bool, 32> present{};
    bool isPresent(int unit) const { return unit >= 1 && unit <= 32 && present[unit - 1]; }
};
Presence parsePresence(const QByteArray& reply);
QByteArray presenceReply(const std::array<bool, 32>& present);  // for the simulator

// Data frame: Lh Ll payload sum(all before).
struct DataFrame {
    // Refused4: a length field of 4, which the host unit uses for "no data".
    // BadLength: the length field does not match, is 0 or above 0x7FFF, or the
    // frame is too short to hold a length and a checksum.
    enum Result { Good, Refused4, BadChecksum, BadLength } result = BadLength;
    QByteArray payload;
};
DataFrame parseDataFrame(const QByteArray& frame);
// The bytes of the data frame that begins with `head`, as its length field
// announces them (a field above the longest payload counts as the longest,
// so no frame is waited for past the longest); the longest frame while the
// field has not come.
int announcedFrameBytes(const QByteArray& head);
QByteArray dataFrame(const QByteArray& payload);  // for the simulator

// Answer of the unit behind the ACK of an address-table frame: k bytes and
// their checksum. Ok leaves the k bytes in `answer`.
struct InitReply {
    bool ok = false;
    QByteArray answer;
};
InitReply parseInitReply(const QByteArray& bytes);

// Extension self-test reply (8 bytes). `bytes` is always 8 long, zeros where
// the reply was short, the checksum byte zeroed, byte 0 with its top four bits
// forced to 1.
struct SubReply {
    bool lengthOk = false;
    bool checksumOk = false;
    bool sound = false;
    QByteArray bytes;
};
SubReply parseSubReply(const QByteArray& reply);

// Sets the top n bits (0..8) of b.
std::uint8_t forceHighBits(std::uint8_t b, int n);

}  // namespace zeda::frames
