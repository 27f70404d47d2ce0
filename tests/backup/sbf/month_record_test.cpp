// The month backup file's records on byte examples.
#include <gtest/gtest.h>

#include "backup/sbf/month_record.h"
#include "core/files/month_file_name.h"
#include "platform/gbk.h"

using namespace backup::sbf;
using namespace core::files;

namespace {

// Returns n ASCII blanks, the padding that fills a text field after its bytes.
QByteArray blanks(int n) {
    return QByteArray(n, ' ');
}

// Pads bytes with blanks to kTextField bytes, so "12" becomes "12" followed by 18 blanks; callers
// pass at most kTextField bytes.
QByteArray field(const QByteArray& bytes) {
    return bytes + blanks(kTextField - static_cast<int>(bytes.size()));
}

// Points 0, 1, 2 … as little-endian words.
QByteArray rampPoints(int unitPoints) {
    // Slot i holds i low byte first, so slot 1 is 01 00 and slot 511 of a 512-point row is FF 01.
    QByteArray b;
    for (int i = 0; i < unitPoints; ++i) b.append(char(i & 0xFF)).append(char((i >> 8) & 0xFF));
    return b;
}

// Sets every field of a row, so each offset of a built record carries a known value; 3276.7 and
// 3276.6 are figures the parser accepts outside the −50 to 100 range.
MonthRow sampleRow(int unitPoints) {
    MonthRow r;
    r.houseNo = 12;
    r.testDate = QDateTime(QDate(2008, 5, 12), QTime(9, 22, 33));
    r.numbers = {3276.7f, 25.5f, 3276.6f, -3.2f, 13.1f};
    r.points = rampPoints(unitPoints);
    r.tianQ = QStringLiteral("晴");
    r.jianCR = QStringLiteral("张三");
    r.jianYi = QStringLiteral("正常");
    return r;
}

}  // namespace

// A record is 140 bytes of house, date and five numbers (20 each), then 2n point bytes, then three
// 20-byte GBK texts: 140 + 1024 + 60 = 1224 for 512 points, 140 + 512 + 60 = 712 for 256.
TEST(MonthRecord, LayoutForBothPointCounts) {
    for (int n : {512, 256}) {
        SCOPED_TRACE(n);
        const QByteArray rec = buildRecord(sampleRow(n), n);
        ASSERT_EQ(rec.size(), n == 512 ? 1224 : 712);
        EXPECT_EQ(rec.mid(0, 20), field("12"));
        // The date is written without leading zeros on month, day or hour.
        EXPECT_EQ(rec.mid(20, 20), field("2008-5-12 9:22:33"));
        EXPECT_EQ(rec.mid(40, 20), field("3276.7"));
        EXPECT_EQ(rec.mid(60, 20), field("25.5"));
        EXPECT_EQ(rec.mid(80, 20), field("3276.6"));
        EXPECT_EQ(rec.mid(100, 20), field("-3.2"));
        EXPECT_EQ(rec.mid(120, 20), field("13.1"));
        EXPECT_EQ(rec.mid(140, 2 * n), rampPoints(n));
        EXPECT_EQ(rec.mid(140 + 2 * n, 20), field("\xC7\xE7"));  // 晴 in GBK
        EXPECT_EQ(rec.mid(160 + 2 * n, 20), field(platform::toGbk(QStringLiteral("张三"))));
        EXPECT_EQ(rec.mid(180 + 2 * n, 20), field(platform::toGbk(QStringLiteral("正常"))));
    }
}

