// The silo display through its widgets, offscreen, on the demo station: the
// chooser's OK opening 5号筒仓, the steps and views, the alarm window once
// per measurement, the comparison view, the reading edit from the pop-up
// menu with the figures and the silo report after it, the cable markers
// dragged with the mouse and the print.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "core/core_windows.h"
#include "core/data/temperature_blob.h"
#include "core/lookups/test_time.h"
#include "core/mainwin/Form1.h"
#include "core/state/silo_display_labels.h"
#include "core/stats/layer_statistics.h"
#include "core/windows/form_activation.h"
#include "core/windows/window_openers.h"
#include "display/display_windows.h"
#include "display/sections/reading_text.h"
#include "display/silo/silo_hooks.h"
#include "display/silo/silo_text.h"
#include "display/silo/silo_view.h"
#include "display/state/display_state.h"
#include "display/widgets/SiloDrawing.h"
#include "display/widgets/StorehouseDisplay.h"
#include "display/windows/TcXs.h"
#include "display/windows/kuxz.h"
#include "platform/db/connection.h"
#include "platform/dialogs.h"
#include "platform/settings.h"
#include "platform/twips.h"
#include "reports/reports_windows.h"
#include "reports/windows/Form14.h"
#include "tests/display/windows/demo_depot_windows.h"
#include "tests/support/event_pump.h"
#include "tools/demo/demo_station.h"

namespace {

using core::windows::openers;
using core::windows::WindowId;
namespace silo = display::silo;

constexpr int kSilo = 5;  // 5号筒仓: 13 cables × 8 points, 4 rings
// Points per cable; at() and the view steps depend on it.
constexpr int kLayers = 8;

// The same cable-major index as in the station test: at(2, 0) = 16 and at(7, 0) = 56.
int at(int cable, int layer) {
    return cable * kLayers + layer;
}

class SiloWindow : public DemoDepotWindows {
protected:
    SiloWindow() : DemoDepotWindows(3) {}
    // Opens a new connection to the station's database file on each call, so reads see the stored
    // row rather than the display's copy.
    std::shared_ptr<db::Connection> connect() {
        return db::Connection::open(dir_.path() + "/station/GrainInfor.mdb",
                                    QStringLiteral("5807"));
    }
    // The chooser's OK on 5号筒仓 at its latest time; the silo display shown
    // and activated.
    display::TcXs& chooseSilo() {
        choose(QStringLiteral("5号筒仓"));
        // Returns through activated, so callers get a display that FormActivation reports as
        // active.
        EXPECT_TRUE(display::forms::TcXsLoaded());
        return activated(display::forms::TcXs());
    }
    void choose(const QString& house) {
        bool ran = false;
        // The timer is armed before the click on tu[0], which opens the chooser; the zero-delay
        // callback runs on a later turn of the event loop, once the chooser exists, and presses
        // the house button and then OK. ran shows that the callback ran at all.
        QTimer::singleShot(0, [&] {
            ran = true;
            display::kuxz& w = display::forms::kuxz();
            // Every button whose caption equals house is clicked; OK is a press and a release on
            // Image1.
            for (QPushButton* b : w.ch)
                if (b->text() == house) QTest::mouseClick(b, Qt::LeftButton);
            QTest::mousePress(w.Image1, Qt::LeftButton);
            QTest::mouseRelease(w.Image1, Qt::LeftButton);
        });
        QTest::mouseClick(form->tu[0], Qt::LeftButton);
        testsupport::flushDeletes();
        EXPECT_TRUE(ran);
    }
    // The main window's measurement as the shared selection and its drawing
    // have it: storehouse, time, readings, the cells shown.
    struct Shown {
        std::int16_t houseNo = 0;
        QString houseName, testTime, label;
        core::Readings readings{};
        // Captions of the scene's visible labels only.
        QStringList cells;
        // Defaulted, so one comparison covers the storehouse, time, caption, readings and cells
        // together.
        bool operator==(const Shown&) const = default;
    };
    Shown shown() {
        core::SharedState& s = core::shared();
        // label comes from the main window's cangsl0; the other fields come from the shared
        // selection.
        Shown m{s.CurHouseNo,          s.CurHouseName, s.CurTestTime,
                form->cangsl0->text(), s.PointTemps,   {}};
        for (const auto& l : s.section<display::DisplayState>().scene.labels)
            if (l.visible) m.cells << l.caption;
        return m;
    }
    display::TcXs& activated(display::TcXs& w) {
        // The first showing activates it; offscreen that takes a turn of the loop.
        const bool active = testsupport::pumpUntil(
            [&] { return core::windows::FormActivation::instance().activeForm() == &w; }, 2000);
        // EXPECT rather than ASSERT, so the window is still returned when activation does not
        // arrive within 2000 ms.
        EXPECT_TRUE(active);
        return w;
    }
    QByteArray storedBlob() {
        // CurTestTime is parsed back and converted to the database's date form, so the query hits
        // the shown measurement's row among the silo's rows.
        const QDateTime t = core::parseTestTime(core::shared().CurTestTime);
        return connect()
            ->scalar("SELECT TemperatureSet FROM TestData WHERE HouseNo = ? AND TestDate = ?",
                     {kSilo, db::toDbDate(t)})
            .toByteArray();
    }
    static int slotOf(const QByteArray& b, int i) {
        // A little-endian pair read as a signed value; for example, bytes 0xEB, 0x00 give 235.
        return std::int16_t(quint8(b[2 * i]) | (quint8(b[2 * i + 1]) << 8));
    }
};

TEST_F(SiloWindow, ChooserOkOpensTheSiloWithItsFrameStepsAndViews) {
    display::TcXs& w = chooseSilo();
    auto& s = core::shared();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.windowTitle(), QStringLiteral("筒仓显示"));
    EXPECT_TRUE(w.Frame1->isVisible());
    // Label39 carries the comparison time (see the comparison test below), so it stays hidden in
    // the ordinary display.
    EXPECT_FALSE(w.Label39->isVisible());
    EXPECT_EQ(w.Label1->text(), QStringLiteral("5"));
    const QRegularExpression oneDecimal(QStringLiteral("^-?\\d+\\.\\d$"));
    for (QLabel* l : {w.Label8, w.Label9, w.Label10})
        EXPECT_TRUE(oneDecimal.match(l->text()).hasMatch()) << l->text().toStdString();
    EXPECT_EQ(w.Label11->text(), s.CurTestTime);
    EXPECT_EQ(w.Label21->text(), QStringLiteral("玉米类"));
    // sys2 is disabled while the display is up; the print test finds it enabled again after the
    // display unloads.
    EXPECT_FALSE(form->itemEnabled(form->sys2->menuAction()));
    // Layer 0 of the 13 cables at their stored places; the dead sensor reads 无.
    for (int c = 0; c < 13; ++c) {
        QLabel* l = w.valueLabelIfAny(at(c, 0));
        ASSERT_TRUE(l && l->isVisible()) << c;
        const auto v = s.PointTemps[size_t(at(c, 0))];
        // Readings of 1000 tenths or more print kNoneText and the others print with one decimal,
        // so 32767 gives kNoneText.
        EXPECT_EQ(l->text(), v >= 1000 ? silo::kNoneText : core::formatTenths(v)) << c;
    }
    EXPECT_EQ(w.valueLabelIfAny(demo::kDeadSiloSensor)->text(), silo::kNoneText);
    // In the layer-0 view a layer-1 label may not exist at all, hence the null check before the
    // visibility check.
    EXPECT_FALSE(w.valueLabelIfAny(at(0, 1)) && w.valueLabelIfAny(at(0, 1))->isVisible());

