// The comparison through its widgets, offscreen, on the demo depot: the
// picker from the main window's comparison button and menu, the difference
// window's load, views and 退出, 打印 into the report preview, and a silo's
// comparison handed to the silo display and printed through PrintWC.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <QApplication>
#include <QFile>
#include <QTest>
#include <QTimer>

#include "compare/compare_windows.h"
#include "compare/windows/PrintWC.h"
#include "core/core_windows.h"
#include "core/mainwin/Form1.h"
#include "core/stats/layer_statistics.h"
#include "core/windows/window_openers.h"
#include "display/display_windows.h"
#include "display/silo/silo_hooks.h"
#include "display/silo/silo_text.h"
#include "display/state/display_state.h"
#include "display/windows/TcXs.h"
#include "display/windows/kuxz.h"
#include "platform/db/connection.h"
#include "platform/dialogs.h"
#include "tests/display/windows/demo_depot_windows.h"
#include "tests/support/event_pump.h"
#include "tests/support/time_limit.h"

namespace {

using core::windows::WindowId;

class Comparison : public DemoDepotWindows {
protected:
    // Two year-months, the newest with many days.
    Comparison() : DemoDepotWindows(35, QDate(2024, 5, 20)) {}

    // 3号仓 in alarm at any temperature: the difference window opens Form2.
    void prepareStation() override {
        auto conn =
            db::Connection::open(dir_.path() + "/station/GrainInfor.mdb", QStringLiteral("5807"));
        conn->exec(
            QStringLiteral("update BaoJinSZ set AlarmTemp1 = -50, AlarmTemp2 = -50,"
                           " AlarmTemp3 = -50, AlarmTemp4 = -50, AlarmCount = 0"
                           " where HouseNo = 3"));
    }
    void SetUp() override {
        DemoDepotWindows::SetUp();
        compare::registerCompareWindows();
        // Form2 counts only when it opens over a shown difference window.
        core::windows::openers().registerWindow(
            WindowId::Form2,
            {{},
             [this] {
                 if (compare::forms::FormxsdbLoaded() && compare::forms::Formxsdb().isVisible())
                     ++form2Shown;
             },
             [this] { ++form2Unloaded; }});
    }
    void TearDown() override {
        delete compare::openComparisonPreview();
        compare::forms::unloadFormdbxz();
        compare::forms::unloadFormxsdb();
        DemoDepotWindows::TearDown();
    }

    // Chooses the storehouse of plan button `button` at its latest time.
    void choose(int button) {
        QTimer::singleShot(0, [button] {
            display::kuxz& w = display::forms::kuxz();
            QTest::mouseClick(w.ch[static_cast<size_t>(button)], Qt::LeftButton);
            QTest::mousePress(w.Image1, Qt::LeftButton);
            QTest::mouseRelease(w.Image1, Qt::LeftButton);
        });
        QTest::mouseClick(form->tu[0], Qt::LeftButton);
        testsupport::flushDeletes();
        testsupport::pumpFor(50);
    }
    compare::Formdbxz& openPicker() {
        QTest::mouseClick(form->Image1, Qt::LeftButton);
        testsupport::pumpFor(50);
        EXPECT_TRUE(compare::forms::FormdbxzLoaded());
        return compare::forms::Formdbxz();
    }
    bool pressed(compare::Formxsdb& w, int i) {
        return w.tu[static_cast<size_t>(i)]->picture().cacheKey() ==
               core::shared().ViewPicturesDown[static_cast<size_t>(i)].cacheKey();
    }
    int visibleCells(compare::Formxsdb& w) {
        int n = 0;
        for (const auto& l : w.view().scene.labels) n += l.visible;
        return n;
    }
    int countRows(const QString& table) {
        auto conn =
            db::Connection::open(dir_.path() + "/station/GrainInfor.mdb", QStringLiteral("5807"));
        return conn->scalar(QStringLiteral("select count(*) from %1").arg(table)).toInt();
    }
    // Closes the modal report preview once it is up.
    void closePreviewWhenShown(QString* caption) {
        auto* t = new QTimer(form);
        t->setInterval(20);
        QObject::connect(t, &QTimer::timeout, [t, caption] {
            QWidget* w = QApplication::activeModalWidget();
            if (!w || !w->inherits("print::ReportPreview")) return;
            *caption = w->metaObject()->className();
            w->close();
            t->stop();
            t->deleteLater();
        });
        t->start();
    }

