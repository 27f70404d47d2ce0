// The check of the layout editor's boxes before a save.
#include <gtest/gtest.h>

#include "config/storehouse/storehouse_input.h"

namespace {

// Going by the messages below, the six kszT boxes are name, unit, splitter count, length or rings,
// width or cables, and height or layers. Here 4 by 5 by 4 gives 80 points, well under 512, and
// both channels sit at the lowest values allowed.
config::StorehouseBoxes goodBoxes() {
    config::StorehouseBoxes b;
    b.kszT = {QStringLiteral("一号仓"), "3", "2", "4", "5", "4"};
    b.waiWS = "0";
    b.neiWS = "1";
    b.correction = "0";
    return b;
}

TEST(StorehouseBoxes, GoodBoxesGiveTheValuesToStore) {
    auto b = goodBoxes();
    // The blanks around the name are trimmed before it is stored.
    b.kszT[0] = QStringLiteral(" 一号仓 ");
    // Only budianc's last five boxes become the spares; the first box's value is not among them.
    b.budianc = {"9", "a", "b", "c", "d", "e"};
    b.kindIndex = 1;
    b.splitterKindTicks = {false, false, true};
    b.correctOn = true;
    b.correction = "12.5";
    b.waiWS = "2";
    const auto c = config::checkStorehouseBoxes(b);
    ASSERT_TRUE(c.input) << c.message.toStdString();
    EXPECT_EQ(c.input->name, QStringLiteral("一号仓"));
    EXPECT_EQ(c.input->unit, 3);
    EXPECT_EQ(c.input->splitters, 2);
    EXPECT_EQ(c.input->kind, 1);
    // The third box ticked alone gives kind 3.
    EXPECT_EQ(c.input->splitterKind, 3);
    EXPECT_EQ(c.input->spares, (std::array<QString, 5>{"a", "b", "c", "d", "e"}));
    EXPECT_EQ(c.input->waiWS, 2);
    EXPECT_TRUE(c.input->correctOn);
    EXPECT_DOUBLE_EQ(c.input->correction, 12.5);
}

// splitterKindOf returns the ticked box's position plus one, and 0 when two boxes or none are
// ticked.
TEST(StorehouseBoxes, SplitterKindOnlyWhenOneBoxAloneIsTicked) {
    using T = std::array<bool, 3>;
    EXPECT_EQ(config::splitterKindOf(T{true, false, false}), 1);
    EXPECT_EQ(config::splitterKindOf(T{false, true, false}), 2);
    EXPECT_EQ(config::splitterKindOf(T{true, true, false}), 0);
    EXPECT_EQ(config::splitterKindOf(T{false, false, false}), 0);
}

// Each case breaks one box of the good set. The check must return no input, the expected message,
// and the kszT index of the box to point at, or -1 for boxes outside kszT.
TEST(StorehouseBoxes, BadBoxesAreRefusedNamingTheBox) {
    struct Case {
        const char* what;
        std::function<void(config::StorehouseBoxes&)> edit;
        QString message;
        int box;
    };
    // Blank-only boxes count as empty, so the name "   " and the layers " " get the same message
    // as an empty box.
    const QString empty = config::kEmptyBoxMessage;
    const Case cases[] = {
        {"empty name", [](auto& b) { b.kszT[0] = ""; }, empty, 0},
        {"blank name", [](auto& b) { b.kszT[0] = "   "; }, empty, 0},
        {"empty layers", [](auto& b) { b.kszT[5] = " "; }, empty, 5},
        {"empty carried box", [](auto& b) { b.budianc[3] = ""; }, empty, -1},
        {"unit as SQL", [](auto& b) { b.kszT[1] = "1 or 1=1"; },
         QStringLiteral("分机号必须是1到32的整数"), 1},
        {"unit 0", [](auto& b) { b.kszT[1] = "0"; }, QStringLiteral("分机号必须是1到32的整数"), 1},
        {"unit 33", [](auto& b) { b.kszT[1] = "33"; }, QStringLiteral("分机号必须是1到32的整数"),
         1},
        {"fraction", [](auto& b) { b.kszT[3] = "2.5"; },
         QStringLiteral("长/圈数必须是1到512的整数"), 3},
        {"17 splitters", [](auto& b) { b.kszT[2] = "17"; },
         QStringLiteral("中继器个数必须是0到16的整数"), 2},
        {"negative splitters", [](auto& b) { b.kszT[2] = "-1"; },
         QStringLiteral("中继器个数必须是0到16的整数"), 2},
        {"no cables", [](auto& b) { b.kszT[4] = "0"; },
         QStringLiteral("宽/电缆数必须是1到512的整数"), 4},
        {"negative length", [](auto& b) { b.kszT[3] = "-5"; },
         QStringLiteral("长/圈数必须是1到512的整数"), 3},
        {"256 layers", [](auto& b) { b.kszT[4] = "1", b.kszT[5] = "256"; },
         QStringLiteral("高/层数必须是1到255的整数"), 5},
        {"256-character name", [](auto& b) { b.kszT[0] = QString(256, QChar(0x4ed3)); },
         QStringLiteral("仓名称不能超过255个字符"), 0},
        {"256-character carried box", [](auto& b) { b.budianc[2] = QString(256, 'x'); },
         QStringLiteral("Spare2不能超过255个字符"), -1},
        // A line break pasted into a box: told as what it is, not as a length.
        {"line break in the name", [](auto& b) { b.kszT[0] = QStringLiteral("2号\n仓"); },
         QStringLiteral("仓名称不能含有换行等控制字符"), 0},
        {"tab in a carried box", [](auto& b) { b.budianc[2] = QStringLiteral("a\tb"); },
         QStringLiteral("Spare2不能含有换行等控制字符"), -1},
        {"flat over 512 points", [](auto& b) { b.kszT[3] = "8", b.kszT[4] = "8", b.kszT[5] = "9"; },
         QStringLiteral("测温点数576超过512，请核对长/圈数、宽/电缆数和高/层数"), 5},
        {"huge boxes", [](auto& b) { b.kszT[3] = b.kszT[4] = b.kszT[5] = "30000"; },
         QStringLiteral("长/圈数必须是1到512的整数"), 3},
        {"correction 21", [](auto& b) { b.correction = "21"; }, config::kCorrectionMessage, -1},
        {"negative correction", [](auto& b) { b.correction = "-1"; }, config::kCorrectionMessage,
         -1},
        {"correction text", [](auto& b) { b.correction = "abc"; }, config::kCorrectionMessage, -1},
        {"outside channel text", [](auto& b) { b.waiWS = "x"; },
         QStringLiteral("外温/湿位置必须是0到4的整数"), -1},
        {"outside channel emptied", [](auto& b) { b.waiWS = ""; },
         QStringLiteral("外温/湿位置必须是0到4的整数"), -1},
        {"outside channel 5", [](auto& b) { b.waiWS = "5"; },
         QStringLiteral("外温/湿位置必须是0到4的整数"), -1},
        {"in-store channel 0", [](auto& b) { b.neiWS = "0"; },
         QStringLiteral("仓温/湿位置必须是1到4的整数"), -1},
    };
    // Text such as "1 or 1=1" in the unit box fails as a non-integer. Range checks run before the
    // point total: 256 layers is reported as a layer-range fault even though 4 by 1 by 256 would
    // also exceed 512. Three boxes of 30000 report the length box, the first of the three. Only
    // in-range boxes reach the total, where 8 by 8 by 9 gives 576 and the message points at the
    // layers box.
    for (const Case& k : cases) {
        auto b = goodBoxes();
        k.edit(b);
        const auto c = config::checkStorehouseBoxes(b);
        EXPECT_FALSE(c.input) << k.what;
        EXPECT_EQ(c.message, k.message) << k.what;
        EXPECT_EQ(c.box, k.box) << k.what;
    }
}

// For a silo the rings are left out of the total, so 32 cables of 16 points make 512 and pass. As
// a flat store the same boxes give 6 by 32 by 16, or 3072 points, and are refused.
TEST(StorehouseBoxes, PointLimitCountsTheRingsOfASiloOut) {
    auto b = goodBoxes();
    b.kszT[3] = "6";   // rings
    b.kszT[4] = "32";  // cables
    b.kszT[5] = "16";  // points per cable: 512
    b.kindIndex = 1;
    EXPECT_TRUE(config::checkStorehouseBoxes(b).input);
    b.kindIndex = 0;
    EXPECT_FALSE(config::checkStorehouseBoxes(b).input);
    b = goodBoxes();
    // An empty correction box stores 0, although text such as "abc" is refused.
    b.correction = "";  // no correction typed
    auto c = config::checkStorehouseBoxes(b);
    ASSERT_TRUE(c.input);
    EXPECT_EQ(c.input->correction, 0);
}

}  // namespace