    QTest::mouseClick(w.Image1[0], Qt::LeftButton);  // 上 at layer 0: nothing
    EXPECT_EQ(w.view().SiloLayer, 0);
    // Ten 下 clicks, two more than the seven needed to go from layer 0 to layer 7, prove that the
    // step stops at the last layer.
    for (int i = 0; i < kLayers + 2; ++i) QTest::mouseClick(w.Image1[1], Qt::LeftButton);
    EXPECT_EQ(w.view().SiloLayer, kLayers - 1);  // 下 stops at the last layer
    EXPECT_TRUE(w.valueLabelIfAny(at(4, 7))->isVisible());
    EXPECT_FALSE(w.valueLabelIfAny(at(4, 0))->isVisible());

    QTest::mouseClick(w.Image1[3], Qt::LeftButton);  // 纵剖面
    // Heading 12 belongs to the thirteenth cable; in this view all 104 labels are visible.
    ASSERT_TRUE(w.heading(12)->isVisible());
    EXPECT_EQ(w.heading(12)->text(), QStringLiteral("第13根"));
    for (int i = 0; i < 13 * kLayers; ++i) EXPECT_TRUE(w.valueLabelIfAny(i)->isVisible()) << i;
    // 横剖面 returns to layer 0 even though 下 left the view on layer 7.
    QTest::mouseClick(w.Image1[2], Qt::LeftButton);  // 横剖面
    EXPECT_FALSE(w.heading(12)->isVisible());
    EXPECT_EQ(w.view().SiloLayer, 0);
    EXPECT_TRUE(w.valueLabelIfAny(at(4, 0))->isVisible());
    EXPECT_FALSE(w.valueLabelIfAny(at(4, 1))->isVisible());
    EXPECT_TRUE(messages().isEmpty()) << messages().join('|').toStdString();
}