    // What the main window shows of its measurement: the header's time, the
    // section statistics cws(0..2), the captions of the shown cells and the
    // alarm count.
    struct MainFigures {
        QString header;
        QStringList stats, cells;
        std::array<std::int16_t, 3> alarm{};
        int level = 0;
        bool operator==(const MainFigures&) const = default;
    };
    MainFigures mainFigures() {
        core::SharedState& s = core::shared();
        MainFigures f;
        f.header = form->Label6->text();
        for (int i = 0; i < 3; ++i) f.stats << form->cws[static_cast<size_t>(i)]->text();
        for (const auto& l : s.section<display::DisplayState>().scene.labels)
            if (l.visible) f.cells << l.caption;
        f.alarm = s.AlarmStats;
        f.level = s.AlarmLevel;
        return f;
    }

    int form2Shown = 0;
    int form2Unloaded = 0;
};

TEST_F(Comparison, PickerPreselectsThenTheDifferenceWindowShowsLayerOneAndExitPutsBack) {
    choose(2);  // 3号仓, 7 × 6 × 4
    core::SharedState& s = core::shared();
    ASSERT_EQ(s.CurHouseName, QStringLiteral("3号仓"));
    const core::Readings shown = s.PointTemps;
    EXPECT_TRUE(form->Image1->isEnabled());
    EXPECT_TRUE(form->itemEnabled(form->sjdb));

    compare::Formdbxz& p = openPicker();
    EXPECT_TRUE(p.isVisible());
    EXPECT_TRUE(form->Image2->isVisible());
    EXPECT_FALSE(form->itemEnabled(form->sjdb));
    EXPECT_TRUE(s.CompareMode);
    EXPECT_EQ(p.Label1->text(), QStringLiteral("当前为3号仓仓数据"));
    EXPECT_EQ(p.Combo1->currentText() + p.Combo2->currentText(), s.CurTestTime);
    EXPECT_EQ(p.Combo3->currentText(), p.Combo1->currentText());
    EXPECT_EQ(p.Combo4->currentIndex(), p.Combo4->count() - 2);
    const QString second = p.Combo3->currentText() + p.Combo4->currentText();

    QTest::mouseClick(p.Command1, Qt::LeftButton);
    testsupport::flushDeletes();
    testsupport::pumpFor(50);
    EXPECT_FALSE(compare::forms::FormdbxzLoaded());
    ASSERT_TRUE(compare::forms::FormxsdbLoaded());
    compare::Formxsdb& w = compare::forms::Formxsdb();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.windowTitle(), QStringLiteral("温度比较结果"));
    EXPECT_EQ(w.Label6->text(), s.CurTestTime);
    EXPECT_EQ(w.Label2->text(), second);
    EXPECT_TRUE(pressed(w, 3));
    EXPECT_EQ(visibleCells(w), 42);
    EXPECT_EQ(form2Shown, 1);
    EXPECT_EQ(s.DiffTemps[0],
              shown[0] == 32767 || s.PointTemps[0] == 32767 ? 32767 : shown[0] - s.PointTemps[0]);

