// The silo display's procedures on a real station with a silo: the drawing
// at load, the layer steps and views, an activation's captions, the
// comparison view's buttons, the reading edit against the stored row and the
// cable markers with their Coordinate rows.
#include <gtest/gtest.h>

#include "core/stats/layer_statistics.h"
#include "display/chooser/openmonth.h"
#include "display/silo/silo_view.h"
#include "tests/support/station.h"

using namespace display::silo;
using Button = SiloView::Button;
using Edit = SiloView::Edit;

namespace {

constexpr int kHouse = 5;
const QString kShown = QStringLiteral("2026-12-14 10:00:05");
const QString kShownTime = QStringLiteral("2026年12月14日 10:00:05");
const QString kEarlier = QStringLiteral("2026-12-14 10:00:04");

QByteArray measurementBlob(int points, int value) {
    QByteArray b(1024, '\0');
    for (int i = 0; i < 512; ++i) {
        const int v = i < points ? value + i : 32767;
        b[2 * i] = char(v & 0xFF);
        b[2 * i + 1] = char((v >> 8) & 0xFF);
    }
    return b;
}

int slotOf(const QByteArray& b, int i) {
    return std::int16_t(quint8(b[2 * i]) | (quint8(b[2 * i + 1]) << 8));
}

struct Silo : ::testing::Test {
    testsupport::Station st;
    core::SharedState& s = (core::resetShared(), core::shared());
    std::unique_ptr<SiloStore> store;
    std::unique_ptr<SiloView> view;