TEST_F(SiloWindow, CloseBoxUnloadsAndTheLabelsAreGoneForReaders) {
    display::TcXs& w = chooseSilo();
    auto& labels = core::shared().section<core::SiloDisplayLabels>();
    // While the display is loaded, the shared labels are bound to its text, and label(n) reads
    // LabelN's text.
    ASSERT_TRUE(labels.text);
    EXPECT_EQ(labels.label(8), w.Label8->text());
    EXPECT_FALSE(labels.label(8).isEmpty());
    EXPECT_EQ(labels.label(24), w.Label24->text());
    EXPECT_EQ(labels.label(3), w.Label3->text());
    EXPECT_FALSE(labels.label(24).isEmpty());
    // After the close, readers get empty strings, so a report run once the display is gone sees no
    // figures.
    w.close();
    EXPECT_FALSE(display::forms::TcXsLoaded());
    EXPECT_TRUE(labels.label(8).isEmpty());
    EXPECT_TRUE(labels.label(24).isEmpty());
}

// The main window names the storehouse it shows, and that is the current
// one whenever the keeper is back at it: leaving the silo display by its
// close box, or its chooser by 取消, puts the main window's measurement back.
TEST_F(SiloWindow, LeavingTheSiloPutsBackTheMainWindowsStorehouse) {
    // Choosing 1号仓 first makes the main window show a flat storehouse, and flat keeps its whole
    // measurement.
    choose(QStringLiteral("1号仓"));
    const Shown flat = shown();
    ASSERT_EQ(flat.houseName, QStringLiteral("1号仓"));
    ASSERT_EQ(flat.label, QStringLiteral("1号仓"));
    ASSERT_FALSE(flat.cells.isEmpty());

    display::TcXs& w = chooseSilo();
    ASSERT_EQ(core::shared().CurHouseNo, kSilo);
    // The silo becomes the current storehouse while the main window's caption still names 1号仓.
    EXPECT_EQ(form->cangsl0->text(), QStringLiteral("1号仓"));
    w.close();
    testsupport::flushDeletes();
    // Deferred deletes are flushed, then the loop runs for 50 ms, so the close's queued work
    // completes before the checks.
    testsupport::pumpFor(50);
    EXPECT_FALSE(display::forms::TcXsLoaded());
    EXPECT_EQ(shown(), flat);
    EXPECT_EQ(core::shared().CurHouseKind, 0);

    // The silo display's 选仓, then 取消 in the chooser.
    display::TcXs& again = chooseSilo();
    // 选仓 unloads the display and loads the chooser in its place.
    QTest::mouseClick(again.Image1[5], Qt::LeftButton);
    testsupport::flushDeletes();
    ASSERT_TRUE(display::forms::kuxzLoaded());
    EXPECT_FALSE(display::forms::TcXsLoaded());
    display::kuxz& chooser = display::forms::kuxz();
    QTest::mousePress(chooser.Image2, Qt::LeftButton);
    QTest::mouseRelease(chooser.Image2, Qt::LeftButton);
    testsupport::flushDeletes();
    testsupport::pumpFor(50);
    EXPECT_FALSE(display::forms::kuxzLoaded());
    EXPECT_EQ(shown(), flat);
}

TEST_F(SiloWindow, ButtonsOfWindowsNotBuiltStayDisabled) {
    display::TcXs& w = chooseSilo();
    // Buttons 4, 6, 7 and 8 start disabled, while 5 is enabled.
    EXPECT_FALSE(w.Image1[4]->isEnabled());
    EXPECT_TRUE(w.Image1[5]->isEnabled());  // the chooser is here
    EXPECT_FALSE(w.Image1[6]->isEnabled());
    EXPECT_FALSE(w.Image1[7]->isEnabled());
    EXPECT_FALSE(w.Image1[8]->isEnabled());
    int shown = 0;
    // Registering an opener for Form2 enables button 7 at once, with no further activation, and
    // the click calls that entry's second function once.
    openers().registerWindow(WindowId::Form2, {{}, [&] { ++shown; }, {}});
    EXPECT_TRUE(w.Image1[7]->isEnabled());
    QTest::mouseClick(w.Image1[7], Qt::LeftButton);
    EXPECT_EQ(shown, 1);
}

