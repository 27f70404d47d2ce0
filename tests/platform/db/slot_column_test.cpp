// The in-memory key columns give back exactly the value and type put in, and
// order plain numbers and packed dates as the general comparison would.
#include "platform/db/slot_column.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>

namespace {

using db::SlotColumn;

// Each value is pushed and read back with its own meta type as well as an equal value, then every
// slot is overwritten with its mirror value and restored, and finally the column is reversed by
// permute, so a kind change in either direction inside one slot is covered.
TEST(SlotColumnTest, ValuesRoundTripThroughPushSetAndPermute) {
    // The values span null, a negative and a 2^40 qint64, a double, a quint64 in the packed date
    // form, a null and a non-empty QString, a QByteArray and a plain int.
    const QVariant values[] = {QVariant(),
                               QVariant(qint64(-5)),
                               QVariant(qint64(1) << 40),
                               QVariant(2.5),
                               QVariant(quint64(20240501103000ULL)),
                               QVariant(QString()),
                               QVariant(QStringLiteral("晴")),
                               QVariant(QByteArray(3, 'x')),
                               QVariant(7)};  // an int stays an int
    const int n = int(std::size(values));
    SlotColumn c;
    for (const QVariant& v : values) c.push(v);
    ASSERT_EQ(int(c.size()), n);
    for (int i = 0; i < n; ++i) {
        EXPECT_EQ(c.at(i).metaType(), values[i].metaType()) << i;
        EXPECT_EQ(c.at(i), values[i]) << i;
    }
    // Every value over every other kind (text over number and back).
    for (int i = 0; i < n; ++i) {
        // For n = 9, slot 0 takes the int 7 and then goes back to null, while slot 4 is its own
        // mirror, so it is overwritten with an equal value.
        c.set(i, values[n - 1 - i]);
        EXPECT_EQ(c.at(i).metaType(), values[n - 1 - i].metaType()) << i;
        EXPECT_EQ(c.at(i), values[n - 1 - i]) << i;
        c.set(i, values[i]);
        EXPECT_EQ(c.at(i), values[i]) << i;
    }
    // from[i] names the old slot whose value moves into slot i; with from = {8, 7, …, 0} the
    // column comes out reversed.
    std::vector<int> from(n);
    for (int i = 0; i < n; ++i) from[i] = n - 1 - i;
    c.permute(from);
    for (int i = 0; i < n; ++i) EXPECT_EQ(c.at(i), values[n - 1 - i]) << i;
}

// fastCompare answers true only when both slots hold kinds it can order directly, writing -1, 0 or
// 1 into its out-parameter; a double against a qint64, or text against anything, gives false.
TEST(SlotColumnTest, FastCompareOnlyForPlainKinds) {
    SlotColumn c;
    c.push(QVariant());                         // 0
    c.push(QVariant(qint64(3)));                // 1
    c.push(QVariant(qint64(-3)));               // 2
    c.push(QVariant(quint64(20240501000000)));  // 3
    c.push(QVariant(quint64(20231231235959)));  // 4
    c.push(QVariant(1.5));                      // 5
    c.push(QVariant(QStringLiteral("a")));      // 6
    struct Case {
        int a, b;
        bool fast;
        int result;
    } cases[] = {{0, 0, true, 0},  {0, 1, true, -1}, {1, 0, true, 1}, {1, 2, true, 1},
                 {2, 1, true, -1}, {3, 4, true, 1},  {4, 4, true, 0}, {5, 5, true, 0},
                 {1, 5, false, 0}, {0, 6, false, 0}, {6, 1, false, 0}};
    for (const Case& k : cases) {
        // 99 is never a valid result, so a true return that left r unwritten still fails the
        // check.
        int r = 99;
        EXPECT_EQ(c.fastCompare(k.a, k.b, r), k.fast) << k.a << "," << k.b;
        if (k.fast) {
            EXPECT_EQ(r, k.result) << k.a << "," << k.b;
        }
    }
}

}  // namespace

// The flat keys of a sort give the rows the order the comparison gives them;
// a column of mixed kinds has none.
TEST(SlotColumnTest, OrderKeysFollowTheComparison) {
    // One column of signed numbers and one of packed dates, each with a null in it, so the keys
    // have to order negatives and nulls correctly.
    const std::vector<std::vector<QVariant>> columns = {
        {QVariant(qint64(5)), QVariant(), QVariant(qint64(-7)), QVariant(qint64(0)),
         QVariant(qint64(1) << 40), QVariant(qint64(-1))},
        {QVariant(quint64(20240501103000ULL)), QVariant(), QVariant(quint64(20190101000000ULL)),
         QVariant(quint64(20240501102959ULL))},
    };
    for (const auto& values : columns) {
        SlotColumn c;
        for (const QVariant& v : values) c.push(v);
        std::vector<std::uint64_t> keys;
        std::vector<std::uint8_t> present;
        // orderKeys fills one unsigned key and one presence flag per row and returns true for
        // these single-kind columns.
        ASSERT_TRUE(c.orderKeys(keys, present));
        for (size_t a = 0; a < values.size(); ++a)
            for (size_t b = 0; b < values.size(); ++b) {
                int want = 0;
                ASSERT_TRUE(c.fastCompare(a, b, want));
                // Presence is compared first and the key only after it. The null must therefore
                // get the lower flag, since fastCompare puts it first, and -7 must get a smaller
                // unsigned key than 5.
                const int got = present[a] != present[b] ? (present[a] < present[b] ? -1 : 1)
                                : keys[a] != keys[b]     ? (keys[a] < keys[b] ? -1 : 1)
                                                         : 0;
                EXPECT_EQ(got, want) << a << " " << b;
            }
    }
    // A qint64 beside a quint64, a double beside a qint64, and a lone text value each make
    // orderKeys refuse, so such a column has no flat keys.
    for (const std::vector<QVariant>& mixed :
         {std::vector<QVariant>{QVariant(qint64(1)), QVariant(quint64(20240501103000ULL))},
          std::vector<QVariant>{QVariant(2.5), QVariant(qint64(1))},
          std::vector<QVariant>{QVariant(QStringLiteral("晴"))}}) {
        SlotColumn c;
        for (const QVariant& v : mixed) c.push(v);
        std::vector<std::uint64_t> keys;
        std::vector<std::uint8_t> present;
        EXPECT_FALSE(c.orderKeys(keys, present));
    }
}
