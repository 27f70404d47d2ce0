// Two controls over loopback with the backend `none`: the link, a close by
// the peer, a reset, the paced retry of a refused connect, a port that is
// taken, and a peer the answerer does not accept.
#include <QElapsedTimer>
#include <QTcpSocket>

#include "tests/CallLine/link_fixture.h"
#include "tests/CallLine/qt_printers.h"

using namespace tarvisol;
using namespace calllinetest;
using testsupport::pumpFor;
using testsupport::pumpUntil;

namespace {

// A second connection while linked finds nobody listening.
bool portRefuses(int port) {
    QTcpSocket probe;
    probe.connectToHost(QHostAddress::LocalHost, quint16(port));
    if (probe.waitForConnected(5000)) {
        // Accepted by the kernel; the answerer must not keep it.
        return probe.waitForDisconnected(5000);
    }
    return probe.error() == QAbstractSocket::ConnectionRefusedError;
}

TEST_F(LinkFixture, CallerAndAnswererBothGetLineOkAndNothingListensWhileLinked) {
    Side caller, answerer;
    link(caller, answerer);
    EXPECT_EQ(caller.state(), LineSocket::Connected);
    EXPECT_EQ(answerer.state(), LineSocket::Connected);
    EXPECT_FALSE(caller->answerMode());
    EXPECT_TRUE(answerer->answerMode());
    EXPECT_TRUE(portRefuses(port));
    // The link carries nothing and nothing happens on it by itself.
    pumpFor(10 * tickMs());
    EXPECT_EQ(caller.ok + answerer.ok, 2);
    EXPECT_EQ(caller.err + answerer.err, 0);
}

TEST_F(LinkFixture, ACloseRelistensAndReconnectsWithoutEvents) {
    Side caller, answerer;
    link(caller, answerer);

    // The caller goes away: the answerer listens again, silently ...
    caller.make();
    ASSERT_TRUE(pumpUntil([&] { return answerer.state() == LineSocket::Listening; }));
    EXPECT_EQ(answerer.ok, 1);
    EXPECT_EQ(answerer.err, 0);
    // ... and the next caller is linked.
    caller->CallLin();
    ASSERT_TRUE(pumpUntil([&] { return caller.ok == 1 && answerer.ok == 2; }));

    // The answerer closes its end: the caller connects again to the same
    // address and port, is refused until the answerer listens again, and
    // is linked once more.
    const int attempts = caller->connectAttempts();
    answerer->socket().close();
    ASSERT_TRUE(pumpUntil([&] { return caller->connectAttempts() > attempts; }));
    EXPECT_EQ(caller->socket().remoteHost(), "127.0.0.1");
    EXPECT_EQ(caller->socket().remotePort(), port);
    answerer->WaitLine();
    ASSERT_TRUE(pumpUntil([&] { return caller.ok == 2 && answerer.ok == 3; }));
    EXPECT_EQ(caller.err + answerer.err, 0);
}

TEST_F(LinkFixture, WhatThePeerSendsIsDroppedAndSendsNothingBack) {
    Side answerer;
    answerer->WaitLine();
    ASSERT_TRUE(pumpUntil([&] { return answerer.state() == LineSocket::Listening; }));
    QTcpSocket peer;
    peer.connectToHost(QHostAddress::LocalHost, quint16(port));
    ASSERT_TRUE(pumpUntil([&] { return answerer.ok == 1; }));
    // More than one read's worth, in pieces.
    for (int i = 0; i < 20; ++i) peer.write(QByteArray(10000, char(i)));
    ASSERT_TRUE(pumpUntil([&] { return peer.bytesToWrite() == 0; }));
    pumpFor(5 * tickMs());
    EXPECT_EQ(answerer.state(), LineSocket::Connected);
    EXPECT_EQ(peer.bytesAvailable(), 0);
    EXPECT_EQ(answerer.ok, 1);
    EXPECT_EQ(answerer.err, 0);
    // Then an orderly close: the answerer listens again without an event.
    peer.disconnectFromHost();
    ASSERT_TRUE(pumpUntil([&] { return answerer.state() == LineSocket::Listening; }));
    EXPECT_EQ(answerer.ok + answerer.err, 1);
}

TEST_F(LinkFixture, AResetRaisesLineErrOnceAndTheSocketStaysClosed) {
    for (const bool callerResets : {true, false}) {
        SCOPED_TRACE(callerResets ? "the caller resets" : "the answerer resets");
        Side caller, answerer;
        link(caller, answerer);
        Side& resetter = callerResets ? caller : answerer;
        Side& other = callerResets ? answerer : caller;
        resetter->socket().abort();
        ASSERT_TRUE(pumpUntil([&] { return other.err == 1; }));
        EXPECT_EQ(other.state(), LineSocket::Closed);
        const int attempts = other->connectAttempts();
        pumpFor(10 * tickMs());
        EXPECT_EQ(other.err, 1);
        EXPECT_EQ(other.ok, 1);
        EXPECT_EQ(other.state(), LineSocket::Closed);
        EXPECT_EQ(other->connectAttempts(), attempts);
        EXPECT_FALSE(other->retryPending());
        EXPECT_TRUE(other->lastError().contains("reset")) << other->lastError().toStdString();
    }
}

TEST_F(LinkFixture, NobodyListeningGivesPacedAttemptsUntilTheAnswererStarts) {
    Side caller, answerer;
    caller->CallLin();
    QElapsedTimer clock;
    clock.start();
    pumpFor(40 * tickMs());
    const qint64 elapsed = clock.elapsed();
    const int attempts = caller->connectAttempts();
    // One attempt per tick at most (timers may run a little early); a retry
    // at once would make thousands.
    EXPECT_GE(attempts, 3);
    EXPECT_LE(attempts, elapsed / (tickMs() * 0.9) + 2) << attempts << " in " << elapsed << " ms";
    EXPECT_EQ(caller.ok + caller.err, 0);

    answerer->WaitLine();
    ASSERT_TRUE(pumpUntil([&] { return caller.ok == 1 && answerer.ok == 1; }));
    EXPECT_EQ(caller.err, 0);
}

// The kernel completes the caller's handshake before the answerer refuses
// it, so the caller sees each attempt come up and close at once: those are
// paced like refused connects, not repeated at once.
TEST_F(LinkFixture, ARefusingAnswererGetsPacedAttemptsAndFewLineOk) {
    platform::Settings::instance().setOverride(kAcceptFromKey, "127.0.0.2");
    Side caller, answerer;
    answerer->WaitLine();
    ASSERT_TRUE(pumpUntil([&] { return answerer.state() == LineSocket::Listening; }));
    caller->CallLin();
    QElapsedTimer clock;
    clock.start();
    pumpFor(40 * tickMs());
    const qint64 elapsed = clock.elapsed();
    const qint64 most = elapsed / qint64(tickMs() * 0.9) + 2;
    EXPECT_GE(caller.ok, 2);  // each attempt is up for a moment
    EXPECT_LE(caller.ok, most) << caller.ok << " LineOk in " << elapsed << " ms";
    EXPECT_LE(caller->connectAttempts(), most);
    EXPECT_EQ(answerer.ok, 0);
    EXPECT_EQ(answerer.state(), LineSocket::Listening);

    // A link that lasts is closed by the answerer later: the caller
    // connects again at once.
    platform::Settings::instance().setOverride(kAcceptFromKey, "any");
    answerer->WaitLine();
    ASSERT_TRUE(pumpUntil([&] { return answerer.ok == 1; }));
    pumpFor(2 * tickMs());
    const int attempts = caller->connectAttempts();
    answerer->socket().close();
    ASSERT_TRUE(
        pumpUntil([&] { return caller->connectAttempts() > attempts || caller->retryPending(); }));
    EXPECT_GT(caller->connectAttempts(), attempts);  // not left to the retry
}

TEST_F(LinkFixture, ANewCallOrTheControlsEndCancelsAPendingRetry) {
    Side caller;
    caller->CallLin();
    ASSERT_TRUE(pumpUntil([&] { return caller->retryPending(); }));
    caller->CallLin();
    EXPECT_FALSE(caller->retryPending());
    ASSERT_TRUE(pumpUntil([&] { return caller->retryPending(); }));
    caller->WaitLine();
    EXPECT_FALSE(caller->retryPending());
    ASSERT_TRUE(pumpUntil([&] { return caller.state() == LineSocket::Listening; }));
    caller.engine.reset();  // ends with a retry possibly armed: nothing may fire later
    pumpFor(5 * tickMs());
}

TEST_F(LinkFixture, ATakenPortGivesLineErrWithTheReason) {
    QTcpServer taker;
    ASSERT_TRUE(taker.listen(QHostAddress::Any, quint16(port)));
    Side answerer;
    answerer->WaitLine();
    ASSERT_TRUE(pumpUntil([&] { return answerer.err == 1; }));
    EXPECT_FALSE(answerer->waitTimerActive());
    EXPECT_EQ(answerer.state(), LineSocket::Closed);
    EXPECT_TRUE(answerer->lastError().contains(QString::number(port)))
        << answerer->lastError().toStdString();
    pumpFor(5 * tickMs());
    EXPECT_EQ(answerer.err, 1);
    EXPECT_EQ(answerer.ok, 0);
}

TEST_F(LinkFixture, APeerOutsideAcceptFromGetsNoLineOkAndTheListenerGoesOn) {
    platform::Settings::instance().setOverride(kAcceptFromKey, "127.0.0.1");
    Side answerer;
    answerer->WaitLine();
    ASSERT_TRUE(pumpUntil([&] { return answerer.state() == LineSocket::Listening; }));

    QTcpSocket stranger;
    ASSERT_TRUE(stranger.bind(QHostAddress("127.0.0.2"), 0));
    stranger.connectToHost(QHostAddress::LocalHost, quint16(port));
    // The kernel completes the handshake; the control closes it at once.
    ASSERT_TRUE(pumpUntil([&] { return stranger.state() == QAbstractSocket::UnconnectedState; }));
    pumpFor(5 * tickMs());
    EXPECT_EQ(answerer.ok, 0);
    EXPECT_EQ(answerer.state(), LineSocket::Listening);

    Side caller;
    caller->CallLin();
    ASSERT_TRUE(pumpUntil([&] { return caller.ok == 1 && answerer.ok == 1; }));
}

}  // namespace
