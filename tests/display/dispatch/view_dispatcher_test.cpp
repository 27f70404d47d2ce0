/*
 * Exercises ViewDispatcher on a flat storehouse. Each test sets the grid and readings through
 * FlatStore, drives the dispatcher with tu_Click, wdtabled, wdtable_Click, tu1_Click or
 * Timer1_Timer, and then checks the scene in DisplayState d and what FakeViewHost recorded: value
 * labels, pressed buttons, the timer, messages and opened windows. The dispatcher works on the
 * same s and d the test sets, so MainViewState, DisplayMode, LastViewIndex, CurveMode and
 * CurHouseKind, set before a click, choose the path it takes. Repeated clicks also depend on
 * order: text views step CurLayer, and a later graphic redraw reads that same layer.
 */
#include <gtest/gtest.h>

#include "display/dispatch/view_dispatcher.h"
#include "tests/display/display_fixture.h"

using namespace display;

namespace {

// Binds one dispatcher to the fixture's s, d and host. FlatStore is built first, so these
// references already exist when v is constructed.
struct Dispatcher : FlatStore {
    ViewDispatcher v{s, d, host};

    // A flat measurement just shown: MainViewState 2, text display, layer 1.
    void shown(int rows, int cols, int layers) {
        // grid() refills every reading with the invalid value, so shown() must come before any
        // put().
        grid(rows, cols, layers);
        s.MainViewState = 2;
        d.DisplayMode = kModeText;
        // Marks view 3 as the last one drawn; tests that check this field set their own value
        // first.
        d.LastViewIndex = 3;
    }
};

TEST_F(Dispatcher, RefusalsComeBeforeAnythingElse) {
    // Each case gives a view index, the state and mode set before the click, the grid's layers and
    // cables, and the message text and title expected.
    struct Case {
        int index, mainViewState, displayMode, layers, cols;
        QString text, title;
    };
    const QString first = kChooseFirstText;
    // Index 6 is refused at 3 or 2 layers. Indices 11, 10 and 9 are refused at 3, 2 and 1 cables.
    // MainViewState 0, or DisplayMode 0, gives the choose-first text; only the DisplayMode 0 rows
    // carry a title.
    const Case cases[] = {
        {3, 0, 1, 4, 4, first, ""},
        {1, 0, 1, 4, 4, first, ""},
        {6, 2, 1, 3, 4, QStringLiteral("横层无四层!"), ""},
        {6, 2, 1, 2, 4, QStringLiteral("横层无四层!"), ""},
        {11, 2, 1, 4, 3, QStringLiteral("竖层无四层!"), ""},
        {10, 2, 1, 4, 2, QStringLiteral("竖层无三层!"), ""},
        {9, 2, 1, 4, 1, QStringLiteral("竖层无二层!"), ""},
        {3, 2, 0, 4, 4, first, QStringLiteral("注意!")},
        {14, 2, 0, 4, 4, first, QStringLiteral("注意!")},
    };
    for (const Case& c : cases) {
        shown(3, c.cols, c.layers);
        s.MainViewState = static_cast<std::int16_t>(c.mainViewState);
        d.DisplayMode = static_cast<std::int16_t>(c.displayMode);
        // LastViewIndex starts at 0 and the timer is on, so the checks below show that a refused
        // click draws no label and records no index.
        d.LastViewIndex = 0;
        host.messages.clear();
        host.timer = true;
        v.tu_Click(c.index);
        ASSERT_EQ(host.messages.size(), 1u) << c.index;
        EXPECT_EQ(host.messages[0].first, c.text) << c.index;
        EXPECT_EQ(host.messages[0].second, c.title) << c.index;
        EXPECT_EQ(visibleLabels(), 0) << c.index;
        EXPECT_EQ(d.LastViewIndex, 0) << c.index;
    }
    // Choosing the chooser is never refused.
    s.MainViewState = 0;
    host.messages.clear();
    // Index 0 with MainViewState 0 opens the kuxz window and shows no message.
    v.tu_Click(0);
    EXPECT_TRUE(host.messages.empty());
    EXPECT_EQ(host.opened, std::vector<HostWindow>{HostWindow::kuxz});
}

TEST_F(Dispatcher, LayerButtonDrawsFrameStatisticsAndLabels) {
    // The readings 200, 201, 202, 210, 211 and 212 fill layer 0 of a 2×3 grid; the grid has 2
    // layers.
    shown(2, 3, 2);
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c) put(r, c, 0, 200 + r * 10 + c);
    d.LastViewIndex = 16;
    // Buttons 8 and 16 end up released and 3 pressed, while 1 stays pressed.
    host.pressed = {1, 8, 16};
    v.tu_Click(3);
    EXPECT_EQ(d.SectionKind, kKindLayer);
    EXPECT_EQ(s.MainViewState, 2);
    // Value label 0 holds the highest reading (212 in tenths, "21.2") and label 1 the lowest (200,
    // "20.0").
    EXPECT_EQ(host.labels[0], QStringLiteral("21.2"));
    EXPECT_EQ(host.labels[1], QStringLiteral("20.0"));
    EXPECT_TRUE(host.timer);
    // One label per cell (2×3 = 6) and nine frame lines.
    EXPECT_EQ(visibleLabels(), 6);
    EXPECT_EQ(visibleLines(), 9);
    EXPECT_EQ(caption(1), QStringLiteral("20.0"));
    EXPECT_EQ(d.LastViewIndex, 3);
    EXPECT_EQ(host.pressed, (std::set<int>{1, 3}));
}

