// The window machinery every subsystem uses: the slot that loads a window on
// touch and keeps its variables, the registration table and the gates that
// follow it, and the guard that keeps a window alive under its own waits.
#include <gtest/gtest.h>

#include <QAction>
#include <QEventLoop>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include "core/windows/destroy_guard.h"
#include "core/windows/item_gates.h"
#include "core/windows/window_openers.h"
#include "core/windows/window_slot.h"
#include "tests/support/event_pump.h"

namespace {

using namespace core::windows;

struct ProbeVariables {
    int loads = 0;
};

class ProbeWindow : public QWidget {
public:
    explicit ProbeWindow(ProbeVariables& v) { ++v.loads; }
};

class SelfUnloading : public QWidget {
public:
    static inline int unloads = 0;
    void Unload() {
        ++unloads;
        unloadForm(this);
    }
};

TEST(WindowSlot, LoadsOnTouchUnloadsAndKeepsItsVariables) {
    WindowSlot<ProbeWindow, ProbeVariables> slot;
    EXPECT_FALSE(slot.loaded());
    EXPECT_EQ(slot.peek(), nullptr);  // asking never loads

    ProbeWindow& first = slot.get();
    EXPECT_EQ(&slot.get(), &first);  // one instance while loaded
    EXPECT_EQ(slot.variables().loads, 1);

    QPointer<ProbeWindow> gone(&first);
    slot.unload();
    EXPECT_FALSE(slot.loaded());  // at once, before the delete has run
    testsupport::flushDeletes();
    EXPECT_TRUE(gone.isNull());

    slot.get();  // a fresh load; the variables outlived the first
    EXPECT_EQ(slot.variables().loads, 2);
    slot.unload();
    testsupport::flushDeletes();
}

TEST(WindowSlot, AWindowWithItsOwnUnloadRunsIt) {
    WindowSlot<SelfUnloading> slot;
    slot.get();
    slot.unload();
    EXPECT_EQ(SelfUnloading::unloads, 1);
    EXPECT_FALSE(slot.loaded());
    testsupport::flushDeletes();
}

WindowSlot<QWidget>& tableSlot() {
    static WindowSlot<QWidget> s;
    return s;
}

TEST(WindowRegistration, GatesFollowTheTableAndTheirSwitches) {
    QWidget owner;
    ItemGates gates(&owner);
    QAction opensTool(QStringLiteral("诊断"), &owner);
    QAction switchedOff(QStringLiteral("初始化"), &owner);
    QPushButton plain(&owner);
    gates.add(&opensTool, true, registered(WindowId::FormDoctor));
    gates.add(&switchedOff, false, opensModeless(WindowId::FormDoctor));
    EXPECT_FALSE(opensTool.isEnabled());  // its window is not built in

    registerWindows(
        {{WindowId::FormDoctor, Opens::Modeless, []() -> QWidget& { return tableSlot().get(); },
          [] { tableSlot().unload(); }}});
    EXPECT_TRUE(opensTool.isEnabled());
    EXPECT_FALSE(switchedOff.isEnabled());  // switched off wins
    EXPECT_FALSE(gates.itemEnabled(&switchedOff));
    EXPECT_TRUE(openers().canShowModeless(WindowId::FormDoctor));
    EXPECT_FALSE(openers().canShowModal(WindowId::FormDoctor));

    gates.setItemEnabled(&switchedOff, true);
    EXPECT_TRUE(switchedOff.isEnabled());
    gates.setItemEnabled(&plain, false);  // an item without a gate is just switched
    EXPECT_FALSE(plain.isEnabled());

    openers().showModeless(WindowId::FormDoctor);
    ASSERT_TRUE(tableSlot().loaded());
    EXPECT_TRUE(tableSlot().peek()->isVisible());
    openers().unload(WindowId::FormDoctor);
    EXPECT_FALSE(tableSlot().loaded());

    openers().unregisterWindow(WindowId::FormDoctor);
    EXPECT_FALSE(opensTool.isEnabled());
    EXPECT_TRUE(gates.itemEnabled(&opensTool));  // its switch is still on
    testsupport::flushDeletes();
}

TEST(WindowRegistration, AFreshWindowIsLoadedAfreshUnlessTheCallerPreparedIt) {
    static auto* slot = new WindowSlot<QWidget>;
    registerWindows({{WindowId::FormDoctor, Opens::Both, []() -> QWidget& { return slot->get(); },
                      [] { slot->unload(); }, true}});
    QWidget* prepared = &slot->get();  // loaded, never on screen
    openers().showModeless(WindowId::FormDoctor);
    EXPECT_EQ(slot->peek(), prepared);
    EXPECT_TRUE(prepared->isVisible());

    openers().showModeless(WindowId::FormDoctor);  // this copy has been on screen
    QWidget* second = slot->peek();
    ASSERT_TRUE(second);
    EXPECT_NE(second, prepared);
    EXPECT_TRUE(second->isVisible());

    second->hide();  // closed, still loaded
    QWidget* shownModally = nullptr;
    QTimer::singleShot(50, [&] {
        shownModally = slot->peek();
        if (shownModally) shownModally->hide();
    });
    openers().showModal(WindowId::FormDoctor);
    EXPECT_NE(shownModally, nullptr);
    EXPECT_NE(shownModally, second);
    EXPECT_FALSE(slot->loaded());  // let go when it closed

    openers().unregisterWindow(WindowId::FormDoctor);
    testsupport::flushDeletes();
}

TEST(WindowRegistration, AModalWindowReturnsWhenItCloses) {
    QWidget w;
    QTimer::singleShot(50, &w, [&w] { w.hide(); });
    showModalWindow(w);
    EXPECT_FALSE(w.isVisible());
}

TEST(DestroyGuard, HeldBackUntilTheWindowsOwnWaitReturns) {
    auto* w = new QWidget;
    auto* guard = new DestroyGuard(w);
    QPointer<QWidget> alive(w);
    {
        auto hold = guard->hold();
        // Unloaded inside its own wait: the wait's loop runs the delete.
        QEventLoop wait;
        QTimer::singleShot(0, w, [w] { unloadForm(w); });
        QTimer::singleShot(100, &wait, &QEventLoop::quit);
        wait.exec();
        testsupport::flushDeletes();
        EXPECT_FALSE(alive.isNull());
        EXPECT_TRUE(guard->destroyRequested());
    }
    testsupport::flushDeletes();
    EXPECT_TRUE(alive.isNull());
}

TEST(DestroyGuard, BoundByLoopLevelOutlivesTheControlsPause) {
    auto* w = new QWidget;
    auto* guard = new DestroyGuard(w);
    guard->boundByLoopLevel();  // loaded at this level
    QPointer<QWidget> alive(w);
    // Unloaded, then a pause of the hosted control (no hold of the window's
    // own) runs the delete: the window stays until the pause has returned.
    unloadForm(w);
    bool survivedPause = false;
    QEventLoop pause;
    QTimer::singleShot(200, &pause, [&] {
        survivedPause = !alive.isNull();
        pause.quit();
    });
    pause.exec();
    EXPECT_TRUE(survivedPause);
    EXPECT_TRUE(testsupport::pumpUntil(
        [&] {
            testsupport::flushDeletes();
            return alive.isNull();
        },
        5000));
}

}  // namespace
