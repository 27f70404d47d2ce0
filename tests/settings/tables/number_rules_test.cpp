// The number rules of the settings boxes.
#include <gtest/gtest.h>

#include <QLocale>

#include "platform/translations.h"
#include "settings/tables/number_rules.h"

using namespace settings;

TEST(NumberRules, WholeNumbersTakeHalvesToEvenAndMustFitTheirColumn) {
    struct Case {
        const char* text;
        // An empty optional means the text is refused: whole is what wholeFrom should give and
        // byte is what byteFrom should give.
        std::optional<int> whole, byte;
    };
    const Case cases[] = {
        {"25.5", 26, 26},   {"24.5", 24, 24},       {" 16.5 ", 16, 16},  {"17.5", 18, 18},
        {"-0.4", 0, 0},     {"-0.5", 0, 0},         {"255.4", 255, 255}, {"255.5", 256, {}},
        {"-1", -1, {}},     {"32767.4", 32767, {}}, {"32767.5", {}, {}}, {"-32768.5", -32768, {}},
        {"-32769", {}, {}}, {"abc", {}, {}},        {"12a", {}, {}},     {"", {}, {}},
        {"1e2", 100, 100},  {"inf", {}, {}},
    };
    for (const Case& c : cases) {
        const QString t = QString::fromUtf8(c.text);
        const auto w = wholeFrom(t);
        const auto b = byteFrom(t);
        // Both results are turned into optional<int> so that either function's return type can be
        // compared with the same table, and the text is streamed so that a failure names its case.
        EXPECT_EQ(w ? std::optional<int>(*w) : std::nullopt, c.whole) << c.text;
        EXPECT_EQ(b ? std::optional<int>(*b) : std::nullopt, c.byte) << c.text;
    }
}

// The shortest text is the one that reads back as the same float: 16.2f holds about 16.2000007 yet
// shows as "16.2", and 10.0f shows as "10" with no fraction.
TEST(NumberRules, SinglesAndTheirShortestText) {
    EXPECT_FLOAT_EQ(*singleFrom(QStringLiteral(" 7.25 ")), 7.25f);
    EXPECT_FALSE(singleFrom(QStringLiteral("1e39")));  // beyond a single
    // A CJK numeral character is refused rather than read as a number.
    EXPECT_FALSE(singleFrom(QStringLiteral("十")));
    for (auto [v, text] : {std::pair{10.0f, "10"}, {16.2f, "16.2"}, {-0.5f, "-0.5"}, {0.1f, "0.1"}})
        EXPECT_EQ(singleText(v), QString::fromLatin1(text)) << text;
}

// Only an empty string or exactly one blank counts as an empty entry; any longer text, even if it
// is all blanks, is judged as a number and can be refused.
TEST(NumberRules, BlankEntryIsEmptyOrOneBlank) {
    EXPECT_TRUE(isBlankEntry(QString()));
    EXPECT_TRUE(isBlankEntry(QStringLiteral(" ")));
    EXPECT_FALSE(isBlankEntry(QStringLiteral("  ")));  // two blanks: a wrong number instead
    EXPECT_FALSE(isBlankEntry(QStringLiteral("0")));
}

// The program runs with Chinese as its default locale: the boxes' numbers
// read and show as they do in the C locale.
TEST(NumberRules, TheChineseDefaultLocaleChangesNoNumber) {
    // The default locale is saved here so that the last line can put it back for the other tests
    // that run in the same process.
    const QLocale before;
    // Setting the process-wide default changes what every later default-constructed QLocale reads
    // and writes.
    platform::useChineseLocale();
    EXPECT_EQ(QLocale().language(), QLocale::Chinese);
    // "1,234" (group separator) and "12,5" (comma decimal) check that the Chinese default accepts
    // exactly what C accepts, no more and no less.
    for (const char* text : {"12.5", " 25.5 ", "-0.5", "1e2", "32767.4", "1,234", "12,5"}) {
        const QString t = QString::fromUtf8(text);
        bool okC = false, okZh = false;
        const double c = QLocale::c().toDouble(t.trimmed(), &okC);
        const double zh = QLocale().toDouble(t.trimmed(), &okZh);
        EXPECT_EQ(okZh, okC) << text;
        // Values are compared only where C accepts the text, because a refused conversion returns
        // 0 and says nothing about the text.
        if (okC) {
            EXPECT_EQ(zh, c) << text;
        }
    }
    for (double v : {12.5, 1234567.0, -0.25, 100000.125}) {
        // The exponent letter is the locale's own ("E" in Chinese); the digits are not.
        EXPECT_EQ(QLocale().toString(v).toLower(), QLocale::c().toString(v)) << v;
        // Fixed notation with one decimal must match QString::number, which ignores the locale.
        EXPECT_EQ(QLocale().toString(v, 'f', 1), QString::number(v, 'f', 1)) << v;
    }
    // The integer overload must not add a group separator: 1234567 stays seven bare digits.
    EXPECT_EQ(QLocale().toString(1234567), QStringLiteral("1234567"));
    // The rules' own functions still halve to even and write a dot under the Chinese default.
    EXPECT_EQ(*wholeFrom(QStringLiteral("25.5")), 26);
    EXPECT_EQ(singleText(16.5f), QStringLiteral("16.5"));
    // EXPECT failures do not return early, so this restore runs even when a check above fails.
    QLocale::setDefault(before);
}
