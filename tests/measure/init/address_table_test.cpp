// The extension unit's address table built from fixture depots: channel
// markers, records per line across storehouses, skipped serials, padding,
// the display form and the line limit of 272 records.
#include <gtest/gtest.h>

#include "common/common.h"
#include "measure/init/address_table.h"
#include "tests/support/station.h"

using namespace measure::init;
using namespace testsupport;

namespace {

// Decodes table hex text with common::HexTextToBytes and copies the bytes into a QByteArray, so
// they can be compared with fromHex literals.
QByteArray bytesOf(const QString& table) {
    const common::ByteArray b = common::HexTextToBytes(table.toStdString());
    return QByteArray(reinterpret_cast<const char*>(b.bytes.data()), qsizetype(b.bytes.size()));
}
// Joins the serials into one hex string and decodes it; fromHex ignores letter case, so a
// lowercase serial gives the same bytes as its uppercase form.
QByteArray recordBytes(const QStringList& serials) {
    return QByteArray::fromHex(serials.join(QString()).toLatin1());
}
// Pads one line's records with the 0x11 filler byte to 2176 bytes, which is 272 records of 8
// bytes; the records passed in must not exceed that length.
QByteArray filled(const QByteArray& records) {
    return records + QByteArray(2176 - records.size(), '\x11');
}

class AddressTableTest : public ::testing::Test {
protected:
    // Shared state is reset before and after each test, so a station opened by one test is not
    // seen by the next.
    void SetUp() override { core::resetShared(); }
    void TearDown() override { core::resetShared(); }
    // Loads the station's rows into the shared state; rows added after this are seen only once the
    // station is opened again, as the 272-record test does.
    core::SharedState& open() {
        st.open(core::shared());
        return core::shared();
    }
    Station st;
};

TEST_F(AddressTableTest, AUnitWithoutSerialsIsChannelsAndFiller) {
    st.addHouse(1, QStringLiteral("一号仓"), 2, 1, 3);
    st.setSplitter(1, 0, 0, {});
    auto& s = open();
    const AddressTable t = BuildAddressTable(2, s);
    ASSERT_TRUE(t.ok());
    // 8712 hex digits make 4356 bytes: the 4 channel bytes plus two lines of 2176.
    EXPECT_EQ(t.text.size(), 8712);
    const QByteArray b = bytesOf(t.text);
    ASSERT_EQ(b.size(), kTableBytes);
    EXPECT_EQ(b.left(4), QByteArray::fromHex("61006300"));
    EXPECT_EQ(b.mid(4), QByteArray(4352, '\x11'));

    // The display form puts the channel bytes on one line and each 8-byte record on its own line,
    // so 4352 filler bytes give 544 lines after the first.
    const QStringList lines = FormatAddressTable(t.text).split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 1 + 544);
    EXPECT_EQ(lines[0], QStringLiteral("61 00 63 00 "));
    for (int i = 1; i < lines.size(); ++i)
        ASSERT_EQ(lines[i], QStringLiteral("11 11 11 11 11 11 11 11 ")) << i;
}

TEST_F(AddressTableTest, ChannelMarkers) {
    // Two storehouses naming channel 2; 0 and 5 mark nothing.
    st.addHouse(1, QStringLiteral("一号仓"), 4, 2, 0);
    st.addHouse(2, QStringLiteral("二号仓"), 4, 5, 2);
    st.addHouse(3, QStringLiteral("三号仓"), 5, 4, 1);  // another unit
    // A NULL NeiWS on the first storehouse must leave the markers intact: channel 2 is still
    // expected, since the second storehouse names it too.
    st.exec("UPDATE BuildInfor SET NeiWS = NULL WHERE HouseNo = ?", {QStringLiteral("一号仓")});
    auto& s = open();
    // Channel n puts 0x60 + n at byte n − 1. Unit 4 marks only channel 2, unit 5 marks channels 1
    // and 4, and a unit with no storehouse is all zeros.
    EXPECT_EQ(ChannelTable(4, s), QStringLiteral("00620000"));
    EXPECT_EQ(ChannelTable(5, s), QStringLiteral("61000064"));
    EXPECT_EQ(ChannelTable(9, s), QStringLiteral("00000000"));
}