TEST_F(SiloWindow, AlarmWindowOncePerShownMeasurement) {
    int shown = 0;
    openers().registerWindow(WindowId::Form2, {{}, [&] { ++shown; }, {}});
    // All four alarm temperatures are set to -40 and AlarmCount to 0; the requery brings the
    // change into the shared recordset before the chooser works out AlarmLevel.
    connect()->exec(
        "UPDATE BaoJinSZ SET AlarmTemp1 = -40, AlarmTemp2 = -40, AlarmTemp3 = -40,"
        " AlarmTemp4 = -40, AlarmCount = 0");
    core::shared().data.RsBaoJinSZ->requery();
    core::shared().ManualAlarm = false;
    display::TcXs& w = chooseSilo();
    ASSERT_EQ(core::shared().AlarmLevel, 2);
    EXPECT_EQ(shown, 1);
    // Further activations on the same measurement do not open the alarm window again; only
    // choosing a measurement again does, taking the count to 2.
    w.Form_Activate();  // closing the alarm window activates the display again
    w.Form_Activate();
    EXPECT_EQ(shown, 1);
    chooseSilo();  // a measurement shown again
    EXPECT_EQ(shown, 2);
}

TEST_F(SiloWindow, ComparisonViewRefusesAndPrintsTheComparison) {
    chooseSilo();
    auto& s = core::shared();
    int analysis = 0, alarm = 0, printed = 0;
    openers().registerWindow(WindowId::SJfx, {[&] { ++analysis; }, [&] { ++analysis; }, {}});
    openers().registerWindow(WindowId::Form2, {{}, [&] { ++alarm; }, {}});
    // In the comparison, printing goes through this hook, which only counts here.
    s.section<silo::SiloHooks>().PrintWC = [&] { ++printed; };
    s.SiloCompare = 1;
    s.CompareTime1 = QStringLiteral("2026年12月12日 10:00:05");
    s.CompareTime2 = s.CurTestTime;
    // Every difference is -15 tenths, shown as -1.5, except at(3, 3) = 27, where 32767 shows
    // kNoneText.
    s.DiffTemps.assign(core::kPointSlots, -15);
    s.DiffTemps[size_t(at(3, 3))] = 32767;
    s.ManualAlarm = true;
    // Shown again after the compare fields are set, so the new window opens as the comparison,
    // with its own title, Frame1 hidden and Label39 showing the first time.
    openers().showModeless(WindowId::TcXs);
    display::TcXs& w = activated(display::forms::TcXs());
    EXPECT_EQ(w.windowTitle(), QStringLiteral("5温度对比"));
    EXPECT_FALSE(w.Frame1->isVisible());
    EXPECT_TRUE(w.Label39->isVisible());
    EXPECT_EQ(w.Label39->text(), s.CompareTime1);
    EXPECT_EQ(w.valueLabelIfAny(at(3, 3))->text(), silo::kNoneText);
    EXPECT_EQ(w.valueLabelIfAny(at(3, 2))->text(), QStringLiteral("-1.5"));
    EXPECT_TRUE(w.heading(0)->isVisible());

    // Buttons 1, 2, 4 and 5 each give one kRefusedText, four in all; buttons 0, 6 and 7 then give
    // no message and no opener call, and leave CurveMode at 4.
    for (int i : {1, 2, 4, 5}) QTest::mouseClick(w.Image1[size_t(i)], Qt::LeftButton);
    EXPECT_EQ(messages(), QStringList(4, silo::kRefusedText));
    s.CurveMode = 4;
    for (int i : {0, 6, 7}) QTest::mouseClick(w.Image1[size_t(i)], Qt::LeftButton);
    EXPECT_EQ(messages().size(), 4);
    EXPECT_EQ(analysis + alarm, 0);
    EXPECT_EQ(s.CurveMode, 4);
    // The reading edit is refused before any input box.
    QTest::mousePress(w.valueLabelIfAny(at(3, 2)), Qt::RightButton);
    w.SetValue->trigger();
    EXPECT_TRUE(dialogs_.dialogs.inputs.empty());
    EXPECT_EQ(messages().last(), silo::kRefusedText);

    // Printing calls PrintWC once, ends the comparison and unloads the display.
    QTest::mouseClick(w.Image1[8], Qt::LeftButton);
    EXPECT_EQ(printed, 1);
    EXPECT_EQ(s.SiloCompare, 0);
    EXPECT_FALSE(display::forms::TcXsLoaded());
}

