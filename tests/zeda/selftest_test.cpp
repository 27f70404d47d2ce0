// The three self-tests of the real control against the simulated host unit
// (and a simulated loop-back plug) over a pty, on a wireless link at a small
// time scale (its longer time-outs stay ahead of a loaded machine).
#include <QElapsedTimer>

#include "tests/zeda/round_fixture.h"

using namespace zeda;
using namespace zedatest;

namespace {

// Fixture for every test below: its constructor sets a time scale of 0.01 and the wireless link,
// and the elapsed-time bounds and pump lengths in these tests are computed from `scale`.
class SelfTest : public RoundTest {
protected:
    SelfTest() {
        scale = 0.01;
        wireless = true;
    }
};

// The plug echoes 0x55 and CheckComm reports ceDeviceOk but leaves the port open in csCheckComm,
// so bytes injected afterwards are still judged as echoes. Without the plug, the time-out closes
// the port and returns the state to csNone.
TEST_F(SelfTest, LoopBackWithAndWithoutThePlug) {
    sim().faults().loopBackPlug = true;
    control->CheckComm();
    EXPECT_EQ(control->engine().state(), csCheckComm);  // back once 0x55 is out
    ASSERT_TRUE(runUntil({ceDeviceOk, ceDeviceError, ceTimeout}));
    EXPECT_EQ(codes(), std::vector<int>({ceDeviceOk}));
    EXPECT_EQ(sim().received(), QList<QByteArray>({hex("55")}));
    EXPECT_TRUE(control->engine().portOpen());
    EXPECT_EQ(control->engine().state(), csCheckComm);
    // A second echo in the same state is judged again; a garbled one fails.
    sim().inject(hex("55"));
    // Each injected byte adds exactly one event, so waiting for the count to reach 2, then 3, ties
    // each verdict to its byte.
    ASSERT_TRUE(pumpUntil([&] { return events.size() == 2; }));
    sim().inject(hex("54"));
    ASSERT_TRUE(pumpUntil([&] { return events.size() == 3; }));
    EXPECT_EQ(codes(), std::vector<int>({ceDeviceOk, ceDeviceOk, ceDeviceError}));

    // Nothing attached: the ACK time-out closes the port.
    events.clear();
    sim().faults().loopBackPlug = false;
    QElapsedTimer t;
    t.start();
    control->CheckComm();
    ASSERT_TRUE(runUntil({ceDeviceOk, ceDeviceError, ceTimeout}));
    // Pumping 100 ms past the first verdict lets any event queued behind the time-out show up in
    // codes().
    pumpFor(100);
    EXPECT_EQ(codes(), std::vector<int>({ceTimeout}));
    // Lower bound for the time-out: (5 + 10) * 1000 * 0.01 = 150 ms, and with the 0.95 margin
    // elapsed must be at least 142.5 ms.
    EXPECT_GE(t.elapsed(), qint64((5 + 10) * 1000 * scale * 0.95));
    EXPECT_FALSE(control->engine().portOpen());
    EXPECT_EQ(control->engine().state(), csNone);
}

TEST_F(SelfTest, HostUnitAnswersInOneReadOrInTwo) {
    struct Case {
        const char* name;
        std::function<void(zedasim::Faults&)> fault;
        std::vector<int> codes;
        QByteArray data;
    };
    const std::vector<Case> cases = {
        {"55 5A in one read", [](zedasim::Faults&) {}, {ceDeviceOk}, hex("5A")},
        {"55, then 00",
         [](zedasim::Faults& f) {
             // With splitAckMs set, 55 and the answer byte arrive in two reads, 40 ms apart. Each
             // case is checked both ways, once in one read and once in two.
             f.splitAckMs = 40;
             f.mainAnswer = 0x00;
         },
         {ceDeviceError},
         hex("00")},
        {"55, then 5A", [](zedasim::Faults& f) { f.splitAckMs = 40; }, {ceDeviceOk}, hex("5A")},
        {"55 33 in one read",
         [](zedasim::Faults& f) { f.mainAnswer = 0x33; },
         {ceDeviceError},
         hex("33")},
        {"no ACK but a wrong byte",
         [](zedasim::Faults& f) { f.wrongAckAt = 1; },
         {ceDataError, ceTimeout},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        c.fault(sim().faults());
        QByteArray got;
        // `got` is filled only on ceDeviceOk or ceDeviceError. Cases that end on other codes
        // expect it to stay empty.
        onEvent = [&](int e) {
            if (e == ceDeviceOk || e == ceDeviceError) got = getData();
        };
        control->CheckMain();
        // The result is not asserted: a shortfall shows in the codes() check below, and the extra
        // 150 ms catches events beyond the expected count.
        pumpUntil([&] { return events.size() >= c.codes.size(); });
        pumpFor(150);
        EXPECT_EQ(codes(), c.codes);
        EXPECT_EQ(got, c.data);
        EXPECT_EQ(sim().received(), QList<QByteArray>({hex("A5")}));
        // The port stays open exactly when one answer byte was judged. The data-error case, which
        // ends in a time-out, expects it closed.
        EXPECT_EQ(control->engine().portOpen(), c.data.size() == 1);
    }
}

TEST_F(SelfTest, ExtensionUnitReports) {
    struct Case {
        const char* name;
        std::function<void(zedasim::UnitSetup&)> setup;
        std::vector<int> codes;
        QByteArray data;  // what GetData gives on 50/51
    };
    // GetData gives eight bytes, the report followed by zero padding. The seven-byte report "FF FF
    // FF FF FF 05 03" gains one 00. The six-byte short reply gains two.
    const std::vector<Case> cases = {
        {"sound", [](zedasim::UnitSetup&) {}, {ceDeviceOk}, hex("FF FF FF FF FF 05 03 00")},
        {"high bits of the status ignored",
         [](zedasim::UnitSetup& u) { u.selfTest = hex("0F FF FF FF FF 05 03"); },
         {ceDeviceOk},
         hex("FF FF FF FF FF 05 03 00")},
        {"a splitter of channel 1 unsound",
         [](zedasim::UnitSetup& u) { u.selfTest = hex("FF FF FE FF FF 05 03"); },
         {ceDeviceError},
         hex("FF FF FE FF FF 05 03 00")},
        {"unit status unsound",
         [](zedasim::UnitSetup& u) { u.selfTest = hex("FE FF FF FF FF 05 03"); },
         {ceDeviceError},
         hex("FE FF FF FF FF 05 03 00")},
        // Reported for its length, then checked as the whole reply.
        {"short reply",
         [](zedasim::UnitSetup& u) { u.selfTest = hex("FF FF FF FF FF 05"); },
         {ceDataError, ceDeviceOk},
         hex("FF FF FF FF FF 05 00 00")},
        {"bad checksum", [](zedasim::UnitSetup& u) { u.selfTestBadSum = true; }, {ceSumError}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        c.setup(sim().unit(3));
        QByteArray got;
        onEvent = [&](int e) {
            if (e == ceDeviceOk || e == ceDeviceError) got = getData();
        };
        control->setFenJiNo("3");
        // CheckSub returns true once the unit number is accepted. Every outcome after that arrives
        // as an event.
        ASSERT_TRUE(control->CheckSub());
        pumpUntil([&] { return events.size() >= c.codes.size(); });
        pumpFor(150);
        EXPECT_EQ(codes(), c.codes);
        EXPECT_EQ(got, c.data);
        EXPECT_EQ(sim().received(), QList<QByteArray>({hex("A6 53")}));
        EXPECT_EQ(control->WorkFJ(), 3);
        EXPECT_TRUE(control->engine().portOpen());
        // After each case, reported or failed, the port stays open and the state stays
        // csCheckSubFoot.
        EXPECT_EQ(control->engine().state(), csCheckSubFoot);
    }
}

TEST_F(SelfTest, ExtensionUnitAcknowledgedButSilent) {
    sim().unit(7).selfTestSilent = true;
    control->setFenJiNo("7.9");  // the whole-number part
    QElapsedTimer t;
    t.start();
    ASSERT_TRUE(control->CheckSub());
    ASSERT_TRUE(runUntil({ceFJError, ceTimeout}));
    EXPECT_EQ(codes(), std::vector<int>({ceFJError}));
    EXPECT_EQ(events[0].unit, 7);
    // Lower bound: (5 + 60) * 1000 * 0.01 = 650 ms, times 0.95 = 617.5 ms.
    EXPECT_GE(t.elapsed(), qint64((5 + 60) * 1000 * scale * 0.95));
    EXPECT_TRUE(control->engine().portOpen());
    EXPECT_EQ(control->engine().state(), csCheckSubFoot);
    // A further 200 ms with no new event shows ceFJError is the only report; no time-out follows
    // it.
    pumpFor(200);
    EXPECT_EQ(events.size(), 1u);  // nothing behind

    // A wrong byte where the ACK is due ends the test like a time-out.
    events.clear();
    sim().faults().wrongAckAt = 2;
    ASSERT_TRUE(control->CheckSub());
    ASSERT_TRUE(runUntil({ceTimeout}));
    // The wrong byte is reported as ceDataError, then the time-out follows and closes the port.
    EXPECT_EQ(codes(), std::vector<int>({ceDataError, ceTimeout}));
    EXPECT_FALSE(control->engine().portOpen());
}

TEST_F(SelfTest, CheckSubRefusesWhatIsNotAUnit) {
    // Each text is refused before anything is sent: CheckSub returns false and fills `error`.
    for (const char* text : {"0", "33", "abc", ""}) {
        SCOPED_TRACE(text);
        control->setFenJiNo(text);
        QString error;
        EXPECT_FALSE(control->CheckSub(&error));
        EXPECT_FALSE(error.isEmpty());
    }
    // Waiting 6000 * 0.01 = 60 ms confirms that no refused call left a command or timer behind.
    pumpFor(int(6000 * scale));
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(sim().received().isEmpty());
}

TEST_F(SelfTest, PortThatCannotBeOpenedRaisesPortErrorOnly) {
    // Points port 1 at a path that does not exist. Each command then yields one cePortError, and
    // nothing reaches the simulator.
    platform::Settings::instance().setOverride(platform::Settings::portKey(1), "/nonexistent/tty");
    control->CheckComm();
    control->CheckMain();
    control->setFenJiNo("3");
    // CheckSub still returns true here, because the unit number "3" passes its check. The port
    // failure is reported as an event, not as a refusal.
    EXPECT_TRUE(control->CheckSub());
    EXPECT_EQ(codes(), std::vector<int>({cePortError, cePortError, cePortError}));
    EXPECT_TRUE(sim().received().isEmpty());
}

}  // namespace