// Each number is written in its shortest text that reads back to the same float, and −0 prints as
// "0".
TEST(MonthRecord, GeneralForms) {
    const std::pair<float, const char*> numbers[] = {
        {3276.7f, "3276.7"}, {3276.6f, "3276.6"}, {0.1f, "0.1"},       {12.0f, "12"},
        {-0.0f, "0"},        {0.0f, "0"},         {-12.25f, "-12.25"}, {99.9f, "99.9"}};
    for (const auto& [v, text] : numbers) {
        EXPECT_EQ(generalNumber(v), QString::fromLatin1(text)) << text;
        EXPECT_EQ(generalNumber(v).toFloat(), v) << text;
    }
    // Midnight drops the time part entirely; any other time pads minutes and seconds to two digits
    // but not the hour.
    EXPECT_EQ(generalDate(QDateTime(QDate(2024, 6, 1), QTime(0, 0))), "2024-6-1");
    EXPECT_EQ(generalDate(QDateTime(QDate(2024, 12, 31), QTime(0, 0, 1))), "2024-12-31 0:00:01");
    // A date read with its field's trailing blanks still parses, and a date alone parses to that
    // day with no time.
    EXPECT_EQ(parseGeneralDate("2024-6-1                "), QDateTime(QDate(2024, 6, 1), QTime()));
    EXPECT_EQ(parseGeneralDate("2008-5-12 9:22:33"),
              QDateTime(QDate(2008, 5, 12), QTime(9, 22, 33)));
    // An impossible month or an empty field yields an invalid date rather than a guess.
    EXPECT_FALSE(parseGeneralDate("2024-13-1").isValid());
    EXPECT_FALSE(parseGeneralDate("").isValid());
}

// textField encodes to GBK and cuts at 20 bytes only between characters: "a" plus ten ideographs
// is 1 + 20 = 21 bytes, a cut at 20 would split 十, so it is dropped and a blank takes its byte.
TEST(MonthRecord, TextFieldsCutAtACharacterBoundary) {
    const QString ten = QStringLiteral("一二三四五六七八九十");
    struct Case {
        QString text;
        QString back;  // as read, trimmed
    } cases[] = {
        {QStringLiteral("晴"), QStringLiteral("晴")},
        {ten, ten},                         // exactly 20 bytes
        {ten + QStringLiteral("甲"), ten},  // 22 bytes: cut after 20
        {QStringLiteral("a") + ten,
         QStringLiteral("a一二三四五六七八九")},  // 21: no half character
        {QStringLiteral("abcdefghijklmnopqrstuvwxyz"), QStringLiteral("abcdefghijklmnopqrst")},
        {QString(), QString()},
    };
    // Every field comes out exactly kTextField bytes and reads back with no '?', so no byte was
    // lost to a character the decoder could not map.
    for (const Case& c : cases) {
        const QByteArray f = textField(c.text);
        ASSERT_EQ(f.size(), kTextField) << c.text.toStdString();
        const std::optional<QString> back = readTextField(f, 0);
        ASSERT_TRUE(back) << c.text.toStdString();
        EXPECT_EQ(back->trimmed(), c.back) << c.text.toStdString();
        EXPECT_FALSE(back->contains(QLatin1Char('?'))) << c.text.toStdString();
    }
    // Read back with the trailing blanks: 晴 and 18 blanks.
    EXPECT_EQ(readTextField(textField(QStringLiteral("晴")), 0),
              QStringLiteral("晴") + QString(18, QLatin1Char(' ')));
    // A writer that cut "a一…十" after byte 20 left the first byte of 十:
    // the format's cut, read without it.
    const QByteArray cut = platform::toGbk(QStringLiteral("a") + ten).left(kTextField);
    // The lone lead byte a plain byte cut leaves at the end is skipped on reading rather than
    // refused.
    EXPECT_EQ(readTextField(cut, 0), QStringLiteral("a一二三四五六七八九"));
}

// Five bytes hold two readings and half a third: the odd byte is dropped and slot 3 onward, up to
// 256 slots, gets FF 7F, which is 32767 little-endian.
TEST(MonthRecord, ShortBlobFilledWithInvalidReadings) {
    MonthRow r = sampleRow(256);
    r.points = QByteArray::fromHex("0102 0304 05");  // two readings and half a third
    const QByteArray rec = buildRecord(r, 256);
    EXPECT_EQ(rec.mid(140, 6), QByteArray::fromHex("0102 0304 FF7F"));
    // Checks each word from slot 3 (byte 146) to the end of the 512-byte point block.
    for (int i = 146; i < 140 + 512; i += 2) ASSERT_EQ(rec.mid(i, 2), QByteArray("\xFF\x7F", 2));
    EXPECT_EQ(rec.size(), 712);
}

