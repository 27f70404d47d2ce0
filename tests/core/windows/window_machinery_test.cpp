// The window machinery every subsystem uses: the slot that loads a window on
// touch and keeps its variables, the registration table and the gates that
// follow it, and the guard that keeps a window alive under its own waits.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QEventLoop>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <functional>

#include "core/windows/destroy_guard.h"
#include "core/windows/item_gates.h"
#include "core/windows/screen_fit.h"
#include "core/windows/window_decorations.h"
#include "core/windows/window_openers.h"
#include "core/windows/window_slot.h"
#include "platform/stop_begun.h"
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

// Once the station's stop has begun nothing opens, through the openers or
// the showings a caller makes itself: nothing new starts during the stop.
class CountedWindow : public QWidget {
public:
    static inline int shows = 0;

protected:
    void showEvent(QShowEvent* e) override {
        ++shows;
        QWidget::showEvent(e);
    }
};

TEST(WindowRegistration, NothingOpensOnceTheStopHasBegun) {
    static auto* slot = new WindowSlot<CountedWindow>;
    registerWindows({{WindowId::FormDoctor, Opens::Both, []() -> QWidget& { return slot->get(); },
                      [] { slot->unload(); }}});
    CountedWindow own;
    // A window shown all the same is closed again, so the row ends and fails.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [] {
        if (QWidget* m = QApplication::activeModalWidget()) m->hide();
    });
    closer.start(20);
    const struct {
        const char* name;
        std::function<void()> open;
    } rows[] = {
        {"openers' modal", [] { openers().showModal(WindowId::FormDoctor); }},
        {"openers' modeless", [] { openers().showModeless(WindowId::FormDoctor); }},
        {"loaded afresh", [] { showAfresh(*slot, NoVariables{}); }},
        {"a modal window", [&own] { showModalWindow(own); }},
        {"a modeless window", [&own] { showModelessWindow(own); }},
    };
    platform::beginStop();
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        CountedWindow::shows = 0;
        r.open();
        EXPECT_EQ(CountedWindow::shows, 0);
        EXPECT_FALSE(slot->loaded());
        own.hide();
        slot->unload();
    }
    platform::forgetStop();
    openers().showModeless(WindowId::FormDoctor);  // the stop taken back: it opens
    EXPECT_EQ(CountedWindow::shows, 1);
    slot->unload();
    openers().unregisterWindow(WindowId::FormDoctor);
    testsupport::flushDeletes();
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

// A box the load steps fill from the stored value; the keeper's edit lives
// only in the box.
struct StoredValue {
    QString stored = QStringLiteral("26");
};

class EditingDialog : public QDialog {
public:
    explicit EditingDialog(StoredValue& v) : box(new QLineEdit(this)) { box->setText(v.stored); }
    QLineEdit* box;
};

// Refuses the window manager's close while it works.
class BusyWindow : public QWidget {
public:
    bool busy = true;

protected:
    void closeEvent(QCloseEvent* e) override {
        if (busy) e->ignore();
    }
};

// Unloads itself in its own close handling.
class ClosingItself : public QWidget {
public:
    static inline int closes = 0;

protected:
    void closeEvent(QCloseEvent* e) override {
        ++closes;
        unloadForm(this);
        e->accept();
    }
};

// The window manager's close, as the close box sends it: to the native
// window, which asks the widget. True when the window closed.
bool closeBox(QWidget& w) {
    QCloseEvent e;
    QApplication::sendEvent(w.windowHandle(), &e);
    return e.isAccepted();
}

TEST(CloseBox, UnloadsTheWindowSoTheNextOpeningShowsTheStoredValue) {
    WindowSlot<EditingDialog, StoredValue> slot;
    for (bool modal : {false, true}) {
        QPointer<EditingDialog> first = &slot.get();
        first->box->setText(QStringLiteral("99"));  // typed, not stored
        if (modal) {
            QTimer::singleShot(0, [&] { closeBox(*first); });
            first->exec();  // the close box ends the modal showing
        } else {
            first->show();
            EXPECT_TRUE(closeBox(*first));
        }
        EXPECT_FALSE(slot.loaded()) << "modal " << modal;
        testsupport::flushDeletes();
        EXPECT_TRUE(first.isNull()) << "modal " << modal;
        EXPECT_EQ(slot.get().box->text(), QStringLiteral("26")) << "modal " << modal;
        slot.unload();
        testsupport::flushDeletes();
    }
}