TEST_F(AddressTableTest, TwoStorehousesWithSplittersOnBothLines) {
    st.addHouse(1, QStringLiteral("东仓"), 3, 1, 0);
    st.addHouse(2, QStringLiteral("西仓"), 3, 0, 3);
    // Storehouse 1: splitter 1 on line 1, splitter 0 on line 0 (inserted out
    // of order); storehouse 2: splitter 0 on line 0, splitter 2 on line 7.
    st.setSplitter(1, 1, 1, {repeater(10), sensor(11), sensor(12)});
    st.setSplitter(1, 0, 0, {repeater(1), sensor(2), sensor(3)});
    st.setSplitter(2, 0, 0, {repeater(20), sensor(21)});
    st.setSplitter(2, 2, 7, {sensor(30)});
    // Serials that give no record: 15 and 17 characters, NULL; lower case
    // counts like upper case.
    st.exec("INSERT INTO Point (FenjiNo, FxqNo, PointNo, Serial) VALUES (1, 0, 5, ?)",
            {sensor(4).left(15)});
    st.exec("INSERT INTO Point (FenjiNo, FxqNo, PointNo, Serial) VALUES (1, 0, 6, ?)",
            {sensor(4) + "0"});
    st.exec("INSERT INTO Point (FenjiNo, FxqNo, PointNo, Serial) VALUES (1, 0, 7, NULL)");
    st.exec("INSERT INTO Point (FenjiNo, FxqNo, PointNo, Serial) VALUES (1, 0, 8, ?)",
            {sensor(0xab).toLower()});
    auto& s = open();

    // The lowercase serial is kept as stored and placed after the splitter's other serials, while
    // the 15-character, 17-character and NULL serials are dropped.
    const SerialGroups g1 = HouseSerialGroups(1, s);
    EXPECT_EQ(g1.line0, repeater(1) + sensor(2) + sensor(3) + sensor(0xab).toLower());
    EXPECT_EQ(g1.line1, repeater(10) + sensor(11) + sensor(12));

    const AddressTable t = BuildAddressTable(3, s);
    ASSERT_TRUE(t.ok());
    EXPECT_EQ(t.records[0], 6);
    EXPECT_EQ(t.records[1], 4);
    const QByteArray b = bytesOf(t.text);
    ASSERT_EQ(b.size(), kTableBytes);
    EXPECT_EQ(b.left(4), QByteArray::fromHex("61006300"));
    EXPECT_EQ(b.mid(4, 2176), filled(recordBytes({repeater(1), sensor(2), sensor(3), sensor(0xab),
                                                  repeater(20), sensor(21)})));
    EXPECT_EQ(b.mid(2180), filled(recordBytes({repeater(10), sensor(11), sensor(12), sensor(30)})));

    // The shared recordset's filter is cleared; its sort stays by splitter.
    EXPECT_EQ(s.data.RsBuildType->recordCount(), 4);
    EXPECT_EQ(s.data.RsBuildType->sort(), QStringLiteral("FxqNo ASC"));
}

// This storehouse's channels 2 and 4 are still marked, but without a StoreHouse row its serials
// give no records, so the text is the markers followed by 8704 filler digits.
TEST_F(AddressTableTest, UnitWhoseStorehousesHaveNoStoreHouseRow) {
    st.addHouse(1, QStringLiteral("东仓"), 6, 2, 4);
    st.setSplitter(1, 0, 0, {repeater(1), sensor(2)});
    st.exec("DELETE FROM StoreHouse WHERE HouseNo = 1");
    auto& s = open();
    const AddressTable t = BuildAddressTable(6, s);
    EXPECT_EQ(t.text, QStringLiteral("00620064") + QString(8704, QLatin1Char('1')));
}

TEST_F(AddressTableTest, ASerialWithAForeignCharacterKeepsTheTableLength) {
    // 16 characters, one of them outside ASCII: still one 8-byte record, its
    // pair with the foreign character 0x00, and the table 4356 bytes.
    st.addHouse(1, QStringLiteral("东仓"), 2, 1, 0);
    st.setSplitter(1, 0, 0, {QStringLiteral("1F00000000000A仓1"), sensor(2)});
    st.setSplitter(1, 1, 1, {QStringLiteral("28é0000000000001")});
    auto& s = open();
    const AddressTable t = BuildAddressTable(2, s);
    ASSERT_TRUE(t.ok());
    EXPECT_EQ(t.records[0], 2);
    // The table keeps its 4356 bytes because each pair with a foreign character still counts as
    // one byte.
    const common::ByteArray b = addressTableBytes(t.text);
    ASSERT_EQ(b.bytes.size(), size_t(kTableBytes));
    const QByteArray q(reinterpret_cast<const char*>(b.bytes.data()), qsizetype(b.bytes.size()));
    EXPECT_EQ(q.mid(4, 24), QByteArray::fromHex("1F00000000000A00") + recordBytes({sensor(2)}) +
                                QByteArray(8, '\x11'));
    EXPECT_EQ(q.mid(2180, 16), QByteArray::fromHex("2800000000000001") + QByteArray(8, '\x11'));
}

