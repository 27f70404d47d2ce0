// The extension-unit initialisation window against the real control and the
// host-unit simulator: the table the unit receives, the status texts of a
// good write, of a wrong verify byte, of an unopenable port, the abort, and
// the refusals that send nothing.
#include <gtest/gtest.h>

#include <QPointer>
#include <QTest>
#include <QTimer>

#include "common/common.h"
#include "measure/init/address_table.h"
#include "measure/measure_windows.h"
#include "measure/windows/FormDebug.h"
#include "measure/windows/FormInit.h"
#include "platform/dialogs.h"
#include "platform/settings.h"
#include "tests/support/event_pump.h"
#include "tests/support/simulated_station.h"
#include "tools/zedasim/host_unit_sim.h"
#include "zeda/zeda_interface.h"

using namespace testsupport;
namespace forms = measure::forms;

namespace {

// Runs the initialisation window against a station with two houses. The window lists units 3 and
// 5, matching the third argument of each addHouse call. The events each exchange raises are
// recorded, along with the status text left after each one, so a test can check both in order.
class InitWindowTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp, such as the environment not starting, keeps the test body from
    // running. The rows are written before env.start(), so the started environment finds them.
    void SetUp() override {
        st.addHouse(1, QStringLiteral("东仓"), 3, 1, 2);
        st.addHouse(2, QStringLiteral("西仓"), 5);
        st.setSplitter(1, 0, 0, {repeater(1), sensor(2), sensor(3)});
        st.setSplitter(1, 1, 1, {repeater(4), sensor(5)});
        st.exec("UPDATE CanShuA SET Comm = 1, wireless = 1");  // replies ahead of a loaded machine
        ASSERT_TRUE(env.start());
    }
    // A running exchange is aborted before the window is unloaded. flushDeletes then runs the
    // deferred deletions, so no window is left to react while the environment stops.
    void TearDown() override {
        if (forms::FormInitLoaded()) {
            // The next test starts idle, as a fresh program would.
            if (forms::FormInit().vars().InitBusy) forms::FormInit().cbInit_Click();
            // Unloading comes after the abort, because the abort goes through the loaded window's
            // own button handler.
            forms::unloadFormInit();
        }
        forms::unloadFormDebug();
        flushDeletes();
        env.stop();
    }

    // Returns the shared window. On the first call only, it connects a recorder to the control's
    // signal; the recording flag keeps repeated calls from connecting it twice and recording each
    // event twice.
    measure::FormInit& window() {
        measure::FormInit& w = forms::FormInit();
        if (!recording) {
            recording = true;
            // After the window's own handler: the status each event leaves.
            w.zeda()->connectOnComm(&w, [this, &w](int e) {
                events.push_back(e);
                statuses << w.statusPanel1->text();
                // A test sets onEvent to act at a chosen event; when it is empty, nothing more
                // happens.
                if (onEvent) onEvent(e);
            });
        }
        return w;
    }
    // Picks a unit by its text, because the list order is the window's. An ASSERT inside this void
    // helper returns only from the helper, so the caller carries on. The handler is called
    // directly once the index is set.
    void choose(measure::FormInit& w, const QString& unit) {
        const int i = w.cbFenji->findText(unit);
        ASSERT_GE(i, 0) << unit.toStdString();
        w.cbFenji->setCurrentIndex(i);
        w.cbFenji_Click();
    }
    // Waits up to 60000 ms for InitBusy to clear. It returns false on timeout, which the callers
    // turn into a fatal failure.
    bool waitIdle() {
        return pumpUntil([] { return !forms::FormInit().vars().InitBusy; }, 60000);
    }

    SimulatedStation env;
    // st and sim refer into env, so they must be declared after it; members are initialised in
    // declaration order.
    Station& st = env.station;
    zedasim::HostUnitSim& sim = env.units;
    // The scripted dialogs record each message instead of showing it; the tests count
    // dialogs.dialogs.messages.
    platform::ScopedScriptedDialogs dialogs;
    bool recording = false;
    std::vector<int> events;
    QStringList statuses;
    std::function<void(int)> onEvent;
};

