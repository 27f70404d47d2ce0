// The storehouse display through its widgets, offscreen, on a demo station:
// the chooser's start state and its clicks, OK drawing layer 1 in the main
// window, Cancel, the view buttons' refusals and steps, the point pick, the
// blink, a grab of the view area and the grain-record captions of each
// storehouse shown.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <QTemporaryDir>

#include "core/core_windows.h"
#include "core/data/temperature_blob.h"
#include "core/lookups/test_time.h"
#include "core/mainwin/Form1.h"
#include "core/windows/elided_button.h"
#include "core/windows/text_fit.h"
#include "core/windows/window_openers.h"
#include "display/display_windows.h"
#include "display/readout/hover_readout.h"
#include "display/sections/reading_text.h"
#include "display/widgets/StorehouseDisplay.h"
#include "display/windows/kuxz.h"
#include "platform/db/connection.h"
#include "platform/dialogs.h"
#include "platform/settings.h"
#include "tests/display/windows/demo_depot_windows.h"
#include "tests/support/event_pump.h"
#include "tools/demo/demo_station.h"

namespace {

using core::windows::WindowId;

// The demo depot (35 daily rounds after a year of weekly ones), its main window shown with
// the display in its view area.
class Display : public DemoDepotWindows {
protected:
    Display() : DemoDepotWindows(35) {}
    void SetUp() override {
        DemoDepotWindows::SetUp();
        view = dynamic_cast<display::StorehouseDisplay*>(form->storehouseView());
        ASSERT_NE(view, nullptr);
    }
    display::DisplayState& d() { return core::shared().section<display::DisplayState>(); }
    const display::SceneLabel& label(int k) { return d().scene.labels[static_cast<size_t>(k)]; }

    // Runs `inside` once the chooser is up, from inside its modal loop.
    void withChooser(std::function<void(display::kuxz&)> inside) {
        bool ran = false;
        QTimer::singleShot(0, [&] {
            ran = true;
            ASSERT_TRUE(display::forms::kuxzLoaded());
            inside(display::forms::kuxz());
        });
        QTest::mouseClick(form->tu[0], Qt::LeftButton);
        testsupport::flushDeletes();
        EXPECT_TRUE(ran);
    }
    static void clickOk(display::kuxz& w) {
        QTest::mousePress(w.Image1, Qt::LeftButton);
        QTest::mouseRelease(w.Image1, Qt::LeftButton);
    }
    // The stored readings of `house` at the chosen time.
    std::vector<std::int16_t> storedReadings(int house) {
        const QDateTime t = core::parseTestTime(core::shared().CurTestTime);
        auto conn =
            db::Connection::open(dir_.path() + "/station/GrainInfor.mdb", QStringLiteral("5807"));
        const QByteArray blob =
            conn->scalar("SELECT TemperatureSet FROM TestData WHERE HouseNo = ? AND TestDate = ?",
                         {house, db::toDbDate(t)})
                .toByteArray();
        return core::readTemperatureBlob(blob, 512);
    }
    // Chooses the storehouse of plan button `button` at its latest time.
    void choose(int button) {
        withChooser([button](display::kuxz& w) {
            QTest::mouseClick(w.ch[static_cast<size_t>(button)], Qt::LeftButton);
            clickOk(w);
        });
    }

