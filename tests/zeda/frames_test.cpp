// Frames, replies and unit lists on the byte examples of the host unit's protocol.
#include <gtest/gtest.h>

#include "zeda/frames.h"
#include "zeda/unit_lists.h"

using namespace zeda;
namespace fr = zeda::frames;

// Turns the spaced hex strings of the expectations into raw bytes, since QByteArray::fromHex skips
// the spaces.
static QByteArray hex(const char* h) {
    return QByteArray::fromHex(h);
}

TEST(Frames, BuildersMatchTheWireExamples) {
    // In each frame, the last byte is the low byte of the sum of the bytes after the command byte.
    // For example, 03+51+52+55 = FB, and for the init frame 53+00+02+AB+CD = 0x1CD, giving CD. A
    // one-unit list like {3} still carries that sum, 01+53 = 54.
    EXPECT_EQ(fr::unitListFrame({1, 2, 5}), hex("56 03 51 52 55 FB"));
    EXPECT_EQ(fr::unitListFrame({1, 2}), hex("56 02 51 52 A5"));
    EXPECT_EQ(fr::unitListFrame({1, 2, 3}), hex("56 03 51 52 53 F9"));
    EXPECT_EQ(fr::unitListFrame({3}), hex("56 01 53 54"));
    EXPECT_EQ(fr::unitListFrame({1, 1}), hex("56 02 51 51 A4"));
    EXPECT_EQ(fr::presenceQuery(), hex("5A"));
    EXPECT_EQ(fr::dataRequest(3), hex("59 53"));
    EXPECT_EQ(fr::initFrame(3, hex("AB CD")), hex("95 53 00 02 AB CD CD"));
    EXPECT_EQ(fr::verifyCommand(3), hex("9A 53"));
    EXPECT_EQ(fr::dataFrame(hex("12 34")), hex("00 02 12 34 48"));
}

TEST(Frames, PresenceReply) {
    // The four bytes before the checksum are a bit mask, lowest bit first. Bits 0 and 1 of the
    // first byte give units 1 and 2, and bit 1 of the second byte gives unit 10. The checksum is
    // 03+02+00+00 = 05.
    const fr::Presence p = fr::parsePresence(hex("03 02 00 00 05"));
    ASSERT_EQ(p.result, fr::Presence::Ok);
    for (int u = 1; u <= 32; ++u) EXPECT_EQ(p.isPresent(u), u == 1 || u == 2 || u == 10) << u;
    EXPECT_FALSE(p.isPresent(0));
    EXPECT_FALSE(p.isPresent(33));
    EXPECT_EQ(fr::parsePresence(hex("03 02 00 00 06")).result, fr::Presence::BadChecksum);
    // Both one byte short and one byte long count as WrongLength, so the reply must be exactly
    // five bytes.
    EXPECT_EQ(fr::parsePresence(hex("03 02 00 00")).result, fr::Presence::WrongLength);
    EXPECT_EQ(fr::parsePresence(hex("03 02 00 00 05 00")).result, fr::Presence::WrongLength);
    std::array<bool, 32> present{};
    present[0] = present[1] = present[9] = true;
    EXPECT_EQ(fr::presenceReply(present), hex("03 02 00 00 05"));
}

TEST(Frames, DataFrameChecks) {
    struct Case {
        const char* bytes;
        fr::DataFrame::Result result;
    };
    const Case cases[] = {
        {"00 02 12 34 48", fr::DataFrame::Good},
        {"00 02 12 34 49", fr::DataFrame::BadChecksum},
        {"00 03 12 34 49", fr::DataFrame::BadLength},
        {"00 04 01 02 03 04 0E", fr::DataFrame::Refused4},
        {"00 00 00", fr::DataFrame::BadLength},     // a length of 0
        {"80 00 00 80", fr::DataFrame::BadLength},  // a length above 0x7FFF
        {"FF FF 01 FF", fr::DataFrame::BadLength},
        {"00 00", fr::DataFrame::BadLength},  // too short
        {"00", fr::DataFrame::BadLength},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fr::parseDataFrame(hex(c.bytes)).result, c.result) << c.bytes;
    EXPECT_EQ(fr::parseDataFrame(hex("00 02 12 34 48")).payload, hex("12 34"));
}

// What the polling of a data frame waits for: never more than the longest
// frame, whatever the length field says.
TEST(Frames, BytesADataFrameAnnounces) {
    // A length field of n announces n plus three bytes (two length bytes and the checksum). So 00
    // 05 gives 8 and 07 D0 (2000) gives 2003. A missing or one-byte field, 7F FF, and any value
    // with the top bit set fall back to kLongestFrame.
    const struct {
        const char* head;
        int bytes;
    } cases[] = {
        {"", fr::kLongestFrame},  // no length field yet
        {"07", fr::kLongestFrame},    {"00 05", 8},
        {"07 D0 11", 2003},           {"7F FF", fr::kLongestFrame},
        {"80 00", fr::kLongestFrame}, {"FF FF", fr::kLongestFrame},
    };
    for (const auto& c : cases) EXPECT_EQ(fr::announcedFrameBytes(hex(c.head)), c.bytes) << c.head;
}