// Before any unit is chosen, the combo box is empty and the init button is disabled. Choosing a
// unit fills the read-only box with the unit's table text.
TEST_F(InitWindowTest, LoadListsTheUnitsAndChoosingShowsTheTable) {
    measure::FormInit& w = window();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("分机初始化"));
    ASSERT_EQ(w.cbFenji->count(), 2);
    EXPECT_EQ(w.cbFenji->itemText(0), QStringLiteral("3"));
    EXPECT_EQ(w.cbFenji->itemText(1), QStringLiteral("5"));
    EXPECT_TRUE(w.cbFenji->currentText().isEmpty());
    EXPECT_FALSE(w.cbInit->isEnabled());
    EXPECT_TRUE(w.tbContent->isReadOnly());

    choose(w, QStringLiteral("3"));
    EXPECT_TRUE(w.cbInit->isEnabled());
    // Only the head of the table text is compared here: its first line, a rule of 27 dashes, and
    // the first record line. The whole table is compared byte for byte in the next test.
    const QStringList lines = w.tbContent->toPlainText().split('\n');
    EXPECT_EQ(lines[0], QStringLiteral("61 62 00 00 "));
    EXPECT_EQ(lines[1], QString(27, QLatin1Char('-')));
    EXPECT_EQ(lines[2], QStringLiteral("1F 00 00 00 00 00 01 C3 "));
}

TEST_F(InitWindowTest, AGoodInitialisationFromPressToVerify) {
    measure::FormInit& w = window();
    choose(w, QStringLiteral("3"));
    // Clicks through QTest so the press goes through the button's click signal, not a direct call
    // of the handler.
    QTest::mouseClick(w.cbInit, Qt::LeftButton);
    // Init has returned: the write is under way.
    EXPECT_TRUE(w.vars().InitBusy);
    EXPECT_FALSE(w.cbInit->isEnabled());
    EXPECT_EQ(w.statusPanel1->text(), QStringLiteral("状态：3号分机正在初始化......"));
    // Init has already set up the control: unit 3, port 1 from Comm = 1 in SetUp, and the station
    // folder as its path.
    EXPECT_EQ(w.zeda()->WorkFJ(), 3);
    EXPECT_EQ(w.zeda()->ComPort(), 1);
    EXPECT_EQ(w.zeda()->AppPath(), st.folder());

    ASSERT_TRUE(waitIdle());
    // A write half followed by a verify half. So statuses[1] follows the data the unit returns,
    // statuses[2] follows the finished write, and statuses[4] follows ceDeviceOk.
    EXPECT_EQ(events, (std::vector<int>{zeda::ceSented, zeda::ceDataReceived, zeda::cefinished,
                                        zeda::ceSented, zeda::ceDeviceOk}));
    EXPECT_EQ(statuses[1], QStringLiteral("状态：接收到数据53 11 04 "));
    EXPECT_EQ(statuses[2], QStringLiteral("状态：3号分机地址已正确发送到主机..."));
    EXPECT_EQ(statuses[4], QStringLiteral("状态：3号分机地址接收标志位正确！分机初始化完毕！"));
    EXPECT_TRUE(w.cbInit->isEnabled());

    // The unit holds exactly the table built from the database.
    const measure::init::AddressTable t = measure::init::BuildAddressTable(3, core::shared());
    const common::ByteArray expected = common::HexTextToBytes(t.text.toStdString());
    const QByteArray& got = sim.unit(3).table;
    ASSERT_EQ(got.size(), measure::init::kTableBytes);
    EXPECT_EQ(got, QByteArray(reinterpret_cast<const char*>(expected.bytes.data()), got.size()));
}

TEST_F(InitWindowTest, AWrongVerifyByteEndsWithTheInterferenceText) {
    // The simulator answers the verify with this byte, so the window's check of it fails and the
    // run ends with ceDataError.
    sim.faults().verifyByte = 0x00;
    measure::FormInit& w = window();
    choose(w, QStringLiteral("3"));
    w.cbInit_Click();
    ASSERT_TRUE(waitIdle());
    EXPECT_EQ(events.back(), zeda::ceDataError);
    EXPECT_EQ(w.statusPanel1->text(), QStringLiteral("状态：通讯受干扰！"));
}

