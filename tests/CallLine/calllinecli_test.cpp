// calllinecli end to end: two programs, each hosting the control by its
// ProgID, linked over loopback with the backend `none`.
#include <gtest/gtest.h>

#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>

#include "tests/CallLine/link_fixture.h"
#include "tests/CallLine/qt_printers.h"

namespace {

struct Cli {
    std::unique_ptr<QProcess> p = std::make_unique<QProcess>();

    void start(const QStringList& args, const QProcessEnvironment& env = {}) {
        if (!env.isEmpty()) p->setProcessEnvironment(env);
        p->setProgram(QString(ORVA_BINARY_DIR) + "/bin/calllinecli");
        p->setArguments(args);
        p->start();
        ASSERT_TRUE(p->waitForStarted(10000));
    }
    // Waits for the end; the exit status, and stdout as lines.
    int finish(QStringList* lines, QString* err = nullptr) {
        if (!p->waitForFinished(60000)) return -1;
        *lines = QString::fromUtf8(p->readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
        if (err) *err = QString::fromUtf8(p->readAllStandardError());
        return p->exitStatus() == QProcess::NormalExit ? p->exitCode() : -1;
    }
};

QStringList base(int port) {
    return {"--dialup",     "none", "--server", "127.0.0.1", "--port", QString::number(port),
            "--time-scale", "0.05"};
}

TEST(Calllinecli, LinkedOverLoopbackThenResetByTheCaller) {
    const int port = calllinetest::freePort();
    Cli answerer, caller;
    answerer.start(base(port) << "wait");
    caller.start(base(port) << "--number"
                            << "0571-1"
                            << "--reset-after"
                            << "0.5"
                            << "call");
    // Both run until interrupted; the answerer's LineErr is the last event.
    QByteArray seen;
    ASSERT_TRUE(testsupport::pumpUntil([&] {
        seen += answerer.p->readAllStandardOutput();
        return seen.contains("event LineErr");
    })) << seen.constData();
    caller.p->terminate();
    answerer.p->terminate();
    QStringList callerLines, answererLines;
    QString err;
    EXPECT_EQ(caller.finish(&callerLines, &err), 0) << err.toStdString();
    EXPECT_EQ(answerer.finish(&answererLines, &err), 0) << err.toStdString();
    answererLines = QString::fromUtf8(seen).split('\n', Qt::SkipEmptyParts) + answererLines;
    // The caller may be refused a few times before the answerer listens;
    // that raises nothing.
    EXPECT_EQ(callerLines, QStringList{"event LineOk"});
    ASSERT_EQ(answererLines.size(), 2) << answererLines.join('|').toStdString();
    EXPECT_EQ(answererLines[0], "event LineOk");
    EXPECT_EQ(answererLines[1], "event LineErr connection reset by the peer");
}

// An answerer that cannot listen waits for nothing: the event with the
// reason, one line saying so, status 1, at once.
TEST(Calllinecli, ATakenPortIsReportedWithItsReason) {
    QTcpServer taker;
    ASSERT_TRUE(taker.listen(QHostAddress::Any, 0));
    Cli answerer;
    answerer.start(base(taker.serverPort()) << "--exit-after"
                                            << "30"
                                            << "wait");
    QStringList lines;
    QString err;
    EXPECT_EQ(answerer.finish(&lines, &err), 1) << err.toStdString();
    ASSERT_EQ(lines.size(), 1);
    const QString why = "port " + QString::number(taker.serverPort());
    EXPECT_TRUE(lines[0].startsWith("event LineErr " + why)) << lines[0].toStdString();
    EXPECT_TRUE(err.contains(QStringLiteral("calllinecli: 无法等待呼入：") + why))
        << err.toStdString();
}

// A call whose dialling program is not there fails as such: the event
// with the reason, one line saying the call failed, status 1; never a
// silent run that ends with 0.
TEST(Calllinecli, ACallThatCannotDialEndsWithItsReason) {
    QTemporaryDir emptyPath;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("PATH", emptyPath.path());
    Cli caller;
    caller.start({"--dialup", "pppd", "--number", "0571-1", "--time-scale", "0.05", "--exit-after",
                  "30", "call"},
                 env);
    QStringList lines;
    QString err;
    EXPECT_EQ(caller.finish(&lines, &err), 1) << err.toStdString();
    EXPECT_EQ(lines, QStringList{"event LineErr 找不到程序 pon"});
    EXPECT_TRUE(err.split('\n').contains("calllinecli: 呼叫失败：找不到程序 pon"))
        << err.toStdString();
}

TEST(Calllinecli, UsageErrorsAndRefusedCallsExitTwo) {
    const QList<QStringList> cases = {
        {},
        {"dial"},
        {"--port", "0", "wait"},
        {"--dialup", "ras", "wait"},
        {"--server", "depot.example", "call"},
        {"--number", "123%u", "call"},
        {"--dialup", "none", "--line", "-x", "--exit-after", "1", "call"},
        {"--time-scale", "inf", "wait"},
        {"--time-scale", "nan", "wait"},
        {"--time-scale", "0", "wait"},
        {"--exit-after", "inf", "wait"},
    };
    for (const QStringList& args : cases) {
        Cli cli;
        cli.start(args);
        QStringList lines;
        QString err;
        EXPECT_EQ(cli.finish(&lines, &err), 2) << args.join(' ').toStdString();
        EXPECT_TRUE(lines.isEmpty()) << args.join(' ').toStdString();
        // A refused value names its option.
        if (!args.isEmpty() && args[0].startsWith("--") && args.size() == 3) {
            EXPECT_TRUE(err.contains(args[0])) << err.toStdString();
        }
    }
}

}  // namespace
