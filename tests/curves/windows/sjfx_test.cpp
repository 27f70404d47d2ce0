// The trend analysis window offscreen on a real station: whole-storehouse and
// point analysis, the opinion stored and shown again, the ways of closing.
#include <gtest/gtest.h>
#include <map>

#include "core/state/silo_display_labels.h"
#include "core/stats/layer_statistics.h"
#include "curves/curves_windows.h"
#include "curves/values/curve_loader.h"
#include "curves/windows/SJfx.h"
#include "reports/silo/silo_report.h"
#include "tests/support/analysis_station.h"
#include "tests/support/event_pump.h"

using namespace curves;

namespace {

class SJfxTest : public testsupport::AnalysisStation {
protected:
    // Three storehouses. House 1 has 12 points over three layers and house 2 has 8 over two. House
    // 3 has 4 rows of 5 cables and 4 layers, with a trailing 3 that the point case's comment calls
    // its orientation.
    void SetUp() override {
        AnalysisStation::SetUp();
        addHouse(1, QStringLiteral("1号仓"), 2, 2, 3);  // three layers
        addHouse(2, QStringLiteral("2号仓"), 2, 2, 2);
        addHouse(3, QStringLiteral("3号仓"), 4, 5, 4, 3);
        // The earlier measurement of house 1 has every point at 20 and air values that exercise
        // the markers. 3276.7 and 3276.6 become 无效 and a blank in the previous column.
        addMeasurement(1, "2024-06-01 08:00:00", std::vector<float>(12, 20),
                       {3276.7f, 3276.6f, 25, 23.4f});
        addMeasurement(2, "2024-06-02 08:00:00", std::vector<float>(8, 10));
        // The later measurement of house 1 is 22 everywhere and has a stored opinion the combo
        // must show.
        addMeasurement(1, "2024-06-03 08:00:00", std::vector<float>(12, 22), {21, 22, 50, 60},
                       QStringLiteral("部位发热"));
    }
    void TearDown() override {
        forms::unloadSJfx();
        testsupport::flushDeletes();
        AnalysisStation::TearDown();
    }
    // Opens the station only on first use, so a case that already called open() keeps its state.
    // It then selects the record, sets CurveMode and fills the window through Form_Activate.
    SJfx& activate(int house, const char* date, int curveMode) {
        core::SharedState& s = core::shared();
        if (!s.data.MainDataEnv) open();
        choose(house, date);
        s.CurveMode = static_cast<std::int16_t>(curveMode);
        SJfx& w = forms::SJfx();
        w.Form_Activate();
        return w;
    }
    // Reads the stored opinion straight from the table, not through the window.
    QString storedOpinion(int house, const char* date) {
        return st.conn()
            .scalar("SELECT JianYi FROM TestData WHERE HouseNo = ? AND TestDate = ?", {house, date})
            .toString();
    }
};

TEST_F(SJfxTest, WholeStorehouseBesideThePreviousMeasurement) {
    // Mode 6 compares a whole storehouse with its previous measurement.
    SJfx& w = activate(1, "2024-06-03 08:00:00", 6);
    EXPECT_EQ(w.Combo1->currentText(), QStringLiteral("部位发热"));
    EXPECT_EQ(w.Label3[0]->text(), QStringLiteral("2024年06月03日 08:00:00"));
    EXPECT_EQ(w.Label4[0]->text(), QStringLiteral("2024年06月01日 08:00:00"));
    EXPECT_EQ(w.Label3[1]->text(), QStringLiteral("春夏"));
    const QStringList previousAir{"无效", " ", "25.0", "23.4"};
    for (int k = 1; k <= 4; ++k)
        EXPECT_EQ(w.Label4[static_cast<std::size_t>(k)]->text(), previousAir[k - 1]) << k;
    // Today's 22.0 averages sit in Label3[7..9] and the previous 20.0 in Label4[5..7]. House 1 has
    // three layers, so the fourth slot in each column reads 无四层.
    for (int n = 1; n <= 3; ++n) {
        EXPECT_EQ(w.Label3[static_cast<std::size_t>(n + 6)]->text(), QStringLiteral("22.0"));
        EXPECT_EQ(w.Label4[static_cast<std::size_t>(n + 4)]->text(), QStringLiteral("20.0"));
    }
    EXPECT_EQ(w.Label3[10]->text(), QStringLiteral("无四层"));
    EXPECT_EQ(w.Label4[8]->text(), QStringLiteral("无四层"));
    // In this mode the point frame is disabled, the third frame is hidden and the recordset stays
    // sorted by storehouse, then time.
    EXPECT_FALSE(w.Frame2->isEnabled());
    EXPECT_FALSE(w.Frame3->isVisible());
    EXPECT_EQ(core::shared().data.RsTestData->sort(), QStringLiteral("HouseNo,TestDate"));
}

// Each heading stands over its own column, in both blocks: its text starts
// where the column's values start, above them, and fits the column.
TEST_F(SJfxTest, HeadingsStandOverTheirColumns) {
    SJfx& w = activate(1, "2024-06-03 08:00:00", 6);
    struct Column {
        const char* what;
        QLabel* heading;
        QLabel* value;  // the column's first row
        QLabel* other;  // the block's other column
    };
    const Column columns[] = {
        {"air today", w.todayHeadings[0], w.Label3[3], w.Label4[1]},
        {"air previous", w.previousHeadings[0], w.Label4[1], w.Label3[3]},
        {"averages today", w.todayHeadings[1], w.Label3[7], w.Label4[5]},
        {"averages previous", w.previousHeadings[1], w.Label4[5], w.Label3[7]},
    };
    // Each heading must share its value's parent, left edge and horizontal alignment, and sit
    // wholly above it. Its text must end within the value's right edge and stay clear of the other
    // column.
    for (const Column& c : columns) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(c.heading && c.value && c.other);
        EXPECT_EQ(c.heading->parentWidget(), c.value->parentWidget());
        EXPECT_EQ(c.heading->geometry().left(), c.value->geometry().left());
        EXPECT_EQ(c.heading->alignment() & Qt::AlignHorizontal_Mask,
                  c.value->alignment() & Qt::AlignHorizontal_Mask);
        EXPECT_LT(c.heading->geometry().bottom(), c.value->geometry().top());
        // The right end of the rendered text, not of the label box, because the box can be wider
        // than its text.
        const int textRight = c.heading->geometry().left() +
                              c.heading->fontMetrics().horizontalAdvance(c.heading->text());
        EXPECT_LE(textRight, c.value->geometry().right());
        // Not over the other column's values.
        EXPECT_TRUE(textRight <= c.other->geometry().left() ||
                    c.heading->geometry().left() >= c.other->geometry().right());
    }
    EXPECT_EQ(w.todayHeadings[0]->text(), QStringLiteral("当天"));
    EXPECT_EQ(w.todayHeadings[1]->text(), QStringLiteral("当天"));
    EXPECT_EQ(w.previousHeadings[0]->text(), QStringLiteral("上次"));
    EXPECT_EQ(w.previousHeadings[1]->text(), QStringLiteral("上次"));
}