TEST_F(InitWindowTest, ASilentHostEndsWithNoResponse) {
    // silentAt = 1 silences the simulated host from its first command byte, so the run times out.
    sim.faults().silentAt = 1;
    measure::FormInit& w = window();
    choose(w, QStringLiteral("3"));
    w.cbInit_Click();
    ASSERT_TRUE(waitIdle());
    EXPECT_EQ(w.statusPanel1->text(), QStringLiteral("状态：主机无响应！"));
}

TEST_F(InitWindowTest, APortThatCannotBeOpenedEndsTheBusyState) {
    // Port 1 is pointed at a path that does not exist. The open fails inside cbInit_Click, so the
    // busy state is already cleared when the call returns, with no pumping.
    platform::Settings::instance().setOverride(platform::Settings::portKey(1),
                                               st.folder() + "/no-such-port");
    measure::FormInit& w = window();
    choose(w, QStringLiteral("3"));
    w.cbInit_Click();
    EXPECT_FALSE(w.vars().InitBusy);
    EXPECT_TRUE(w.cbInit->isEnabled());
    EXPECT_EQ(w.statusPanel1->text(),
              QStringLiteral("状态：无法打开串口，可能是串口号不对或者别的程序占用串口。"));
}

TEST_F(InitWindowTest, AbortEndsTheExchange) {
    measure::FormInit& w = window();
    choose(w, QStringLiteral("3"));
    // The keeper aborts while the control pauses between the write and the
    // verify half: choosing a unit enables the button, the press aborts.
    int messagesAtAbort = -1;
    // Acts at cefinished, the point between the write and the verify half.
    onEvent = [&](int e) {
        if (e != zeda::cefinished) return;
        // Queued with a zero-delay timer so the press comes from the event loop, not from inside
        // the control's signal.
        QTimer::singleShot(0, &w, [&] {
            choose(w, QStringLiteral("3"));
            EXPECT_TRUE(w.cbInit->isEnabled());
            w.cbInit_Click();
            // Records how many messages the simulator had received at the abort. Any later message
            // would mean the verify half started anyway.
            messagesAtAbort = int(sim.received().size());
        });
    };
    w.cbInit_Click();
    ASSERT_TRUE(pumpUntil([&] { return messagesAtAbort >= 0; }, 60000));
    EXPECT_FALSE(w.vars().InitBusy);
    EXPECT_TRUE(w.cbInit->isEnabled());
    EXPECT_EQ(w.statusPanel1->text(), QStringLiteral("状态：用户已中止！"));
    pumpFor(4000);  // longer than the scaled pause before the verify half
    EXPECT_EQ(int(sim.received().size()), messagesAtAbort) << "the verify half never starts";
    // No event follows the abort, so the last one recorded is still the write's cefinished.
    EXPECT_EQ(events.back(), zeda::cefinished);
    EXPECT_EQ(w.statusPanel1->text(), QStringLiteral("状态：用户已中止！"));
}