    display::StorehouseDisplay* view = nullptr;
};

TEST_F(Display, ChooserStartsOnTheFirstStorehouseAndFollowsClicks) {
    QStringList months1, months4;
    withChooser([&](display::kuxz& w) {
        EXPECT_EQ(w.windowTitle(), QStringLiteral("选择库和日期"));
        ASSERT_EQ(w.ch.size(), 6u);
        EXPECT_EQ(w.ch[0]->text(), QStringLiteral("1号仓"));
        // A name as long as its box takes shows its start, cut with "…".
        // (No ASSERT in here: the chooser must still be closed below.)
        if (auto* long0 = qobject_cast<core::windows::ElidedButton*>(w.ch[0])) {
            long0->setText(QStringLiteral("东区第一储备粮库") + QString(247, QChar(0x4ED3)));
            EXPECT_TRUE(long0->shownText().startsWith(QStringLiteral("东区")));
            EXPECT_TRUE(long0->shownText().endsWith(QChar(0x2026)));
            long0->setText(QStringLiteral("1号仓"));
        } else {
            ADD_FAILURE() << "the chooser's plan buttons show no long name from its start";
        }
        EXPECT_TRUE(w.ch[0]->styleSheet().contains(QStringLiteral("#00ff00")));
        EXPECT_TRUE(w.ch[1]->styleSheet().contains(QStringLiteral("#ffff00")));
        EXPECT_EQ(w.Combo1->currentIndex(), w.Combo1->count() - 1);
        EXPECT_EQ(w.Combo2->currentIndex(), w.Combo2->count() - 1);
        EXPECT_EQ(core::shared().MainViewState, 0);
        QTest::mouseClick(w.ch[3], Qt::LeftButton);
        EXPECT_EQ(core::shared().PickedHouseName, QStringLiteral("4号仓"));
        EXPECT_TRUE(w.ch[3]->styleSheet().contains(QStringLiteral("#00ff00")));
        EXPECT_TRUE(w.ch[0]->styleSheet().contains(QStringLiteral("#ffff00")));
        // Every month 4号仓 was measured in; an earlier one lists its own
        // times, the latest selected.
        const int months = core::shared()
                               .data.MainDataEnv->conn
                               ->scalar(QStringLiteral(
                                   "SELECT COUNT(DISTINCT substr(TestDate, 1, 7)) FROM TestData "
                                   "WHERE HouseNo = 4"))
                               .toInt();
        ASSERT_GE(months, 11);
        ASSERT_EQ(w.Combo1->count(), months);
        const QString lastOfNewest = w.Combo2->currentText();
        w.Combo1->setCurrentIndex(0);
        emit w.Combo1->activated(0);
        ASSERT_GT(w.Combo2->count(), 0);
        EXPECT_EQ(w.Combo2->currentIndex(), w.Combo2->count() - 1);
        EXPECT_NE(w.Combo2->currentText(), lastOfNewest);
        EXPECT_EQ(w.Combo2->count(), w.model().times.size());
        QTest::mouseClick(w.Image2, Qt::LeftButton);
    });
    testsupport::flushDeletes();
    EXPECT_FALSE(display::forms::kuxzLoaded());
    EXPECT_EQ(core::shared().MainViewState, 0);
    // Cancel leaves nothing chosen: a section button refuses.
    QTest::mouseClick(form->tu[3], Qt::LeftButton);
    EXPECT_EQ(messages().last(), QStringLiteral("请先选择仓!"));
}

// The plan picture is the depot name's file in the station folder: a name
// that leads out of it shows none, though a picture lies there.
TEST_F(Display, ThePlanPictureIsTheStationFoldersOwn) {
    auto& s = core::shared();
    const QString depot = s.DepotName;
    ASSERT_TRUE(
        QFile::copy(dir_.path() + "/station/" + depot + ".bmp", dir_.path() + "/outside.bmp"));
    for (const auto& [name, shown] :
         {std::pair{depot, true}, std::pair{QStringLiteral("../outside"), false}}) {
        SCOPED_TRACE(name.toStdString());
        s.DepotName = name;
        withChooser([&](display::kuxz& w) {
            EXPECT_EQ(w.Picture1->picture().isNull(), !shown);
            QTest::mouseClick(w.Image2, Qt::LeftButton);
        });
    }
}

TEST_F(Display, OkOnAFlatStorehouseDrawsLayerOneFromTheStoredReadings) {
    choose(0);  // 1号仓: 6 rows, 5 cables, 4 layers
    auto& s = core::shared();
    ASSERT_EQ(s.MainViewState, 2);
    EXPECT_EQ(form->cangsl0->text(), QStringLiteral("1号仓"));
    EXPECT_FALSE(form->cws[3]->text().isEmpty());
    EXPECT_FALSE(form->cws[9]->text().isEmpty());
    EXPECT_TRUE(form->sjdb->isVisible());
    const auto stored = storedReadings(1);
    for (int k = 1; k <= 30; ++k) {
        const int v = stored[static_cast<size_t>((k - 1) * 4)];
        const display::SceneLabel& l = label(k);
        ASSERT_TRUE(l.visible) << k;
        if (v == 32767) {
            EXPECT_EQ(l.caption, QStringLiteral("无效")) << k;
            continue;
        }
        EXPECT_EQ(l.caption, display::withLeadingZero(display::tenthsText(v))) << k;
        const auto colour = display::readingColour(
            v, {s.LowPoint, s.HighPoint, s.TextColour, display::kGradientCap});
        if (colour) {
            EXPECT_EQ(l.back, *colour) << k;
        }
    }
    EXPECT_FALSE(label(31).visible);
    EXPECT_TRUE(form->viewButtonPressed(3));
}

TEST_F(Display, RefusalsStepsAndRedraws) {
    choose(3);  // 4号仓: 3 layers
    QTest::mouseClick(form->tu[6], Qt::LeftButton);
    EXPECT_EQ(messages().last(), QStringLiteral("横层无四层!"));
    choose(0);
    auto& s = core::shared();
    s.CurLayer = 0;
    QTest::mouseClick(form->tu[16], Qt::LeftButton);
    EXPECT_EQ(s.CurLayer, 1);
    QTest::mouseClick(form->tu[1], Qt::LeftButton);  // the redraw steps again
    EXPECT_EQ(s.CurLayer, 2);
    EXPECT_EQ(d().SectionKind, display::kKindLayer);
}

TEST_F(Display, PicksHighlightAndOpenByCurveMode) {
    QStringList opened;
    core::windows::openers().registerWindow(WindowId::frmqx, {{}, [&] { opened << "frmqx"; }, {}});
    core::windows::openers().registerWindow(
        WindowId::SJfx, {[&] { opened << "SJfx modal"; }, [&] { opened << "SJfx"; }, {}});
    choose(0);
    auto& s = core::shared();
    s.CurveMode = 4;
    QTest::mouseClick(form->tu[14], Qt::LeftButton);  // side, row 1
    view->dispatcher().wdtable_Click(9);
    EXPECT_EQ(s.PickCol, 3);
    EXPECT_EQ(s.PickLayer, 1);
    EXPECT_EQ(label(9).back, QColor(175, 200, 60));
    EXPECT_EQ(opened, QStringList{"frmqx"});
    QTest::mouseClick(form->tu[3], Qt::LeftButton);
    s.CurveMode = 5;
    // A click on the painted label reaches the pick.
    const display::SceneLabel& l = label(9);
    const QPoint at(int((l.left + l.width / 2) / 15), int((l.top + l.height / 2) / 15));
    QTest::mouseClick(view->area(), Qt::LeftButton, {}, at);
    EXPECT_EQ(s.PickRow, 2);
    EXPECT_EQ(s.PickCol, 4);
    EXPECT_EQ(opened.last(), QStringLiteral("SJfx"));
}

TEST_F(Display, TheBlinkAndTheFrameOnScreen) {
    choose(0);
    const QString lowest = form->cws[1]->text();
    int k = 1;
    while (k <= 30 && label(k).caption != lowest) ++k;
    ASSERT_LE(k, 30);
    // Each tick of Timer1 toggles the first label of the lowest with white.
    ASSERT_TRUE(form->Timer1.isActive());
    view->Timer1_Timer();
    const QColor first = label(k).back;
    view->Timer1_Timer();
    const QColor second = label(k).back;
    EXPECT_NE(first, second);
    EXPECT_TRUE(first == QColor(255, 255, 255) || second == QColor(255, 255, 255));

    QTest::mouseClick(form->tu[8], Qt::LeftButton);  // a slice: inner dashed lines
    const QImage img = form->Picture1->grab().toImage();
    int blue = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) blue += img.pixelColor(x, y) == QColor(0, 0, 255);
    EXPECT_GT(blue, 200);
    // An inner line is dashed: along it, blue and background alternate.
    const display::SceneLine& inner = d().scene.lines[10];
    ASSERT_TRUE(inner.visible && inner.dashed);
    const int x = int(inner.from.x() / 15);
    int changes = 0;
    bool wasBlue = false;
    for (int y = int(inner.from.y() / 15); y < int(inner.to.y() / 15); ++y) {
        const bool isBlue = img.pixelColor(x, y) == QColor(0, 0, 255);
        changes += isBlue != wasBlue;
        wasBlue = isBlue;
    }
    EXPECT_GT(changes, 4);
}