// The silo's comparison colours its differences by the flat storehouse's
// rule, and its headings "第10根第11根…" keep a gap between them.
TEST_F(SiloWindow, ComparisonColoursByTheFlatRuleAndHeadingsKeepAGap) {
    chooseSilo();
    auto& s = core::shared();
    s.SiloCompare = 1;
    s.CompareTime1 = QStringLiteral("2026年12月12日 10:00:05");
    s.CompareTime2 = s.CurTestTime;
    // Seven differences cycle over the 104 points, so each appears 14 or 15 times; 32767 must be
    // white rather than a diffColour.
    const std::int16_t diffs[] = {-15, -1, 0, 1, 3, 27, 32767};
    s.DiffTemps.assign(core::kPointSlots, 0);
    for (int i = 0; i < 13 * kLayers; ++i) s.DiffTemps[size_t(i)] = diffs[i % std::size(diffs)];
    s.ManualAlarm = true;
    openers().showModeless(WindowId::TcXs);
    display::TcXs& w = activated(display::forms::TcXs());
    for (int i = 0; i < 13 * kLayers; ++i) {
        const int d = diffs[i % std::size(diffs)];
        const QColor want = d == 32767 ? silo::kWhite : display::diffColour(d);
        QLabel* l = w.valueLabelIfAny(i);
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(l->palette().color(QPalette::Window), want) << d;
    }
    // These three checks fix the rule: 0 is yellow, +2 is red and -2 is green.
    EXPECT_EQ(display::diffColour(0), QColor(255, 255, 0));
    EXPECT_EQ(display::diffColour(2), QColor(255, 0, 0));
    EXPECT_EQ(display::diffColour(-2), QColor(0, 255, 0));

    // Both the comparison and the silo's own 纵剖面 show the headings.
    auto headingsKeepApart = [](display::TcXs& w) {
        std::vector<QLabel*> shown;
        for (int c = 0; c < 13; ++c) {
            QLabel* h = w.heading(c);
            ASSERT_TRUE(h->isVisible());
            shown.push_back(h);
            // Each heading's text fits within its own width.
            EXPECT_LE(h->fontMetrics().horizontalAdvance(h->text()), h->width())
                << h->text().toStdString();
        }
        // QRect::right() is left + width - 1, so left > previous right + 1 leaves at least one
        // empty pixel column between neighbouring headings.
        for (size_t c = 1; c < shown.size(); ++c)
            EXPECT_GT(shown[c]->geometry().left(), shown[c - 1]->geometry().right() + 1)
                << shown[c]->text().toStdString();
    };
    headingsKeepApart(w);
    // SiloCompare is cleared before reloading, so the reopened window is the ordinary display,
    // whose 纵剖面 must keep the same gaps.
    s.SiloCompare = 0;
    display::forms::unloadTcXs();
    testsupport::flushDeletes();
    openers().showModeless(WindowId::TcXs);
    display::TcXs& own = activated(display::forms::TcXs());
    QTest::mouseClick(own.Image1[3], Qt::LeftButton);
    headingsKeepApart(own);
}

TEST_F(SiloWindow, ReadingEditFromThePopUpIsStoredAndDecodedAgain) {
    display::TcXs& w = chooseSilo();
    auto& s = core::shared();
    // at(2, 0) = 16, on layer 0, so it is visible in the view the chooser opens with.
    const int i = at(2, 0);
    QLabel* l = w.valueLabelIfAny(i);
    ASSERT_TRUE(l);
    const std::int16_t before = s.PointTemps[size_t(i)];
    QTest::mousePress(l, Qt::RightButton);
    EXPECT_EQ(w.view().SiloLabelIndex, i);
    ASSERT_TRUE(w.SetA->isVisible());
    const silo::ValueLabel& v = w.view().scene.Label50[size_t(i)];
    // The menu pops up 200 twips to the right of and below the label's stored top-left corner,
    // mapped from Picture1 to screen coordinates.
    const QPoint expected = w.Picture1->mapToGlobal(
        QPoint(platform::twipsToPx(int(v.left) + 200), platform::twipsToPx(int(v.top) + 200)));
    EXPECT_EQ(w.SetA->pos(), expected);
    w.SetA->hide();

    // Two answers are queued: the first trigger takes 23.45 and the second takes 150.
    dialogs_.dialogs.inputAnswers = {{true, QStringLiteral("23.45")},
                                     {true, QStringLiteral("150")}};
    w.SetValue->trigger();
    ASSERT_EQ(dialogs_.dialogs.inputs.size(), 1u);
    EXPECT_EQ(dialogs_.dialogs.inputs[0].prompt, QStringLiteral("请输入修改后的温度"));
    EXPECT_EQ(dialogs_.dialogs.inputs[0].title, QStringLiteral("修改%1温度").arg(i));
    // The title carries the point index, and the preset is the old reading converted from tenths.
    EXPECT_EQ(dialogs_.dialogs.inputs[0].preset, display::numberText(before / 10.0));
    QByteArray b = storedBlob();
    ASSERT_EQ(b.size(), 1203);
    // 23.45 is stored as 235 tenths and shown later as 23.5.
    EXPECT_EQ(slotOf(b, i), 235);
    // Out of range: told, nothing written.
    w.SetValue->trigger();
    EXPECT_EQ(messages().size(), 1);
    EXPECT_EQ(storedBlob(), b);

    // The chooser decodes the edit.
    s.PointTemps.fill(0);
    display::TcXs& again = chooseSilo();
    EXPECT_EQ(s.PointTemps[size_t(i)], 235);
    EXPECT_EQ(again.valueLabelIfAny(i)->text(), QStringLiteral("23.5"));

    // The left button picks the point for the curves.
    s.PickDepth = -1;
    QTest::mousePress(again.valueLabelIfAny(at(5, 0)), Qt::LeftButton);
    EXPECT_EQ(s.PickDepth, 0);
    EXPECT_DOUBLE_EQ(s.PickWidth, 5.0);
}