    void SetUp() override {
        testsupport::Storehouse h;
        h.number = kHouse;
        h.name = QStringLiteral("5号筒仓");
        h.unit = 3;
        h.rows = 4, h.cols = 13, h.layers = 8, h.kind = 1;
        st.addStorehouse(h);
        st.exec(QStringLiteral("UPDATE CanShuA SET HighPoint = 30, LowPoint = 16"));
        st.open(s);
        s.CurHouseNo = kHouse;
        s.CurHouseKind = 1;
        grid(4, 13, 8);
        s.UnitPoints = 512;
        s.CurTestTime = kShownTime;
        for (int i = 0; i < core::kPointSlots; ++i) s.PointTemps[size_t(i)] = std::int16_t(150 + i);
    }
    void TearDown() override {
        view.reset();
        store.reset();
        core::resetShared();
    }
    void grid(int rings, int cables, int layers) {
        s.RowCount = rings;
        s.ColCount = cables;
        s.LayerCount = static_cast<decltype(s.LayerCount)>(layers);
    }
    SiloView& load() {
        view.reset();
        store = std::make_unique<SiloStore>(s);
        view = std::make_unique<SiloView>(s, *store);
        view->Form_Load();
        return *view;
    }
    void coordinate(int index, int x, int y) {
        st.insert(QStringLiteral("Coordinate"), {{"HouseNo", kHouse},
                                                 {"index", index},
                                                 {"Spare", 0},
                                                 {"PosX", x},
                                                 {"PosY", y},
                                                 {"MarkHeight", 0},
                                                 {"MarkWidth", 0}});
    }
    const ValueLabel& label(int i) const { return view->scene.Label50[size_t(i)]; }
    int at(int cable, int layer) const { return cable * s.LayerCount + layer; }
    int visibleLabels() const {
        int n = 0;
        for (const ValueLabel& l : view->scene.Label50) n += l.visible;
        return n;
    }
    void testData(const QString& when, const QByteArray& blob) {
        st.addMeasurement(kHouse, when, blob);
    }
    // The shown measurement stored with `blob`, its readings decoded as the
    // chooser decodes them.
    void shownRow(const QByteArray& blob) {
        testData(kShown, blob);
        display::decodeIntoReadings(blob, s.UnitPoints, s.PointTemps);
    }
    QByteArray storedBlob(const QString& when) {
        return st.conn()
            .scalar(QStringLiteral("SELECT TemperatureSet FROM TestData WHERE HouseNo = ? AND"
                                   " TestDate = ?"),
                    {kHouse, when})
            .toByteArray();
    }
};

TEST_F(Silo, LoadDrawsLayer0AtTheStoredPlacesWithLiveThresholds) {
    coordinate(0, 3000, 1200);
    coordinate(1, 4100, 1300);
    coordinate(1, 9999, 9999);  // a second row for cable 1: the first counts
    s.PointTemps[size_t(at(3, 0))] = 32767;
    s.PointTemps[size_t(at(4, 0))] = 301;
    s.PointTemps[size_t(at(4, 1))] = 300;
    s.PointTemps[size_t(at(0, 0))] = 159;
    load();

    EXPECT_EQ(view->scene.caption, kNormalCaption);
    EXPECT_EQ(view->scene.Label11, kShownTime);
    EXPECT_TRUE(view->scene.Frame1Visible);
    EXPECT_FALSE(view->scene.compareLabelsVisible);
    // Layer 0 of every cable is shown, nothing else.
    EXPECT_EQ(visibleLabels(), 13);
    EXPECT_TRUE(label(at(12, 0)).visible);
    EXPECT_FALSE(label(at(0, 1)).visible);
    // Stored places, the first row of a pair, and the default for cables without one.
    EXPECT_EQ(label(at(0, 0)).left, 3000);
    EXPECT_EQ(label(at(0, 0)).top, 1200);
    EXPECT_NEAR(label(at(0, 3)).top, 1200 + 3 * 462.857, 1e-6);
    EXPECT_EQ(label(at(1, 0)).left, 4100);
    EXPECT_EQ(label(at(5, 0)).left, 500);
    EXPECT_EQ(label(at(5, 0)).top, 1500);
    EXPECT_EQ(label(at(5, 0)).width, 375);
    // Captions and colours (high 30, low 16).
    EXPECT_EQ(label(at(0, 0)).caption, QStringLiteral("15.9"));
    EXPECT_EQ(label(at(0, 0)).back, kGreen);
    EXPECT_EQ(label(at(3, 0)).caption, kNoneText);
    EXPECT_EQ(label(at(4, 0)).back, kRed);
    EXPECT_EQ(label(at(4, 1)).back, kYellow);
    EXPECT_EQ(label(at(2, 0)).back, kYellow);  // 16.6
    // The cylinder: 8 layers end the walls at 7 steps + 1850, 4 rings draw size 2.
    EXPECT_NEAR(view->scene.Line1.bottom, 7 * 462.857 + 1850, 1e-6);
    EXPECT_EQ(view->scene.Line1.x, 2020);
    EXPECT_EQ(view->scene.Line2.x, 6585);
    for (int i = 0; i < kOvals; ++i) {
        const bool shown = i == 2 || i == 14 || (i >= 8 && i <= 11);
        EXPECT_EQ(view->scene.Shape1[size_t(i)].visible, shown) << i;
    }
    EXPECT_NEAR(view->scene.Shape1[size_t(bottomOval(2))].top, 7 * 462.857 + 720, 1e-6);

    // A thresholds change shows at the next redraw; a missing settings row leaves green.
    st.exec(QStringLiteral("DELETE FROM CanShuA"));
    st.open(s);
    view->ShowSiloLayer(0, 0);
    EXPECT_EQ(label(at(4, 0)).back, kGreen);
}

TEST_F(Silo, InformationFrameFromTheFirstGrainRecord) {
    load();
    EXPECT_TRUE(view->scene.Label20.isEmpty());
    EXPECT_TRUE(view->scene.Label21.isEmpty());
    EXPECT_TRUE(view->scene.Label23.isEmpty());
    st.insert(QStringLiteral("GrainInfoHS"), {{"HouseNo", kHouse},
                                              {"GrainCount", 1500},
                                              {"GrainName", QStringLiteral("玉米类")},
                                              {"Much", 720}});
    st.insert(QStringLiteral("GrainInfoHS"),
              {{"HouseNo", kHouse}, {"GrainCount", 9}, {"GrainName", QStringLiteral("稻谷类")}});
    load();
    EXPECT_EQ(view->scene.Label20, QStringLiteral("1500"));
    EXPECT_EQ(view->scene.Label21, QStringLiteral("玉米类"));
    EXPECT_EQ(view->scene.Label23, QStringLiteral("720"));
}

TEST_F(Silo, LayerStepsAndTheTwoViews) {
    load();
    EXPECT_EQ(view->Image1_Click(0), Button::Nothing);  // 上 at layer 0
    EXPECT_EQ(view->Image1_Click(1), Button::Redrawn);
    EXPECT_EQ(view->SiloLayer, 1);
    EXPECT_FALSE(label(at(3, 0)).visible);
    EXPECT_TRUE(label(at(3, 1)).visible);
    EXPECT_EQ(visibleLabels(), 13);
    EXPECT_NEAR(view->scene.Shape1[size_t(layerRing(0))].top, 462.857, 1e-6);
    EXPECT_NEAR(view->scene.Shape1[size_t(layerRing(5))].top, 462.857 + 1800, 1e-6);
    view->SiloLayer = 7;
    EXPECT_EQ(view->Image1_Click(1), Button::Nothing);  // 下 at the last layer
    EXPECT_EQ(view->SiloLayer, 7);

    // 纵剖面: every cable with all its layers under its heading.
    EXPECT_EQ(view->Image1_Click(3), Button::Redrawn);
    EXPECT_EQ(view->SiloAllCables, 1);
    EXPECT_EQ(visibleLabels(), 13 * 8);
    EXPECT_EQ(view->scene.Label48[12].caption, QStringLiteral("第13根"));
    EXPECT_TRUE(view->scene.Label48[12].visible);
    EXPECT_FALSE(view->scene.Label48[13].visible);
    EXPECT_EQ(label(at(12, 2)).left, 500 + 600 * 12 + 20 + 60);
    EXPECT_EQ(label(at(12, 2)).top, 600 + 500 + 1000);
    EXPECT_FALSE(view->scene.Line1.visible);
    for (const Oval& o : view->scene.Shape1) EXPECT_FALSE(o.visible);
    // Neither step works in the all-cables view.
    EXPECT_EQ(view->Image1_Click(0), Button::Nothing);
    EXPECT_EQ(view->Image1_Click(1), Button::Nothing);

    // 横剖面: back to layer 0 with the outline.
    EXPECT_EQ(view->Image1_Click(2), Button::Redrawn);
    EXPECT_EQ(view->SiloAllCables, 0);
    EXPECT_EQ(view->SiloLayer, 0);
    EXPECT_FALSE(view->scene.Label48[0].visible);
    EXPECT_TRUE(view->scene.Line1.visible);
    EXPECT_TRUE(view->scene.Shape1[2].visible);
    EXPECT_TRUE(label(at(12, 0)).visible);
}

// An activation (another window closing over this one) captions every label
// afresh and leaves each in the colour the layer view gives its reading, in
// both views: the same measurement is always drawn in the same colours.
TEST_F(Silo, ActivationKeepsEachLabelsColourInEveryView) {
    const struct {
        int index;
        std::int16_t tenths;
        const char* caption;
        QColor back;
    } cases[] = {
        {at(3, 0), 301, "30.1", kRed},    {at(3, 1), 300, "30.0", kYellow},
        {at(3, 2), 32767, "无", kGreen},  {at(3, 3), 1000, "无", kGreen},
        {at(5, 4), 160, "16.0", kYellow}, {at(5, 5), 159, "15.9", kGreen},
        {at(12, 7), -35, "-3.5", kGreen}, {at(0, 6), 999, "99.9", kRed},
    };
    for (const auto& c : cases) s.PointTemps[size_t(c.index)] = c.tenths;
    load();
    for (int button : {3, 2}) {  // 纵剖面, then 横剖面
        SCOPED_TRACE(button);
        view->Image1_Click(button);
        ASSERT_TRUE(view->FillSiloLabels());
        ASSERT_TRUE(view->FillSiloLabels());  // activated again
        for (const auto& c : cases) {
            SCOPED_TRACE(c.tenths);
            EXPECT_EQ(label(c.index).caption, QString::fromUtf8(c.caption));
            EXPECT_EQ(label(c.index).back, c.back);
        }
    }
}

TEST_F(Silo, MoreThan512PointsPlaceNothing) {
    grid(4, 33, 16);  // 528 points
    load();
    EXPECT_EQ(visibleLabels(), 0);
    EXPECT_TRUE(label(0).caption.isEmpty());
    EXPECT_FALSE(view->FillSiloLabels());
    EXPECT_TRUE(label(0).caption.isEmpty());
    view->Image1_Click(3);
    EXPECT_EQ(visibleLabels(), 0);
    EXPECT_TRUE(view->scene.Label48[32].visible);
}

TEST_F(Silo, ComparisonViewShowsDifferencesAndRefusesItsButtons) {
    s.SiloCompare = 1;
    s.CompareTime1 = QStringLiteral("2026年12月13日 10:00:05");
    s.CompareTime2 = kShownTime;
    s.DiffTemps.assign(core::kPointSlots, 12);
    s.DiffTemps[size_t(at(1, 1))] = 32767;
    s.DiffTemps[size_t(at(1, 2))] = 1200;
    s.PointTemps[size_t(at(1, 3))] = 32767;  // the second measurement: not what is shown
    load();
    EXPECT_TRUE(view->comparison());
    EXPECT_EQ(view->scene.caption, QStringLiteral("5温度对比"));
    EXPECT_TRUE(view->scene.compareLabelsVisible);
    EXPECT_FALSE(view->scene.Frame1Visible);
    EXPECT_EQ(view->scene.Label39, s.CompareTime1);
    EXPECT_EQ(view->scene.Label11, kTimeDesignCaption);
    EXPECT_EQ(view->SiloAllCables, 1);
    ASSERT_TRUE(view->FillSiloLabels());
    EXPECT_EQ(label(at(1, 1)).caption, kNoneText);
    EXPECT_EQ(label(at(1, 2)).caption, QStringLiteral("120.0"));
    EXPECT_EQ(label(at(1, 3)).caption, QStringLiteral("1.2"));
    EXPECT_EQ(visibleLabels(), 13 * 8);

    s.CurveMode = 4;
    const std::pair<int, Button> expected[] = {
        {0, Button::Nothing}, {1, Button::Refused}, {2, Button::Refused},
        {4, Button::Refused}, {5, Button::Refused}, {6, Button::Nothing},
        {7, Button::Nothing}, {3, Button::Redrawn}, {8, Button::PrintComparison}};
    for (auto [index, result] : expected) EXPECT_EQ(view->Image1_Click(index), result) << index;
    EXPECT_EQ(s.CurveMode, 4);
    EXPECT_EQ(view->SiloAllCables, 1);
    // The reading edit is refused: PointTemps is not what the labels show.
    view->SiloLabelIndex = std::int16_t(at(1, 2));
    EXPECT_EQ(view->SetValue_Click(true, QStringLiteral("20")), Edit::Refused);
    EXPECT_EQ(s.PointTemps[size_t(at(1, 2))], 150 + at(1, 2));
    // The marker mode needs the single-layer view.
    view->Label11_DblClick();
    EXPECT_FALSE(view->MarkerEditOn);
}

TEST_F(Silo, NormalViewButtonsLeadToTheirWindows) {
    load();
    s.CurveMode = 4;
    EXPECT_EQ(view->Image1_Click(4), Button::OpenComparison);
    EXPECT_EQ(view->Image1_Click(5), Button::OpenChooser);
    EXPECT_EQ(view->Image1_Click(6), Button::Analysis);
    EXPECT_EQ(s.CurveMode, 6);
    EXPECT_EQ(view->Image1_Click(7), Button::Alarm);
    EXPECT_EQ(view->Image1_Click(8), Button::PrintSilo);
}

TEST_F(Silo, ReadingEditRewritesTheShownRowOnly) {
    const QByteArray original = measurementBlob(104, 150);
    testData(kEarlier, original);
    shownRow(original);
    load();
    const int i = 9;
    struct Case {
        bool answered;
        const char* answer;
        Edit result;
        std::optional<int> stored;  // slot i of the shown row; nothing: not rewritten
    };
    const Case cases[] = {
        {true, "12.25", Edit::Saved, 122},
        {true, "23.45", Edit::Saved, 235},
        {true, "-99.9", Edit::Saved, -999},
        {true, "0", Edit::Nothing, std::nullopt},
        {true, " -0.0", Edit::Nothing, std::nullopt},
        {true, "0abc", Edit::Nothing, std::nullopt},
        {true, "0.04", Edit::Saved, 0},  // a number, though it rounds to 0
        {true, "", Edit::Nothing, std::nullopt},
        {false, "30", Edit::Nothing, std::nullopt},
        {true, "abc", Edit::Nothing, std::nullopt},
        {true, "150", Edit::OutOfRange, std::nullopt},
        {true, "-100", Edit::OutOfRange, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        st.exec(QStringLiteral("UPDATE TestData SET TemperatureSet = ?"), {original});
        s.PointTemps[size_t(i)] = 159;
        view->SiloLabelIndex = i;
        EXPECT_EQ(view->SetValue_Click(c.answered, QString::fromUtf8(c.answer)), c.result);
        const QByteArray shown = storedBlob(kShown);
        EXPECT_EQ(storedBlob(kEarlier), original);
        if (!c.stored) {
            EXPECT_EQ(shown, original);
            EXPECT_EQ(s.PointTemps[size_t(i)], 159);
            continue;
        }
        EXPECT_EQ(s.PointTemps[size_t(i)], *c.stored);
        ASSERT_EQ(shown.size(), 1203);
        EXPECT_EQ(slotOf(shown, i), *c.stored);
        EXPECT_EQ(slotOf(shown, 10), 160);  // the other readings as PointTemps holds them
        EXPECT_EQ(slotOf(shown, 512), 32767);
        EXPECT_EQ(shown[1202], '\0');
    }

    // The chooser decodes the edit when it opens the measurement again.
    st.exec(QStringLiteral("UPDATE TestData SET TemperatureSet = ?"), {original});
    view->SiloLabelIndex = i;
    ASSERT_EQ(view->SetValue_Click(true, QStringLiteral("21.5")), Edit::Saved);
    s.PointTemps.fill(0);
    ASSERT_TRUE(display::openmonth(kShownTime, s).found);
    EXPECT_EQ(s.PointTemps[size_t(i)], 215);
    EXPECT_EQ(s.PointTemps[size_t(i + 1)], 150 + i + 1);
}

TEST_F(Silo, SlotsFromUnitPointsUpAreWrittenInvalid) {
    s.UnitPoints = 256;
    s.PointTemps.fill(222);  // an earlier measurement's readings beyond 256
    shownRow(measurementBlob(256, 150));
    load();
    view->SiloLabelIndex = 3;
    ASSERT_EQ(view->SetValue_Click(true, QStringLiteral("7")), Edit::Saved);
    const QByteArray b = storedBlob(kShown);
    EXPECT_EQ(slotOf(b, 3), 70);
    EXPECT_EQ(slotOf(b, 255), 405);
    EXPECT_EQ(slotOf(b, 256), 32767);
    EXPECT_EQ(slotOf(b, 511), 32767);
}

// The edit rewrites the whole blob: with a unit type that sizes no readings
// (16 in the settings row) it would keep 16 of them and wipe the rest.
TEST_F(Silo, AnEditUnderAUnitTypeNoWindowTakesWritesNothing) {
    const QByteArray original = measurementBlob(104, 150);
    shownRow(original);
    load();
    s.UnitPoints = 0;  // what the settings copy leaves for the type 16
    s.UnitTypeStored = 16;
    view->SiloLabelIndex = 3;
    try {
        view->SetValue_Click(true, QStringLiteral("21.5"));
        ADD_FAILURE() << "the edit was written";
    } catch (const std::exception& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()),
                  QStringLiteral(
                      "检测设置中的“分机类型”（表CanShuA的UnitType列）的值“16”不是512、256或255"));
    }
    EXPECT_EQ(storedBlob(kShown), original);
    EXPECT_EQ(s.PointTemps[3], 153);
}

