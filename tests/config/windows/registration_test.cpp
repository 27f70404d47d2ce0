// The configuration windows reach the program through the window openers:
// each showing loads the window afresh and closing unloads it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>

#include "config/config_windows.h"
#include "config/windows/Form10.h"
#include "config/windows/Form3.h"
#include "config/windows/FrmWZ.h"
#include "core/windows/window_openers.h"
#include "platform/dialogs.h"
#include "tests/config/config_station.h"

namespace {

using core::windows::WindowId;

// Each window id is checked in turn. It is shown through the openers, and a zero-delay timer
// records and closes whatever window is then modal. Afterwards every window must report itself
// unloaded.
TEST(ConfigRegistration, EachWindowShowsModallyAndIsUnloadedAfter) {
    config::testing::ConfigStation st;
    // The shared state is reset before the session opens on it, so nothing left by another test is
    // read.
    core::resetShared();
    st.openSession(core::shared());
    platform::ScopedScriptedDialogs dialogs;
    auto& o = core::windows::openers();
    // Clearing first means the only registrations present are those that registerConfigWindows
    // adds.
    o.clear();
    config::registerConfigWindows();
    for (WindowId id :
         {WindowId::Form3, WindowId::Form10, WindowId::FrmWZ, WindowId::Form4, WindowId::Form13,
          WindowId::FrmCk, WindowId::FormLQXX, WindowId::FormLChuCang}) {
        ASSERT_TRUE(o.canShowModal(id));
        QString shown;
        // showModal blocks in its own event loop, so this timer fires inside that loop. Closing
        // the widget ends the loop and lets showModal return; a non-empty title shows a real modal
        // window was up.
        QTimer::singleShot(0, [&] {
            QWidget* w = QApplication::activeModalWidget();
            ASSERT_TRUE(w);
            shown = w->windowTitle();
            w->close();
        });
        o.showModal(id);
        EXPECT_FALSE(shown.isEmpty());
    }
    // Pending events are delivered before the Loaded checks, so work queued by the closes has run.
    QApplication::processEvents();
    EXPECT_FALSE(config::forms::Form3Loaded());
    EXPECT_FALSE(config::forms::Form10Loaded());
    EXPECT_FALSE(config::forms::FrmWZLoaded());
    EXPECT_FALSE(config::forms::Form4Loaded());
    EXPECT_FALSE(config::forms::Form13Loaded());
    EXPECT_FALSE(config::forms::FrmCkLoaded());
    EXPECT_FALSE(config::forms::FormLQXXLoaded());
    EXPECT_FALSE(config::forms::FormLChuCangLoaded());
    // Touching a window loads it hidden.
    EXPECT_EQ(config::forms::Form3().HouseTotal, 0);
    EXPECT_TRUE(config::forms::Form3Loaded());
    // Form3 is unloaded and the registrations and shared state cleared again, so the hidden Form3
    // loaded above does not reach other tests.
    config::forms::unloadForm3();
    o.clear();
    core::resetShared();
}

}  // namespace