TEST_F(SJfxTest, FirstMeasurementLeavesThePreviousFieldsEmpty) {
    // The first measurement of a storehouse has nothing earlier, so the previous time and air
    // fields stay empty.
    SJfx& w = activate(1, "2024-06-01 08:00:00", 6);
    EXPECT_EQ(w.Label4[0]->text(), QString());
    EXPECT_EQ(w.Label4[1]->text(), QString());
    // Comparing cache keys checks that the image shown is the very pixmap held at
    // VerdictPictures[2].
    EXPECT_EQ(w.Image1->picture().cacheKey(), w.VerdictPictures[2].cacheKey());
}

// A previous record without the grid's readings leaves the previous
// figures empty and is told once, however often the window is activated.
TEST_F(SJfxTest, APreviousRecordWithoutReadingsIsToldOnceAndLeavesItsFiguresEmpty) {
    // A 2-byte blob cannot hold the 12 readings, which need 24 bytes, so the earlier record cannot
    // be used for comparison.
    st.exec(QStringLiteral("UPDATE TestData SET TemperatureSet = x'00ff' WHERE TestDate = ?"),
            {QStringLiteral("2024-06-01 08:00:00")});
    SJfx& w = activate(1, "2024-06-03 08:00:00", 6);
    EXPECT_EQ(w.Label4[0]->text(), QStringLiteral("2024年06月01日 08:00:00"));
    for (int n = 1; n <= 3; ++n)
        EXPECT_EQ(w.Label4[static_cast<std::size_t>(n + 4)]->text(), QString()) << n;
    // A second activation must not repeat the message; the single-entry list below shows it was
    // told once.
    w.Form_Activate();
    EXPECT_EQ(dialogs.dialogs.texts(),
              QStringList{QStringLiteral(
                  "仓房“1号仓”2024年06月01日 08:00:00检测的“测温点温度”（表TestData的"
                  "TemperatureSet列）的值是2个字节的二进制数据，应是24到1203个字节（该仓有12个测温"
                  "点），不能与上次检测对比。")});
}

