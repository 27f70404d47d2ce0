// Measurement rounds of the real control against the simulated host unit.
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QThread>
#include <QTimer>

#include "platform/gbk.h"
#include "tests/zeda/round_fixture.h"
#include "zeda/trace.h"

using namespace zeda;
using namespace zedatest;

// Over either link, the wired one at its own scale.
TEST_F(RoundTest, TwoPresentUnitsAreReadInOrderAndThePortStaysOpen) {
    for (bool wired : {false, true}) {
        SCOPED_TRACE(wired ? "wired" : "radio");
        wireless = !wired;
        scale = wired ? kWiredScale : kScale;
        restart();
        gather("1,2");
        const std::vector<Event> expected = {{ceQuerying, 1},     {ceSented, 1},
                                             {ceDataReceived, 1}, {ceQuerying, 2},
                                             {ceDataReceived, 2}, {cefinished, 2}};
        EXPECT_EQ(events, expected);
        ASSERT_EQ(data.size(), 2u);
        EXPECT_EQ(data[0], zedasim::HostUnitSim::defaultPayload(1));
        EXPECT_EQ(data[1], zedasim::HostUnitSim::defaultPayload(2));
        EXPECT_TRUE(control->engine().portOpen());
        const QList<QByteArray> wire = {hex("51"), hex("56 02 51 52 A5"), hex("51"), hex("5A"),
                                        hex("51"), hex("59 51"),          hex("51"), hex("59 52")};
        EXPECT_EQ(sim().received(), wire);

        common::ByteArray again;
        control->GetData(again);
        EXPECT_EQ(again.bytes, std::vector<std::uint8_t>({0}));  // one byte 0 after a GetData

        // A late frame after the end of the round starts nothing.
        sim().inject(hex("00 02 12 34 48"));
        pumpFor(300);
        EXPECT_EQ(events.size(), expected.size());
        control->clos();
        EXPECT_FALSE(control->engine().portOpen());
        EXPECT_EQ(control->engine().state(), csNone);
    }
}

TEST_F(RoundTest, AbsentUnitIsAskedThreeTimesThenReported) {
    sim().setUnits({1, 2});
    gather("1,2,3");
    EXPECT_EQ(
        sim().receivedStartingWith(0x56),
        QList<QByteArray>({hex("56 03 51 52 53 F9"), hex("56 01 53 54"), hex("56 01 53 54")}));
    const std::vector<Event> expected = {{ceFJError, 3},      {ceQuerying, 1}, {ceSented, 1},
                                         {ceDataReceived, 1}, {ceQuerying, 2}, {ceDataReceived, 2},
                                         {cefinished, 2}};
    EXPECT_EQ(events, expected);
}

TEST_F(RoundTest, UnitThatShowsUpOnTheSecondQueryIsRead) {
    sim().unit(2).presentFromQuery = 2;
    gather("1,2");
    EXPECT_EQ(sim().receivedStartingWith(0x56),
              QList<QByteArray>({hex("56 02 51 52 A5"), hex("56 01 52 53")}));
    EXPECT_EQ(codes(), std::vector<int>({ceQuerying, ceSented, ceDataReceived, ceQuerying,
                                         ceDataReceived, cefinished}));
}

TEST_F(RoundTest, NoUnitPresentClosesThePortAndFinishes) {
    sim().setUnits({});
    gather("4,5");
    const std::vector<Event> expected = {{ceFJError, 4}, {ceFJError, 5}, {cefinished, 5}};
    EXPECT_EQ(events, expected);
    EXPECT_FALSE(control->engine().portOpen());
    EXPECT_EQ(sim().receivedStartingWith(0x56).size(), 3);
}

TEST_F(RoundTest, BadPresenceChecksumEndsTheRoundAtOnce) {
    sim().faults().badPresenceChecksum = true;
    gather("1,2");
    EXPECT_EQ(codes(), std::vector<int>({ceSumError, cefinished}));
    EXPECT_FALSE(control->engine().portOpen());
    pumpFor(int(4000 * kScale) + 300);  // past the measuring wait: nothing follows
    EXPECT_EQ(events.size(), 2u);
    EXPECT_TRUE(sim().receivedStartingWith(0x59).isEmpty());
}

