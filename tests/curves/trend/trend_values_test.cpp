// The trend analysis's values: the field texts, the previous measurement of a
// storehouse on a real station, the layer averages and the clicked point.
#include "curves/trend/trend_values.h"

#include <gtest/gtest.h>

#include "core/stats/layer_statistics.h"
#include "tests/support/analysis_station.h"

using namespace curves;

namespace {

// numberText always shows one decimal, even for the float 23.4f. readingText turns tenths into
// degrees, with 32767 shown as the invalid text. airText shows 3276.7 as invalid and 3276.6 as a
// blank. seasonText has no text for month 0.
TEST(TrendTexts, NumbersReadingsAirValuesAndSeasons) {
    const std::pair<double, const char*> numbers[] = {
        {20, "20.0"}, {23.5, "23.5"}, {-0.5, "-0.5"}, {0, "0.0"}, {23.4f, "23.4"}};
    for (const auto& [v, text] : numbers) EXPECT_EQ(numberText(v), QString::fromUtf8(text)) << v;

    EXPECT_EQ(readingText(32767), QStringLiteral("无效"));
    EXPECT_EQ(readingText(312), QStringLiteral("31.2"));
    EXPECT_EQ(readingText(-5), QStringLiteral("-0.5"));
    EXPECT_EQ(readingText(160), QStringLiteral("16.0"));

    const std::pair<float, const char*> air[] = {
        {3276.7f, "无效"}, {3276.6f, " "}, {25.0f, "25.0"}, {23.4f, "23.4"}};
    for (const auto& [v, text] : air) EXPECT_EQ(airText(v), QString::fromUtf8(text)) << v;

    EXPECT_EQ(seasonText(6), QStringLiteral("春夏"));
    EXPECT_EQ(seasonText(7), QStringLiteral("秋冬"));
    EXPECT_FALSE(seasonText(0).has_value());
}

// Two 2 × 2 × 2 storehouses. previous() parses the date in the stored text format and asks the
// station's connection for the measurement before it.
class PreviousMeasurementTest : public testsupport::AnalysisStation {
protected:
    void SetUp() override {
        AnalysisStation::SetUp();
        addHouse(1, QStringLiteral("1号仓"), 2, 2, 2);
        addHouse(2, QStringLiteral("2号仓"), 2, 2, 2);
    }
    std::optional<PreviousRow> previous(int house, const char* date) {
        return findPreviousMeasurement(st.conn(), static_cast<std::int16_t>(house),
                                       QDateTime::fromString(date, "yyyy-MM-dd hh:mm:ss"));
    }
};

// Storehouse 2's rows are interleaved with storehouse 1's. The nearest earlier row overall, 3
// January, belongs to storehouse 2, so only the storehouse filter makes 2 January the answer for
// storehouse 1 at 4 January. That row's air holds the invalid mark, the not-measured mark and
// 23.4.
TEST_F(PreviousMeasurementTest, LatestEarlierRowOfTheSameStorehouseOnly) {
    addMeasurement(2, "2024-01-01 08:00:00", std::vector<float>(8, 10));
    addMeasurement(1, "2024-01-02 08:00:00", std::vector<float>(8, 11),
                   {3276.7f, 3276.6f, 25, 23.4f});
    addMeasurement(2, "2024-01-03 08:00:00", std::vector<float>(8, 12));
    addMeasurement(1, "2024-01-04 08:00:00", std::vector<float>(8, 13));
    addMeasurement(1, "2024-01-05 08:00:00", std::vector<float>(8, 14));

    const auto p = previous(1, "2024-01-04 08:00:00");
    ASSERT_TRUE(p);
    EXPECT_EQ(p->testDate.toString("yyyy-MM-dd hh:mm:ss"), QStringLiteral("2024-01-02 08:00:00"));
    EXPECT_EQ(airText(p->air[0]), QStringLiteral("无效"));
    EXPECT_EQ(airText(p->air[1]), QStringLiteral(" "));
    EXPECT_EQ(airText(p->air[3]), QStringLiteral("23.4"));

    // A value no round stores is told as not read, never as a figure made of it.
    for (const QVariant& odd : {QVariant(QStringLiteral("abc")), QVariant(), QVariant(1e308)}) {
        st.exec(QStringLiteral("UPDATE TestData SET InHumidity = ? WHERE TestDate = ?"),
                {odd, QStringLiteral("2024-01-02 08:00:00")});
        EXPECT_EQ(airText(previous(1, "2024-01-04 08:00:00")->air[2]), QStringLiteral("无效"))
            << odd.toString().toStdString();
    }

    EXPECT_FALSE(previous(1, "2024-01-02 08:00:00"));  // the storehouse's first
    EXPECT_FALSE(previous(2, "2024-01-01 08:00:00"));  // first of the whole table
    EXPECT_FALSE(previous(1, "2024-01-03 08:00:00"));  // not a row of this storehouse
}

// Slots go cable × 2 + layer, so slots 0, 2, 4 and 6 are layer 1: (16 + 15 + 17 + 16) / 4 = 16.0.
// Equalling CurveInvalid still shows the figure, not the invalid text. The shown source is the
// chosen 4 January row, whose readings are all 13.
TEST_F(PreviousMeasurementTest, DecodedLayerAveragesAndTheirInvalidText) {
    // Layer 1 averages exactly 16.0 (the default CurveInvalid); layer 2 has
    // no valid reading.
    addMeasurement(1, "2024-01-02 08:00:00",
                   {16, kInvalid, 15, kInvalid, 17, kInvalid, 16, kInvalid});
    addMeasurement(1, "2024-01-04 08:00:00", std::vector<float>(8, 13));
    // open() then choose() set up the shared state that decodeInto fills. An empty return means
    // the decode succeeded.
    core::SharedState& s = open();
    choose(1, "2024-01-04 08:00:00");
    const auto p = previous(1, "2024-01-04 08:00:00");
    ASSERT_TRUE(p);
    EXPECT_EQ(decodeInto(*p, s), QString());
    EXPECT_EQ(layerAverageText(1, core::kSourceOld, s), QStringLiteral("16.0"));
    EXPECT_EQ(layerAverageText(2, core::kSourceOld, s), QStringLiteral("无效"));
    EXPECT_EQ(layerAverageText(3, core::kSourceOld, s), QString());  // no third layer
    EXPECT_EQ(layerAverageText(1, core::kSourceShown, s), QStringLiteral("13.0"));

    // A previous record without the grid's 8 points is refused by name and
    // read as nothing: the figures of the one decoded before stay.
    for (const QVariant& spoiled : {QVariant(QByteArray("\x00\xff", 2)), QVariant()}) {
        st.exec(QStringLiteral("UPDATE TestData SET TemperatureSet = ? WHERE TestDate = ?"),
                {spoiled, QStringLiteral("2024-01-02 08:00:00")});
        const auto spoilt = previous(1, "2024-01-04 08:00:00");
        ASSERT_TRUE(spoilt);
        EXPECT_TRUE(decodeInto(*spoilt, s)
                        .startsWith(QStringLiteral(
                            "仓房“1号仓”2024年01月02日 08:00:00检测的“测温点温度”（表TestData的"
                            "TemperatureSet列）")));
        EXPECT_EQ(layerAverageText(1, core::kSourceOld, s), QStringLiteral("16.0"));
    }
}

// A 4 × 5 × 3 grid picked at row 1, column 2, layer 3. Orientation mirrors only the shown length
// and width, as RowCount + 1 − row and ColCount + 1 − col. The index stays ((1 − 1) × 5 + 1) × 3 +
// 2 = 5 for every orientation.
TEST(ClickedPoint, FlatPositionMirroredByOrientationAndSiloSlot) {
    core::resetShared();
    core::SharedState& s = core::shared();
    s.RowCount = 4;
    s.ColCount = 5;
    s.LayerCount = 3;
    s.PickRow = 1;
    s.PickCol = 2;
    s.PickLayer = 3;
    struct Case {
        int orientation;
        const char *length, *width;
    } cases[] = {{1, "1", "2"}, {2, "1", "4"}, {3, "4", "4"}, {4, "4", "2"}};
    for (const Case& c : cases) {
        s.CableOrientation = static_cast<std::uint8_t>(c.orientation);
        const PointPosition p = clickedPoint(s);
        EXPECT_EQ(p.length, QString::fromUtf8(c.length)) << c.orientation;
        EXPECT_EQ(p.width, QString::fromUtf8(c.width)) << c.orientation;
        EXPECT_EQ(p.depth, QStringLiteral("3"));
        EXPECT_EQ(p.index, (0 * 5 + 1) * 3 + 2);
    }
    s.PickRow = 41;  // index 605: beyond the readings
    EXPECT_EQ(clickedPoint(s).index, -1);

    // The silo index equals PickWidth × LayerCount = 7/3 × 3 = 7. The width text 3 and depth text
    // 2 match 7 / 3 + 1 and 7 % 3 + 1.
    s.CurHouseKind = 1;  // a silo: the label i = 7 of 3 points per cable
    s.PickWidth = 7.0 / 3;
    s.PickDepth = 1;
    const PointPosition silo = clickedPoint(s);
    EXPECT_EQ(silo.index, 7);
    EXPECT_EQ(silo.width, QStringLiteral("3"));
    EXPECT_EQ(silo.depth, QStringLiteral("2"));
    // Resets the shared state so later tests start without this test's silo kind and picks.
    core::resetShared();
}

}  // namespace