void dragTo(QWidget* w, QWidget* area, QPoint to) {
    // Press at the centre, move halfway, move to the target, then release; the target is given in
    // area's coordinates and mapped into w's, so callers name a place in the drawing.
    const QPoint start = w->rect().center();
    const QPoint target = w->mapFrom(area, to);
    QTest::mousePress(w, Qt::LeftButton, {}, start);
    QTest::mouseMove(w, start + (target - start) / 2);
    QTest::mouseMove(w, target);
    QTest::mouseRelease(w, Qt::LeftButton, {}, target);
}

TEST_F(SiloWindow, MarkersDraggedWithTheMouseAreStored) {
    display::TcXs& w = chooseSilo();
    // A double-click on Label11 enters marker editing; the markers replace the value labels, so
    // at(2, 0)'s label is hidden.
    QTest::mouseDClick(w.Label11, Qt::LeftButton);
    ASSERT_TRUE(w.view().MarkerEditOn);
    QLabel* m = w.markerIfAny(2);
    ASSERT_TRUE(m && m->isVisible());
    EXPECT_EQ(m->text(), QStringLiteral("3-1"));
    EXPECT_FALSE(w.valueLabelIfAny(at(2, 0))->isVisible());

    dragTo(m, w.Picture1, QPoint(200, 133));
    const auto rows = connect()->query(
        "SELECT PosX, PosY, MarkHeight, MarkWidth FROM Coordinate WHERE HouseNo = ? AND"
        " \"index\" = 2",
        {kSilo});
    ASSERT_EQ(rows.size(), 1);
    // Positions are stored in twips: 200 × 15 = 3000 and 133 × 15 = 1995, the drop position at 15
    // twips per pixel.
    EXPECT_EQ(rows[0], (QVariantList{3000, 1995, 200, 275}));
    EXPECT_EQ(m->pos(), QPoint(200, 133));

    QTest::mouseDClick(w.Label11, Qt::LeftButton);  // leave: the labels follow
    EXPECT_FALSE(m->isVisible());
    // The value label takes the position where the marker was dropped.
    EXPECT_EQ(w.valueLabelIfAny(at(2, 0))->pos(), QPoint(200, 133));
    EXPECT_TRUE(w.valueLabelIfAny(at(2, 0))->isVisible());
}

TEST_F(SiloWindow, PrintShowsTheSiloReportThatReadsTheLabels) {
    display::TcXs& w = chooseSilo();
    const QString highest = w.Label8->text();
    int opened = 0;
    QString readHighest;
    // OpenReportTables counts how often the report's tables are opened; the Form14 opener reads
    // label 8 as it is shown, proving the labels are still filled at that moment.
    core::windows::ReportBuilders b;
    b.OpenReportTables = [&] { ++opened; };
    openers().setReportBuilders(b);
    openers().registerWindow(
        WindowId::Form14,
        {{},
         [&] { readHighest = core::shared().section<core::SiloDisplayLabels>().label(8); },
         {}});
    // Activated again after the registrations; button 8 is then expected to be enabled.
    w.Form_Activate();
    ASSERT_TRUE(w.Image1[8]->isEnabled());
    QTest::mouseClick(w.Image1[8], Qt::LeftButton);
    EXPECT_EQ(messages().last(), QStringLiteral("这里将默认打印单仓，其他有关打印请到主界面！"));
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(readHighest, highest);
    // After printing, the main menu has sys2 enabled and sysDianL disabled, and the display is
    // unloaded.
    EXPECT_TRUE(form->itemEnabled(form->sys2->menuAction()));
    EXPECT_FALSE(form->itemEnabled(form->sysDianL));
    EXPECT_FALSE(display::forms::TcXsLoaded());
}