TEST_F(AddressTableTest, ALineOfMoreThan272RecordsIsRefused) {
    st.addHouse(1, QStringLiteral("东仓"), 1);
    st.addHouse(2, QStringLiteral("西仓"), 1);
    // 8 splitters of 34 on line 1 of storehouse 1: exactly full.
    for (int f = 0; f < 8; ++f) {
        QVariantList serials{repeater(f)};
        for (int k = 1; k <= 33; ++k) serials << sensor(f * 100 + k);
        st.setSplitter(1, f, 1, serials);
    }
    auto& s = open();
    AddressTable t = BuildAddressTable(1, s);
    ASSERT_TRUE(t.ok());
    EXPECT_EQ(t.records[1], 272);
    EXPECT_EQ(bytesOf(t.text).size(), kTableBytes);
    EXPECT_EQ(t.text.right(kGroupDigits).left(kRecordDigits), repeater(0))
        << "no filler on a full line";

    // One more on the same line, from the other storehouse.
    st.setSplitter(2, 0, 1, {sensor(999)});
    st.open(s);
    t = BuildAddressTable(1, s);
    EXPECT_FALSE(t.ok());
    EXPECT_EQ(t.records[1], 273);
    EXPECT_TRUE(t.refusal().contains(QStringLiteral("273")));
    EXPECT_TRUE(t.refusal().contains(QStringLiteral("272")));
}

// A record starting with byte 1F gets a line of 27 hyphens above it, while records starting with
// 28 get none; the trailing filler record is still printed on its own line.
TEST(FormatAddressTable, RepeatersGetALineOfHyphens) {
    const QString table = QStringLiteral("61000000") + repeater(1) + sensor(0x1F) +
                          QStringLiteral("281F1F1F1F1F1F1F") + PadGroup({}).left(16);
    const QStringList lines = FormatAddressTable(table).split(QStringLiteral("\r\n"));
    const QString hyphens(27, QLatin1Char('-'));
    ASSERT_EQ(lines.size(), 6);
    EXPECT_EQ(lines[0], QStringLiteral("61 00 00 00 "));
    EXPECT_EQ(lines[1], hyphens);
    EXPECT_EQ(lines[2], QStringLiteral("1F 00 00 00 00 00 01 C3 "));
    EXPECT_EQ(lines[3], QStringLiteral("28 00 00 00 00 00 1F A5 "));
    EXPECT_EQ(lines[4], QStringLiteral("28 1F 1F 1F 1F 1F 1F 1F "))
        << "a 1F inside a record starts no line";
    EXPECT_EQ(lines[5], QStringLiteral("11 11 11 11 11 11 11 11 "));
}

// PadGroup pads with the digit '1' up to 4352 digits, one line of 2176 filler bytes, and returns a
// longer group unchanged rather than cutting it.
TEST(PadGroup, FillsToTheLinesLength) {
    EXPECT_EQ(PadGroup({}), QString(4352, QLatin1Char('1')));
    EXPECT_EQ(PadGroup(sensor(1)), sensor(1) + QString(4336, QLatin1Char('1')));
    const QString full(4352 + 16, QLatin1Char('2'));
    EXPECT_EQ(PadGroup(full), full);
}

// Surrounding spaces are trimmed; anything that is not a whole number from 1 to 32, such as a
// sign, a trailing letter, a list or a Chinese numeral, yields a result that tests false.
TEST(UnitNumber, OnlyOneToThirtyTwo) {
    EXPECT_EQ(parseUnitNumber(QStringLiteral("1")), 1);
    EXPECT_EQ(parseUnitNumber(QStringLiteral(" 32 ")), 32);
    for (const char* bad : {"", "0", "33", "-1", "3a", "1,2", "七"})
        EXPECT_FALSE(parseUnitNumber(QString::fromUtf8(bad))) << bad;
}

}  // namespace