TEST_F(Dispatcher, TextThenGraphicRedrawStepsAgain) {
    // Only cell (0,0) has readings, 100 to 103 on layers 0 to 3.
    shown(2, 2, 4);
    for (int l = 0; l < 4; ++l) put(0, 0, l, 100 + l);
    v.tu_Click(16);
    EXPECT_EQ(caption(1), QStringLiteral("10.0"));
    // Clicking the same text view again steps one layer, from layer 0 ("10.0") to layer 1
    // ("10.1").
    v.tu_Click(16);
    EXPECT_EQ(caption(1), QStringLiteral("10.1"));
    v.tu_Click(1);  // the redraw steps once more
    EXPECT_EQ(caption(1), QStringLiteral("10.2"));
    // After showing layers 0, 1 and 2, CurLayer already stands at 3, and the graphic redraw below
    // reads that value.
    EXPECT_EQ(s.CurLayer, 3);
    int graphicLayer = -1;
    // Button 2 is unavailable while d.graphicViews is empty.
    EXPECT_FALSE(v.viewButtonAvailable(2));
    // Only the first callback records CurLayer; the check at graphicLayer == 3 shows it is the one
    // run for this redraw.
    d.graphicViews = {[&](int, core::SharedState& st, DisplayState&) {
                          graphicLayer = st.CurLayer;
                          return ViewResult::Drawn;
                      },
                      [](int, core::SharedState&, DisplayState&) { return ViewResult::Drawn; },
                      [](int, core::SharedState&, DisplayState&) { return ViewResult::Drawn; }};
    EXPECT_TRUE(v.viewButtonAvailable(2));
    host.labels.clear();
    v.tu_Click(2);
    EXPECT_EQ(graphicLayer, 3);
    EXPECT_TRUE(host.labels.empty());  // no statistics on a graphic redraw
    EXPECT_FALSE(host.timer);
}

TEST_F(Dispatcher, OversizedLayerGridBlanksTheFigures) {
    // Eleven cables per row is more than the layer grid draws, so the old figures in value labels
    // 0 to 2 are replaced with empty text.
    shown(2, 11, 2);
    host.labels = {{0, "30.0"}, {1, "10.0"}, {2, "20.0"}};
    v.tu_Click(3);
    EXPECT_EQ(host.labels[0], QString());
    EXPECT_EQ(host.labels[1], QString());
    EXPECT_EQ(host.labels[2], QString());
    EXPECT_EQ(visibleLabels(), 0);
}