// The real silo report: it reads the display's labels while the display is
// still loaded and marks the highest readings.
TEST_F(SiloWindow, TheSiloReportPrintsTheDisplaysHighestAndLowest) {
    // The real report windows are registered instead of a counting opener.
    reports::registerReportsWindows();
    display::TcXs& w = chooseSilo();
    const QString highest = w.Label8->text(), average = w.Label9->text(),
                  lowest = w.Label10->text();
    w.Form_Activate();
    ASSERT_TRUE(w.Image1[8]->isEnabled());
    QTest::mouseClick(w.Image1[8], Qt::LeftButton);
    ASSERT_TRUE(reports::forms::Form14Loaded());
    QStringList texts;
    // Only the first page's items are searched: the highest carries '*', the lowest '#', and the
    // average no mark.
    for (const auto& it : reports::forms::Form14().VSPrinter1->document().pages.front().items)
        texts << it.text;
    EXPECT_TRUE(texts.contains(highest + QLatin1Char('*'))) << highest.toStdString();
    EXPECT_TRUE(texts.contains(lowest + QLatin1Char('#'))) << lowest.toStdString();
    EXPECT_TRUE(texts.contains(average));
    EXPECT_TRUE(texts.contains(QStringLiteral("粮温分析")));
    reports::forms::unloadForm14();
}

// The three grain temperatures of the readings stored for the shown
// measurement, worked out here from the row itself.
struct Figures {
    QString highest, average, lowest;
    bool operator==(const Figures&) const = default;
};

// Lets gtest print both sides of a failed Figures comparison.
std::ostream& operator<<(std::ostream& o, const Figures& f) {
    return o << f.highest.toStdString() << " / " << f.average.toStdString() << " / "
             << f.lowest.toStdString();
}

class SiloEdit : public SiloWindow {
protected:
    std::vector<std::int16_t> stored() {
        // Decodes the shown measurement's row into UnitPoints slots.
        return core::readTemperatureBlob(storedBlob(), core::shared().UnitPoints);
    }
    Figures storedFigures() {
        // kInvalidReading is skipped, then the maximum, mean and minimum in tenths are formatted
        // like the display's; the mean is rounded with nearbyint, so 250 and 251 give 250.5 and
        // then 250 under the default round-to-even mode. An empty list gives three empty strings.
        std::vector<int> valid;
        for (std::int16_t v : stored())
            if (v != core::kInvalidReading) valid.push_back(v);
        if (valid.empty()) return {};
        double sum = 0;
        for (int v : valid) sum += v;
        return {core::formatTenths(*std::max_element(valid.begin(), valid.end())),
                core::formatTenths(int(std::nearbyint(sum / double(valid.size())))),
                core::formatTenths(*std::min_element(valid.begin(), valid.end()))};
    }
    static Figures frame(const display::TcXs& w) {
        // What the display's information frame shows.
        return {w.Label8->text(), w.Label9->text(), w.Label10->text()};
    }
    static Figures readByReports() {
        // What a report reads through the shared labels.
        const auto& l = core::shared().section<core::SiloDisplayLabels>();
        return {l.label(8), l.label(9), l.label(10)};
    }
    // The keeper's right click on point i, "修改温度" and the answer.
    void edit(display::TcXs& w, int i, const QString& answer) {
        ASSERT_TRUE(w.valueLabelIfAny(i) && w.valueLabelIfAny(i)->isVisible()) << i;
        QTest::mousePress(w.valueLabelIfAny(i), Qt::RightButton);
        w.SetA->hide();
        dialogs_.dialogs.inputAnswers = {{true, answer}};
        w.SetValue->trigger();
        // After the edit, memory and the file must agree at point i.
        ASSERT_EQ(core::shared().PointTemps[size_t(i)], stored()[size_t(i)]);
    }
    // The printer button, and the report it shows: its "*" and "#" marks
    // stand on exactly the stored readings equal to the figures, and its
    // summary prints the figures under their captions.
    void expectReport(display::TcXs& w, const Figures& f) {
        w.Form_Activate();
        ASSERT_TRUE(w.Image1[8]->isEnabled());
        QTest::mouseClick(w.Image1[8], Qt::LeftButton);
        ASSERT_TRUE(reports::forms::Form14Loaded());
        std::vector<print::PageItem> items;
        // Items are collected from every page, unlike the first-page search in the test above.
        for (const auto& page : reports::forms::Form14().VSPrinter1->document().pages)
            items.insert(items.end(), page.items.begin(), page.items.end());
        int highest = 0, lowest = 0;
        // Counts how many stored readings among the 104 real points format to the highest and to
        // the lowest figure; the report must carry that many '*' and '#' marks, each on exactly
        // that figure's text.
        for (int p = 0; p < 13 * kLayers; ++p) {
            const std::int16_t v = stored()[size_t(p)];
            if (v == core::kInvalidReading) continue;
            highest += core::formatTenths(v) == f.highest;
            lowest += core::formatTenths(v) == f.lowest;
        }
        int stars = 0, hashes = 0;
        for (const auto& it : items) {
            if (it.text.endsWith(QLatin1Char('*'))) {
                ++stars;
                EXPECT_EQ(it.text.toStdString(), (f.highest + QLatin1Char('*')).toStdString());
            } else if (it.text.endsWith(QLatin1Char('#'))) {
                ++hashes;
                EXPECT_EQ(it.text.toStdString(), (f.lowest + QLatin1Char('#')).toStdString());
            }
        }
        EXPECT_GT(highest, 0);
        EXPECT_EQ(stars, highest);
        EXPECT_EQ(hashes, lowest);
        // A summary value stands right below its caption.
        auto below = [&](const QString& caption) {
            // Finds the caption, then the nearest text item below it with the same left edge; the
            // fallback strings make a missing caption or value visible in the failure output.
            const auto c = std::find_if(items.begin(), items.end(),
                                        [&](const auto& it) { return it.text == caption; });
            if (c == items.end()) return QStringLiteral("(no caption)");
            const print::PageItem* best = nullptr;
            for (const auto& it : items)
                if (it.kind == print::ItemKind::Text && it.rect.left() == c->rect.left() &&
                    it.rect.top() > c->rect.top() && (!best || it.rect.top() < best->rect.top()))
                    best = &it;
            return best ? best->text : QStringLiteral("(nothing below)");
        };
        EXPECT_EQ((Figures{below(QStringLiteral("粮高温")), below(QStringLiteral("粮均温")),
                           below(QStringLiteral("粮低温"))}),
                  f);
        // The report is unloaded so that the next expectReport sees a fresh one.
        reports::forms::unloadForm14();
        testsupport::flushDeletes();
    }
};