    // 横切面二层: the main window's figures of layer 2 of the second measurement.
    QTest::mouseClick(w.tu[4], Qt::LeftButton);
    EXPECT_TRUE(pressed(w, 4));
    EXPECT_FALSE(pressed(w, 3));
    int highest = -32768, lowest = 32767;
    for (int cable = 0; cable < 42; ++cable) {
        const int v = s.PointTemps[static_cast<size_t>(cable * 4 + 1)];
        if (v == 32767 || v == 0) continue;
        highest = std::max(highest, v);
        lowest = std::min(lowest, v);
    }
    EXPECT_EQ(form->cws[0]->text(), core::formatTenths(highest));
    EXPECT_EQ(form->cws[1]->text(), core::formatTenths(lowest));
    EXPECT_NE(s.PointTemps, shown);  // the second measurement, not the shown one
    // Layer buttons of a four-layer storehouse are all there; 横切面一层
    // clicked twice keeps its pressed look.
    EXPECT_TRUE(w.tu[6]->isEnabled());
    QTest::mouseClick(w.tu[3], Qt::LeftButton);
    QTest::mouseClick(w.tu[3], Qt::LeftButton);
    EXPECT_TRUE(pressed(w, 3));

    QTest::mouseClick(w.Command1, Qt::LeftButton);
    testsupport::flushDeletes();
    EXPECT_FALSE(compare::forms::FormxsdbLoaded());
    EXPECT_TRUE(form->itemEnabled(form->sjdb));
    EXPECT_TRUE(form->Image1->isVisible());
    EXPECT_TRUE(s.CompareMode);  // kept as it stands after 退出
    EXPECT_EQ(s.PointTemps, shown);
}

TEST_F(Comparison, MenuPickerRefusesTheSameChoiceAndCancels) {
    choose(2);
    core::SharedState& s = core::shared();
    bool ran = false;
    QTimer::singleShot(0, [&] {
        ran = true;
        compare::Formdbxz& p = compare::forms::Formdbxz();
        p.Combo3->setEditText(p.Combo1->currentText());
        p.Combo4->setEditText(p.Combo2->currentText());
        QTest::mouseClick(p.Command1, Qt::LeftButton);
        EXPECT_TRUE(compare::forms::FormdbxzLoaded());
        p.Combo4->setEditText(QStringLiteral("31日 23:59:59"));  // typed: no such row
        QTest::mouseClick(p.Command1, Qt::LeftButton);
        EXPECT_TRUE(compare::forms::FormdbxzLoaded());
        QTest::mouseClick(p.Command2, Qt::LeftButton);
    });
    form->sjdb->trigger();
    testsupport::flushDeletes();
    EXPECT_TRUE(ran);
    EXPECT_EQ(dialogs_.dialogs.texts(),
              (QStringList{compare::kChooseAgainText, compare::kChooseAgainText}));
    EXPECT_FALSE(compare::forms::FormdbxzLoaded());
    EXPECT_FALSE(compare::forms::FormxsdbLoaded());
    EXPECT_FALSE(s.CompareMode);
    EXPECT_TRUE(form->Image1->isVisible());
    EXPECT_FALSE(form->Image2->isVisible());
    EXPECT_TRUE(form->itemEnabled(form->sjdb));
}

TEST_F(Comparison, PrintShowsTheReportAndClosesTheWindow) {
    choose(2);
    core::SharedState& s = core::shared();
    const core::Readings shown = s.PointTemps;
    compare::Formdbxz& p = openPicker();
    QTest::mouseClick(p.Command1, Qt::LeftButton);
    testsupport::flushDeletes();
    compare::Formxsdb& w = compare::forms::Formxsdb();
    QString preview;
    closePreviewWhenShown(&preview);
    QTest::mouseClick(w.Command2, Qt::LeftButton);  // 3号仓: 7 rows, DataRWComp, modal
    testsupport::flushDeletes();
    EXPECT_EQ(preview, QStringLiteral("print::ReportPreview"));
    EXPECT_FALSE(compare::forms::FormxsdbLoaded());
    EXPECT_FALSE(s.CompareMode);
    EXPECT_EQ(s.ReportDataEnv, nullptr);
    EXPECT_EQ(s.PointTemps, shown);
    EXPECT_EQ(countRows(QStringLiteral("jcsj")), 1);
    EXPECT_EQ(countRows(QStringLiteral("tabwencomp")), 24);
    EXPECT_FALSE(form->itemEnabled(form->sjdb));  // 打印 leaves it as it was
}

