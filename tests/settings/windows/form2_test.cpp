// The alarm analysis window and its high-point list offscreen on a real
// station: the walk through the day, the verdict and its blink, the buttons'
// states, the ways of closing and what the shared state holds afterwards.
#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QScrollBar>
#include <QTextDocument>
#include <QTimer>

#include <QCloseEvent>
#include <QCoreApplication>

#include "core/stats/alarm_level.h"
#include "core/stats/layer_statistics.h"
#include "core/windows/window_openers.h"
#include "settings/settings_windows.h"
#include "settings/windows/Form2.h"
#include "settings/windows/FormGw.h"
#include "tests/support/analysis_station.h"
#include "tests/support/event_pump.h"

using namespace settings;

namespace {

// This message comes when a step finds no further storehouse with data on the shown day.
const QString kEnd = QStringLiteral("具有该天数据的仓已分析完毕!");

class Form2Test : public testsupport::AnalysisStation {
protected:
    void SetUp() override {
        AnalysisStation::SetUp();
        registerSettingsWindows();
        addHouse(1, QStringLiteral("A仓"), 2, 2, 2);
        addHouse(2, QStringLiteral("B仓"), 2, 2, 2);
        // C is built 3 × 2 × 2 with orientation 3, unlike the 2 × 2 × 2 of the others, so listing
        // it changes the grid in shared state.
        addHouse(3, QStringLiteral("C仓"), 3, 2, 2, 3);
        addHouse(4, QStringLiteral("D仓"), 2, 2, 2);
    }
    // The window is unloaded and deferred deletes are flushed before the openers are cleared, so
    // no window outlives the station torn down last.
    void TearDown() override {
        forms::unloadForm2();
        testsupport::flushDeletes();
        core::windows::openers().clear();
        AnalysisStation::TearDown();
    }
    // A (normal), B (alarm), C (one high point, own grid), D (no valid reading).
    void fourRowDay(const char* month = "02") {
        const QString d = QStringLiteral("2024-%1-05 ").arg(QLatin1String(month));
        // hot(k) gives k high points, the count Label2[3] shows; D's eight readings are all
        // kInvalid, so it has no valid reading.
        addMeasurement(1, d + "08:00:00", hot(0));
        addMeasurement(2, d + "09:00:00", hot(3));
        addMeasurement(3, d + "10:00:00", hot(1, 12));
        addMeasurement(4, d + "11:00:00", std::vector<float>(8, kInvalid));
    }
    Form2& showFor(int house, const QString& date) {
        core::SharedState& s = open();
        choose(house, date);
        // The alarm points are counted before showing, so the window starts from the same counts
        // as when the program opens it.
        core::CountAlarmPoints(s.CurHouseNo, core::kSourceShown, s);  // as the opener does
        Form2& w = forms::Form2();
        w.show();
        return w;
    }
    static bool blinking(Form2& w) { return w.Timer1.isActive(); }
    // Pictures are compared by cacheKey, so a match means the same stored picture, not merely
    // equal pixels.
    static qint64 picture(Form2& w) { return w.Image1->picture().cacheKey(); }
    static qint64 slot(Form2& w, int k) {
        return w.AlarmPictures[static_cast<std::size_t>(k)].cacheKey();
    }
};

TEST_F(Form2Test, WalksBCDThenEndsAndRestartsFromA) {
    fourRowDay();
    Form2& w = showFor(1, "2024-02-05 08:00:00");
    EXPECT_EQ(w.Label4->text(), QStringLiteral("A仓"));
    EXPECT_EQ(w.Label7->text(), QStringLiteral("2024年02月05日"));
    EXPECT_EQ(w.Label2[0]->text(), QStringLiteral("一季度"));
    EXPECT_EQ(w.Label2[1]->text(), QStringLiteral("20"));
    // Picture slots in these checks: 0 for calm, 1 for alarm, 6 for the other half of the blink
    // and 3 for no data.
    EXPECT_EQ(picture(w), slot(w, 0));
    EXPECT_FALSE(w.Command3->isEnabled());

    w.ComFX->click();
    EXPECT_EQ(w.Label4->text(), QStringLiteral("B仓"));
    EXPECT_EQ(w.Label2[3]->text(), QStringLiteral("3"));
    EXPECT_EQ(picture(w), slot(w, 1));
    EXPECT_TRUE(blinking(w));
    EXPECT_TRUE(w.Command3->isEnabled());
    // Each tick swaps between slots 1 and 6, so two ticks bring back the alarm picture.
    w.Timer1_Timer();
    EXPECT_EQ(picture(w), slot(w, 6));
    w.Timer1_Timer();
    EXPECT_EQ(picture(w), slot(w, 1));

    w.ComFX->click();  // a step stops the blink and shows the new level
    EXPECT_EQ(w.Label4->text(), QStringLiteral("C仓"));
    EXPECT_FALSE(blinking(w));
    EXPECT_EQ(picture(w), slot(w, 0));
    EXPECT_EQ(w.Label2[3]->text(), QStringLiteral("1"));

    w.ComFX->click();
    EXPECT_EQ(w.Label4->text(), QStringLiteral("D仓"));
    EXPECT_EQ(picture(w), slot(w, 3));  // no data
    EXPECT_FALSE(w.Command3->isEnabled());

    EXPECT_TRUE(dialogs.dialogs.messages.empty());
    // After D nothing is left, so the end message comes and D stays shown.
    w.ComFX->click();
    EXPECT_EQ(dialogs.dialogs.texts(), QStringList{kEnd});
    EXPECT_EQ(w.Label4->text(), QStringLiteral("D仓"));

    // Command2 restarts from the first shown storehouse and puts back A's alarm level of 1.
    w.Command2->click();
    EXPECT_EQ(w.Label4->text(), QStringLiteral("A仓"));
    EXPECT_EQ(core::shared().AlarmLevel, 1);
    w.ComFX->click();
    EXPECT_EQ(w.Label4->text(), QStringLiteral("B仓"));
}

// B is hot enough for an alarm by any sound limit, but holds a value no
// window takes: the walk shows it neither in alarm nor calm, without figures,
// and tells the storehouse, the column and the value; C is counted again
// after it. A margin no window takes stands for every storehouse.
TEST_F(Form2Test, AValueNoWindowTakesIsToldAndNothingCounted) {
    // sql breaks one value and undo restores it; told lists words the message must hold.
    // everyStorehouse marks the shared margin, which is reported as soon as A is shown.
    struct Case {
        const char* sql;
        const char* undo;
        std::vector<const char*> told;
        bool everyStorehouse = false;
    } cases[] = {
        {"UPDATE BaoJinSZ SET AlarmTemp1 = -32768 WHERE HouseNo = 2",
         "UPDATE BaoJinSZ SET AlarmTemp1 = 20 WHERE HouseNo = 2",
         {"AlarmTemp1", "“-32768”"}},
        {"UPDATE BaoJinSZ SET AlarmCount = -1 WHERE HouseNo = 2",
         "UPDATE BaoJinSZ SET AlarmCount = 2 WHERE HouseNo = 2",
         {"AlarmCount", "“-1”"}},
        {"INSERT INTO CanShuA (AlarmMargin) VALUES (999)",
         "DELETE FROM CanShuA",
         {"AlarmMargin", "“999”"},
         true},
        {"UPDATE BuildInfor SET BudianLong = 0 WHERE HouseNu = 2",
         "UPDATE BuildInfor SET BudianLong = 2 WHERE HouseNu = 2",
         {"长/圈数", "“0”"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        fourRowDay();
        st.exec(QString::fromUtf8(c.sql));
        Form2& w = showFor(1, "2024-02-05 08:00:00");
        EXPECT_EQ(dialogs.dialogs.texts().size(), c.everyStorehouse ? 1 : 0);
        dialogs.dialogs.messages.clear();

        w.ComFX->click();
        EXPECT_EQ(w.Label4->text(), QStringLiteral("B仓"));
        EXPECT_EQ(dialogs.dialogs.texts().size(), 1);
        const QString told = dialogs.dialogs.texts().value(0);
        EXPECT_TRUE(told.contains(QStringLiteral("B仓"))) << told.toStdString();
        for (const char* word : c.told)
            EXPECT_TRUE(told.contains(QString::fromUtf8(word)))
                << word << " in " << told.toStdString();
        // The three figures are emptied and the picture is null, so B is shown as neither in alarm
        // nor calm.
        for (int k = 1; k <= 3; ++k) EXPECT_EQ(w.Label2[k]->text(), QString()) << k;
        EXPECT_TRUE(w.Image1->picture().isNull());
        EXPECT_FALSE(blinking(w));
        EXPECT_FALSE(w.Command3->isEnabled());
        EXPECT_EQ(core::shared().AlarmLevel, 0);

        dialogs.dialogs.messages.clear();
        // C is counted again after B, with its one point and calm picture, unless the bad value is
        // shared; then C is also reported.
        w.ComFX->click();
        EXPECT_EQ(w.Label4->text(), QStringLiteral("C仓"));
        EXPECT_EQ(dialogs.dialogs.texts().size(), c.everyStorehouse ? 1 : 0);
        if (!c.everyStorehouse) {
            EXPECT_EQ(w.Label2[3]->text(), QStringLiteral("1"));
            EXPECT_EQ(picture(w), slot(w, 0));
        }
        // Each case unloads the window, undoes its change and clears the measurements, so the next
        // case starts from the same four rows.
        forms::unloadForm2();
        testsupport::flushDeletes();
        st.exec(QString::fromUtf8(c.undo));
        st.exec("DELETE FROM TestData");
        dialogs.dialogs.messages.clear();
    }
}

TEST_F(Form2Test, TheEndMessageLeavesTheBlinkRunning) {
    addMeasurement(2, "2024-02-05 09:00:00", hot(3));
    Form2& w = showFor(2, "2024-02-05 09:00:00");
    ASSERT_TRUE(blinking(w));
    // The end message does not stop Timer1; B keeps blinking.
    w.ComFX->click();
    EXPECT_EQ(dialogs.dialogs.texts(), QStringList{kEnd});
    EXPECT_TRUE(blinking(w));
}

TEST_F(Form2Test, ShownStorehouseNotFirstIsNeverShownTwice) {
    fourRowDay();
    // The walk starts at C, then visits the others in order and skips C.
    Form2& w = showFor(3, "2024-02-05 10:00:00");
    QStringList seen{w.Label4->text()};
    for (int i = 0; i < 3; ++i) {
        w.ComFX->click();
        seen << w.Label4->text();
    }
    EXPECT_EQ(seen, (QStringList{"C仓", "A仓", "B仓", "D仓"}));
    w.ComFX->click();
    EXPECT_EQ(dialogs.dialogs.texts(), QStringList{kEnd});
}

TEST_F(Form2Test, QuarterFollowsTheMonth) {
    const std::pair<const char*, const char*> cases[] = {
        {"03", "一季度"}, {"06", "二季度"}, {"09", "三季度"}, {"12", "四季度"}};
    for (const auto& [month, quarter] : cases) {
        // Each quarter-end month is checked: March, June, September and December map to the four
        // quarters in turn.
        fourRowDay(month);
        Form2& w = showFor(1, QStringLiteral("2024-%1-05 08:00:00").arg(QLatin1String(month)));
        EXPECT_EQ(w.Label2[0]->text(), QString::fromUtf8(quarter)) << month;
        forms::unloadForm2();
        testsupport::flushDeletes();
    }
}

TEST_F(Form2Test, CloseBoxAndCloseButtonBothRecountTheShownMeasurement) {
    for (bool button : {false, true}) {
        fourRowDay();
        Form2& w = showFor(1, "2024-02-05 08:00:00");
        core::SharedState& s = core::shared();
        // MainViewState starts at 1, so that only a change made by the close shows; only Command1
        // sets it to 6.
        s.MainViewState = 1;
        w.ComFX->click();  // B in alarm
        ASSERT_EQ(s.AlarmLevel, 2);
        if (button)
            w.Command1->click();
        else
            w.close();
        EXPECT_FALSE(forms::Form2Loaded());
        EXPECT_EQ(s.MainViewState, button ? 6 : 1);
        // Either way of closing recounts A: AlarmLevel goes back to 1, AlarmStats[2] to 0 and
        // RowCount to A's 2.
        EXPECT_EQ(s.AlarmLevel, 1);  // A's again
        EXPECT_EQ(s.AlarmStats[2], 0);
        EXPECT_EQ(s.RowCount, 2);
        testsupport::flushDeletes();
        st.exec("DELETE FROM TestData");
    }
}

TEST_F(Form2Test, ShownForAnotherMeasurementStartsOnTheNewSelection) {
    fourRowDay();
    addMeasurement(2, "2024-05-07 09:00:00", hot(0));
    Form2& w = showFor(1, "2024-02-05 08:00:00");
    w.ComFX->click();
    // After a new selection, Form_Activate restarts the walk from it instead of carrying on from B
    // of the old day.
    choose(2, "2024-05-07 09:00:00");
    w.Form_Activate();
    EXPECT_EQ(w.Label4->text(), QStringLiteral("B仓"));
    EXPECT_EQ(w.Label7->text(), QStringLiteral("2024年05月07日"));
    EXPECT_EQ(w.Label2[0]->text(), QStringLiteral("二季度"));
    EXPECT_EQ(w.walk().WalkIndex, 1);
    w.ComFX->click();  // that day holds no other row
    EXPECT_EQ(dialogs.dialogs.texts(), QStringList{kEnd});
}

TEST_F(Form2Test, HighPointListFollowsWhatTheWindowShows) {
    // C: 3 × 2 × 2, orientation 3; its hot point i = 0 is written (03,02,01).
    addMeasurement(1, "2024-02-05 08:00:00", hot(1));
    addMeasurement(3, "2024-02-05 10:00:00", hot(1, 12));
    Form2& w = showFor(1, "2024-02-05 08:00:00");
    ASSERT_TRUE(w.Command3->isEnabled());
    {
        // Built on the window, the list uses mode 1 for the shown storehouse and mode 2 for a
        // walked one.
        FormGw list(w);
        EXPECT_EQ(list.listMode(), 1);
        EXPECT_TRUE(list.Text1->toPlainText().contains(QStringLiteral("(01,01,01)")));
    }
    w.ComFX->click();
    {
        FormGw list(w);
        EXPECT_EQ(list.listMode(), 2);
        EXPECT_EQ(list.Label2->text(), QStringLiteral("C仓"));
        EXPECT_TRUE(list.Text1->toPlainText().contains(QStringLiteral("  25           (03,02,01)")))
            << list.Text1->toPlainText().toStdString();
        // The fixed-width columns line up: the same advance for every text
        // before the layer label, whatever the digits; the label is drawn.
        const QFontMetricsF m(list.Text1->font());
        EXPECT_TRUE(m.inFont(QChar(u'层')));
        EXPECT_DOUBLE_EQ(m.horizontalAdvance(QStringLiteral("  25           (03,02,01)        ")),
                         m.horizontalAdvance(QStringLiteral("  -0.5         (11,12,01)        ")));
        EXPECT_DOUBLE_EQ(m.horizontalAdvance(QStringLiteral("第01层")),
                         m.horizontalAdvance(QStringLiteral("第12层")));
        // Every line fits the box beside its scroll bar: nothing is cut off.
        const int room = list.Text1->width() - 2 * list.Text1->frameWidth() -
                         list.Text1->verticalScrollBar()->sizeHint().width() -
                         2 * int(list.Text1->document()->documentMargin());
        for (const QString& line : list.Text1->toPlainText().split('\n'))
            EXPECT_LE(m.horizontalAdvance(line), room) << line.toStdString();
    }
    // Listing C changed the grid in shared state; after the list is gone, A's grid and orientation
    // are back.
    core::SharedState& s = core::shared();
    EXPECT_EQ(s.RowCount, 2);  // the shown grid is back
    EXPECT_EQ(s.CableOrientation, 1);
}

TEST_F(Form2Test, HighPointButtonShowsTheListModallyAndLetsItGoAfter) {
    addMeasurement(1, "2024-02-05 08:00:00", hot(1));
    Form2& w = showFor(1, "2024-02-05 08:00:00");
    ASSERT_TRUE(w.Command3->isEnabled());
    QString shown;
    bool modal = false;
    // The zero timer runs inside the modal loop that the Command3 click starts; it reads the list
    // and closes it, so the click returns.
    QTimer::singleShot(0, [&] {
        if (!forms::FormGwLoaded()) return;
        FormGw& list = forms::FormGw();
        modal = list.isModal() && list.isVisible();
        shown = list.Text1->toPlainText();
        list.close();
    });
    w.Command3->click();
    EXPECT_TRUE(modal);
    EXPECT_TRUE(shown.contains(QStringLiteral("(01,01,01)"))) << shown.toStdString();
    // Closing the modal list also unloads it.
    EXPECT_FALSE(forms::FormGwLoaded());
}

TEST_F(Form2Test, StorehouseSavedTwiceIsListedFromItsSecondRow) {
    addMeasurement(1, "2024-02-05 08:00:00", hot(1));
    // A second row of A on the same day is the next step, so the walk shows A again before B.
    addMeasurement(1, "2024-02-05 15:00:00", hot(3));
    Form2& w = showFor(1, "2024-02-05 08:00:00");
    w.ComFX->click();
    EXPECT_EQ(w.Label4->text(), QStringLiteral("A仓"));
    EXPECT_EQ(w.Label2[3]->text(), QStringLiteral("3"));
    FormGw list(w);
    EXPECT_EQ(list.listMode(), 2);  // the walked row, though the name is the shown one
    // Three 第 lines are the three high points of A's second row.
    EXPECT_EQ(list.Text1->toPlainText().count(QStringLiteral("第")), 3);
}

}  // namespace
