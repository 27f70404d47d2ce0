// The silo report's parts: the key of the chosen time, the point table with
// its widths, marks and layer means, the air values and grain record read
// from a real station, and the heading.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <map>

#include "core/stats/layer_statistics.h"
#include "print/engine/fitted_text.h"
#include "reports/rows/value_text.h"
#include "reports/silo/silo_report.h"
#include "tests/print/qt_print.h"
#include "tests/reports/report_station.h"

namespace {

using reporttest::ReportStation;
using namespace reports;
using print::Document;
using print::GridModel;

core::Readings readingsOf(const std::map<int, int>& values) {
    core::Readings r;
    r.fill(core::kInvalidReading);
    for (const auto& [i, v] : values) r[size_t(i)] = std::int16_t(v);
    return r;
}

TEST(SiloReport, KeyTextDropsLeadingZerosOfMonthDayAndHour) {
    EXPECT_EQ(siloKeyText(QStringLiteral("2008年03月05日 08:07:09")),
              QStringLiteral("2008-3-5 8:07:09"));
    EXPECT_EQ(siloKeyText(QStringLiteral("2008年12月25日 16:30:00")),
              QStringLiteral("2008-12-25 16:30:00"));
    EXPECT_EQ(siloKeyText(QStringLiteral("不是时间")), QString());
}

TEST(SiloReport, PointTableShapeAndWidthsFollowTheLayerCount) {
    const SiloLabels none;
    const struct {
        int cables, layers, rows, cols;
        int lastWidth;  // the last column
        bool remarks;   // "  备注" in the last caption
    } cases[] = {
        {4, 5, 6, 7, 6720, true},
        {4, 14, 6, 16, 1050, true},
        {2, 15, 4, 16, 1236, false},
        {2, 16, 4, 17, 657, false},
        // The rule would leave 78 and then a negative width: one cell at least.
        {2, 17, 4, 18, 622, false},
        {2, 20, 4, 21, 622, false},
    };
    for (const auto& c : cases) {
        const GridModel g = siloPointTable(readingsOf({}), c.cables, c.layers, none);
        SCOPED_TRACE(c.layers);
        EXPECT_EQ(g.rows(), c.rows);
        EXPECT_EQ(g.cols(), c.cols);
        EXPECT_EQ(g.colWidth(g.cols() - 1), c.lastWidth);
        EXPECT_EQ(g.text(0, g.cols() - 1) == QStringLiteral("  备注"), c.remarks);
        EXPECT_EQ(g.colWidth(0), c.remarks ? 632 : 622);
        EXPECT_EQ(g.rowHeight(g.rows() - 1), 350);
    }
    const GridModel g = siloPointTable(readingsOf({}), 4, 5, none);
    EXPECT_EQ(g.text(0, 0), QStringLiteral("根\\层"));
    EXPECT_EQ(g.text(0, 3), QStringLiteral("3  "));
    EXPECT_EQ(g.text(2, 0), QStringLiteral("2  "));
    EXPECT_EQ(g.text(5, 0), QStringLiteral("层均温"));
    EXPECT_EQ(g.colAlignment(3), GridModel::kCentre);
}

TEST(SiloReport, CellsCarryTheDisplaysLowAndHighMarks) {
    const SiloLabels labels{QStringLiteral("25.3"), QStringLiteral("22.0"), QStringLiteral("-0.5")};
    EXPECT_EQ(siloCellText(253, labels), QStringLiteral("25.3*"));
    EXPECT_EQ(siloCellText(-5, labels), QStringLiteral("-0.5#"));
    EXPECT_EQ(siloCellText(250, labels), QStringLiteral("25.0"));
    EXPECT_EQ(siloCellText(32767, labels), QStringLiteral("无效"));
    // All valid readings equal: "#" first, and then the text no longer equals the highest.
    const SiloLabels same{QStringLiteral("20.0"), QStringLiteral("20.0"), QStringLiteral("20.0")};
    EXPECT_EQ(siloCellText(200, same), QStringLiteral("20.0#"));
}

TEST(SiloReport, LayerMeansAreTheLayerFiguresWithOneDecimal) {
    // One cable each: 3 cables, 1 layer; the mean of the valid readings,
    // halves to even, and "无效" for a layer without one.
    const struct {
        std::vector<int> tenths;
        const char* mean;
    } cases[] = {
        {{253, 253, 254}, "25.3"},      // 25.333…
        {{255, 256, 256}, "25.6"},      // 25.566… rounds, where a cut would read 25.5
        {{1004, 1004, 1004}, "100.4"},  // whole, never "100."
        {{200, 32767, 220}, "21.0"},    // invalid left out: (20 + 22) / 2
        {{32767, 32767, 32767}, "无效"}, {{-15, -25, -35}, "-2.5"},
    };
    for (const auto& c : cases) {
        std::map<int, int> v;
        for (size_t k = 0; k < c.tenths.size(); ++k) v[int(k)] = c.tenths[k];
        const GridModel g = siloPointTable(readingsOf(v), 3, 1, {});
        EXPECT_EQ(g.text(4, 1), QString::fromUtf8(c.mean)) << c.mean;
    }
}

TEST(SiloReport, MeanRowOfATableIsPerLayer) {
    // 4 cables, 2 layers: layer 1 reads 20..23, layer 2 reads 30 everywhere.
    std::map<int, int> v;
    for (int c = 0; c < 4; ++c) {
        v[c * 2] = 200 + 10 * c;
        v[c * 2 + 1] = 300;
    }
    const GridModel g =
        siloPointTable(readingsOf(v), 4, 2, {QStringLiteral("30.0"), {}, QStringLiteral("20.0")});
    EXPECT_EQ(g.text(1, 1), QStringLiteral("20.0#"));
    EXPECT_EQ(g.text(4, 2), QStringLiteral("30.0*"));
    EXPECT_EQ(g.text(5, 1), QStringLiteral("21.5"));
    EXPECT_EQ(g.text(5, 2), QStringLiteral("30.0"));
}

TEST(SiloReport, PointsPastTheLastSlotAreNeverRead) {
    // 31 cables × 20 layers = 620 points; slots end at index 600.
    core::Readings r;
    r.fill(200);
    const GridModel g = siloPointTable(r, 31, 20, {});
    EXPECT_EQ(g.text(31, 1), QStringLiteral("20.0"));  // index 600
    EXPECT_EQ(g.text(31, 2), QStringLiteral("无效"));  // index 601
    EXPECT_EQ(g.text(32, 2), QStringLiteral("20.0"));  // the 30 valid cables only
}

struct SiloStation : ::testing::Test {
    ReportStation st;
    void SetUp() override {
        st.house(7, 2, 4, 5, 1, QStringLiteral("7号筒仓"));
        st.house(8, 2, 4, 5, 1, QStringLiteral("8号筒仓"));
        st.addHouses();
        st.station.insert(QStringLiteral("StoreName"), {{"StoreCode", QStringLiteral("01")},
                                                        {"StoreName", QStringLiteral("示范粮库")}});
        st.s.CurHouseNo = 7;
        st.s.CurHouseName = QStringLiteral("7号筒仓");
        st.s.ChosenTestTime = QStringLiteral("2008年03月05日 08:07:09");
    }
    void measure(int house, const char* when, std::array<float, 4> air) {
        st.measurement(house, QString::fromLatin1(when), {}, air);
    }
};

TEST_F(SiloStation, FindsTheChosenRowToTheSecondWithItsAirMarkers) {
    measure(7, "2008-03-05 08:07:08", {1, 1, 1, 1});
    measure(7, "2008-03-05 08:07:09", {18.3f, 20.0f, 3276.7f, 3276.6f});
    measure(8, "2008-03-05 08:07:09", {2, 2, 2, 2});
    st.open();
    const SiloValues v = readSiloValues(st.s);
    EXPECT_EQ(v.air[0], QStringLiteral("18.3"));
    EXPECT_EQ(v.air[1], QStringLiteral("20"));
    EXPECT_EQ(v.air[2], QStringLiteral("无效"));
    EXPECT_EQ(v.air[3], QStringLiteral(" "));
    EXPECT_EQ(v.weather, QStringLiteral("晴"));
    EXPECT_EQ(v.operatorName, QStringLiteral("李四"));
    // No grain record: every grain value empty.
    EXPECT_EQ(v.variety, QString());
    EXPECT_EQ(v.quantity, QString());
    const GridModel sum =
        siloSummary(v, {QStringLiteral("30.1"), QStringLiteral("25.0"), QStringLiteral("20.2")});
    EXPECT_EQ(sum.text(0, 9), QStringLiteral("数量（吨）"));
    EXPECT_EQ(sum.text(1, 9), QString());
    EXPECT_EQ(sum.text(1, 4), QStringLiteral("20.2"));
    EXPECT_EQ(sum.text(1, 6), QStringLiteral("30.1"));
    EXPECT_EQ(sum.text(2, 2), QStringLiteral("容重/出糙"));
    EXPECT_EQ(sum.text(3, 0), QStringLiteral("李四"));
}

// An air value another program left is printed as it lies in the file.
TEST_F(SiloStation, AirValuesNoRoundStoresArePrintedAsStored) {
    measure(7, "2008-03-05 08:07:09", {18.3f, 20.0f, 60.0f, 70.0f});
    st.station.exec(
        QStringLiteral("UPDATE TestData SET InTemperature = 'abc', OutTemperature = "
                       "NULL, InHumidity = 1e308"));
    st.open();
    const SiloValues v = readSiloValues(st.s);
    EXPECT_EQ(v.air[0], QStringLiteral("abc"));
    EXPECT_EQ(v.air[1], QString());
    EXPECT_EQ(v.air[2], QStringLiteral("1e+308"));
    EXPECT_EQ(v.air[3], QStringLiteral("70"));
}

TEST_F(SiloStation, NoRowLeavesTheValuesEmptyAndTheGrainRecordStillComes) {
    measure(7, "2008-03-05 08:07:10", {1, 1, 1, 1});
    st.grainRecord(7, QStringLiteral("小麦"), QStringLiteral("王五"));
    st.grainRecord(7, QStringLiteral("玉米"), QStringLiteral("赵六"));
    st.open();
    const SiloValues v = readSiloValues(st.s);
    EXPECT_EQ(v.air[0], QString());
    EXPECT_EQ(v.weather, QString());
    EXPECT_EQ(v.variety, QStringLiteral("小麦"));  // the first row of the storehouse
    EXPECT_EQ(v.keeper, QStringLiteral("王五"));
    EXPECT_EQ(v.quantity, QStringLiteral("1200.5"));
}

// The figures of the grain record and the measurement print as the
// storehouse report prints them, whatever decimal the file holds.
TEST_F(SiloStation, FiguresArePrintedAsEveryReportPrintsThem) {
    measure(7, "2008-03-05 08:07:09", {18.3f, 20.0f, 60.0f, 70.0f});
    st.grainRecord(7, QStringLiteral("小麦"), QStringLiteral("王五"));
    st.station.exec(
        QStringLiteral("UPDATE GrainInfoHS SET MoistureOfIn = 12.799999999999999, "
                       "Impurity = 0.1 + 0.2, Much = 780, HanH = 'abc'"));
    st.station.exec(QStringLiteral("UPDATE TestData SET GrainWater = 13.2"));
    st.open();
    const SiloValues v = readSiloValues(st.s);
    EXPECT_EQ(v.intakeMoisture, QStringLiteral("12.8"));
    EXPECT_EQ(v.intakeMoisture, recordText(st.station.conn().scalar(
                                    QStringLiteral("SELECT MoistureOfIn FROM GrainInfoHS"))));
    EXPECT_EQ(v.impurity, QStringLiteral("0.3"));
    EXPECT_EQ(v.testWeight, QStringLiteral("780"));
    EXPECT_EQ(v.yellowed, QStringLiteral("abc"));
    EXPECT_EQ(v.moisture, QStringLiteral("13.2"));
}

// A depot name as long as the column holds leaves the silo's own name whole
// in the heading, the depot's cut short visibly.
TEST_F(SiloStation, ALongDepotNameLeavesTheSilosNameInTheHeading) {
    st.station.exec(QStringLiteral("UPDATE StoreName SET StoreName = ?"),
                    {QString(255, QChar(0x7CAE))});
    measure(7, "2008-03-05 08:07:09", {18.3f, 20.0f, 60.0f, 70.0f});
    st.open();
    st.s.ColCount = 4;
    st.s.LayerCount = 5;
    st.s.PointTemps.fill(200);
    const Document d = siloDocument(st.s, {});
    ASSERT_FALSE(d.pages.empty());
    const print::PageItem* heading = nullptr;
    for (const auto& it : d.pages.front().items)
        if (it.text.endsWith(QStringLiteral("仓房数据报表"))) heading = &it;
    ASSERT_TRUE(heading);
    // As the page paints it: no "…" at its end, the silo's name before the title.
    const print::FittedText painted =
        print::fitText(heading->font, heading->text, heading->rect.size(), heading->wrap);
    EXPECT_FALSE(painted.cut);
    EXPECT_TRUE(painted.text.endsWith(QStringLiteral("…7号筒仓仓房数据报表")))
        << painted.text.toStdString();
    EXPECT_TRUE(painted.text.contains(QString(20, QChar(0x7CAE))));
    // A short name is printed whole.
    EXPECT_EQ(fittedSiloTitle(QStringLiteral("示范粮库"), QStringLiteral("7号筒仓"), heading->font,
                              heading->rect.size()),
              QStringLiteral("示范粮库7号筒仓"));
}

TEST_F(SiloStation, DocumentBearsTheHeadingAndTheThreeGrids) {
    measure(7, "2008-03-05 08:07:09", {18.3f, 20.0f, 60.0f, 70.0f});
    st.open();
    st.s.ColCount = 4;
    st.s.LayerCount = 5;
    st.s.PointTemps.fill(200);
    const Document d = siloDocument(
        st.s, {QStringLiteral("20.0"), QStringLiteral("20.0"), QStringLiteral("20.0")});
    ASSERT_FALSE(d.pages.empty());
    EXPECT_GT(d.paper.height(), d.paper.width());
    QStringList texts;
    for (const auto& it : d.pages.front().items) texts << it.text;
    EXPECT_TRUE(texts.contains(QString(23, QLatin1Char(' ')) +
                               QStringLiteral("示范粮库7号筒仓仓房数据报表")));
    EXPECT_TRUE(texts.contains(QStringLiteral("     天气：晴") + QString(35, QLatin1Char(' ')) +
                               QStringLiteral("检测时间： 2008年03月05日 08:07:09")));
    EXPECT_TRUE(texts.contains(QStringLiteral("粮温分析")));
    EXPECT_TRUE(texts.contains(QStringLiteral("20.0#")));
    EXPECT_TRUE(texts.contains(QStringLiteral("18.3")));
}

// A silo of more layers than one table's width on the paper keeps every
// reading on the pages: each in the cell under its own layer's caption and
// beside its own cable's, inside the margins. A block of layers that fits on
// a page stands whole on one, its captions printed once.
TEST_F(SiloStation, EveryReadingOfAManyLayeredSiloIsOnThePagesUnderItsLayer) {
    st.open();
    constexpr int kMargin = 400;
    const QRegularExpression layerCaption(QStringLiteral("^(\\d+)  $"));
    const struct { int cables, layers; } cases[] = {{28, 18}, {20, 25}, {2, 255}};
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 × %2").arg(c.cables).arg(c.layers).toStdString());
        st.s.ColCount = c.cables;
        st.s.LayerCount = c.layers;
        st.s.PointTemps.fill(core::kInvalidReading);
        for (int i = 0; i < c.cables * c.layers; ++i) st.s.PointTemps[size_t(i)] = 100 + i;
        const Document d = siloDocument(st.s, {});
        // (layer, cable) of each printed cell, by the captions of its column and row.
        std::map<std::pair<int, int>, QStringList> printed;
        std::map<int, int> layerCaptions;
        for (const auto& page : d.pages) {
            std::vector<const print::PageItem*> texts;
            for (const auto& it : page.items)
                if (it.kind == print::ItemKind::Text) texts.push_back(&it);
            for (const print::PageItem* it : texts) {
                const auto m = layerCaption.match(it->text);
                if (m.hasMatch() && it->rect.x() > kMargin) ++layerCaptions[m.captured(1).toInt()];
                const print::PageItem *column = nullptr, *row = nullptr;
                for (const print::PageItem* o : texts) {
                    if (o->rect.x() == it->rect.x() && o->rect.y() < it->rect.y() &&
                        layerCaption.match(o->text).hasMatch() &&
                        (!column || o->rect.y() > column->rect.y()))
                        column = o;
                    if (o->rect.y() == it->rect.y() && o->rect.x() == kMargin) row = o;
                }
                if (!column || !row || it == row) continue;
                EXPECT_LE(it->rect.x() + it->rect.width(), d.paper.width() - kMargin)
                    << it->text.toStdString();
                printed[{layerCaption.match(column->text).captured(1).toInt(),
                         layerCaption.match(row->text).captured(1).toInt()}]
                    << it->text;
            }
        }
        for (int cable = 1; cable <= c.cables; ++cable)
            for (int layer = 1; layer <= c.layers; ++layer) {
                const int tenths = 100 + (cable - 1) * c.layers + (layer - 1);
                EXPECT_EQ(printed[std::pair(layer, cable)], QStringList(core::formatTenths(tenths)))
                    << "cable " << cable << " layer " << layer;
            }
        for (int layer = 1; layer <= c.layers; ++layer)
            EXPECT_EQ(layerCaptions[layer], 1) << "layer " << layer;
    }
}

}  // namespace
