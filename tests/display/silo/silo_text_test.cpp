// The captions and colours of the silo display's value labels, the rewritten
// point blob and the reading edit's answers.
#include <gtest/gtest.h>

#include "display/silo/silo_store.h"
#include "display/silo/silo_text.h"

using namespace display::silo;

// With high 30 and low 16, readings of 32767 or 1000 tenths and above read 无 and get no colour.
// Above 300 is red, 160 to 300 yellow, and below 160 green. Fractions keep their leading zero, as
// in 0.5.
TEST(SiloText, LayerLookByThresholds) {
    const Thresholds t{30, 16};
    struct Case {
        int tenths;
        const char* caption;
        std::optional<QColor> back;
    };
    for (const Case c :
         {Case{32767, "无", std::nullopt}, Case{1000, "无", std::nullopt}, Case{999, "99.9", kRed},
          Case{300, "30.0", kYellow}, Case{301, "30.1", kRed}, Case{160, "16.0", kYellow},
          Case{159, "15.9", kGreen}, Case{-35, "-3.5", kGreen}, Case{5, "0.5", kGreen}}) {
        SCOPED_TRACE(c.tenths);
        const LabelLook look = layerLook(std::int16_t(c.tenths), t);
        EXPECT_EQ(look.caption, QString::fromUtf8(c.caption));
        EXPECT_EQ(look.back, c.back);
    }
    // Without a settings row every reading stays green.
    EXPECT_EQ(layerLook(450, std::nullopt).back, kGreen);
}

TEST(SiloText, DifferenceCaptions) {
    // A difference is "无" only when it marks an invalid point.
    EXPECT_EQ(differenceCaption(32767), kNoneText);
    // Unlike a layer reading, a difference of 1200 tenths is still shown as a number.
    EXPECT_EQ(differenceCaption(1200), QStringLiteral("120.0"));
    EXPECT_EQ(differenceCaption(-30), QStringLiteral("-3.0"));
}

// The edit default drops a trailing .0 (−30 gives −3) and writes 32767 as a plain number.
TEST(SiloText, EditBoxTexts) {
    EXPECT_EQ(editTitle(12), QStringLiteral("修改12温度"));
    EXPECT_EQ(editDefault(235), QStringLiteral("23.5"));
    EXPECT_EQ(editDefault(-30), QStringLiteral("-3"));
    EXPECT_EQ(editDefault(32767), QStringLiteral("3276.7"));
}

// answerNumber reads the leading number of the answer, skipping blanks even inside it (" 2 1.5abc"
// gives 21.5) and accepting a plus sign. A bare sign or point is not a number. answerTenths then
// turns the value into tenths. It refuses 100, −100 and 150, but accepts −99.9 as −999.
TEST(SiloText, AnswersToTenths) {
    struct Case {
        const char* answer;
        std::optional<int> tenths;  // nothing: no change
        bool number = true;         // the answer starts with a number
    };
    for (const Case c : {Case{"12.25", 122}, Case{"23.45", 235}, Case{"-99.9", -999}, Case{"0", 0},
                         Case{" 2 1.5abc", 215}, Case{"+7", 70}, Case{"100", std::nullopt},
                         Case{"-100", std::nullopt}, Case{"150", std::nullopt},
                         Case{"", std::nullopt, false}, Case{"abc", std::nullopt, false},
                         Case{"-", std::nullopt, false}, Case{".", std::nullopt, false}}) {
        SCOPED_TRACE(c.answer);
        const auto v = answerNumber(QString::fromUtf8(c.answer));
        ASSERT_EQ(v.has_value(), c.number);
        if (!v) continue;
        const auto t = answerTenths(*v);
        EXPECT_EQ(t ? std::optional<int>(*t) : std::nullopt, c.tenths);
    }
}

TEST(SiloText, RewrittenBlobKeepsItsFormAndPresetsTheRest) {
    core::Readings temps;
    temps.fill(1234);  // what earlier measurements left beyond UnitPoints
    temps[0] = 235;
    temps[1] = -999;
    temps[255] = 0;
    // Passing 256 as the point count means only slots 0 to 255 come from temps.
    const QByteArray b = rewrittenBlob(temps, 256);
    // 1203 bytes are 601 two-byte slots (0 to 600) and a closing zero byte.
    ASSERT_EQ(b.size(), 1203);
    // Rebuilds a signed 16-bit slot from its low byte and then its high byte.
    auto slot = [&](int i) { return std::int16_t(quint8(b[2 * i]) | (quint8(b[2 * i + 1]) << 8)); };
    EXPECT_EQ(slot(0), 235);
    EXPECT_EQ(quint8(b[0]), 0xEB);  // low byte first
    EXPECT_EQ(slot(1), -999);
    EXPECT_EQ(slot(2), 1234);
    EXPECT_EQ(slot(255), 0);
    // From slot 256 up to 600 the blob holds 32767, whatever the 1234 left in temps beyond the
    // point count.
    EXPECT_EQ(slot(256), 32767);
    EXPECT_EQ(slot(600), 32767);
    EXPECT_EQ(b[1202], '\0');
}