TEST_F(Dispatcher, SideViewTooLargeSaysOutOfOrder) {
    // 1 row × 16 cables × 10 layers gives 160 points. The side view stops with the out-of-order
    // message and leaves 153 labels visible.
    shown(1, 16, 10);
    s.PointTemps.fill(150);
    v.tu_Click(14);
    EXPECT_EQ(host.lastMessage(), kOutOfOrderText);
    EXPECT_EQ(visibleLabels(), 153);
}

TEST_F(Dispatcher, PicksGiveRowCableLayerAndOpenByCurveMode) {
    shown(3, 5, 4);
    s.PointTemps.fill(150);
    s.CurveMode = 4;
    host.registered = {HostWindow::frmqx};
    // Picks are 1-based. In the side view, label 9 gives 9 − 1 = 8, that is cable 8 / 4 = 2 and
    // layer 0, so the pick is row 1, cable 3, layer 1.
    v.tu_Click(14);  // side of row 0; the cursor now stands at 1
    v.wdtabled(9);
    EXPECT_EQ(std::make_tuple(s.PickRow, s.PickCol, int(s.PickLayer)), std::make_tuple(1, 3, 1));
    EXPECT_EQ(label(9).back, colours::kPicked);
    EXPECT_EQ(host.opened, std::vector<HostWindow>{HostWindow::frmqx});

    // With 5 cables in the layer view, label 9 gives 8, that is row 8 / 5 = 1 and cable 3, so the
    // pick is row 2, cable 4, layer 2.
    v.tu_Click(4);  // layer 2
    v.wdtable_Click(9);
    EXPECT_EQ(std::make_tuple(s.PickRow, s.PickCol, int(s.PickLayer)), std::make_tuple(2, 4, 2));
    v.wdtabled(2);  // the earlier pick gets its colour back
    EXPECT_NE(label(9).back, colours::kPicked);
    EXPECT_EQ(label(2).back, colours::kPicked);

    s.CurveMode = 5;  // the point analysis is not registered: nothing opens
    host.opened.clear();
    v.wdtabled(3);
    EXPECT_TRUE(host.opened.empty());

    d.DisplayMode = kModeGraphic;  // a click on a dot's cell does nothing here
    s.PickRow = 0;
    v.wdtabled(4);
    EXPECT_EQ(s.PickRow, 0);
}

TEST_F(Dispatcher, SiloPickTakesEveryPointOfTheSiloDisplay) {
    // 32 cables × 16 points: the silo display's labels reach past the flat 153.
    shown(4, 32, 16);
    s.CurHouseKind = 1;
    s.CurveMode = 4;
    host.registered = {HostWindow::frmqx};
    for (const int k : {0, 17, 153, 154, 511}) {
        SCOPED_TRACE(k);
        s.PickDepth = -1;
        v.wdtabled(k);
        EXPECT_EQ(std::make_tuple(s.PickRow, s.PickCol, int(s.PickLayer)),
                  std::make_tuple(1, 1, 1));
        EXPECT_EQ(s.PickDepth, k % 16);
        EXPECT_DOUBLE_EQ(s.PickWidth, k / 16.0);
    }
    // One frmqx window per pick, five in all.
    EXPECT_EQ(host.opened.size(), 5u);
    s.PickDepth = -1;
    v.wdtabled(601);  // beyond the readings: nothing
    EXPECT_EQ(s.PickDepth, -1);
}