TEST_F(Display, GraphicDisplayDotsAndTheHoverReadout) {
    choose(0);  // 1号仓, layer 1 in the text display
    ASSERT_TRUE(form->tu[2]->isEnabled());
    QTest::mouseClick(form->tu[2], Qt::LeftButton);
    ASSERT_EQ(d().DisplayMode, display::kModeGraphic);
    EXPECT_EQ(d().SectionKind, display::kKindLayer);

    // Every dot shows its colour at its centre (a frame line may cross one).
    const QImage img = form->Picture1->grab().toImage();
    int dots = 0, shown = 0;
    for (const display::SceneDot& dot : d().scene.dots) {
        if (!dot.visible) continue;
        ++dots;
        const QPoint c(int((dot.left + dot.width / 2) / 15), int((dot.top + dot.height / 2) / 15));
        shown += img.pixelColor(c) == dot.back;
    }
    EXPECT_EQ(dots, core::shared().RowCount * core::shared().ColCount);
    EXPECT_GE(shown, dots - 3);

    // A move over cell 7 writes the readout of that place.
    const display::SceneLabel& cell = label(7);
    const QPoint at(int((cell.left + cell.width * 0.3) / 15),
                    int((cell.top + cell.height * 0.6) / 15));
    QTest::mouseMove(view->area(), at);
    const auto expected = display::readoutAt(core::shared(), d(), 7, at.x() * 15.0 - cell.left,
                                             at.y() * 15.0 - cell.top, label(1).width,
                                             std::nearbyint(label(1).height));
    ASSERT_TRUE(expected);
    EXPECT_EQ(form->wentable[0]->text(), expected->length);
    EXPECT_EQ(form->wentable[1]->text(), expected->width);
    EXPECT_EQ(form->wentable[2]->text(), expected->depth);
    ASSERT_TRUE(expected->temperature);
    EXPECT_EQ(form->wentable[3]->text(), *expected->temperature);
    EXPECT_TRUE(form->wentable[0]->text().endsWith(QStringLiteral("米")));
    EXPECT_EQ(view->area()->cursor().shape(), Qt::BitmapCursor);

    // The text display only gives the pointer back; the readout stays.
    QTest::mouseClick(form->tu[1], Qt::LeftButton);
    const QString kept = form->wentable[0]->text();
    const display::SceneLabel& text = label(2);
    QTest::mouseMove(view->area(), QPoint(int((text.left + 20) / 15), int((text.top + 20) / 15)));
    EXPECT_EQ(form->wentable[0]->text(), kept);
    EXPECT_NE(view->area()->cursor().shape(), Qt::BitmapCursor);
    EXPECT_TRUE(messages().isEmpty());
}

}  // namespace