// The edit rewrites the whole blob, so a row another program deleted or
// changed since it was shown is left alone: the keeper is told, nothing is
// written, and the reading stays as the file held it.
TEST_F(Silo, EditOfARowDeletedOrChangedElsewhereWritesNothing) {
    const QByteArray original = measurementBlob(104, 150);
    QByteArray changed = original;
    changed[2 * 40] = char(0x2C);  // another program's edit of point 40: 30.0
    changed[2 * 40 + 1] = char(0x01);
    const struct {
        const char* what;
        QString sql;
        QVariantList params;
        bool written;
    } cases[] = {
        {"untouched", {}, {}, true},
        {"another time's row changed",
         QStringLiteral("UPDATE TestData SET TemperatureSet = ?"
                        " WHERE TestDate = ?"),
         {changed, kEarlier},
         true},
        {"deleted", QStringLiteral("DELETE FROM TestData WHERE TestDate = ?"), {kShown}, false},
        {"readings changed",
         QStringLiteral("UPDATE TestData SET TemperatureSet = ? WHERE"
                        " TestDate = ?"),
         {changed, kShown},
         false},
        {"time changed",
         QStringLiteral("UPDATE TestData SET TestDate = ? WHERE TestDate = ?"),
         {QStringLiteral("2026-12-14 10:00:06"), kShown},
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        st.exec(QStringLiteral("DELETE FROM TestData"));
        testData(kEarlier, original);
        shownRow(original);
        load();
        if (!c.sql.isEmpty()) st.exec(c.sql, c.params);  // another program, meanwhile
        const auto before = st.conn().query(QStringLiteral("SELECT * FROM TestData"));
        const core::Readings shown = s.PointTemps;
        view->SiloLabelIndex = 3;
        std::optional<db::ErrorKind> failed;
        try {
            EXPECT_EQ(view->SetValue_Click(true, QStringLiteral("7")), Edit::Saved);
        } catch (const db::DbError& e) {
            failed = e.kind();
        }
        if (c.written) {
            EXPECT_FALSE(failed);
            EXPECT_EQ(slotOf(storedBlob(kShown), 3), 70);
            EXPECT_EQ(label(3).caption, QStringLiteral("7.0"));
            continue;
        }
        EXPECT_EQ(failed, db::ErrorKind::RowChanged);
        EXPECT_EQ(st.conn().query(QStringLiteral("SELECT * FROM TestData")), before);
        EXPECT_EQ(s.PointTemps, shown);
        EXPECT_EQ(label(3).caption, QStringLiteral("15.3"));
    }
}

// A saved reading is captioned and coloured at once, in either view.
TEST_F(Silo, EditShowsTheStoredReadingAtOnce) {
    shownRow(measurementBlob(104, 150));
    load();
    for (int button : {2, 3}) {  // 横剖面, 纵剖面
        SCOPED_TRACE(button);
        view->Image1_Click(button);
        view->SiloLabelIndex = std::int16_t(at(1, 0));
        ASSERT_EQ(view->SetValue_Click(true, QStringLiteral("31")), Edit::Saved);
        EXPECT_EQ(label(at(1, 0)).caption, QStringLiteral("31.0"));
        EXPECT_EQ(label(at(1, 0)).back, kRed);
        ASSERT_EQ(view->SetValue_Click(true, QStringLiteral("20.5")), Edit::Saved);
        EXPECT_EQ(label(at(1, 0)).caption, QStringLiteral("20.5"));
        EXPECT_EQ(label(at(1, 0)).back, kYellow);
        EXPECT_EQ(slotOf(storedBlob(kShown), at(1, 0)), 205);
    }
}

// The highest, average and lowest beside the readings (and what the silo
// report prints from them) follow every saved edit: above the highest, below
// the lowest, the highest point itself taken down, and back again. A write
// refused because the row changed meanwhile leaves them as they were.
TEST_F(Silo, EditKeepsTheGrainTemperaturesOfTheStoredReadings) {
    // Readings 15.0 .. 25.3 at points 0 .. 103: average 201.5 tenths → 20.2.
    const QByteArray original = measurementBlob(104, 150);
    shownRow(original);
    load();
    const struct {
        int point;
        const char* answer;
        const char *highest, *average, *lowest;
        std::int32_t grainAverage;
    } cases[] = {
        {9, "25.5", "25.5", "20.2", "15.0", 202},    // 21052 / 104
        {9, "9.8", "25.3", "20.1", "9.8", 201},      // 20895 / 104
        {9, "15.9", "25.3", "20.2", "15.0", 202},    // back: 201.5 to the even 202
        {103, "20", "25.2", "20.1", "15.0", 201},    // the highest point taken down
        {0, "-99.9", "25.2", "19.0", "-99.9", 190},  // 19754 / 104
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        view->SiloLabelIndex = std::int16_t(c.point);
        ASSERT_EQ(view->SetValue_Click(true, QString::fromUtf8(c.answer)), Edit::Saved);
        EXPECT_EQ(view->scene.Label8, QString::fromUtf8(c.highest));
        EXPECT_EQ(view->scene.Label9, QString::fromUtf8(c.average));
        EXPECT_EQ(view->scene.Label10, QString::fromUtf8(c.lowest));
        EXPECT_EQ(s.GrainAverage, c.grainAverage);
        // The same figures as the chooser gives the stored row.
        core::Readings stored{};
        const auto f = display::decodeIntoReadings(storedBlob(kShown), s.UnitPoints, stored);
        EXPECT_EQ(core::formatTenths(f.highest), view->scene.Label8);
        EXPECT_EQ(core::formatTenths(f.lowest), view->scene.Label10);
    }

    // Nothing edited, nothing recomputed: out of range, no answer, a changed row.
    view->SiloLabelIndex = 5;
    EXPECT_EQ(view->SetValue_Click(true, QStringLiteral("150")), Edit::OutOfRange);
    EXPECT_EQ(view->SetValue_Click(false, QString()), Edit::Nothing);
    st.exec(QStringLiteral("UPDATE TestData SET TemperatureSet = ?"), {original});
    EXPECT_THROW(view->SetValue_Click(true, QStringLiteral("40")), db::DbError);
    EXPECT_EQ(view->scene.Label8, QStringLiteral("25.2"));
    EXPECT_EQ(view->scene.Label9, QStringLiteral("19.0"));
    EXPECT_EQ(view->scene.Label10, QStringLiteral("-99.9"));
    EXPECT_EQ(s.GrainAverage, 190);
}

// A silo whose sensors are all dead reads "无效" in the three figures until
// an edit gives it a reading.
TEST_F(Silo, EditOfASiloWithoutValidReadingsGivesItsFigures) {
    shownRow(measurementBlob(0, 150));
    load();
    view->SiloLabelIndex = 4;
    ASSERT_EQ(view->SetValue_Click(true, QStringLiteral("12.5")), Edit::Saved);
    EXPECT_EQ(view->scene.Label8, QStringLiteral("12.5"));
    EXPECT_EQ(view->scene.Label9, QStringLiteral("12.5"));
    EXPECT_EQ(view->scene.Label10, QStringLiteral("12.5"));
}

TEST_F(Silo, MarkersWithoutRowsAndTheirDrop) {
    load();
    view->Label11_DblClick();
    ASSERT_TRUE(view->MarkerEditOn);
    EXPECT_EQ(visibleLabels(), 0);
    for (int c = 0; c < 13; ++c) {
        const Marker& m = view->scene.Label49[size_t(c)];
        EXPECT_TRUE(m.visible && m.enabled);
        EXPECT_EQ(m.left, 500);
        EXPECT_EQ(m.top, 500 + 200 * c);
    }
    EXPECT_EQ(view->scene.Label49[1].caption, QStringLiteral("2-1"));
    EXPECT_FALSE(view->scene.Label49[13].visible);

    // Cable 2 has no row: the drop adds it.
    view->markerDropped(2, 3000, 1995);
    EXPECT_EQ(view->SiloLabelIndex, 2);
    const auto rows = st.conn().query(
        QStringLiteral("SELECT Spare, PosX, PosY, MarkHeight, MarkWidth FROM Coordinate"
                       " WHERE HouseNo = ? AND \"index\" = 2"),
        {kHouse});
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0], (QVariantList{0, 3000, 1995, 200, 275}));
    // The value labels follow when the mode is left.
    view->Label11_DblClick();
    EXPECT_FALSE(view->MarkerEditOn);
    EXPECT_FALSE(view->scene.Label49[2].visible);
    EXPECT_FALSE(view->scene.Label49[2].enabled);
    EXPECT_EQ(label(at(2, 0)).left, 3000);
    EXPECT_EQ(label(at(2, 0)).top, 1995);
    EXPECT_TRUE(label(at(2, 0)).visible);
}

