#include <gtest/gtest.h>

#include "display/readout/hover_readout.h"
#include "tests/display/display_fixture.h"
#include "tests/support/station.h"

using namespace display;

namespace {

// A storehouse 20 m long, 12 m wide and 5 m high with 10 rows of 4 cables of
// 5 layers; cells of 100 × 100 twips, so x and y are hundredths of a cell.
struct Readout : FlatStore {
    void SetUp() override {
        grid(10, 4, 5);
        s.HouseLength = 20;
        s.HouseWidth = 12;
        s.HouseHeight = 5;
        s.CableOrientation = 1;
        s.GraphGradient = 0;
    }
    void slice(int graphSlice) {
        d.SectionKind = kKindSlice;
        d.GraphSlice = graphSlice;
    }
    // Cell label of row r, layer l in a slice; of row r, cable c in a layer;
    // of cable c, layer l in a side.
    static int sliceCell(int r, int l) { return r * 5 + l + 1; }
    static int layerCell(int r, int c) { return r * 4 + c + 1; }
    static int sideCell(int c, int l) { return c * 5 + l + 1; }
    ReadoutTexts at(int k, double x, double y) {
        auto t = readoutAt(s, d, k, x, y, 100, 100);
        EXPECT_TRUE(t.has_value());
        return t.value_or(ReadoutTexts{});
    }
    QString temperature(int k, double x, double y) {
        return at(k, x, y).temperature.value_or(QStringLiteral("(kept)"));
    }
};

TEST_F(Readout, PositionsByOrientation) {
    slice(1);
    put(3, 1, 2, 200);
    struct Case {
        int orientation;
        const char *length, *width;
    };
    const Case cases[] = {
        {1, "7.5米", "6米"},  {2, "7.5米", "9米"}, {3, "12.5米", "9米"},
        {4, "12.5米", "6米"}, {0, "米", "米"},     {5, "米", "米"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.orientation);
        s.CableOrientation = static_cast<std::uint8_t>(c.orientation);
        const ReadoutTexts t = at(sliceCell(3, 2), 25, 45);
        EXPECT_EQ(t.length, QString::fromUtf8(c.length));
        EXPECT_EQ(t.width, QString::fromUtf8(c.width));
        EXPECT_EQ(t.depth, QStringLiteral("2.5米"));  // whatever the orientation
    }
}

TEST_F(Readout, LayerAndSidePositions) {
    // A layer, orientation 2, the last cable near the cell's top: the mirrored
    // width 12 − (12 − 0.06) is below 0.1 and shows 0.
    d.SectionKind = kKindLayer;
    d.GraphLayer = 0;
    s.CableOrientation = 2;
    ReadoutTexts t = at(layerCell(0, 3), 50, 2);
    EXPECT_EQ(t.width, QStringLiteral("0米"));
    EXPECT_EQ(t.length, QStringLiteral("1米"));
    EXPECT_EQ(t.depth, QStringLiteral("1米"));

    // A side, row 3, cable 1: length at the row's far edge, width inside the
    // cable's spacing; the depth is clamped to the height.
    d.SectionKind = kKindSide;
    d.GraphRow = 3;
    s.CableOrientation = 1;
    t = at(sideCell(1, 4), 25, 100);
    EXPECT_EQ(t.length, QStringLiteral("8米"));
    EXPECT_EQ(t.width, QStringLiteral("3.75米"));
    EXPECT_EQ(t.depth, QStringLiteral("5米"));
    s.CableOrientation = 4;  // mirrored length 20 − 8
    EXPECT_EQ(at(sideCell(1, 4), 25, 100).length, QStringLiteral("12米"));
}

TEST_F(Readout, TextsAreCutAfterFourCharacters) {
    const std::pair<double, const char*> cases[] = {
        {11.7, "11.7米"},   {12.3456, "12.3米"},         {4, "4米"},
        {100.25, "100.米"}, {2.9999999999999996, "3米"}, {0.25, "0.25米"},
        {0, "0米"},
    };
    for (const auto& [v, text] : cases) EXPECT_EQ(metresText(v), QString::fromUtf8(text)) << v;
    EXPECT_EQ(metresText(2.5f), QStringLiteral("2.5米"));
    EXPECT_EQ(metresText(1.2345678f), QStringLiteral("1.23米"));
}

TEST_F(Readout, PlainTemperature) {
    slice(1);
    put(3, 1, 2, 230);
    EXPECT_EQ(temperature(sliceCell(3, 2), 25, 45), QStringLiteral("23"));
    put(3, 1, 2, 235);
    EXPECT_EQ(temperature(sliceCell(3, 2), 25, 45), QStringLiteral("23.5"));
    put(3, 1, 2, 5);
    EXPECT_EQ(temperature(sliceCell(3, 2), 25, 45), QStringLiteral("0.5"));
    // On the cell's left or top edge the temperature keeps its text.
    EXPECT_EQ(temperature(sliceCell(3, 2), 0, 45), QStringLiteral("(kept)"));
    EXPECT_EQ(temperature(sliceCell(3, 2), 25, 0), QStringLiteral("(kept)"));
    EXPECT_EQ(at(sliceCell(3, 2), 0, 45).length, QStringLiteral("8米"));
    // An invalid point shows its place and "无效", even on an edge.
    put(3, 1, 2, 32767);
    EXPECT_EQ(temperature(sliceCell(3, 2), 0, 45), QStringLiteral("无效"));
    EXPECT_EQ(at(sliceCell(3, 2), 0, 45).depth, QStringLiteral("2.5米"));
}

TEST_F(Readout, GradientBlendsInASlice) {
    s.GraphGradient = 1;
    slice(1);
    struct Case {
        const char* name;
        int r, l;
        std::vector<std::tuple<int, int, int>> neighbours;  // row, layer, reading
        double x, y;
        const char* shown;
    };
    const Case cases[] = {
        // The layer above 240: depth blend 210 at fy 0.225, length 200 at the centre.
        {"above", 3, 2, {{3, 1, 240}}, 50, 22.5, "20.5"},
        {"above invalid", 3, 2, {{3, 1, 32767}}, 50, 22.5, "20"},
        {"below", 3, 2, {{3, 3, 240}}, 50, 67.5, "20.5"},
        // Towards the front (fx 0.25) the row behind (r + 1) blends in: 220.
        {"row behind", 3, 2, {{4, 2, 280}}, 25, 45, "21"},
        // Blends round halves to even: 201.5 → 202, then (200 + 202) / 2.
        {"blend half", 3, 2, {{4, 2, 206}}, 25, 45, "20.1"},
        // (200 + 201) / 2 = 200.5 → 200.
        {"mean half", 3, 2, {{4, 2, 204}}, 25, 45, "20"},
        // No depth blend in the first and last layer, no length blend in the
        // first and last row, though a neighbour lies on the other side.
        {"first layer", 3, 0, {{3, 1, 240}}, 50, 80, "20"},
        {"last layer", 3, 4, {{3, 3, 240}}, 50, 10, "20"},
        {"first row", 0, 2, {{1, 2, 240}}, 10, 45, "20"},
        {"last row", 9, 2, {{8, 2, 240}}, 90, 45, "20"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        grid(10, 4, 5);
        put(c.r, 1, c.l, 200);
        for (auto [r, l, v] : c.neighbours) put(r, 1, l, v);
        EXPECT_EQ(temperature(sliceCell(c.r, c.l), c.x, c.y), QString::fromUtf8(c.shown));
    }
}

TEST_F(Readout, GradientBlendsInALayerAndASide) {
    s.GraphGradient = 1;
    d.SectionKind = kKindLayer;
    d.GraphLayer = 2;
    put(3, 1, 2, 200);
    put(3, 0, 2, 240);  // the cable before: width blend 210 at fy 0.25
    EXPECT_EQ(temperature(layerCell(3, 1), 50, 25), QStringLiteral("20.5"));

    d.SectionKind = kKindSide;
    d.GraphRow = 3;
    put(3, 0, 2, 200);
    put(3, 2, 2, 240);  // the cable after is the low side of a side view
    EXPECT_EQ(temperature(sideCell(1, 2), 25, 46.5), QStringLiteral("20.5"));
}

TEST_F(Readout, NoReadoutForAnEmptyGridOrACellOutsideIt) {
    slice(0);
    EXPECT_TRUE(readoutAt(s, d, 1, 10, 10, 100, 100).has_value());
    EXPECT_FALSE(readoutAt(s, d, 51, 10, 10, 100, 100).has_value());  // past row 9
    EXPECT_FALSE(readoutAt(s, d, 1, 10, 10, 0, 100).has_value());
    for (auto dims : {std::tuple{0, 4, 5}, std::tuple{10, 0, 5}, std::tuple{10, 4, 0}}) {
        grid(std::get<0>(dims), std::get<1>(dims), std::get<2>(dims));
        for (int kind : {kKindSlice, kKindLayer, kKindSide}) {
            d.SectionKind = static_cast<std::int16_t>(kind);
            EXPECT_FALSE(readoutAt(s, d, 1, 10, 10, 100, 100).has_value());
        }
    }
    // Sizes refused (left at 0, see HouseSize): the reading, and no position.
    grid(10, 4, 5);
    s.HouseLength = 0;
    const auto t = readoutAt(s, d, 1, 10, 10, 100, 100);
    ASSERT_TRUE(t.has_value());
    EXPECT_EQ(t->length + t->width + t->depth, QString());
    EXPECT_TRUE(t->temperature.has_value());
}

TEST_F(Readout, PointerAndTextsByDisplay) {
    slice(1);
    put(3, 1, 2, 230);
    HoverReadout h;
    int messages = 0;
    auto count = [&](const QString&) { ++messages; };
    d.DisplayMode = kModeText;
    HoverReadout::Move m = h.move(s, d, sliceCell(3, 2), 25, 45, 100, 100, count);
    EXPECT_EQ(m.pointer, HoverReadout::Pointer::Default);
    EXPECT_FALSE(m.texts);
    d.DisplayMode = kModeAnalysis;
    m = h.move(s, d, sliceCell(3, 2), 25, 45, 100, 100, count);
    EXPECT_EQ(m.pointer, HoverReadout::Pointer::Custom);
    EXPECT_FALSE(m.texts);
    d.DisplayMode = kModeGraphic;
    m = h.move(s, d, sliceCell(3, 2), 25, 45, 100, 100, count);
    EXPECT_EQ(m.pointer, HoverReadout::Pointer::Custom);
    ASSERT_TRUE(m.texts);
    EXPECT_EQ(m.texts->temperature, QStringLiteral("23"));
}

TEST(HouseSize, LooksUpOncePerMeasurementAndKeepsTheLastGoodDimensions) {
    core::SharedState& s = (core::resetShared(), core::shared());
    testsupport::Station station{testsupport::Station::kSchemaOnly};
    testsupport::Storehouse h;
    h.number = 1;
    h.name = QStringLiteral("1号仓");
    station.addStorehouse(h);
    station.open(s);
    display::DisplayState d;
    d.DisplayMode = kModeText;
    std::vector<QString> messages;
    auto record = [&](const QString& m) { messages.push_back(m); };
    HoverReadout readout;

    s.CurHouseNo = 1;
    s.CurTestTime = QStringLiteral("2026年11月02日 08:00:00");
    readout.move(s, d, 1, 10, 10, 100, 100, record);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(s.HouseLength, 11.7);
    EXPECT_EQ(s.HouseWidth, 17.1);
    EXPECT_EQ(s.HouseHeight, 4.5f);

    s.CurHouseNo = 9;  // not in StoreHouse: one message for the measurement
    s.CurTestTime = QStringLiteral("2026年11月03日 08:00:00");
    for (int i = 0; i < 5; ++i) readout.move(s, d, 1, 10, 10, 100, 100, record);
    EXPECT_EQ(messages, (std::vector<QString>{kNoSuchHouseText}));
    EXPECT_EQ(s.HouseLength, 11.7);

    s.CurTestTime = QStringLiteral("2026年11月04日 08:00:00");  // the next measurement asks again
    readout.move(s, d, 1, 10, 10, 100, 100, record);
    EXPECT_EQ(messages.size(), 2u);

    // A size no storehouse has is told and places no point.
    const struct {
        const char* set;
        const char* says;
    } sizes[] = {
        {"Dim1 = -5",
         "仓房信息中仓房“1号仓”的“长”（表StoreHouse的Dim1列）的值“-5”不是大于0且不超过1000的数"},
        {"Dim2 = 0",
         "仓房信息中仓房“1号仓”的“宽”（表StoreHouse的Dim2列）的值“0”不是大于0且不超过1000的数"},
        {"Dim3 = 99999",
         "仓房信息中仓房“1号仓”的“高”（表StoreHouse的Dim3列）的值“99999”不是大于0且不超过1000的数"},
    };
    for (const auto& z : sizes) {
        SCOPED_TRACE(z.set);
        station.exec(QStringLiteral("update StoreHouse set Dim1 = 11.7, Dim2 = 17.1, Dim3 = 4.5"));
        station.exec(QStringLiteral("update StoreHouse set ") + QString::fromUtf8(z.set));
        station.open(s);
        messages.clear();
        GetHouseSize(1, s, record);
        EXPECT_EQ(messages, (std::vector<QString>{QString::fromUtf8(z.says) +
                                                  QStringLiteral("，不能显示测点的位置。")}));
        EXPECT_EQ(s.HouseLength, 0);
    }

    station.exec(QStringLiteral("delete from StoreHouse"));
    station.open(s);
    GetHouseSize(1, s, record);
    EXPECT_EQ(messages.back(), kStoreHouseEmptyText);
    EXPECT_EQ(s.HouseWidth, 0);  // as the refusal before left it
    core::resetShared();
}

}  // namespace