TEST(Frames, InitAndSelfTestReplies) {
    const fr::InitReply ok = fr::parseInitReply(hex("01 02 03"));
    EXPECT_TRUE(ok.ok);
    EXPECT_EQ(ok.answer, hex("01 02"));
    EXPECT_FALSE(fr::parseInitReply(hex("01 02 04")).ok);

    // FF*5+05+03 = 0x503 matches the checksum 03. The returned bytes have that last byte cleared
    // to 00.
    fr::SubReply s = fr::parseSubReply(hex("FF FF FF FF FF 05 03 03"));
    EXPECT_TRUE(s.sound);
    EXPECT_EQ(s.bytes, hex("FF FF FF FF FF 05 03 00"));
    EXPECT_TRUE(fr::parseSubReply(hex("0F FF FF FF FF 05 03 13")).sound);
    // FE FF FF FF FF 05 03 sums to 0x502, so the checksum 02 holds, but the reply is still not
    // sound.
    s = fr::parseSubReply(hex("FE FF FF FF FF 05 03 02"));
    EXPECT_TRUE(s.checksumOk);
    EXPECT_FALSE(s.sound);
    // A seven-byte reply fails the length check. Its checksum, FF*5+05 = 0x500, still matches, and
    // the bytes come back padded to eight.
    s = fr::parseSubReply(hex("FF FF FF FF FF 05 00"));  // 7 bytes, still checked
    EXPECT_FALSE(s.lengthOk);
    EXPECT_TRUE(s.checksumOk);
    EXPECT_EQ(s.bytes.size(), 8);
    EXPECT_EQ(fr::forceHighBits(0x05, 4), 0xF5);
    EXPECT_EQ(fr::forceHighBits(0x05, 0), 0x05);
}

TEST(UnitLists, ParseFenJiNo) {
    EXPECT_EQ(parseUnitList("1"), UnitList({1}));
    EXPECT_EQ(parseUnitList("1,3,5"), UnitList({1, 3, 5}));
    EXPECT_EQ(parseUnitList("5,1"), UnitList({5, 1}));
    EXPECT_EQ(parseUnitList(" 2 , 7"), UnitList({2, 7}));
    EXPECT_EQ(parseUnitList("3,1,3"), UnitList({3, 1, 3}));
    // Halves round to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. leadingWholeNumber, by
    // contrast, cuts the fraction off.
    EXPECT_EQ(parseUnitList("2.5"), UnitList({2}));
    EXPECT_EQ(parseUnitList("3.5"), UnitList({4}));
    for (const char* bad : {"", "1,", "1,,2", "x", "256", "-1"}) {
        QString why;
        EXPECT_FALSE(parseUnitList(bad, &why)) << bad;
        EXPECT_FALSE(why.isEmpty());
    }
}

TEST(UnitLists, UnitOfTheExtensionSelfTest) {
    EXPECT_EQ(leadingWholeNumber("3"), 3);
    EXPECT_EQ(leadingWholeNumber(" 3,5"), 3);
    EXPECT_EQ(leadingWholeNumber("7.9"), 7);  // cut, not rounded
    EXPECT_EQ(leadingWholeNumber("12abc"), 12);
    EXPECT_EQ(leadingWholeNumber("-2"), -2);
    EXPECT_FALSE(leadingWholeNumber(""));
    EXPECT_FALSE(leadingWholeNumber("abc"));
    EXPECT_FALSE(leadingWholeNumber(",3"));
}

TEST(UnitLists, UnionDiffCount) {
    // The union is sorted and without duplicates. Units above 32 are dropped, and an empty result
    // is written as {0}.
    EXPECT_EQ(unionUnits({5, 1}, {3, 1}), UnitList({1, 3, 5}));
    EXPECT_EQ(unionUnits({0}, {0}), UnitList({0}));
    EXPECT_EQ(unionUnits({40}, {0}), UnitList({0}));
    EXPECT_EQ(unionUnits({32, 33}, {0}), UnitList({32}));
    EXPECT_EQ(diffUnits({1, 3, 5}, {3}), UnitList({1, 5}));
    // An empty difference is also written as {0}, while duplicates left in the first list stay.
    // countUnits leaves the 0 entries out of the count.
    EXPECT_EQ(diffUnits({1, 3}, {1, 3}), UnitList({0}));
    EXPECT_EQ(diffUnits({2, 2}, {0}), UnitList({2, 2}));
    EXPECT_EQ(countUnits({0}), 0);
    EXPECT_EQ(countUnits({4, 0, 9}), 2);
}