// After an edit the information frame, the labels the silo report reads and
// the report's marks and summary are the figures of the readings now stored:
// an edit above the highest, back, below the lowest, and a reopened display
// edited above the highest again.
TEST_F(SiloEdit, FrameAndSiloReportFollowTheStoredReadings) {
    reports::registerReportsWindows();
    auto& s = core::shared();
    display::TcXs* w = &chooseSilo();
    const Figures loaded = storedFigures();
    ASSERT_EQ(frame(*w), loaded);
    // The extremes of the loaded readings, with invalid readings left out.
    std::vector<std::int16_t> live;
    for (int p = 0; p < 13 * kLayers; ++p)
        if (s.PointTemps[size_t(p)] != core::kInvalidReading)
            live.push_back(s.PointTemps[size_t(p)]);
    const std::int16_t high = *std::max_element(live.begin(), live.end());
    const std::int16_t low = *std::min_element(live.begin(), live.end());
    // A point of the top layer between the extremes, so the loaded ones stay
    // while it moves.
    int i = 0;
    // i steps by kLayers through layer 0 of each cable (0, 8, 16, …) until it reaches a reading
    // that is valid and neither extreme; the ASSERT catches a run past cable 12.
    while (s.PointTemps[size_t(i)] == core::kInvalidReading || s.PointTemps[size_t(i)] == high ||
           s.PointTemps[size_t(i)] == low)
        i += kLayers;
    ASSERT_LT(i, 13 * kLayers);
    const std::int16_t was = s.PointTemps[size_t(i)];
    // 17 tenths above the highest and 23 below the lowest, so a highest of 301 gives 31.8.
    const QString above = core::formatTenths(high + 17);
    const QString below = core::formatTenths(low - 23);
    const struct {
        const char* what;
        QString answer;
        QString highest, lowest;  // empty: as loaded
    } cases[] = {
        {"above the highest", above, above, {}},
        {"back", core::formatTenths(was), {}, {}},
        {"below the lowest", below, {}, below},
    };
    // Each case checks the file's figures, the frame and the labels reports read: above moves only
    // the highest, back restores both, and below moves only the lowest.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        edit(*w, i, c.answer);
        const Figures now = storedFigures();
        EXPECT_EQ(now.highest, c.highest.isEmpty() ? loaded.highest : c.highest);
        EXPECT_EQ(now.lowest, c.lowest.isEmpty() ? loaded.lowest : c.lowest);
        EXPECT_EQ(frame(*w), now);
        EXPECT_EQ(readByReports(), now);
    }
    expectReport(*w, storedFigures());  // "#" on the edited point only
    // Printing unloads the display, so w is taken again from a new choice.
    EXPECT_FALSE(display::forms::TcXsLoaded());

    w = &chooseSilo();
    // at(7, 0) = 56 is another layer-0 point; point i still holds the lowest reading from the last
    // case.
    edit(*w, at(7, 0), above);
    EXPECT_EQ(frame(*w).highest.toStdString(), above.toStdString());
    expectReport(*w, storedFigures());   // "*" on the edited point only
    for (const QString& m : messages())  // nothing refused or failed on the way
        EXPECT_EQ(m, QStringLiteral("这里将默认打印单仓，其他有关打印请到主界面！"));
}

}  // namespace