namespace {

// A month restored from its backup file: 天气 and 检测人 hold the file's
// fixed-width blanks, as the restore writes them back.
class RestoredMonth : public Display {
protected:
    void prepareStation() override {
        auto conn =
            db::Connection::open(dir_.path() + "/station/GrainInfor.mdb", QStringLiteral("5807"));
        conn->exec(QStringLiteral("UPDATE TestData SET TianQ = TianQ || ?, JianCR = JianCR || ?"),
                   {QString(17, QLatin1Char(' ')), QString(16, QLatin1Char(' '))});
    }
};

TEST_F(RestoredMonth, TheInformationFrameShowsItsTextsWholeAndUnshrunk) {
    const QFont before = form->cws[8]->font();
    choose(0);
    for (int i : {8, 9}) {
        QLabel* l = form->cws[size_t(i)];
        SCOPED_TRACE(i);
        EXPECT_FALSE(l->text().isEmpty());
        EXPECT_FALSE(l->text().endsWith(QLatin1Char(' '))) << l->text().toStdString();
        EXPECT_TRUE(core::windows::shownText(l).fits());
        EXPECT_EQ(l->font().pointSizeF(), before.pointSizeF()) << "shrunk to fit blanks";
    }
}

// A storehouse brought in without its grain record (a configuration restore
// carries none), and one whose record lacks its 水分.
class GrainCaptions : public Display {
protected:
    void prepareStation() override {
        auto conn =
            db::Connection::open(dir_.path() + "/station/GrainInfor.mdb", QStringLiteral("5807"));
        conn->exec(QStringLiteral("DELETE FROM GrainInfoHS WHERE HouseNo = 2"));
        conn->exec(QStringLiteral("UPDATE GrainInfoHS SET Moisture = NULL WHERE HouseNo = 3"));
    }
    QStringList grainCaptions() const {
        QStringList shown;
        for (int i = 11; i <= 16; ++i) shown << form->cws[size_t(i)]->text();
        return shown;
    }
};

// 数量, 入库时间, 容重/出糙, 杂质, 水分 and 品种 are the shown storehouse's
// own: one without a figure shows nothing of the storehouse shown before.
TEST_F(GrainCaptions, ACaptionWithoutAValueIsEmptied) {
    choose(0);  // 1号仓: a whole record
    const QStringList first = grainCaptions();
    EXPECT_FALSE(first.contains(QString())) << first.join('|').toStdString();

    choose(1);  // 2号仓: no record
    EXPECT_EQ(form->cangsl0->text(), QStringLiteral("2号仓"));
    EXPECT_EQ(grainCaptions(), QStringList(6, QString()));
    EXPECT_EQ(form->cws[10]->text(), QString());

    choose(0);
    choose(2);  // 3号仓: no 水分
    EXPECT_EQ(form->cangsl0->text(), QStringLiteral("3号仓"));
    const QStringList third = grainCaptions();
    EXPECT_EQ(third[4], QString());
    for (int k : {0, 1, 2, 3, 5}) EXPECT_FALSE(third[k].isEmpty()) << k;
    EXPECT_TRUE(messages().isEmpty()) << messages().join('|').toStdString();
}

}  // namespace