TEST_F(SJfxTest, TwoLayersLeaveTheThirdEmptyAndMonthSevenIsAutumn) {
    // A later-month record of house 2 at 11 everywhere, compared with its earlier record at 10.
    addMeasurement(2, "2024-07-02 08:00:00", std::vector<float>(8, 11));
    SJfx& w = activate(2, "2024-07-02 08:00:00", 6);
    // This record's month gives 秋冬, while house 1's records gave 春夏.
    EXPECT_EQ(w.Label3[1]->text(), QStringLiteral("秋冬"));
    EXPECT_EQ(w.Label3[8]->text(), QStringLiteral("11.0"));
    // Label3[8] is layer 2. Layer 3 stays empty in a two-layer house, while the fourth-layer slot
    // still reads 无四层.
    EXPECT_EQ(w.Label3[9]->text(), QString());
    EXPECT_EQ(w.Label3[10]->text(), QStringLiteral("无四层"));
    EXPECT_EQ(w.Label4[7]->text(), QString());
    EXPECT_EQ(w.Label4[8]->text(), QStringLiteral("无四层"));
}

TEST_F(SJfxTest, PointModeRefilledByAnotherPoint) {
    // The point index is (row × 5 + cable) × 4 + layer, all counted from 0, to match house 3's 5
    // cables and 4 layers.
    std::vector<float> today(80, 18), before(80, 17);
    today[(0 * 5 + 1) * 4 + 0] = 3276.7f;  // row 1, cable 2, layer 1
    before[(1 * 5 + 2) * 4 + 1] = 15.5f;   // row 2, cable 3, layer 2
    addMeasurement(3, "2024-06-01 08:00:00", before);
    addMeasurement(3, "2024-06-05 08:00:00", today);
    core::SharedState& s = open();
    s.PickRow = 1, s.PickCol = 2, s.PickLayer = 1;
    // Mode 5 analyses the one picked point rather than the whole storehouse.
    SJfx& w = activate(3, "2024-06-05 08:00:00", 5);
    EXPECT_EQ(w.Label5[0]->text(), QStringLiteral("4"));  // orientation 3
    EXPECT_EQ(w.Label5[1]->text(), QStringLiteral("4"));
    // Today's reading at the picked point is invalid and shows 无效; the previous reading is the
    // unchanged 17.0.
    EXPECT_EQ(w.Label5[4]->text(), QStringLiteral("无效"));
    EXPECT_EQ(w.Label5[3]->text(), QStringLiteral("17.0"));
    EXPECT_FALSE(w.Frame1->isEnabled());

    // Form_Activate refills the same window from the new pick without reloading it. Today's 18.0
    // and the earlier 15.5 come from the newly picked slot.
    s.PickRow = 2, s.PickCol = 3, s.PickLayer = 2;  // the keeper clicks another point
    w.Form_Activate();
    EXPECT_EQ(w.Label5[0]->text(), QStringLiteral("3"));
    EXPECT_EQ(w.Label5[1]->text(), QStringLiteral("3"));
    EXPECT_EQ(w.Label5[2]->text(), QStringLiteral("2"));
    EXPECT_EQ(w.Label5[3]->text(), QStringLiteral("15.5"));
    EXPECT_EQ(w.Label5[4]->text(), QStringLiteral("18.0"));
}

