// The address-table write of the real control against the simulated host
// unit over a pty. The pause between the halves is 20 s of protocol time (40 s
// wireless): the good write runs wired at the wired rounds' time scale, the
// other cases on a wireless link at a smaller one.
#include <QElapsedTimer>
#include <QTimer>

#include "platform/clock.h"
#include "tests/zeda/round_fixture.h"

using namespace zeda;
using namespace zedatest;

namespace {

common::ByteArray bytes(const QByteArray& b) {
    return common::ByteArray(std::vector<std::uint8_t>(b.begin(), b.end()));
}

class InitTest : public RoundTest {
protected:
    InitTest() {
        scale = kWiredScale;
        wireless = false;
    }
};

class InitWirelessTest : public RoundTest {
protected:
    InitWirelessTest() {
        scale = 0.01;
        wireless = true;
    }
};

TEST_F(InitTest, GoodWriteAnswersThenVerifies) {
    QElapsedTimer clock;
    clock.start();
    qint64 finishedAt = -1, verifyCommandAt = -1;
    onEvent = [&](int e) {
        if (e == cefinished) finishedAt = clock.elapsed();
    };
    int commandBytes = 0;
    QObject::connect(&sim(), &zedasim::HostUnitSim::messageReceived, [&](const QByteArray& m) {
        if (m == hex("81") && ++commandBytes == 2) verifyCommandAt = clock.elapsed();
    });
    control->setWorkFJ(3);
    ASSERT_TRUE(control->Init(bytes(hex("AB CD"))));
    // Back at once: the first command byte leaves after the pause, on a timer.
    EXPECT_EQ(control->engine().state(), csInitHead);
    EXPECT_TRUE(events.empty());
    ASSERT_TRUE(runUntil({ceDeviceOk, ceTimeout, ceDataError}));

    const std::vector<Event> expected = {
        {ceSented, 3}, {ceDataReceived, 3}, {cefinished, 3}, {ceSented, 3}, {ceDeviceOk, 3}};
    EXPECT_EQ(events, expected);
    ASSERT_EQ(data.size(), 1u);
    EXPECT_EQ(data[0], hex("53 00 02"));  // the unit's answer without its checksum
    EXPECT_EQ(sim().received(),
              QList<QByteArray>({hex("81"), hex("95 53 00 02 AB CD CD"), hex("81"), hex("9A 53")}));
    EXPECT_EQ(sim().unit(3).table, hex("AB CD"));
    EXPECT_TRUE(control->engine().portOpen());
    EXPECT_EQ(control->engine().state(), csNone);
    // The verify half waits 20 s, then the command pause of 5 s (timers never fire early).
    EXPECT_GE(verifyCommandAt - finishedAt, qint64((20 + 5) * 1000 * scale * 0.95));

    // A late byte finds the exchange over.
    sim().inject(hex("FF"));
    pumpFor(200);
    EXPECT_EQ(events.size(), expected.size());
}

TEST_F(InitWirelessTest, WriteHalfVariations) {
    struct Case {
        const char* name;
        std::function<void(zedasim::Faults&)> fault;
        std::vector<int> codes;
        int frames;
        bool portOpen;
    };
    const std::vector<Case> cases = {
        {"ACK alone",
         [](zedasim::Faults& f) { f.initAckAlone = true; },
         {ceSented, ceSented, ceDeviceOk},
         1,
         true},
        {"answer with a bad checksum",
         [](zedasim::Faults& f) { f.initAnswerBadSum = true; },
         {ceSented, ceSumError, ceSented, ceDeviceOk},
         1,
         true},
        {"two NAKs, then an ACK",
         [](zedasim::Faults& f) { f.nakInitFrames = 2; },
         {ceSented, ceSented, ceSented, ceDataReceived, cefinished, ceSented, ceDeviceOk},
         3,
         true},
        // The answer comes in a read of its own during the pause after the
        // ACK: reported, and the verify half goes on.
        {"answer after the ACK",
         [](zedasim::Faults& f) { f.splitAckMs = 40; },
         {ceSented, ceDataError, ceSented, ceDeviceOk},
         1,
         true},
        {"verify byte 00",
         [](zedasim::Faults& f) { f.verifyByte = 0x00; },
         {ceSented, ceDataReceived, cefinished, ceSented, ceDataError},
         1,
         true},
        {"third NAK",
         [](zedasim::Faults& f) { f.nakInitFrames = 3; },
         {ceSented, ceSented, ceSented, ceDataError, ceTimeout},
         3,
         false},
        {"wrong byte for the first 0x81",
         [](zedasim::Faults& f) { f.wrongAckAt = 1; },
         {ceDataError, ceTimeout},
         0,
         false},
        {"wrong byte for the verify half's 0x81",
         [](zedasim::Faults& f) { f.wrongAckAt = 3; },
         {ceSented, ceDataReceived, cefinished, ceDataError, ceTimeout},
         1,
         false},
        {"no verify byte",
         [](zedasim::Faults& f) { f.silentAt = 4; },
         {ceSented, ceDataReceived, cefinished, ceSented, ceTimeout},
         1,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        c.fault(sim().faults());
        control->setWorkFJ(3);
        ASSERT_TRUE(control->Init(bytes(hex("AB CD"))));
        pumpUntil([&] { return events.size() >= c.codes.size(); });
        pumpFor(100);  // and nothing behind
        EXPECT_EQ(codes(), c.codes);
        EXPECT_EQ(sim().receivedStartingWith(0x95).size(), c.frames);
        EXPECT_EQ(control->engine().portOpen(), c.portOpen);
        if (!c.portOpen) {
            EXPECT_EQ(control->engine().state(), csNone);
        }
    }
}

TEST_F(InitWirelessTest, FrameTimeOutStartsOnlyOnceTheFrameHasCrossedTheLine) {
    // 480 table bytes: a frame of 485 bytes, about 505 ms at 9600 baud. The
    // port takes it at once; the unit never answers.
    sim().faults().silentAt = 2;
    const QByteArray table(480, char(0x28));
    control->setWorkFJ(3);
    ASSERT_TRUE(control->Init(bytes(table)));
    ASSERT_TRUE(runUntil({ceTimeout}));
    EXPECT_EQ(codes(), std::vector<int>({ceSented, ceTimeout}));
    const Protocol::Arming& a = control->engine().lastArming();
    EXPECT_EQ(a.state, csInitFoot);
    EXPECT_EQ(a.intervalMs, platform::scaledMs(10));
    // Armed no earlier than the line time (never scaled) plus the 2 s pause.
    EXPECT_GE(a.sinceWriteMs, lineMs(485) + platform::scaledMs(2));
    EXPECT_EQ(sim().receivedStartingWith(0x95).value(0).size(), 485);
    EXPECT_FALSE(control->engine().portOpen());
}

TEST_F(InitWirelessTest, ClosDuringThePauseBetweenTheHalvesEndsEverything) {
    onEvent = [this](int e) {
        if (e == cefinished)
            QTimer::singleShot(int(5000 * scale), control.get(), [this] { control->clos(); });
    };
    control->setWorkFJ(3);
    ASSERT_TRUE(control->Init(bytes(hex("AB CD"))));
    ASSERT_TRUE(runUntil({cefinished}));
    pumpFor(int(60000 * scale));
    EXPECT_EQ(codes(), std::vector<int>({ceSented, ceDataReceived, cefinished}));
    EXPECT_EQ(sim().received().size(), 2);  // no verify half
    EXPECT_FALSE(control->engine().portOpen());
}

TEST_F(InitWirelessTest, PortErrorAndOversizedTableDoNothingElse) {
    platform::Settings::instance().setOverride(platform::Settings::portKey(1), "/nonexistent/tty");
    control->setWorkFJ(3);
    EXPECT_TRUE(control->Init(bytes(hex("AB CD"))));
    EXPECT_EQ(codes(), std::vector<int>({cePortError}));
    common::ByteArray left;
    control->GetData(left);
    EXPECT_FALSE(left.dimensioned());  // RecvData as it was: never filled

    events.clear();
    platform::Settings::instance().setOverride(platform::Settings::portKey(1), sim().devicePath());
    QString error;
    EXPECT_FALSE(control->Init(bytes(QByteArray(kMaxInitTable + 1, 'x')), &error));
    EXPECT_FALSE(error.isEmpty());
    pumpFor(int(6000 * scale));
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(sim().received().isEmpty());
    EXPECT_FALSE(control->engine().portOpen());
}

}  // namespace
