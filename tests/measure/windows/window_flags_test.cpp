// Every built window carries the decorations its layout states: control box,
// minimise and maximise buttons, sizable or fixed border. The hints only
// take effect with CustomizeWindowHint, so that is checked too.
#include <gtest/gtest.h>

#include <QWidget>
#include <functional>

#include "core/core_windows.h"
#include "core/dialogs/Form9.h"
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

}  // namespace