TEST_F(SJfxTest, SiloTodayFromTheSiloDisplaysLabels) {
    // A silo-shaped house of one row, 6 cables and 4 layers.
    addHouse(4, QStringLiteral("4号仓"), 1, 6, 4, 1, 2, 1);
    addMeasurement(4, "2024-06-01 08:00:00", std::vector<float>(24, 18));
    core::SharedState& s = open();
    // The silo display's labels are supplied by index. The window must copy index 24 into
    // Label3[2] and indexes 4, 2, 5 and 3, in that order, into Label3[3..6].
    s.section<core::SiloDisplayLabels>().text = [](int index) {
        const std::map<int, QString> shown{
            {4, "21.5"}, {2, "30.0"}, {5, "55"}, {3, "70"}, {24, "13.5"}};
        return shown.count(index) ? shown.at(index) : QString();
    };
    SJfx& w = activate(4, "2024-06-01 08:00:00", 6);
    EXPECT_EQ(w.Label3[2]->text(), QStringLiteral("13.5"));
    EXPECT_EQ((QStringList{w.Label3[3]->text(), w.Label3[4]->text(), w.Label3[5]->text(),
                           w.Label3[6]->text()}),
              (QStringList{"21.5", "30.0", "55", "70"}));
}

// A silo of 13 cables (more than a flat row holds) and 4 layers: the trend
// analysis, today's and the previous layer averages, and the layer curves
// give the layer figures the silo report gives, never 0.0.
TEST_F(SJfxTest, SiloLayerFiguresAreTheSiloReportsInTheAnalysisAndTheCurves) {
    constexpr int kCables = 13, kLayers = 4;
    addHouse(5, QStringLiteral("5号筒仓"), 3, kCables, kLayers, 1, 2, 1);
    // Cable c, layer l: 9 + 2 l + c / 10 °C, one dead sensor.
    auto readings = [&](float shift) {
        std::vector<float> r;
        for (int c = 0; c < kCables; ++c)
            for (int l = 0; l < kLayers; ++l) r.push_back(9.0f + 2 * l + c / 10.0f + shift);
        // r[5] is cable 1, layer 1, so only the first layer loses a value.
        r[5] = kInvalid;
        return r;
    };
    addMeasurement(5, "2024-06-01 08:00:00", readings(-0.5f));
    addMeasurement(5, "2024-06-04 08:00:00", readings(0));
    core::SharedState& s = open();
    SJfx& w = activate(5, "2024-06-04 08:00:00", 6);
    // Copies of the readings the window loaded for today and for the previous record, fed to the
    // silo report for comparison.
    const core::Readings today = s.PointTemps, previous = s.OldPointTemps;

    const auto reportMeans = [&](const core::Readings& r) {
        // Column kCables + 1 of the report grid holds each layer's average.
        const print::GridModel g = reports::siloPointTable(r, kCables, kLayers, {});
        QStringList means;
        for (int l = 1; l <= kLayers; ++l) means << g.text(kCables + 1, l);
        return means;
    };
    const QStringList todayMeans = reportMeans(today), previousMeans = reportMeans(previous);
    // Worked for layer 1: the 12 valid values are 9.0 + c/10 for c = 0 and 2..12. They sum to 108
    // + 7.7 = 115.7 and average 9.64, shown as 9.6. The full layers average 0.6 above their base.
    EXPECT_EQ(todayMeans, (QStringList{"9.6", "11.6", "13.6", "15.6"}));
    QStringList shownToday, shownPrevious;
    for (int n = 1; n <= kLayers; ++n) {
        shownToday << w.Label3[size_t(n + 6)]->text();
        shownPrevious << w.Label4[size_t(n + 4)]->text();
    }
    EXPECT_EQ(shownToday, todayMeans);
    EXPECT_EQ(shownPrevious, previousMeans);

    // The month's layer curves of the silo: both measurements, each layer
    // at the report's figure.
    s.CurveMode = 1;
    s.MonthTestCount = 2;
    CurveTables tables;
    ASSERT_EQ(openyue(s, tables), QString());
    // months[6] is the measurements' month; its entries come in time order, the previous one
    // first.
    ASSERT_EQ(tables.months[6].size(), 2u);
    const QStringList meansByDay[] = {previousMeans, todayMeans};
    for (size_t e = 0; e < 2; ++e)
        for (int l = 0; l < kLayers; ++l)
            EXPECT_EQ(core::formatTenths(int(tables.months[6][e].layers[size_t(l)].value())),
                      meansByDay[e][l])
                << "entry " << e << " layer " << l;
}