TEST_F(Dispatcher, BlinkTogglesTheFirstLowestAndHighestLabels) {
    shown(1, 4, 1);
    // Readings of 150 lie below LowPoint 16 and 250 above HighPoint 24. The first 150 is at label
    // 2, the second at label 4, and 250 at label 3.
    const int readings[] = {200, 150, 250, 150};
    for (int c = 0; c < 4; ++c) put(0, c, 0, readings[c]);
    s.TextColour = 0;
    s.LowPoint = 16;
    s.HighPoint = 24;
    v.tu_Click(3);
    // The lowest value label matches caption 2, the first cell with 150.
    ASSERT_EQ(host.labels[1], caption(2));
    const QColor was2 = label(2).back, was3 = label(3).back;
    // The first tick turns the lowest and highest labels white; the next tick gives green to the
    // lowest and red to the highest.
    v.Timer1_Timer();
    EXPECT_EQ(label(2).back, colours::kWhite);
    EXPECT_EQ(label(3).back, colours::kWhite);
    EXPECT_EQ(label(4).back, was2);  // only the first label of the lowest
    v.Timer1_Timer();
    EXPECT_EQ(label(2).back, colours::kGreen);
    EXPECT_EQ(label(3).back, colours::kRed);
    EXPECT_NE(was3, colours::kWhite);

    // Equal extremes: only the white/green blink runs.
    host.labels[0] = host.labels[1] = caption(1);
    v.Timer1_Timer();
    EXPECT_EQ(label(1).back, colours::kWhite);
    v.Timer1_Timer();
    EXPECT_EQ(label(1).back, colours::kGreen);

    // With MainViewState 0 the timer leaves the colours as they are.
    s.MainViewState = 0;
    v.Timer1_Timer();
    EXPECT_EQ(label(1).back, colours::kGreen);
}

TEST_F(Dispatcher, AnalysisDisplayAndButtonPictures) {
    shown(1, 2, 1);
    put(0, 0, 0, 400);
    put(0, 1, 0, 100);
    // Alarm settings under which the two readings, 400 and 100, get different analysis captions.
    s.AlarmLevel = 2;
    s.AlarmStats[0] = 30;
    s.AlarmMargin = 0;
    v.tu_Click(3);
    // Switches to analysis mode and presses the analysis button.
    v.tu1_Click();
    EXPECT_EQ(d.DisplayMode, kModeAnalysis);
    EXPECT_TRUE(host.analysisPressed);
    EXPECT_EQ(caption(1), QStringLiteral("待查"));
    EXPECT_EQ(caption(2), QStringLiteral("正常"));
    // A text view button leaves analysis mode and shows the reading again ("40.0").
    v.tu_Click(1);
    EXPECT_EQ(d.DisplayMode, kModeText);
    EXPECT_FALSE(host.analysisPressed);
    EXPECT_TRUE(host.viewButtonPressed(1));
    EXPECT_EQ(caption(1), QStringLiteral("40.0"));

    // tu(18) opens the analysis with CurveMode 6 and puts the mode back.
    host.registered = {HostWindow::SJfxModal};
    s.CurveMode = 3;
    int modeSeen = 0;
    // Runs inside open(), so it sees CurveMode while the window opens.
    host.onOpen = [&](HostWindow) { modeSeen = s.CurveMode; };
    v.tu_Click(18);
    EXPECT_EQ(host.opened.back(), HostWindow::SJfxModal);
    EXPECT_EQ(modeSeen, 6);
    EXPECT_EQ(s.CurveMode, 3);
    // Index 18 does not replace LastViewIndex.
    EXPECT_EQ(d.LastViewIndex, 3);
}

TEST_F(Dispatcher, SiloClearsTheAreaAndRunsOnlyTheStatistics) {
    shown(2, 3, 4);
    s.CurHouseKind = 1;
    put(0, 0, 0, 180);
    // A label made visible beforehand must be hidden too.
    d.scene.labels[5].visible = true;
    v.tu_Click(8);
    EXPECT_EQ(visibleLabels(), 0);
    EXPECT_EQ(visibleLines(), 0);
    // The silo view still fills the statistics: the only reading, 180, shows as "18.0".
    EXPECT_EQ(host.labels[0], QStringLiteral("18.0"));
}

}  // namespace
