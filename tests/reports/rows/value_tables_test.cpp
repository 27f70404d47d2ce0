// The report rows' texts and tables as pure functions over readings and a grid.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <algorithm>
#include <map>

#include "reports/rows/cable_tables.h"
#include "reports/rows/report_figures.h"
#include "reports/rows/value_text.h"
#include "reports/session/ambient_diffs.h"
#include "reports/session/work_tables.h"
#include "tests/print/qt_print.h"

namespace {

using namespace reports;

core::Readings allInvalid() {
    core::Readings r;
    r.fill(core::kInvalidReading);
    return r;
}

// Each reading tells its own point: 100 + index (10.0 upwards).
core::Readings numbered() {
    core::Readings r;
    for (int i = 0; i < core::kPointSlots; ++i) r[static_cast<size_t>(i)] = std::int16_t(100 + i);
    return r;
}

QString text(const QVariant& v) {
    return v.isValid() ? v.toString() : QStringLiteral("<null>");
}

TEST(ReportTexts, ReadingsAndAirValues) {
    const struct {
        int tenths;
        const char* text;
    } readings[] = {{250, "25.0"}, {-5, "-0.5"}, {32767, "无效"}, {4999, "499.9"}, {0, "0.0"}};
    for (const auto& c : readings)
        EXPECT_EQ(readingText(c.tenths), QString::fromUtf8(c.text)) << c.tenths;

    const struct {
        float v;
        const char* text;
    } air[] = {{3276.7f, "无效"}, {3276.6f, " "},  {25.35f, "25.4"},
               {-3.25f, "-3.3"},  {18.0f, "18.0"}, {3276.5f, "3276.5"}};
    for (const auto& c : air) EXPECT_EQ(airValueText(c.v), QString::fromUtf8(c.text)) << c.v;
}

TEST(ReportTexts, MarksFollowTheLayersHighestThenLowest) {
    core::LayerFigures layer;
    layer.highest = 253;
    layer.lowest = 180;
    layer.count = 3;
    EXPECT_EQ(markedReadingText(253, layer), QStringLiteral("25.3*"));
    EXPECT_EQ(markedReadingText(180, layer), QStringLiteral("18.0#"));
    EXPECT_EQ(markedReadingText(200, layer), QStringLiteral("20.0"));
    EXPECT_EQ(markedReadingText(32767, layer), QStringLiteral("无效"));
    layer.lowest = 253;  // every valid reading equal: highest wins
    EXPECT_EQ(markedReadingText(253, layer), QStringLiteral("25.3*"));
    layer.highest = 0;  // 0 is never a reading of the statistics
    layer.lowest = 0;
    EXPECT_EQ(markedReadingText(0, layer), QStringLiteral("0.0"));
}

TEST(ReportTables, CableWalkFollowsTheOrientation) {
    const struct {
        int orientation;
        std::vector<QPoint> cables;
    } cases[] = {
        {1, {{1, 1}, {1, 2}, {1, 3}, {2, 1}, {2, 2}, {2, 3}}},
        {2, {{1, 3}, {1, 2}, {1, 1}, {2, 3}, {2, 2}, {2, 1}}},
        {3, {{2, 3}, {2, 2}, {2, 1}, {1, 3}, {1, 2}, {1, 1}}},
        {4, {{2, 1}, {2, 2}, {2, 3}, {1, 1}, {1, 2}, {1, 3}}},
        {0, {{1, 1}, {1, 2}, {1, 3}, {2, 1}, {2, 2}, {2, 3}}},  // outside 1–4: as 1
        {9, {{1, 1}, {1, 2}, {1, 3}, {2, 1}, {2, 2}, {2, 3}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(cableWalk(2, 3, c.orientation), c.cables) << c.orientation;
}

TEST(ReportTables, TemperatureRowsNumberTheWalkAndMarkEachLayer) {
    // 2 rows × 3 cables × 3 layers, orientation 4: cable 1 is (row 2, cable 1).
    const ReportGrid grid{2, 3, 3, 0};
    core::Readings r = allInvalid();
    auto put = [&](int row, int cable, int layer, int v) {
        r[static_cast<size_t>(grid.pointIndex(row - 1, cable - 1, layer))] = std::int16_t(v);
    };
    for (int row = 1; row <= 2; ++row)
        for (int cable = 1; cable <= 3; ++cable) put(row, cable, 0, 200);
    put(2, 1, 0, 250);  // highest of layer 1, once
    put(1, 3, 0, 150);  // lowest
    put(1, 1, 1, 180);  // layer 2: two equal highest, one lowest
    put(2, 2, 1, 180);
    put(2, 3, 1, 170);
    put(1, 2, 2, 0);  // layer 3: a 0 reading and otherwise nothing valid
    const auto rows = temperatureRows(QStringLiteral("1号仓"), r, grid, 4);
    ASSERT_EQ(rows.size(), 6u);
    auto cells = [&](size_t i) {
        QStringList out;
        for (const QVariant& v : rows[i]) out << text(v);
        return out;
    };
    EXPECT_EQ(cells(0), (QStringList{"1号仓", "1", "25.0*", "无效", "无效", "<null>"}));
    EXPECT_EQ(cells(1), (QStringList{"1号仓", "2", "20.0", "18.0*", "无效", "<null>"}));
    EXPECT_EQ(cells(2), (QStringList{"1号仓", "3", "20.0", "17.0#", "无效", "<null>"}));
    EXPECT_EQ(cells(3), (QStringList{"1号仓", "4", "20.0", "18.0*", "无效", "<null>"}));
    EXPECT_EQ(cells(4), (QStringList{"1号仓", "5", "20.0", "无效", "0.0", "<null>"}));
    EXPECT_EQ(cells(5), (QStringList{"1号仓", "6", "15.0#", "无效", "无效", "<null>"}));
    for (const auto& row : rows) EXPECT_FALSE(row[5].isValid()) << "no fourth layer";
}

// A cable of more than four layers goes on in rows under its own, four
// layers each, named by the layers they hold: none of its readings is left out.
TEST(ReportTables, TemperatureRowsCarryLayersPastTheFourth) {
    const struct {
        int layers;
        std::vector<const char*> numbers;  // DianLanNo of the first cable's rows
    } cases[] = {{5, {"1", "1（5层）"}}, {9, {"1", "1（5-8层）", "1（9层）"}}};
    // Each case on its own: one that stops early leaves the others to run.
    for (const auto& c : cases)
        [&] {
            SCOPED_TRACE(c.layers);
            const ReportGrid grid{1, 2, c.layers, 0};
            const auto rows = temperatureRows(QStringLiteral("仓"), numbered(), grid, 1);
            const size_t perCable = c.numbers.size();
            ASSERT_EQ(rows.size(), 2 * perCable);
            for (size_t cable = 0; cable < 2; ++cable)
                for (size_t i = 0; i < perCable; ++i) {
                    const QVariantList& row = rows[cable * perCable + i];
                    EXPECT_EQ(
                        row[1].toString(),
                        QString::fromUtf8(c.numbers[i]).replace(0, 1, QString::number(cable + 1)));
                    // Layer 4i + k in WenD(k + 1).
                    for (int k = 0; k < kWenDuLayers; ++k) {
                        const int layer = int(i) * kWenDuLayers + k;
                        if (layer >= c.layers) {
                            EXPECT_FALSE(row[2 + k].isValid());
                            continue;
                        }
                        EXPECT_TRUE(row[2 + k].toString().startsWith(
                            readingText(100 + grid.pointIndex(0, int(cable), layer))))
                            << "layer " << layer + 1;
                    }
                }
        }();
}

TEST(ReportTables, ASilosCableWalkHasOneRowOfCables) {
    // Size class 4, 6 cables, 2 layers: six cables, never the size class × 6.
    const ReportGrid silo{4, 6, 2, 1};
    const auto rows = temperatureRows(QStringLiteral("筒仓"), numbered(), silo, 1);
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows[5][2].toString(), readingText(100 + 5 * 2) + "*");
}

// Where grid row m of a one-line, one-layer store lands.
std::vector<int> spreadColumns(int rowCount) {
    const ReportGrid grid{rowCount, 1, 1, 0};
    const auto t = layerTableRows(QStringLiteral("仓"), numbered(), grid);
    std::vector<int> cols;
    for (int m = 0; m < rowCount; ++m) {
        const QString want = readingText(100 + grid.pointIndex(m, 0, 0));
        int found = 0;
        for (int c = 1; c <= kFengRLastValueColumn; ++c)
            if (t.valueRows[0][c].toString().remove(QRegularExpression(QStringLiteral("[*#]"))) ==
                want)
                found = c;
        cols.push_back(found);
    }
    return cols;
}

TEST(ReportTables, LayerTableSpreadsTheCableRowsFromTheRight) {
    EXPECT_EQ(spreadColumns(3), (std::vector<int>{8, 5, 2}));
    EXPECT_EQ(spreadColumns(7), (std::vector<int>{15, 13, 11, 9, 7, 5, 3}));
    EXPECT_EQ(spreadColumns(12), (std::vector<int>{12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1}));
    EXPECT_EQ(spreadColumns(4), (std::vector<int>{16, 12, 8, 4}));
    EXPECT_EQ(spreadColumns(9), (std::vector<int>{10, 9, 8, 7, 6, 5, 4, 3, 2}));
}

// A line longer than the widest layout's 16 columns goes on in rows right
// under its own, in the same columns, labelled with the positions they hold:
// every reading of the grid is in the table exactly once, in a row of its
// line and layer, and KuL17, which no layout prints, stays empty.
TEST(ReportTables, ALineLongerThanTheColumnsGoesOnInRowsOfItsOwn) {
    struct Cell {
        const char* label;
        int column;
        int m, c, p;  // the grid point whose reading it holds
    };
    const struct {
        ReportGrid grid;
        std::vector<const char*> labels;  // the first value rows written
        std::vector<Cell> cells;
    } cases[] = {
        {{17, 1, 1, 0}, {"A-1层", "A-1层 17"}, {{"A-1层", 1, 16, 0, 0}, {"A-1层 17", 1, 0, 0, 0}}},
        {{25, 5, 4, 0},
         {"E-1层", "E-1层 17-25", "E-2层", "E-2层 17-25", "E-3层"},
         {{"E-1层", 16, 9, 0, 0}, {"E-1层 17-25", 1, 8, 0, 0}, {"A-4层 17-25", 9, 0, 4, 3}}},
        {{40, 2, 3, 0},
         {"B-1层", "B-1层 17-32", "B-1层 33-40", "B-2层"},
         {{"B-1层 33-40", 8, 0, 0, 0}, {"A-3层 17-32", 16, 8, 1, 2}}},
        {{32, 1, 1, 0}, {"A-1层", "A-1层 17-32"}, {{"A-1层 17-32", 16, 0, 0, 0}}},
        {{512, 1, 1, 0}, {"A-1层", "A-1层 17-32"}, {{"A-1层 497-512", 16, 0, 0, 0}}},
        // A silo of 20 layers: its cable's layers from the left.
        {{1, 3, 20, 1}, {"第1根", "第1根 17-20", "第2根"}, {{"第3根 17-20", 4, 0, 2, 19}}},
    };
    // Each case on its own: one that stops early leaves the others to run.
    for (const auto& c : cases)
        [&] {
            const ReportGrid& g = c.grid;
            SCOPED_TRACE(testing::Message() << g.rows << "x" << g.cols << "x" << g.layers);
            const bool silo = g.kind == 1;
            const ValueTable t = silo ? cableTableRows(QStringLiteral("仓"), numbered(), g)
                                      : layerTableRows(QStringLiteral("仓"), numbered(), g);
            ASSERT_GE(t.valueRows.size(), c.labels.size());
            for (size_t i = 0; i < c.labels.size(); ++i)
                EXPECT_EQ(t.valueRows[i][kFengRLabel].toString(), QString::fromUtf8(c.labels[i]));
            // Where each reading is: the labels of the rows holding it.
            std::map<QString, QStringList> holders;
            for (const QVariantList& row : t.valueRows) {
                ASSERT_EQ(row.size(), kFengRColumns);
                EXPECT_FALSE(row[kFengRLastValueColumn].isValid());
                // Every row holds readings: none labelled past the line's end.
                EXPECT_TRUE(std::any_of(row.begin() + 1, row.begin() + kFengRLastValueColumn,
                                        [](const QVariant& v) { return v.isValid(); }))
                    << row[kFengRLabel].toString().toStdString();
                for (int col = 1; col <= kFengRLastValueColumn; ++col)
                    if (row[col].isValid())
                        holders[row[col].toString().remove('*').remove('#')]
                            << row[0].toString() + "|" + row[kFengRLabel].toString();
            }
            for (int m = 0; m < g.cableRows(); ++m)
                for (int col = 0; col < g.cols; ++col)
                    for (int p = 0; p < g.layers; ++p) {
                        const QStringList at = holders[readingText(100 + g.pointIndex(m, col, p))];
                        ASSERT_EQ(at.size(), 1) << m << "," << col << "," << p;
                        const QString own = silo ? QStringLiteral("%1|第%2根").arg(col).arg(col + 1)
                                                 : QStringLiteral("%1|%2")
                                                       .arg(g.cols - col)
                                                       .arg(lineLabel(g.cols - col, p + 1));
                        EXPECT_TRUE(at[0].startsWith(own)) << at[0].toStdString();
                    }
            for (const Cell& cell : c.cells) {
                const auto row = std::find_if(t.valueRows.begin(), t.valueRows.end(), [&](auto& r) {
                    return r[kFengRLabel].toString() == QString::fromUtf8(cell.label);
                });
                ASSERT_NE(row, t.valueRows.end()) << cell.label;
                EXPECT_TRUE((*row)[cell.column].toString().startsWith(
                    readingText(100 + g.pointIndex(cell.m, cell.c, cell.p))))
                    << cell.label << " column " << cell.column;
            }
        }();
}

TEST(ReportTables, LayerTableLettersLinesFromTheLastGridColumn) {
    // 2 rows × 4 cables × 6 layers.
    const ReportGrid grid{2, 4, 6, 0};
    const auto t = layerTableRows(QStringLiteral("2号仓"), numbered(), grid);
    ASSERT_EQ(t.keyRows.size(), 4u);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(t.keyRows[static_cast<size_t>(i)],
                  (QVariantList{QStringLiteral("2号仓"), QString::number(i + 1)}));
    ASSERT_EQ(t.valueRows.size(), 24u);
    // The rows of line 4 (grid column 0) come first, labelled D; line 1 is grid column 3.
    EXPECT_EQ(t.valueRows[0][0].toString(), QStringLiteral("4"));
    EXPECT_EQ(t.valueRows[0][kFengRLabel].toString(), QStringLiteral("D-1层"));
    EXPECT_EQ(t.valueRows[5][kFengRLabel].toString(), QStringLiteral("D-6层"));
    EXPECT_EQ(t.valueRows[18][kFengRLabel].toString(), QStringLiteral("A-1层"));
    // Line A, layer 1: grid row 0 of grid column 3 in the right column (position 2 → KuL2 × ... )
    const int rowCount2 = spreadColumn(2, 2);  // grid row 0 is position 2
    EXPECT_TRUE(t.valueRows[18][rowCount2].toString().startsWith(
        readingText(100 + grid.pointIndex(0, 3, 0))));
    EXPECT_TRUE(t.valueRows[0][rowCount2].toString().startsWith(
        readingText(100 + grid.pointIndex(0, 0, 0))));
}

TEST(ReportTables, NothingIsReadPastTheReadingArrays) {
    // 10 rows × 16 cables × 4 layers reaches index 639.
    const ReportGrid grid{10, 16, 4, 0};
    const auto t = layerTableRows(QStringLiteral("大仓"), numbered(), grid);
    const QVariantList& lastLineRow = t.valueRows.back();  // line 1: grid column 15, layer 4
    // Grid row 9 (position 1 → KuL1) of column 15 is index 639: left empty.
    EXPECT_FALSE(lastLineRow[1].isValid());
    // Grid row 0 (position 10 → KuL10) is index 63: written.
    EXPECT_TRUE(lastLineRow[10].isValid());
    const auto figures = layerFiguresOf(numbered(), grid);
    EXPECT_LE(figures[3].highest, 100 + 600);
}

TEST(ReportTables, SiloCableTable) {
    const struct {
        int layers;
        std::vector<int> columns;
    } spreads[] = {{3, {2, 5, 8}}, {12, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}}};
    for (const auto& c : spreads) {
        const ReportGrid silo{3, 2, c.layers, 1};
        const auto t = cableTableRows(QStringLiteral("筒仓"), numbered(), silo);
        ASSERT_EQ(t.valueRows.size(), 2u);
        EXPECT_EQ(t.valueRows[1][kFengRLabel].toString(), QStringLiteral("第2根"));
        for (int p = 0; p < c.layers; ++p)
            EXPECT_EQ(t.valueRows[1][c.columns[static_cast<size_t>(p)]].toString(),
                      readingText(100 + c.layers + p))
                << c.layers << " layer " << p;
        EXPECT_EQ(t.keyRows[1], (QVariantList{QStringLiteral("筒仓"), QStringLiteral("1")}));
    }
    // Every cable the layout editor takes is printed: 64 cables of 8 layers
    // fill a measurement's 512 points.
    const auto wide = cableTableRows(QStringLiteral("筒仓"), numbered(), {4, 64, 8, 1});
    EXPECT_EQ(wide.keyRows.size(), 64u);
    ASSERT_EQ(wide.valueRows.size(), 64u);
    EXPECT_EQ(wide.valueRows.back()[kFengRLabel].toString(), QStringLiteral("第64根"));
    EXPECT_EQ(wide.valueRows.back()[16].toString(), readingText(numbered()[511]));
}

QStringList layerColumns(const ReportGrid& grid, const core::Readings& r) {
    QVariantList row;
    for (int i = 0; i < lq::kColumns; ++i) row << QVariant();
    writeLayerColumns(row, layerFiguresOf(r, grid));
    QStringList out;
    for (int i : {7, 8, 9, 10, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47}) out << text(row[i]);
    return out;
}

TEST(ReportFigures, ColumnsPerLayerAndOverTheWholeStorehouse) {
    // Three layers: the fourth reads "无四层".
    core::Readings r = allInvalid();
    ReportGrid three{1, 2, 3, 0};
    auto put = [&](const ReportGrid& g, int c, int p, int v) {
        r[static_cast<size_t>(g.pointIndex(0, c, p))] = std::int16_t(v);
    };
    put(three, 0, 0, 200);
    put(three, 1, 0, 215);  // average 20.75 → 208 (20.8)
    put(three, 0, 1, 160);  // a real 16.0 average prints as a value
    put(three, 1, 1, 0);
    EXPECT_EQ(layerColumns(three, r),
              (QStringList{"20.8", "16.0", "无效", "无四层", "21.5", "20.0", "16.0", "16.0", "无效",
                           "无效", "无四层", "无四层", "21.5", "16.0"}));

    // Five layers: the fifth counts for the whole storehouse's extremes.
    r = allInvalid();
    ReportGrid five{1, 1, 5, 0};
    for (int p = 0; p < 5; ++p) put(five, 0, p, 200 + p);
    put(five, 0, 4, 300);
    const QStringList fiveCols = layerColumns(five, r);
    EXPECT_EQ(fiveCols[12], QStringLiteral("30.0"));
    EXPECT_EQ(fiveCols[13], QStringLiteral("20.0"));

    // Two layers: the layers it does not have stay empty, never the next cable's points.
    r = numbered();
    const QStringList two = layerColumns({1, 3, 2, 0}, r);
    EXPECT_EQ(two.mid(2, 2), (QStringList{"<null>", "<null>"}));
    EXPECT_EQ(two.mid(8, 4), (QStringList{"<null>", "<null>", "<null>", "<null>"}));

    // A silo of 13 cables is not refused: its own figures, not "0.0".
    r = allInvalid();
    ReportGrid silo{5, 13, 4, 1};
    for (int c = 0; c < 13; ++c) put(silo, c, 0, 180 + c);
    const QStringList siloCols = layerColumns(silo, r);
    EXPECT_EQ(siloCols[0], QStringLiteral("18.6"));
    EXPECT_EQ(siloCols[4], QStringLiteral("19.2"));
    EXPECT_EQ(siloCols[5], QStringLiteral("18.0"));
}

TEST(AmbientDiffs, DifferencesMarkersAndMissingMeasurements) {
    const AirValues a{25.3f, 20.1f, 65.0f, 3276.6f};
    const AirValues b{20.1f, 25.3f, 65.0f, 40.0f};
    const AirValues invalid{3276.7f, 3276.6f, 1.0f, 2.0f};
    using Texts = std::array<QString, 4>;
    EXPECT_EQ(ambientDiffTexts(a, b), (Texts{"5.2", "-5.2", "0", " "}));
    EXPECT_EQ(ambientDiffTexts(a, a), (Texts{"0", "0", "0", " "}));
    EXPECT_EQ(ambientDiffTexts(std::nullopt, b), (Texts{"-20.1", "-25.3", "-65", "-40"}));
    EXPECT_EQ(ambientDiffTexts(b, std::nullopt), (Texts{"20.1", "25.3", "65", "40"}));
    EXPECT_EQ(ambientDiffTexts(b, invalid), (Texts{"无效", " ", "64", "38"}));
    EXPECT_EQ(ambientDiffTexts(std::nullopt, std::nullopt), (Texts{"0", "0", "0", "0"}));
}

}  // namespace