TEST_F(SJfxTest, OkStoresTheOpinionAsTypedAndShowsItAtTheNextOpening) {
    // The second opinion holds a single quote, which must be stored exactly as typed.
    for (const QString& opinion : {QStringLiteral("建议再查"), QStringLiteral("东北角'偏热")}) {
        SJfx& w = activate(1, "2024-06-03 08:00:00", 6);
        w.Combo1->setEditText(opinion);
        // Command1 stores the opinion and closes the window. It also sets MainViewState to 7 and
        // clears the recordset sort.
        w.Command1->click();
        EXPECT_FALSE(forms::SJfxLoaded());
        testsupport::flushDeletes();
        EXPECT_EQ(storedOpinion(1, "2024-06-03 08:00:00"), opinion);
        // Only the current record is written; the earlier one keeps 粮温正常.
        EXPECT_EQ(storedOpinion(1, "2024-06-01 08:00:00"), QStringLiteral("粮温正常"));
        core::SharedState& s = core::shared();
        EXPECT_EQ(s.MainViewState, 7);
        EXPECT_EQ(s.data.RsTestData->sort(), QString());
        // A freshly built window reads the stored opinion back into the combo.
        EXPECT_EQ(forms::SJfx().Combo1->currentText(), opinion);
        forms::unloadSJfx();
        testsupport::flushDeletes();
    }
    EXPECT_TRUE(dialogs.dialogs.messages.empty());
}

TEST_F(SJfxTest, FailedWriteKeepsTheWindowOpenAndCloseBoxStoresNothing) {
    SJfx& w = activate(1, "2024-06-03 08:00:00", 6);
    // The trigger makes every update of TestData fail, so storing the opinion fails.
    st.exec(
        "CREATE TRIGGER no_opinion BEFORE UPDATE ON TestData "
        "BEGIN SELECT RAISE(ABORT, 'read-only'); END");
    w.Combo1->setEditText(QStringLiteral("整仓发热"));
    core::shared().MainViewState = 1;
    // On failure there is one message, the window stays open with the typed text and MainViewState
    // is left as it was.
    w.Command1->click();
    EXPECT_EQ(dialogs.dialogs.messages.size(), 1u);
    EXPECT_TRUE(forms::SJfxLoaded());
    EXPECT_EQ(w.Combo1->currentText(), QStringLiteral("整仓发热"));
    EXPECT_EQ(core::shared().MainViewState, 1);

    // Closing through the close box stores nothing and leaves the analysis sort in place.
    w.close();
    EXPECT_FALSE(forms::SJfxLoaded());
    EXPECT_EQ(storedOpinion(1, "2024-06-03 08:00:00"), QStringLiteral("部位发热"));
    EXPECT_EQ(core::shared().data.RsTestData->sort(), QStringLiteral("HouseNo,TestDate"));
}

TEST_F(SJfxTest, MissingRowOpensTheOpinionBoxEmpty) {
    open();
    core::SharedState& s = core::shared();
    SJfx& w = activate(1, "2024-06-03 08:00:00", 6);
    forms::unloadSJfx();
    testsupport::flushDeletes();
    // A time with no TestData row: the next window built must show an empty opinion.
    s.CurTestTime = QStringLiteral("2024年06月09日 08:00:00");
    EXPECT_EQ(forms::SJfx().Combo1->currentText(), QString());
    (void)w;
}

}  // namespace