// Each refused case shows one message and leaves InitBusy false. At the end, the simulator checks
// that not one byte was sent.
TEST_F(InitWindowTest, RefusalsSendNothing) {
    measure::FormInit& w = window();
    // A typed unit outside 1 to 32.
    for (const char* typed : {"33", "x"}) {
        // Typed text is not in the list, so the button is enabled by hand to reach the handler's
        // own range check. Each of the two texts adds one message.
        w.cbFenji->setEditText(QString::fromLatin1(typed));
        w.cbInit->setEnabled(true);
        w.cbInit_Click();
        EXPECT_FALSE(w.vars().InitBusy) << typed;
    }
    EXPECT_EQ(dialogs.dialogs.messages.size(), 2u);

    // A line holding more than 272 records.
    for (int f = 2; f < 12; ++f) {
        // Ten more splitters on house 1 (unit 3), each a repeater and 33 sensors. That adds 340
        // serials to the five from SetUp, past the 272 limit named in the message.
        QVariantList serials{repeater(f)};
        for (int k = 1; k <= 33; ++k) serials << sensor(f * 100 + k);
        st.setSplitter(1, f, 0, serials);
    }
    // Reloads the shared state from the database so the window sees the new rows; the later
    // st.open calls do the same.
    st.open(core::shared());
    choose(w, QStringLiteral("3"));
    w.cbInit_Click();
    EXPECT_FALSE(w.vars().InitBusy);
    ASSERT_EQ(dialogs.dialogs.messages.size(), 3u);
    EXPECT_TRUE(dialogs.dialogs.messages[2].text.contains(QStringLiteral("272")));

    // A port 检测设置 would not take.
    st.exec("UPDATE CanShuA SET Comm = 0");
    st.open(core::shared());
    choose(w, QStringLiteral("5"));
    w.cbInit_Click();
    ASSERT_EQ(dialogs.dialogs.messages.size(), 4u);
    EXPECT_EQ(
        dialogs.dialogs.messages[3].text,
        QStringLiteral(
            "检测设置中的“串口选择”（表CanShuA的Comm列）的值“0”不是1到4的整数，不能初始化分机。"));
    EXPECT_FALSE(w.vars().InitBusy);

    // No settings row.
    st.exec("DELETE FROM CanShuA");
    st.open(core::shared());
    choose(w, QStringLiteral("5"));
    w.cbInit_Click();
    EXPECT_EQ(dialogs.dialogs.messages.size(), 5u);
    EXPECT_FALSE(w.vars().InitBusy);

    pumpFor(200);
    EXPECT_TRUE(sim.received().isEmpty());
}

// The busy flag lives outside the window. A new window after a close still sees the run as busy,
// so its first press aborts and only its second press starts a new write.
TEST_F(InitWindowTest, BusyOutlivesClosingTheWindow) {
    measure::FormInit& w = window();
    choose(w, QStringLiteral("3"));
    w.cbInit_Click();
    ASSERT_TRUE(w.vars().InitBusy);
    // close() deletes the window; flushDeletes lets the deferred deletion run before
    // FormInitLoaded is checked.
    w.close();
    flushDeletes();
    EXPECT_FALSE(forms::FormInitLoaded());

    measure::FormInit& again = forms::FormInit();
    EXPECT_TRUE(again.vars().InitBusy);
    choose(again, QStringLiteral("3"));
    again.cbInit_Click();
    EXPECT_EQ(again.statusPanel1->text(), QStringLiteral("状态：用户已中止！"));
    again.cbInit_Click();
    EXPECT_TRUE(again.vars().InitBusy) << "the second press starts the write";
    EXPECT_EQ(again.statusPanel1->text(), QStringLiteral("状态：3号分机正在初始化......"));
}

// Closing during Init's pause removes the window and its control together, so the timer that would
// send the command byte goes with them.
TEST_F(InitWindowTest, ClosingTheWindowWhileTheControlPausesSendsNothingMore) {
    // The keeper closes the window while Init still pauses (its first 5 s):
    // the window and its control go at once, and the command byte never leaves.
    measure::FormInit& w = window();
    choose(w, QStringLiteral("3"));
    // The QPointer becomes null once the window is deleted, which shows the close deleted it and
    // did not merely hide it.
    QPointer<measure::FormInit> gone(&w);
    w.cbInit_Click();  // returns at once, the pause runs on a timer
    EXPECT_EQ(w.statusPanel1->text(), QStringLiteral("状态：3号分机正在初始化......"));
    w.close();
    EXPECT_FALSE(forms::FormInitLoaded());
    flushDeletes();
    EXPECT_TRUE(gone.isNull());
    pumpFor(800);  // past the scaled pause
    EXPECT_TRUE(sim.received().isEmpty());

    // The reopened window inherits the busy flag but not the old status. After 300 ms its status
    // text is still empty, so nothing from the closed run wrote into it.
    measure::FormInit& again = forms::FormInit();
    EXPECT_TRUE(again.vars().InitBusy) << "closing does not end the busy state";
    pumpFor(300);
    EXPECT_EQ(again.statusPanel1->text(), QString());
}

// A double click on the window's own area, at (5, 5), opens the trace viewer.
TEST_F(InitWindowTest, DoubleClickShowsTheTraceViewer) {
    measure::FormInit& w = window();
    w.show();
    QTest::mouseDClick(&w, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(forms::formDebugShown());
}

}  // namespace