TEST_F(RoundTest, ShortPresenceReplyCountsEveryAskedUnitPresent) {
    sim().faults().shortPresence = true;
    sim().setUnits({1});
    gather("1,2");
    EXPECT_EQ(sim().receivedStartingWith(0x56).size(), 1);
    // Unit 2 is asked in all three passes and never answers.
    EXPECT_EQ(codes(),
              std::vector<int>({ceQuerying, ceSented, ceDataReceived, ceQuerying, ceFJError,
                                ceQuerying, ceFJError, ceQuerying, ceFJError, cefinished}));
}

// Until then the host can ask how the frame was refused, for a round it
// ends before the last pass.
TEST_F(RoundTest, RefusedFramesAreReportedOnlyInTheThirdPass) {
    struct Case {
        const char* name;
        std::function<void(zedasim::UnitSetup&)> setup;
        std::vector<int> codes;
        std::vector<int> refusedAtEachQuery;  // refusedReply(1) as each pass asks unit 1
    };
    const std::vector<Case> cases = {
        {"bad checksum",
         [](zedasim::UnitSetup& u) { u.corruptRequests = 3; },
         {ceQuerying, ceSented, ceQuerying, ceQuerying, ceSumError, cefinished},
         {0, ceSumError, ceSumError}},
        {"length field 4",
         [](zedasim::UnitSetup& u) { u.emptyFrameRequests = 3; },
         {ceQuerying, ceSented, ceQuerying, ceQuerying, ceDataError, cefinished},
         {0, ceDataError, ceDataError}},
        {"silent",
         [](zedasim::UnitSetup& u) { u.silentRequests = 3; },
         {ceQuerying, ceSented, ceFJError, ceQuerying, ceFJError, ceQuerying, ceFJError,
          cefinished},
         {0, 0, 0}},
        {"silent, then refused",
         [](zedasim::UnitSetup& u) {
             u.silentRequests = 1;
             u.corruptRequests = 2;
         },
         {ceQuerying, ceSented, ceFJError, ceQuerying, ceQuerying, ceSumError, cefinished},
         {0, 0, ceSumError}},
        {"good in the second pass",
         [](zedasim::UnitSetup& u) { u.corruptRequests = 1; },
         {ceQuerying, ceSented, ceQuerying, ceDataReceived, cefinished},
         {0, ceSumError}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        c.setup(sim().unit(1));
        std::vector<int> refused;
        onEvent = [&](int e) {
            if (e == ceQuerying) refused.push_back(control->refusedReply(1));
        };
        gather("1");
        onEvent = nullptr;
        EXPECT_EQ(codes(), c.codes);
        EXPECT_EQ(sim().receivedStartingWith(0x59).size(), c.codes[3] == ceDataReceived ? 2 : 3);
        EXPECT_EQ(refused, c.refusedAtEachQuery);
        EXPECT_EQ(control->refusedReply(1), 0) << "told or delivered";
    }
}

// A round ended before its last pass keeps what it refused for its host;
// the next round starts with nothing refused.
TEST_F(RoundTest, ARefusalOutlivesAnEarlyEndButNotTheNextRound) {
    sim().unit(1).corruptRequests = 99;
    control->setFenJiNo("1");
    ASSERT_TRUE(control->DataGather());
    ASSERT_TRUE(pumpUntil([&] { return codes().size() >= 3; }));  // asked again
    ASSERT_EQ(codes(), std::vector<int>({ceQuerying, ceSented, ceQuerying}));
    control->clos();
    EXPECT_EQ(control->refusedReply(1), ceSumError);

    events.clear();
    sim().unit(1).corruptRequests = 0;
    sim().resetCounts();
    std::vector<int> refused;
    onEvent = [&](int e) {
        if (e == ceQuerying) refused.push_back(control->refusedReply(1));
    };
    gather("1");
    onEvent = nullptr;
    EXPECT_EQ(codes(), std::vector<int>({ceQuerying, ceSented, ceDataReceived, cefinished}));
    EXPECT_EQ(refused, std::vector<int>{0});
}

TEST_F(RoundTest, NakOfTheUnitListRepeatsTheExchange) {
    sim().faults().nakUnitLists = 2;
    gather("1");
    EXPECT_EQ(sim().receivedStartingWith(0x56).size(), 3);
    EXPECT_EQ(codes(), std::vector<int>({ceQuerying, ceSented, ceDataReceived, cefinished}));
}

TEST_F(RoundTest, ThirdNakEndsTheRoundLikeATimeOut) {
    sim().faults().nakUnitLists = 3;
    gather("1");
    EXPECT_EQ(codes(), std::vector<int>({ceDataError, ceTimeout}));
    EXPECT_FALSE(control->engine().portOpen());
    EXPECT_EQ(control->engine().state(), csNone);
}

TEST_F(RoundTest, WrongFirstByteWhereAnAckIsDueEndsTheRound) {
    // Command 1 is the round's first 0x51; command 5 the 0x51 before the first data request.
    for (int at : {1, 3, 5}) {
        SCOPED_TRACE(at);
        restart();
        sim().faults().wrongAckAt = at;
        gather("1");
        std::vector<int> expected = {ceDataError, ceTimeout};
        if (at == 5) expected.insert(expected.begin(), {ceQuerying, ceSented});
        EXPECT_EQ(codes(), expected);
        EXPECT_FALSE(control->engine().portOpen());
        pumpFor(300);
        EXPECT_EQ(codes(), expected);  // nothing resumes
    }
}

TEST_F(RoundTest, TrickledRepliesAtLineSpeedAreReadWhole) {
    sim().faults().trickle = true;
    // A frame of 203 bytes takes about 210 ms on the line, longer than the
    // scaled 2 s polling interval: its input keeps growing between ticks.
    QVector<quint16> words;
    for (int i = 0; i < 100; ++i) words << quint16(100 + i);
    sim().setUnitWords(2, words);
    gather("1,2");
    EXPECT_EQ(codes(), std::vector<int>({ceQuerying, ceSented, ceDataReceived, ceQuerying,
                                         ceDataReceived, cefinished}));
    ASSERT_EQ(data.size(), 2u);
    EXPECT_EQ(data[1], sim().unit(2).payload);
}

TEST_F(RoundTest, WirelessWaitsLongerForAnAck) {
    for (bool wireless : {false, true}) {
        SCOPED_TRACE(wireless);
        restart();
        sim().faults().silentAt = 1;
        control->setWireless(wireless);
        QElapsedTimer t;
        t.start();
        gather("1");
        EXPECT_EQ(codes(), std::vector<int>({ceTimeout}));
        EXPECT_FALSE(control->engine().portOpen());
        // 5 s pause and the ACK time-out (0.5 s wired, 10 s wireless); timers never fire early.
        const double least = (5 + (wireless ? 10 : 0.5)) * kScale * 1000;
        EXPECT_GE(t.elapsed(), qint64(least * 0.95));
    }
}

TEST_F(RoundTest, StrayBytesDuringTheMeasuringWaitAreIgnored) {
    QObject::connect(&sim(), &zedasim::HostUnitSim::messageReceived, [this](const QByteArray& m) {
        if (m == hex("5A"))
            QTimer::singleShot(30, &sim(), [this] { sim().inject(hex("00 11 22")); });
    });
    gather("1");
    EXPECT_EQ(codes(), std::vector<int>({ceQuerying, ceSented, ceDataReceived, cefinished}));
}

TEST_F(RoundTest, ClosDuringAPauseCancelsTheRoundCompletely) {
    onEvent = [this](int e) {
        // ceQuerying comes before the 5 s pause of the next command byte.
        if (e == ceQuerying)
            QTimer::singleShot(int(1000 * kScale), control.get(), [this] { control->clos(); });
    };
    control->setFenJiNo("1");
    ASSERT_TRUE(control->DataGather());
    ASSERT_TRUE(waitFor(ceQuerying));
    const int before = sim().received().size();
    pumpFor(int(20000 * kScale));
    EXPECT_EQ(codes(), std::vector<int>({ceQuerying}));  // no ceSented, nothing else
    EXPECT_EQ(sim().received().size(), before);          // the 0x51 was never sent
    EXPECT_FALSE(control->engine().portOpen());
}

TEST_F(RoundTest, NewRoundDuringAPauseReplacesTheRunningOne) {
    bool restarted = false;
    onEvent = [&](int e) {
        if (e == ceQuerying && !restarted) {
            restarted = true;
            QTimer::singleShot(int(1000 * kScale), control.get(),
                               [this] { control->DataGather(); });
        }
    };
    gather("1");
    // The first round's query is cancelled; the second runs whole, once.
    EXPECT_EQ(codes(),
              std::vector<int>({ceQuerying, ceQuerying, ceSented, ceDataReceived, cefinished}));
    pumpFor(300);
    EXPECT_EQ(events.size(), 5u);
    EXPECT_EQ(sim().receivedStartingWith(0x59).size(), 1);
}

TEST_F(RoundTest, PortThatCannotBeOpenedRaisesPortError) {
    platform::Settings::instance().setOverride(platform::Settings::portKey(1), "/nonexistent/tty");
    control->setFenJiNo("1");
    EXPECT_TRUE(control->DataGather());
    EXPECT_EQ(codes(), std::vector<int>({cePortError}));
    EXPECT_TRUE(sim().received().isEmpty());
}

TEST_F(RoundTest, FenJiNoThatIsNotAListFailsTheMethod) {
    control->setFenJiNo("1,,2");
    QString error;
    EXPECT_FALSE(control->DataGather(&error));
    EXPECT_FALSE(error.isEmpty());
    pumpFor(int(6000 * kScale));
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(sim().received().isEmpty());
}

// A new exchange that fails to start still ends the running one: the data
// frame that answers the old round's request revives nothing.
TEST_F(RoundTest, ExchangeThatFailsToStartEndsTheRunningRound) {
    const std::vector<std::function<bool()>> failedStarts = {
        [this] {
            control->setFenJiNo("1,,2");
            return control->DataGather();
        },
        [this] {
            control->setFenJiNo("x");
            return control->CheckSub();
        },
    };
    for (const auto& failedStart : failedStarts) {
        events.clear();
        sim().clearLog();
        sim().resetCounts();
        bool started = true;
        // Runs when the simulator has read the data request, before it answers.
        const auto c = QObject::connect(&sim(), &zedasim::HostUnitSim::messageReceived,
                                        control.get(), [&](const QByteArray& m) {
                                            if (m.startsWith(char(0x59))) started = failedStart();
                                        });
        control->setFenJiNo("1");
        ASSERT_TRUE(control->DataGather());
        ASSERT_TRUE(pumpUntil([&] { return !started; }));
        QObject::disconnect(c);
        // Longer than the old round's data time-out.
        pumpFor(int(14000 * kScale));
        EXPECT_EQ(codes(), std::vector<int>({ceQuerying, ceSented}));
        EXPECT_EQ(control->engine().state(), csNone);
        EXPECT_EQ(sim().received().last(), hex("59 51"));
    }
}

TEST_F(RoundTest, TraceFileGetsEveryWriteAndReadWhileItExists) {
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath("Cwsj.Lis");
    control->setAppPath(dir.path());
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    gather("1");
    pumpFor(400);  // past a flush
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray raw = f.readAll();
    EXPECT_TRUE(raw.endsWith("\r\n"));
    const QStringList lines = platform::fromGbk(raw).split("\r\n", Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size() % 2, 0);
    QStringList bytesLines;
    for (int i = 0; i < lines.size(); i += 2) {
        EXPECT_TRUE(QRegularExpression("^\\d{1,2}:\\d\\d:\\d\\d[0-9.]+  (发送|接收):$")
                        .match(lines[i])
                        .hasMatch())
            << lines[i].toStdString();
        bytesLines << lines[i + 1];
    }
    const QStringList expected = {
        "51 ",
        "55 ",
        "56 01 51 52 ",
        "55 ",
        "51 ",
        "55 ",
        "5A ",
        "01 00 00 00 01 ",
        "51 ",
        "55 ",
        "59 51 ",
        zeda::Trace::bytesLine(zeda::frames::dataFrame(zedasim::HostUnitSim::defaultPayload(1)))};
    EXPECT_EQ(bytesLines, expected);
    EXPECT_EQ(lines[0].right(3), QString("发送:"));
    EXPECT_EQ(lines[2].right(3), QString("接收:"));
}

TEST_F(RoundTest, NoTraceFileNoTrace) {
    QTemporaryDir dir;
    control->setAppPath(dir.path());
    gather("1");
    pumpFor(300);
    EXPECT_FALSE(QFile::exists(QDir(dir.path()).filePath("Cwsj.Lis")));
}

// No exchange waits with its code on the stack: a timer ticking all through
// it never fires inside a nested event loop (the pump here runs none), so a
// window the keeper opens during a pause cannot hold the exchange up.
TEST_F(RoundTest, NoExchangeWaitsInANestedLoop) {
    struct Case {
        const char* name;
        std::function<void()> start;
        std::initializer_list<int> finals;
    };
    const Case cases[] = {
        {"round",
         [this] {
             control->setFenJiNo("1,2");
             control->DataGather();
         },
         {cefinished, ceTimeout}},
        {"address table",
         [this] {
             control->setWorkFJ(3);
             control->Init(common::ByteArray({0xAB, 0xCD}));
         },
         {ceDeviceOk, ceDataError, ceTimeout}},
        {"host unit self-test", [this] { control->CheckMain(); }, {ceDeviceOk, ceDeviceError}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        int deepest = 0, ticks = 0;
        QTimer probe;
        probe.setInterval(5);
        QObject::connect(&probe, &QTimer::timeout, [&] {
            ++ticks;
            deepest = std::max(deepest, QThread::currentThread()->loopLevel());
        });
        probe.start();
        c.start();
        ASSERT_TRUE(runUntil(c.finals));
        EXPECT_EQ(codes().back(), *c.finals.begin());
        EXPECT_GT(ticks, 50);
        EXPECT_EQ(deepest, 0) << "a tick came from inside a wait of the exchange";
    }
}

// A handler that must wait asks the control to: the exchange goes on only
// once the wait is over and the handler's step has run (its command byte
// leaves after the step, not during the wait). An exchange ended inside the
// step stays ended.
TEST_F(RoundTest, AHandlersWaitHoldsTheExchangeUntilItsStep) {
    for (bool closInStep : {false, true}) {
        SCOPED_TRACE(closInStep ? "clos in the step" : "plain wait");
        restart();
        int sentAtEvent = -1, sentAtStep = -1;
        onEvent = [&](int e) {
            if (e != ceQuerying || sentAtEvent >= 0) return;
            sentAtEvent = sim().received().size();
            // Longer than the 5 s pause before the query's command byte.
            control->waitThen(8, [&] {
                sentAtStep = sim().received().size();
                if (closInStep) control->clos();
            });
        };
        control->setFenJiNo("1");
        ASSERT_TRUE(control->DataGather());
        ASSERT_TRUE(pumpUntil([&] { return sentAtStep >= 0; }));
        EXPECT_EQ(sentAtStep, sentAtEvent) << "the command byte left during the handler's wait";
        if (closInStep) {
            pumpFor(int(8000 * kScale));
            EXPECT_EQ(sim().received().size(), sentAtStep);
            EXPECT_EQ(codes(), std::vector<int>({ceQuerying}));
        } else {
            ASSERT_TRUE(runUntil({cefinished}));
            EXPECT_EQ(codes(),
                      std::vector<int>({ceQuerying, ceSented, ceDataReceived, cefinished}));
        }
    }
}
