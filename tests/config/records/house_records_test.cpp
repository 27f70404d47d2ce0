// The storehouse-records window's logic: type names and the save's check.
#include <gtest/gtest.h>

#include "config/records/house_records.h"
#include "tests/config/config_station.h"

namespace {

// loadTypeLists reads the TypeCode table into two lists of equal length. TypeNameOf finds a code's
// position and returns the name at that position; it gives an empty string for an unknown code or
// for empty lists.
TEST(HouseRecords, TypeNamesAndCodesStandAtTheSamePositions) {
    config::testing::ConfigStation st;
    db::Recordset rs;
    rs.open(QStringLiteral("TypeCode"), st.conn, db::CursorType::Static);
    const auto t = config::records::loadTypeLists(rs);
    ASSERT_FALSE(t.codes.isEmpty());
    ASSERT_EQ(t.names.size(), t.codes.size());
    EXPECT_EQ(config::records::TypeNameOf(t, t.codes.last()), t.names.last());
    EXPECT_EQ(config::records::TypeNameOf(t, QStringLiteral("nonesuch")), QString());
    EXPECT_EQ(config::records::TypeNameOf({}, t.codes.first()), QString());
}

TEST(HouseRecords, SaveCheckRefusesWhatNoStorehouseHas) {
    using config::records::HouseRecordBoxes;
    const HouseRecordBoxes good{
        QStringLiteral("一号仓"), QStringLiteral("X9"), "50", "25.5", "6", "0", "2200"};
    // On success the values come out in box order, the two texts as strings and every figure as a
    // double, capacity included.
    auto c = config::records::checkHouseRecord(good);
    ASSERT_TRUE(c.ok());
    EXPECT_EQ(c.values, (QVariantList{QStringLiteral("一号仓"), QStringLiteral("X9"), 50.0, 25.5,
                                      6.0, 0.0, 2200.0}));
    struct Case {
        std::function<void(HouseRecordBoxes&)> edit;
        QString message;
    };
    const QString length = QStringLiteral("长必须是大于0且不超过1000的数");
    const QString capacity = QStringLiteral("设计容量必须是0到1000000的整数");
    // Length, width and height must lie above 0 and at most 1000, and capacity must be a whole
    // number from 0 to 1000000. So "1e12" parses yet is too large, and "2200.5" is refused as a
    // fraction. The code takes at most 255 characters and no control characters.
    const Case cases[] = {
        {[](auto& b) { b.length = "五十"; }, length},
        {[](auto& b) { b.width = ""; }, QStringLiteral("宽必须是大于0且不超过1000的数")},
        {[](auto& b) { b.height = "6m"; }, QStringLiteral("高必须是大于0且不超过1000的数")},
        {[](auto& b) { b.capacity = "lots"; }, capacity},
        {[](auto& b) { b.capacity = "1e12"; }, capacity},
        // Figures no storehouse can have.
        {[](auto& b) { b.length = "-5"; }, length},
        {[](auto& b) { b.width = "0"; }, QStringLiteral("宽必须是大于0且不超过1000的数")},
        {[](auto& b) { b.height = "99999"; }, QStringLiteral("高必须是大于0且不超过1000的数")},
        {[](auto& b) { b.capacity = "-2000000000"; }, capacity},
        {[](auto& b) { b.capacity = "2200.5"; }, capacity},
        {[](auto& b) { b.code = QString(256, 'F'); }, QStringLiteral("仓库编码不能超过255个字符")},
        {[](auto& b) { b.code = QStringLiteral("F\r\n1"); },
         QStringLiteral("仓库编码不能含有换行等控制字符")},
    };
    // Each case starts from a fresh copy of the good boxes, so just one box is wrong and only its
    // message is expected.
    for (const Case& k : cases) {
        HouseRecordBoxes b = good;
        k.edit(b);
        EXPECT_EQ(config::records::checkHouseRecord(b).message, k.message);
    }
}

}  // namespace