// The comparison borrows PointTemps; the main window keeps drawing its own
// measurement meanwhile, and once the comparison is printed and closed its
// readings, statistics and alarm count are those its header names again.
TEST_F(Comparison, AfterAPrintedComparisonTheMainWindowShowsItsOwnMeasurement) {
    choose(2);
    core::SharedState& s = core::shared();
    const core::Readings shown = s.PointTemps;
    const MainFigures before = mainFigures();
    ASSERT_FALSE(before.cells.isEmpty());
    ASSERT_EQ(before.level, 2);  // 3号仓 is in alarm at any temperature

    compare::Formdbxz& p = openPicker();  // the newest and the one before
    const QString second = p.Combo3->currentText() + p.Combo4->currentText();
    QTest::mouseClick(p.Command1, Qt::LeftButton);
    testsupport::flushDeletes();
    testsupport::pumpFor(50);
    ASSERT_TRUE(compare::forms::FormxsdbLoaded());
    ASSERT_EQ(s.CompareTime2, second);
    ASSERT_NE(s.PointTemps, shown);
    EXPECT_EQ(mainFigures().cells, before.cells) << "no drawing of the borrowed readings";
    EXPECT_EQ(form2Shown, 1);

    compare::Formxsdb& w = compare::forms::Formxsdb();
    QTest::mouseClick(w.tu[4], Qt::LeftButton);  // figures of the compared layer 2
    QString preview;
    closePreviewWhenShown(&preview);
    QTest::mouseClick(w.Command2, Qt::LeftButton);
    testsupport::flushDeletes();
    testsupport::pumpFor(50);
    ASSERT_EQ(preview, QStringLiteral("print::ReportPreview"));
    EXPECT_FALSE(compare::forms::FormxsdbLoaded());
    EXPECT_EQ(s.PointTemps, shown);
    EXPECT_EQ(mainFigures(), before);
    // The alarm window of the compared measurement went with the comparison;
    // the shown one's alarm opens it again.
    EXPECT_EQ(form2Unloaded, 1);
    EXPECT_EQ(form2Shown, 1);  // counted only over a shown difference window
}

// 退出 ends the comparison the same way.
TEST_F(Comparison, AfterExitTheMainWindowShowsItsOwnMeasurement) {
    choose(2);
    const MainFigures before = mainFigures();
    compare::Formdbxz& p = openPicker();
    QTest::mouseClick(p.Command1, Qt::LeftButton);
    testsupport::flushDeletes();
    testsupport::pumpFor(50);
    compare::Formxsdb& w = compare::forms::Formxsdb();
    QTest::mouseClick(w.tu[4], Qt::LeftButton);
    EXPECT_NE(mainFigures().stats, before.stats);  // the compared layer's figures meanwhile
    QTest::mouseClick(w.Command1, Qt::LeftButton);
    testsupport::flushDeletes();
    testsupport::pumpFor(50);
    EXPECT_EQ(mainFigures(), before);
}

// A pipe in the place of the view background hlan.bmp is no picture and no
// wait: the difference window loads without one. The load runs in a child,
// so one that waits on the pipe ends with the child's time.
TEST_F(Comparison, APipeForTheViewBackgroundShowsNoneAndHoldsNothingUp) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    choose(2);
    compare::Formdbxz& p = openPicker();
    const QString background = dir_.path() + QStringLiteral("/station/hlan.bmp");
    ASSERT_TRUE(QFile::remove(background));
    ASSERT_EQ(::mkfifo(QFile::encodeName(background).constData(), 0600), 0);
    const auto load = [&] {
        QTest::mouseClick(p.Command1, Qt::LeftButton);
        testsupport::flushDeletes();
        if (!compare::forms::FormxsdbLoaded()) return 1;
        compare::Formxsdb& w = compare::forms::Formxsdb();
        if (!w.Picture1->picture().isNull()) return 2;
        return visibleCells(w) == 42 ? 0 : 3;
    };
    EXPECT_EXIT(testsupport::exitWithin(60, load), ::testing::ExitedWithCode(0), "");
}