// Rows survive build, parse and build unchanged: null numbers go out as blank fields, a null text
// as 20 blanks, and parsed texts keep their padding, so rebuilding gives back the same bytes.
TEST(MonthFile, FileToRowsToFileIsByteIdentical) {
    for (int n : {512, 256}) {
        MonthRow a = sampleRow(n), b = sampleRow(n);
        b.houseNo = 3;
        b.testDate = QDateTime(QDate(2008, 5, 31), QTime(0, 0));
        b.numbers = {std::nullopt, 0.0f, 40.0f, std::nullopt, 12.5f};
        b.tianQ = QString();
        b.jianYi = QStringLiteral("通风降温,注意观察粮温变化情况");  // longer than 20 bytes
        const QByteArray file = buildFile({a, b}, n);
        ASSERT_EQ(file.size(), 2 * recordSize(n));

        // The month start given here sets the month every record's date must fall in.
        const ParsedFile parsed = parseFile(file, n, "x.sbf", QDate(2008, 5, 1));
        ASSERT_TRUE(parsed.ok) << parsed.error.toStdString();
        ASSERT_EQ(parsed.rows.size(), 2u);
        const MonthRow& ra = parsed.rows[0];
        const MonthRow& rb = parsed.rows[1];
        EXPECT_EQ(ra.houseNo, 12);
        EXPECT_EQ(ra.testDate, a.testDate);
        EXPECT_EQ(ra.numbers, a.numbers);
        EXPECT_EQ(ra.points, a.points);
        EXPECT_EQ(ra.tianQ, QStringLiteral("晴") + QString(18, QLatin1Char(' ')));
        EXPECT_EQ(rb.testDate, b.testDate);
        EXPECT_EQ(rb.numbers, b.numbers);
        EXPECT_EQ(rb.tianQ, QString(20, QLatin1Char(' ')));
        // 通风降温 takes 8 bytes, the comma 1 and 注意观察粮 10, which makes 19; 温 would end at byte 21, so
        // it is left out and one blank follows.
        EXPECT_EQ(rb.jianYi, QStringLiteral("通风降温,注意观察粮 "));  // cut before byte 20

        EXPECT_EQ(buildFile(parsed.rows, n), file);
    }
}