TEST(CloseBox, AWindowThatRefusesTheCloseStaysAndOneThatUnloadsItselfIsNotUnloadedTwice) {
    WindowSlot<BusyWindow> busy;
    busy.get().show();
    EXPECT_FALSE(closeBox(busy.get()));
    EXPECT_TRUE(busy.loaded());
    EXPECT_TRUE(busy.get().isVisible());
    busy.get().busy = false;
    EXPECT_TRUE(closeBox(busy.get()));
    EXPECT_FALSE(busy.loaded());

    WindowSlot<ClosingItself> self;
    self.get().show();
    EXPECT_TRUE(closeBox(self.get()));
    EXPECT_EQ(ClosingItself::closes, 1);  // its own handling ran once
    EXPECT_FALSE(self.loaded());
    testsupport::flushDeletes();
    EXPECT_EQ(self.peek(), nullptr);
}

TEST(ScreenFit, AWindowIsPlacedWhollyOnTheScreen) {
    const QRect screen(0, 0, 1280, 1024);
    const QRect panelled(0, 30, 1280, 994);  // a panel along the top
    const struct {
        const char* name;
        QRect frame, available, placed;
    } cases[] = {
        {"on the screen: where it is", {100, 100, 400, 300}, screen, {100, 100, 400, 300}},
        {"past the bottom: moved up", {300, 403, 560, 666}, screen, {300, 358, 560, 666}},
        {"past the right: moved left", {900, 10, 600, 400}, screen, {680, 10, 600, 400}},
        {"above the top: moved down", {10, -40, 300, 200}, screen, {10, 0, 300, 200}},
        {"left of the screen: moved right", {-15, 20, 300, 200}, screen, {0, 20, 300, 200}},
        {"taller than the screen: as tall as fits",
         {100, 40, 900, 1026},
         screen,
         {100, 0, 900, 1024}},
        {"larger every way: the whole area", {-5, -5, 1500, 1100}, screen, {0, 0, 1280, 1024}},
        {"under a panel", {100, 10, 400, 300}, panelled, {100, 30, 400, 300}},
        {"taller than the area under a panel", {0, 0, 800, 1024}, panelled, {0, 30, 800, 994}},
        {"no screen known: where it is", {-5, -5, 100, 100}, QRect(), {-5, -5, 100, 100}},
    };
    for (const auto& c : cases) EXPECT_EQ(placeOnScreen(c.frame, c.available), c.placed) << c.name;
}

// A window opened beside another (the trace viewer beside the measurement
// window): never over the other's menu, whose bar ends at y = 229 here.
TEST(ScreenFit, AWindowBesideAnotherLeavesItsMenuFree) {
    const QRect screen(0, 0, 1280, 1024);
    const QSize viewer(461, 482);
    const struct {
        const char* name;
        QRect anchor;
        QRect available;
        QPoint placed;
    } cases[] = {
        {"room on the right", {100, 200, 700, 600}, screen, {800, 200}},
        {"right edge exactly", {100, 200, 719, 600}, screen, {819, 200}},
        {"room on the left only", {480, 200, 700, 600}, screen, {19, 200}},
        {"level, but on the screen", {100, 700, 500, 300}, screen, {600, 542}},
        {"no room beside: the screen's right edge, below the menu",
         {180, 193, 919, 638},
         screen,
         {819, 230}},
        {"under a panel", {0, 0, 1280, 1024}, QRect(0, 30, 1280, 994), {819, 230}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(placeBeside(c.anchor, 229, viewer, c.available), c.placed) << c.name;
}

TEST(ScreenFit, ALoadedWindowShowsWithinTheScreen) {
    WindowSlot<QWidget> slot;
    const QRect area = QApplication::primaryScreen()->availableGeometry();
    QWidget& w = slot.get();
    w.setFixedSize(area.width() + 100, area.height() / 2);
    w.move(area.left() + 50, area.bottom() - area.height() / 4);
    w.show();
    EXPECT_TRUE(area.contains(w.frameGeometry()))
        << w.frameGeometry().x() << "," << w.frameGeometry().y();
    EXPECT_EQ(w.width(), area.width() - (w.frameGeometry().width() - w.width()));
    slot.unload();
    testsupport::flushDeletes();
}

// A window manager that draws a minimise box on every title bar hides a
// window whose design has none; it comes back. One with the box stays down.
TEST(WindowDecorations, AWindowWithoutAMinimiseBoxComesBackWhenMinimised) {
    for (bool minimiseBox : {false, true}) {
        QWidget w;
        w.resize(200, 100);
        setDecorations(&w, {true, minimiseBox, false, false});
        w.show();
        w.setWindowState(Qt::WindowMinimized);
        testsupport::pumpFor(50);
        EXPECT_EQ(w.isMinimized(), minimiseBox) << "minimise box " << minimiseBox;
    }
}

}  // namespace