TEST_F(Silo, DropUpdatesTheFirstRowOfTheEditorsZeroRows) {
    for (int i = 0; i < 32; ++i) coordinate(i, 0, 0);
    coordinate(2, 0, 0);  // a duplicate after them
    load();
    EXPECT_EQ(label(at(7, 0)).left, 0);  // the editor's zero rows draw at the corner
    EXPECT_EQ(label(at(7, 0)).top, 0);
    view->Label11_DblClick();
    view->markerDropped(2, 4500, 600);
    const auto rows = st.conn().query(
        QStringLiteral("SELECT PosX, PosY FROM Coordinate WHERE HouseNo = ? AND \"index\" = 2"
                       " ORDER BY rowid"),
        {kHouse});
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0], (QVariantList{4500, 600}));
    EXPECT_EQ(rows[1], (QVariantList{0, 0}));
    view->GetCoor(2);
    EXPECT_EQ(view->CablePosX, 4500);
}

TEST_F(Silo, MarkersAreMadeForEveryCable) {
    grid(4, 40, 8);
    load();
    view->Label11_DblClick();
    ASSERT_EQ(view->scene.Label49.size(), 40u);
    EXPECT_EQ(view->scene.Label49[39].caption, QStringLiteral("40-1"));
    EXPECT_TRUE(view->scene.Label49[39].visible);
}

}  // namespace