// Each case changes one field of a good two-record file; any failure must give no rows at all and
// an error naming the file, the record's number and the field.
TEST(MonthFile, BadFilesGiveNoRows) {
    const QByteArray good = buildFile({sampleRow(512), sampleRow(512)}, 512);
    const auto withField = [&](int record, int offset, const QByteArray& text) {
        QByteArray b = good;
        // Records are 1224 bytes here because the good file uses 512 points.
        b.replace(record * 1224 + offset, 20, field(text));
        return b;
    };
    // Point `slot` of a record holding `tenths`, little-endian.
    const auto withPoint = [&](int record, int slot, int tenths) {
        QByteArray b = good;
        // The point block starts at byte 140 of a record; −1000 tenths is 0xFC18, so slot 511 gets
        // 18 then FC.
        const int at = record * 1224 + 140 + 2 * slot;
        b[at] = char(tenths & 0xFF);
        b[at + 1] = char((tenths >> 8) & 0xFF);
        return b;
    };
    // "other point count" reads 2448 bytes as 712-byte records: three fill 2136 bytes and the 312
    // left leave record 4 incomplete; "cut short" leaves record 2 one byte short.
    struct Case {
        const char* name;
        QByteArray bytes;
        int unitPoints;
        const char* mentions;
    } cases[] = {
        {"cut short", good.left(good.size() - 1), 512, "第2条"},
        {"other point count", good, 256, "第4条"},
        {"bad date", withField(1, 20, "2008-2-30 1:00:00"), 512, "第2条"},
        {"bad house", withField(0, 0, "A1"), 512, "第1条记录中的仓号"},
        {"blank house", withField(1, 0, ""), 512, "第2条记录中的仓号"},
        {"house 0", withField(0, 0, "0"), 512, "第1条记录中的仓号（0）不是大于0的整数"},
        {"house -5", withField(1, 0, "-5"), 512, "第2条记录中的仓号（-5）不是大于0的整数"},
        {"bad number", withField(0, 60, "2x.5"), 512, "第1条记录中的气温"},
        // Texts whose bytes are no GBK text: a byte no character starts
        // with, a lead byte without its second byte, the user-defined area,
        // control bytes.
        {"weather not GBK", withField(1, 1164, "\x80\xFF\xFF\xFF\x01\x02"), 512,
         "第2条记录中的天气"},
        {"keeper half a character", withField(0, 1184, "\x81 a"), 512, "第1条记录中的检测人"},
        {"advice user-defined", withField(0, 1204, "\xAA\xA1"), 512, "第1条记录中的保管员意见"},
        {"advice NUL", withField(1, 1204, QByteArray("ok\0", 3)), 512, "第2条记录中的保管员意见"},
        {"number not GBK", withField(0, 40, "\xFE"), 512, "第1条记录中的仓温"},
        // A record of another month, or a figure that is no measured value.
        {"dated 1990", withField(0, 20, "1990-1-1 10:00:00"), 512,
         "第1条记录中的检测时间（1990-1-1 10:00:00）不在2008年05月内"},
        {"dated 9999", withField(1, 20, "9999-12-31 23:59:59"), 512,
         "第2条记录中的检测时间（9999-12-31 23:59:59）不在2008年05月内"},
        {"the month before", withField(0, 20, "2008-4-30 23:59:59"), 512, "第1条记录中的检测时间"},
        {"the month after", withField(1, 20, "2008-6-1"), 512, "第2条记录中的检测时间（2008-6-1）"},
        {"inf", withField(0, 40, "inf"), 512, "第1条记录中的仓温不是有效的测量值"},
        {"-inf", withField(1, 60, "-inf"), 512, "第2条记录中的气温不是有效的测量值"},
        {"nan", withField(0, 80, "nan"), 512, "第1条记录中的仓湿不是有效的测量值"},
        // A figure the round does not store: an air figure outside −50 to
        // 100 and not one of its marks, a moisture outside 0 to 100.
        {"1e30 for the air", withField(0, 100, "1e30"), 512,
         "第1条记录中的气湿（1e30）不是-50到100之间的数"},
        {"below a reading", withField(1, 40, "-3276.9"), 512, "第2条记录中的仓温（-3276.9）不是"},
        {"above a reading", withField(0, 100, "3276.8"), 512, "第1条记录中的气湿（3276.8）不是"},
        {"a word's lowest reading", withField(0, 40, "-3276.8"), 512,
         "第1条记录中的仓温（-3276.8）"},
        {"below the sensors", withField(1, 60, "-50.1"), 512, "第2条记录中的气温（-50.1）"},
        {"moisture nan", withField(1, 120, "nan"), 512, "第2条记录中的水分不是有效的测量值"},
        {"moisture -1e30", withField(0, 120, "-1e30"), 512,
         "第1条记录中的水分（-1e30）不是0到100之间的数"},
        {"moisture above 100", withField(1, 120, "100.5"), 512, "第2条记录中的水分（100.5）"},
        // A point reading no station stores: the word's lowest would print
        // and average as −3276.8 everywhere.
        {"0x8000 in the first point", withPoint(0, 0, 0x8000), 512,
         "第1条记录中的第1个测温点（-3276.8）不是-99.9到110之间的读数"},
        {"below the silo edit's", withPoint(1, 511, -1000), 512,
         "第2条记录中的第512个测温点（-100.0）"},
        {"above a corrected reading", withPoint(0, 3, 1101), 512,
         "第1条记录中的第4个测温点（110.1）"},
        {"a reading of no sensor", withPoint(1, 100, 4999), 512,
         "第2条记录中的第101个测温点（499.9）"},
    };
    // Every case is parsed against May 2008, the month of the dates in sampleRow.
    const QDate may(2008, 5, 1);
    for (const Case& c : cases) {
        const ParsedFile p = parseFile(c.bytes, c.unitPoints, "2008年05月cwsj.sbf", may);
        EXPECT_FALSE(p.ok) << c.name;
        EXPECT_TRUE(p.rows.empty()) << c.name;
        EXPECT_TRUE(p.error.contains("2008年05月cwsj.sbf")) << c.name;
        EXPECT_TRUE(p.error.contains(QString::fromUtf8(c.mentions)))
            << c.name << ": " << p.error.toStdString();
        // The keeper's names of the fields, never the file's bytes.
        EXPECT_FALSE(p.error.contains(QStringLiteral("2x.5"))) << c.name;
        // The error names fields in the keeper's words, so neither the rejected bytes nor a column
        // name appears in it.
        EXPECT_FALSE(p.error.contains(QStringLiteral("House"))) << c.name;
    }
    // The month's first and last second, a reading's extremes and the
    // round's marks, a moisture of 0 to 100 and a storehouse the depot may no
    // longer have are the file's own.
    const std::pair<int, const char*> fits[] = {
        {0, "1"},    {0, "999"},  {20, "2008-5-1"}, {20, "2008-5-31 23:59:59"},
        {40, "-50"}, {80, "100"}, {60, "3276.7"},   {100, "3276.6"},
        {120, "0"},  {120, "100"}};
    // Each fitting value replaces one field of record 2, and the whole file must still parse.
    for (const auto& [offset, text] : fits)
        EXPECT_TRUE(parseFile(withField(1, offset, text), 512, "2008年05月cwsj.sbf", may).ok)
            << text;
    // Readings the station stores: the silo edit's lowest, the round's
    // highest once corrected, no reading, and what every reader reads as it.
    for (const int tenths : {-999, 1100, 32767, 5000})
        EXPECT_TRUE(parseFile(withPoint(1, 7, tenths), 512, "2008年05月cwsj.sbf", may).ok)
            << tenths;
    // An empty buffer parses as a file of no records; refusing an empty file is left to the caller
    // of parseFile.
    const ParsedFile empty = parseFile({}, 512, "e.sbf", may);
    EXPECT_TRUE(empty.ok);
    EXPECT_TRUE(empty.rows.empty());
}

// A month name must be a real month with two-digit numbers and nothing before it; the file name's
// suffix matches in either case, and anything else gives an empty string.
TEST(MonthFileName, MonthTextsAndNames) {
    EXPECT_EQ(monthText(QDate(2008, 5, 12)), "2008年05月");
    EXPECT_EQ(monthFileName("2008年05月"), "2008年05月cwsj.sbf");
    EXPECT_EQ(monthFileName("../2008年05月"), "");
    EXPECT_EQ(monthFileName("2008年13月"), "");
    const std::pair<const char*, const char*> names[] = {
        {"2008年05月cwsj.sbf", "2008年05月"},
        {"2008年05月CWSJ.SBF", "2008年05月"},
        {"2008年5月cwsj.sbf", ""},
        {"x2008年05月cwsj.sbf", ""},
        {"2008年05月.sbf", ""},
        {"cwsj.sbf", ""},
        {"2008年00月cwsj.sbf", ""},
        {"1.sbf", ""},
    };
    for (const auto& [name, month] : names)
        EXPECT_EQ(monthOfFileName(QString::fromUtf8(name)), QString::fromUtf8(month)) << name;
}
