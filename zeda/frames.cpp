/*
 * Builds the frames the control sends and checks the replies it reads, as pure functions of bytes
 * with no state shared between calls. Sent frames with a checksum cover everything after the head
 * byte; simulator data frames cover their length field too. Each parser leaves its result at the
 * failure default until every check has passed.
 */
#include "zeda/frames.h"

#include <algorithm>

namespace zeda::frames {

// Sums in an unsigned int and keeps the low byte: 0x80, 0x90 and 0x05 add to 0x115, giving 0x15.
std::uint8_t checksum(const QByteArray& covered) {
    unsigned sum = 0;
    for (char c : covered) sum += static_cast<std::uint8_t>(c);
    return static_cast<std::uint8_t>(sum & 0xFF);
}

QByteArray unitListFrame(const UnitList& units) {
    QByteArray f;
    f.append(char(kUnitListHead));
    // The count is one byte, so a list of 256 units would announce 0.
    f.append(char(units.size() & 0xFF));
    for (std::uint8_t u : units) f.append(char(unitCode(u)));
    // The checksum skips the head byte: units {1, 2} give 56 02 51 52, then 02+51+52 = A5.
    f.append(char(checksum(f.mid(1))));
    return f;
}

QByteArray presenceQuery() {
    return QByteArray(1, char(kPresenceQuery));
}

QByteArray dataRequest(int unit) {
    QByteArray f;
    f.append(char(kDataRequest));
    f.append(char(unitCode(unit)));
    return f;
}

QByteArray initFrame(int unit, const QByteArray& table) {
    const int n = table.size();
    QByteArray f;
    f.append(char(kInitHead));
    f.append(char(unitCode(unit)));
    // The table's length, high byte first: a 2-byte table for unit 3 starts 95 53 00 02.
    f.append(char((n >> 8) & 0xFF));
    f.append(char(n & 0xFF));
    f.append(table);
    f.append(char(checksum(f.mid(1))));
    return f;
}

QByteArray verifyCommand(int unit) {
    QByteArray f;
    f.append(char(kVerifyHead));
    f.append(char(unitCode(unit)));
    return f;
}

Presence parsePresence(const QByteArray& reply) {
    Presence p;
    if (reply.size() != 5) return p;
    if (checksum(reply.left(4)) != static_cast<std::uint8_t>(reply[4])) {
        p.result = Presence::BadChecksum;
        return p;
    }
    p.result = Presence::Ok;
    for (int i = 0; i < 32; ++i)
        p.present[i] = (static_cast<std::uint8_t>(reply[i / 8]) >> (i % 8)) & 1;
    return p;
}

QByteArray presenceReply(const std::array<bool, 32>& present) {
    QByteArray r(4, 0);
    for (int i = 0; i < 32; ++i)
        if (present[i]) r[i / 8] = char(static_cast<std::uint8_t>(r[i / 8]) | (1 << (i % 8)));
    r.append(char(checksum(r)));
    return r;
}

DataFrame parseDataFrame(const QByteArray& frame) {
    DataFrame d;
    const int n = frame.size();
    if (n < 3) return d;  // too short for a length and a checksum
    const auto b0 = static_cast<std::uint8_t>(frame[0]);
    const auto b1 = static_cast<std::uint8_t>(frame[1]);
    // 00 04 is refused before the checksum is looked at, so its checksum never matters.
    if (b0 == 0x00 && b1 == 0x04) {
        d.result = DataFrame::Refused4;
        return d;
    }
    // The checksum covers the length field and payload: 00 02 41 42 85 sums to 0x85 and is Good
    // with payload 41 42.
    if (checksum(frame.left(n - 1)) != static_cast<std::uint8_t>(frame[n - 1])) {
        d.result = DataFrame::BadChecksum;
        return d;
    }
    const int length = b0 * 256 + b1;
    // A length of 0 would hand the host no words, one above 0x7FFF cannot be a
    // frame of this protocol: both are refused like a length that does not match.
    if (length == 0 || length > kMaxPayload || length != n - 3) return d;
    d.result = DataFrame::Good;
    d.payload = frame.mid(2, length);
    return d;
}

int announcedFrameBytes(const QByteArray& head) {
    if (head.size() < 2) return kLongestFrame;
    const int length =
        static_cast<std::uint8_t>(head[0]) * 256 + static_cast<std::uint8_t>(head[1]);
    // A head of FF FF announces 65535 bytes, clamped to 32767 plus 3 for the length and checksum.
    return std::min(length, kMaxPayload) + 3;
}

QByteArray dataFrame(const QByteArray& payload) {
    QByteArray f;
    f.append(char((payload.size() >> 8) & 0xFF));
    f.append(char(payload.size() & 0xFF));
    f.append(payload);
    f.append(char(checksum(f)));
    return f;
}

InitReply parseInitReply(const QByteArray& bytes) {
    InitReply r;
    if (bytes.isEmpty()) return r;
    const int n = bytes.size();
    // A single byte passes only when it is 0x00, the checksum of nothing, leaving an empty answer.
    if (checksum(bytes.left(n - 1)) != static_cast<std::uint8_t>(bytes[n - 1])) return r;
    r.ok = true;
    r.answer = bytes.left(n - 1);
    return r;
}

std::uint8_t forceHighBits(std::uint8_t b, int n) {
    if (n <= 0) return b;
    if (n > 8) n = 8;
    // n = 4 gives the mask F0, so 0x0A becomes 0xFA.
    const unsigned mask = (0xFFu << (8 - n)) & 0xFFu;
    return static_cast<std::uint8_t>(b | mask);
}

SubReply parseSubReply(const QByteArray& reply) {
    SubReply s;
    const int n = reply.size();
    // A wrong length is only reported; a nonempty reply of another length with a good checksum is
    // still parsed.
    s.lengthOk = n == 8;
    if (n == 0) return s;
    s.checksumOk = checksum(reply.left(n - 1)) == static_cast<std::uint8_t>(reply[n - 1]);
    if (!s.checksumOk) return s;
    QByteArray b = reply;
    b[n - 1] = 0;  // the checksum byte, zeroed where it stood
    // Past 8 bytes the zeroed checksum is cut off; a short reply is padded with zeros.
    b = b.left(8);
    while (b.size() < 8) b.append(char(0));
    b[0] = char(forceHighBits(static_cast<std::uint8_t>(b[0]), 4));
    s.bytes = b;
    s.sound = true;
    // Sound needs bytes 0 to 4 all FF; with byte 0's top half forced, only its low four bits
    // decide.
    for (int i = 0; i < 5; ++i)
        if (static_cast<std::uint8_t>(b[i]) != 0xFF) s.sound = false;
    return s;
}

}  // namespace zeda::frames