// The picker has no control box; a window manager's close is 取消.
TEST_F(Comparison, ClosingThePickerByTheWindowManagerCancels) {
    choose(2);
    compare::Formdbxz& p = openPicker();
    EXPECT_FALSE(p.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(form->itemEnabled(form->sjdb));
    p.close();
    testsupport::flushDeletes();
    EXPECT_FALSE(compare::forms::FormdbxzLoaded());
    EXPECT_FALSE(compare::forms::FormxsdbLoaded());
    EXPECT_TRUE(form->itemEnabled(form->sjdb));
    EXPECT_TRUE(form->Image1->isVisible());
    EXPECT_FALSE(form->Image2->isVisible());
    EXPECT_FALSE(core::shared().CompareMode);
}

TEST_F(Comparison, ASiloIsComparedInTheSiloDisplayAndPrintedThroughPrintWC) {
    core::SharedState& s = core::shared();
    choose(4);  // 5号筒仓: 13 cables × 8 layers, shown in the silo display
    ASSERT_GT(s.CurHouseKind, 0);
    ASSERT_TRUE(display::forms::TcXsLoaded());
    const core::Readings shown = s.PointTemps;
    s.ManualAlarm = true;
    // The silo display's comparison button: the picker, the display goes.
    QTest::mouseClick(display::forms::TcXs().Image1[4], Qt::LeftButton);
    testsupport::flushDeletes();
    testsupport::pumpFor(50);
    EXPECT_TRUE(s.CompareMode);
    ASSERT_TRUE(compare::forms::FormdbxzLoaded());
    compare::Formdbxz& p = compare::forms::Formdbxz();
    EXPECT_EQ(p.Label1->text(), QStringLiteral("当前为5号筒仓仓数据"));
    QTest::mouseClick(p.Command1, Qt::LeftButton);
    testsupport::flushDeletes();
    testsupport::pumpFor(50);
    EXPECT_EQ(s.SiloCompare, 1);
    EXPECT_FALSE(compare::forms::FormxsdbLoaded());
    ASSERT_TRUE(display::forms::TcXsLoaded());
    display::TcXs& silo = display::forms::TcXs();
    EXPECT_TRUE(silo.view().comparison());
    EXPECT_EQ(silo.Label39->text(), s.CompareTime1);
    const int d = s.DiffTemps[1];
    ASSERT_NE(silo.valueLabelIfAny(1), nullptr);
    EXPECT_EQ(silo.valueLabelIfAny(1)->text(),
              display::silo::differenceCaption(static_cast<std::int16_t>(d)));

    // Its print button prints through PrintWC: 8 layers, DataRWComp, modal.
    QString preview;
    closePreviewWhenShown(&preview);
    QTest::mouseClick(silo.Image1[8], Qt::LeftButton);
    testsupport::flushDeletes();
    EXPECT_EQ(preview, QStringLiteral("print::ReportPreview"));
    EXPECT_EQ(s.SiloCompare, 0);
    EXPECT_FALSE(display::forms::TcXsLoaded());
    EXPECT_FALSE(compare::forms::FormxsdbLoaded());  // no difference window for it
    EXPECT_FALSE(s.CompareMode);
    EXPECT_EQ(s.PointTemps, shown);
    EXPECT_EQ(countRows(QStringLiteral("tabwencomp")), 13);
    auto conn =
        db::Connection::open(dir_.path() + "/station/GrainInfor.mdb", QStringLiteral("5807"));
    EXPECT_EQ(conn->scalar(QStringLiteral("select weather from jcsj")).toString(), s.SiloWeather);
    EXPECT_EQ(conn->scalar(QStringLiteral("select Kuw from tabwencomp order by rowid limit 1"))
                  .toString(),
              QStringLiteral("第1根"));
}

}  // namespace
