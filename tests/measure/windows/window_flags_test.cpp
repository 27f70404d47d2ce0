// Every built window carries the decorations its layout states: control box,
// minimise and maximise buttons, sizable or fixed border. The hints only
// take effect with CustomizeWindowHint, so that is checked too. And the trace
// viewer opens where the keeper can use both it and the measurement window.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QTest>
#include <QWidget>
#include <functional>

#include "core/core_windows.h"
#include "core/dialogs/Form9.h"
#include "core/windows/window_openers.h"
#include "measure/measure_windows.h"
#include "measure/windows/FormDebug.h"
#include "measure/windows/FormDoctor.h"
#include "measure/windows/FormInit.h"
#include "measure/windows/Formjc.h"
#include "measure/windows/frmTerminal.h"
#include "tests/core/mainwin/mainwin_fixture.h"

namespace {

namespace cf = core::forms;
namespace mf = measure::forms;

class WindowFlags : public mainwin::StationTest {
protected:
    void TearDown() override {
        for (auto unload : {mf::unloadFormjc, mf::unloadFormInit, mf::unloadFormDoctor,
                            mf::unloadFormDebug, mf::unloadfrmTerminal, cf::unloadForm9})
            unload();
        mainwin::StationTest::TearDown();
    }
};

TEST_F(WindowFlags, EachWindowHasTheDecorationsItsLayoutStates) {
    struct Row {
        const char* name;
        std::function<QWidget*()> open;
        bool close, minimise, maximise, sizable;
    };
    const Row rows[] = {
        // Maximised, no maximise button.
        {"Form1", [] { return &cf::Form1(); }, true, true, false, true},
        // No control box, no minimise or maximise button, fixed.
        {"Formjc", [] { return &mf::Formjc(); }, false, false, false, false},
        {"Form9", [] { return &cf::Form9(); }, false, false, false, true},
        {"FormInit", [] { return &mf::FormInit(); }, true, false, false, false},
        {"FormDoctor", [] { return &mf::FormDoctor(); }, true, true, true, true},
        {"FormDebug", [] { return &mf::FormDebug(); }, true, false, false, true},
        {"frmTerminal", [] { return &mf::frmTerminal(); }, true, false, false, false},
        {"passfrm", [] { return &cf::passfrm(); }, true, false, false, false},
        {"Form8", [] { return &cf::Form8(); }, true, false, false, false},
        {"frmAbout", [] { return &cf::frmAbout(); }, true, false, false, false},
        {"Formjs", [] { return &cf::Formjs(); }, true, false, false, false},
        {"FormKmsz", [] { return &cf::FormKmsz(); }, true, false, false, false},
        {"FormBZ", [] { return &cf::FormBZ(); }, true, false, false, false},
    };
    for (const Row& r : rows) {
        QWidget* w = r.open();
        const Qt::WindowFlags f = w->windowFlags();
        EXPECT_TRUE(f & Qt::CustomizeWindowHint) << r.name;
        EXPECT_EQ(bool(f & Qt::WindowCloseButtonHint), r.close) << r.name;
        EXPECT_EQ(bool(f & Qt::WindowSystemMenuHint), r.close) << r.name;
        EXPECT_EQ(bool(f & Qt::WindowMinimizeButtonHint), r.minimise) << r.name;
        EXPECT_EQ(bool(f & Qt::WindowMaximizeButtonHint), r.maximise) << r.name;
        EXPECT_EQ(w->minimumSize() != w->maximumSize(), r.sizable) << r.name;
    }
    // The splash: no border and no control box at all, not in the task bar.
    QWidget& splash = cf::FrmMain();
    EXPECT_TRUE(splash.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(splash.windowFlags() & Qt::WindowType_Mask, Qt::Tool);
}

// Double-clicking the measurement window's status bar opens "检测报告" beside
// it: never over its menu, on the screen; one the keeper has moved stays
// where it is at the next double-click.
TEST_F(WindowFlags, TheTraceViewerOpensBesideTheMeasurementWindowNotOverItsMenu) {
    measure::registerMeasureWindows();
    measure::Formjc& jc = mf::Formjc();
    jc.show();
    QTest::mouseDClick(jc.StatusBar1, Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_TRUE(mf::formDebugShown());
    QWidget& viewer = mf::FormDebug();
    const QRect menu(jc.menuBar->mapToGlobal(QPoint(0, 0)), jc.menuBar->size());
    const QRect placed = viewer.frameGeometry();
    EXPECT_FALSE(placed.intersects(menu))
        << placed.x() << "," << placed.y() << " menu bottom " << menu.bottom();
    EXPECT_TRUE(jc.screen()->availableGeometry().contains(placed))
        << placed.x() << "," << placed.y();
    // Where it goes on other screens: ScreenFit.AWindowBesideAnotherLeavesItsMenuFree.

    viewer.move(placed.topLeft() + QPoint(-40, 30));
    const QPoint moved = viewer.pos();
    QTest::mouseDClick(jc.StatusBar1, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(viewer.pos(), moved);
}

}  // namespace
