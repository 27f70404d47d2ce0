// The rules of the storehouse tables' values: what a box takes as typed and
// what a stored value must be, as the windows, the restore and the readers
// judge them alike.
#include <gtest/gtest.h>

#include <limits>

#include "core/values/config_columns.h"
#include "core/values/settings_values.h"
#include "core/values/storehouse_values.h"

namespace {

using core::values::ValueRule;

// A stored value as SQLite hands it back, against a rule: taken or not, and
// how a refusal shows it (what is stored, never a number it was turned into).
TEST(StoredValues, TakenAsStoredAndShownAsStored) {
    const ValueRule whole = ValueRule::whole(1, 512);
    const ValueRule metres = ValueRule::aboveZero(1000);
    const ValueRule text = ValueRule::text(true);
    const struct {
        const char* what;
        ValueRule rule;
        QVariant stored;
        bool fits;
        const char* shown;
    } cases[] = {
        {"whole as integer", whole, QVariant(qlonglong(12)), true, "12"},
        {"whole as a whole double", whole, QVariant(12.0), true, "12"},
        {"whole as text", whole, QVariant(QStringLiteral(" 12 ")), true, " 12 "},
        {"fraction", whole, QVariant(2.5), false, "2.5"},
        {"below", whole, QVariant(qlonglong(0)), false, "0"},
        {"above", whole, QVariant(qlonglong(32767)), false, "32767"},
        {"huge text", whole, QVariant(QStringLiteral("99999999999999999999")), false,
         "99999999999999999999"},
        {"text that is no number", whole, QVariant(QStringLiteral("abc")), false, "abc"},
        {"text that is no number where 0 is taken", ValueRule::whole(0, 255),
         QVariant(QStringLiteral("abc")), false, "abc"},
        {"NULL", whole, QVariant(), false, ""},
        {"blank text", whole, QVariant(QStringLiteral("  ")), false, "  "},
        {"binary", whole, QVariant(QByteArray("\x01", 1)), false, "二进制数据"},
        {"length 0", metres, QVariant(0.0), false, "0"},
        {"a millimetre", metres, QVariant(0.001), true, "0.001"},
        {"1000 m", metres, QVariant(1000.0), true, "1000"},
        {"over 1000 m", metres, QVariant(1000.5), false, "1000.5"},
        {"not finite", metres, QVariant(std::numeric_limits<double>::infinity()), false, "inf"},
        {"255 characters", text, QVariant(QString(255, 'x')), true, "xxxxxxxxxxxxxxxxxxxx…"},
        {"256 characters", text, QVariant(QString(256, 'x')), false, "xxxxxxxxxxxxxxxxxxxx…"},
        {"empty text", text, QVariant(QString()), false, ""},
        {"required text of blanks", text, QVariant(QStringLiteral("   ")), false, "   "},
        {"binary text", text, QVariant(QByteArray("x")), false, "二进制数据"},
        // A text its window trims, and a time, as stored: no blank around it.
        {"untrimmed where the window keeps it", text, QVariant(QStringLiteral(" 1 ")), true, " 1 "},
        {"blanks around where the window trims", text.trimmed(), QVariant(QStringLiteral(" 120 ")),
         false, " 120 "},
        {"an ideographic blank before", text.trimmed(), QVariant(QStringLiteral("\u3000x")), false,
         "\u3000x"},
        {"trimmed", text.trimmed(), QVariant(QStringLiteral("1 号")), true, "1 号"},
        {"a time after a blank", ValueRule::clock(), QVariant(QStringLiteral(" 8:00")), false,
         " 8:00"},
        {"a time", ValueRule::clock(), QVariant(QStringLiteral("8:00")), true, "8:00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(core::values::storedFits(c.rule, c.stored), c.fits);
        EXPECT_EQ(core::values::shownValue(c.stored), QString::fromUtf8(c.shown));
    }
    // No number at all, whatever a reader's own conversion makes of it.
    for (const QVariant& v : {QVariant(std::numeric_limits<double>::infinity()),
                              QVariant(QStringLiteral("-inf")), QVariant(QStringLiteral("nan"))}) {
        SCOPED_TRACE(qPrintable(v.toString()));
        EXPECT_FALSE(core::values::storedNumber(v));
    }
    // A column whose window stands in a default for a missing value takes one.
    EXPECT_TRUE(core::values::storedFits(whole, QVariant(), true));
    EXPECT_FALSE(core::values::storedFits(whole, QVariant(qlonglong(0)), true));
}

TEST(TypedValues, ABoxTakesItsRangeAndSaysItsRange) {
    const struct {
        ValueRule rule;
        const char* typed;
        bool taken;
        const char* refusal;  // of the box "长"
    } cases[] = {
        {ValueRule::whole(0, 4), " 3 ", true, ""},
        {ValueRule::whole(0, 4), "0", true, ""},
        {ValueRule::whole(0, 4), "", false, "长必须是0到4的整数"},
        {ValueRule::whole(0, 4), "2.5", false, "长必须是0到4的整数"},
        {ValueRule::whole(0, 4), "1 or 1=1", false, "长必须是0到4的整数"},
        {ValueRule::whole(0, 1000000), "1000001", false, "长必须是0到1000000的整数"},
        {ValueRule::number(0, 20), "12.5", true, ""},
        {ValueRule::number(0, 20), "-0.1", false, "长必须是0到20之间的数"},
        {ValueRule::aboveZero(1000), "0", false, "长必须是大于0且不超过1000的数"},
        {ValueRule::aboveZero(1000), "nan", false, "长必须是大于0且不超过1000的数"},
        {ValueRule::text(true), "  ", false, ""},  // the window says "为空" itself
        {ValueRule::text(false), "", true, ""},
        {ValueRule::oneOf({512, 256, 255}), "256", true, ""},
        {ValueRule::oneOf({512, 256, 255}), "16", false, "长必须是512、256或255"},
        {ValueRule::atLeast(0), "-1", false, "长必须是不小于0的数"},
        {ValueRule::whole(0, 32767), "1,000", false, "长必须是0到32767的整数"},  // no grouping
        // A time of day: the hour before the colon, 0 to 23; blanks around it
        // as typed are no part of it.
        {ValueRule::clock(), " 9:30 ", true, ""},
        {ValueRule::clock(), "23:59", true, ""},
        {ValueRule::clock(), "24:00", false, "长必须是00:00到23:59之间的时间（时:分）"},
        {ValueRule::clock(), ":30", false, "长必须是00:00到23:59之间的时间（时:分）"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(core::values::readBox(c.rule, QString::fromUtf8(c.typed)).taken(), c.taken);
        if (*c.refusal) {
            EXPECT_EQ(core::values::boxRefusal(QStringLiteral("长"), c.rule),
                      QString::fromUtf8(c.refusal));
        }
    }
    // A text that is no finite number is no number, not a number outside.
    for (const char* typed : {"inf", "-inf", "nan"}) {
        SCOPED_TRACE(typed);
        EXPECT_EQ(core::values::readBox(ValueRule::atLeast(0), QString::fromLatin1(typed)).status,
                  core::values::BoxReading::NotNumber);
    }
    EXPECT_FALSE(core::values::readBox(ValueRule::text(true), QString(256, QChar(0x4ed3))).taken());
    EXPECT_TRUE(core::values::readBox(ValueRule::text(true), QString(255, QChar(0x4ed3))).taken());
}

// A grid holds at most the points a measurement holds; a flat storehouse
// multiplies its three sizes, any other kind its cables by its layers.
TEST(StoredValues, AGridFitsAMeasurementOrIsRefused) {
    const struct {
        int kind, length, width, height;
        bool refused;
    } cases[] = {
        {0, 32, 16, 1, false}, {0, 27, 19, 1, true},  // 512 and 513 points
        {1, 4, 64, 8, false},  {1, 4, 57, 9, true},   // a silo's rings do not count
        {2, 1, 512, 1, false}, {2, 1, 513, 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.kind << ": " << c.length << " × " << c.width << " × " << c.height);
        QVariantList row;
        for (int i = 0; i < 20; ++i) row << QVariant();
        namespace b = core::values::buildinfor;
        row[b::kName.position] = QStringLiteral("1号仓");
        row[b::kSplitters.position] = 1;
        row[b::kLength.position] = c.length;
        row[b::kWidth.position] = c.width;
        row[b::kHeight.position] = c.height;
        row[b::kKind.position] = c.kind;
        EXPECT_EQ(!core::values::gridRefusal(row).isEmpty(), c.refused);
    }
}

// 高温点 may equal 低温点, never lie below it; typed or stored alike.
TEST(StoredValues, TheHighPointIsNotBelowTheLowPoint) {
    const struct {
        int low, high;
        bool refused;
    } cases[] = {{20, 20, false}, {20, 21, false}, {20, 19, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.low << " " << c.high);
        EXPECT_EQ(!core::values::thresholdOrderProblem(c.low, c.high).isEmpty(), c.refused);
        QVariantList row;
        for (int i = 0; i < 27; ++i) row << QVariant();
        row[core::values::canshua::kLowPoint.position] = c.low;
        row[core::values::canshua::kHighPoint.position] = c.high;
        EXPECT_EQ(!core::values::storedThresholdOrderProblem(row, 1).isEmpty(), c.refused);
    }
}

// A copy's row judged by the one table of configuration columns: the first
// value outside its rule told at its place, naming the window and box, the
// owner the row is of (not on the owner's own column), the table, row and
// column; a column no window stores named by its box after the owner.
TEST(ConfigColumns, ARowsRefusalNamesItsPlace) {
    const auto row = [](int size, std::initializer_list<std::pair<int, QVariant>> set) {
        QVariantList r;
        for (int i = 0; i < size; ++i) r << QVariant();
        for (const auto& [at, v] : set) r[at] = v;
        return r;
    };
    // The settings row as 检测设置 makes it when there is none: its own
    // columns and the four starting values, the rest left empty.
    const QVariantList settings = row(27, {{0, 1},
                                           {1, QStringLiteral("1000")},
                                           {2, 24},
                                           {3, 16},
                                           {4, 25},
                                           {5, 50},
                                           {6, 10},
                                           {9, 256},
                                           {10, 1},
                                           {13, 0},
                                           {15, 1},
                                           {16, 0},
                                           {21, 1},
                                           {22, 1}});
    const auto settingsWith = [&settings](std::initializer_list<std::pair<int, QVariant>> set) {
        QVariantList r = settings;
        for (const auto& [at, v] : set) r[at] = v;
        return r;
    };
    const struct {
        const char* table;
        QVariantList row;
        const char* refusal;
    } cases[] = {
        {"CanShuA", settings, ""},
        {"canshua", settingsWith({{9, QVariant()}}),
         "检测设置中的“分机类型”（表CanShuA第3行UnitType列）没有值，应是512、256或255"},
        {"CanShuA", settingsWith({{2, -5}, {3, 16}}),
         "分析设置中的“高温点”（表CanShuA第3行HighPoint列）的值“-5”低于低温点16"},
        {"CanShuB", row(5, {{0, 2}, {1, 120}, {2, 40000}, {3, 510}, {4, 5}}),
         "检测设置中分机2的“参数2”（表CanShuB第3行Param2列）的值“40000”不是-32768到32767的整数"},
        {"BuildType", row(5, {{0, 0}, {1, 1}}),
         "分线器设置中的“仓房”（表BuildType第3行HouseNo列）的值“0”不是1到32767的整数"},
        {"StoreHouse",
         row(9, {{0, 4},
                 {1, QStringLiteral("4号仓")},
                 {3, 11.7},
                 {4, 17.1},
                 {5, 4.5},
                 {7, 2000},
                 {8, -1}}),
         "仓编号4的“货位个数”（表StoreHouse第3行HuoWW列）的值“-1”不是0到32767的整数"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        const core::values::ConfigTable* t =
            core::values::configTable(QString::fromLatin1(c.table));
        ASSERT_TRUE(t);
        EXPECT_EQ(t->rowRefusal(c.row, 3), QString::fromUtf8(c.refusal));
    }
    EXPECT_FALSE(core::values::configTable(QStringLiteral("Pass")));
}

}  // namespace
