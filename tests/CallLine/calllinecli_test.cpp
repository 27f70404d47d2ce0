// calllinecli end to end: two programs, each hosting the control by its
// ProgID, linked over loopback with the backend `none`.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <net/if.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>

#include <QFile>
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

// The environment of a run: this one's, with `path` as PATH when given and
// a runtime folder of the test's own (else Qt notes on standard error that
// there is none).
QProcessEnvironment environment(const QTemporaryDir& runtime, const QString& path = {}) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!path.isNull()) env.insert("PATH", path);
    env.insert("XDG_RUNTIME_DIR", runtime.path());
    return env;
}

// A folder holding `program` as a script that ends with `status`.
void writeProgram(const QTemporaryDir& folder, const char* program, int status) {
    QFile f(folder.filePath(QString::fromLatin1(program)));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("#!/bin/sh\nexit " + QByteArray::number(status) + "\n");
    f.close();
    ASSERT_TRUE(f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
}

// A call that never links ends with status 1 and one line saying why: a
// dialling program that is not there (at once, with its event), one that
// ends without a connection, a server nobody answers (each at --exit-after,
// no event); never a run that ends with 0.
TEST(Calllinecli, ACallThatNeverLinksEndsWithItsReason) {
    QTemporaryDir runtime, emptyPath, failingPon;
    writeProgram(failingPon, "pon", 1);
    const int closed = calllinetest::freePort();
    const struct {
        const char* name;
        QStringList args;
        QString path;
        QStringList lines;
        QString said;
    } cases[] = {
        {"no dialling program",
         {"--dialup", "pppd", "--number", "0571-1", "--exit-after", "30"},
         emptyPath.path(),
         {QStringLiteral("event LineErr 找不到程序 pon")},
         QStringLiteral("呼叫失败：找不到程序 pon")},
        {"a dialling program that fails",
         {"--dialup", "pppd", "--number", "0571-1", "--exit-after", "2"},
         failingPon.path(),
         {},
         QStringLiteral("呼叫没有连通：拨号程序结束了，拨号连接没有建立")},
        {"a server nobody answers",
         base(closed) << "--exit-after"
                      << "1.5",
         {},
         {},
         QStringLiteral("呼叫没有连通：服务器 127.0.0.1 端口 %1 拒绝连接").arg(closed)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Cli caller;
        caller.start(c.args + QStringList{"--time-scale", "0.05", "call"},
                     environment(runtime, c.path));
        QStringList lines;
        QString err;
        EXPECT_EQ(caller.finish(&lines, &err), 1) << err.toStdString();
        EXPECT_EQ(lines, c.lines);
        EXPECT_EQ(err.toStdString(), ("calllinecli: " + c.said + "\n").toStdString());
    }
}

// What a child run sees, set up between fork and exec (nothing allocated):
// a network namespace of its own whose one interface, the loopback, is
// renamed ppp0 and brought up, as the system lists a dial-up link; and /run
// on a tmpfs of its own, holding `pidFile` as ppp0.pid (pppd's record of the
// link) when it is not empty. The child ends with kCannotSetUp where the
// system allows none of it.
constexpr int kCannotSetUp = 77;

void aDialUpLinkUp(const QByteArray& pidFile) {
    const auto interfaceNamed = [](ifreq* r, const char* name) {
        std::memset(r, 0, sizeof *r);
        std::strncpy(r->ifr_name, name, IFNAMSIZ - 1);
    };
    if (::unshare(CLONE_NEWNET | CLONE_NEWNS) != 0) _exit(kCannotSetUp);
    const int s = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    ifreq r;
    interfaceNamed(&r, "lo");
    std::strncpy(r.ifr_newname, "ppp0", IFNAMSIZ - 1);
    if (s < 0 || ::ioctl(s, SIOCSIFNAME, &r) != 0) _exit(kCannotSetUp);
    interfaceNamed(&r, "ppp0");
    if (::ioctl(s, SIOCGIFFLAGS, &r) != 0) _exit(kCannotSetUp);
    r.ifr_flags |= IFF_UP;
    if (::ioctl(s, SIOCSIFFLAGS, &r) != 0) _exit(kCannotSetUp);
    ::close(s);
    if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("tmpfs", "/run", "tmpfs", 0, "size=64k") != 0)
        _exit(kCannotSetUp);
    if (pidFile.isEmpty()) return;
    const int fd = ::open("/run/ppp0.pid", O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0 || ::write(fd, pidFile.constData(), size_t(pidFile.size())) != pidFile.size())
        _exit(kCannotSetUp);
    ::close(fd);
}

// A hang-up that leaves a dial-up connection up ends with status 1 and one
// line naming the connection and why: not one pon dialled (no entry to hang
// up), no poff to run, a poff that refused. One that hangs up, or has
// nothing to hang up, ends with 0.
TEST(Calllinecli, AHangUpThatLeavesAConnectionUpSaysWhy) {
    QTemporaryDir runtime, emptyPath, refusingPoff, poff;
    writeProgram(refusingPoff, "poff", 1);
    writeProgram(poff, "poff", 0);
    // The pppd of the link, as poff finds it: a process called with the entry.
    QProcess pppd;
    pppd.start("/bin/sh", {"-c", "sleep 60; :", "call", "tumy"});
    ASSERT_TRUE(pppd.waitForStarted());
    const QByteArray pidFile = QByteArray::number(pppd.processId()) + "\n";
    const struct {
        const char* name;
        bool linkUp;
        bool dialledByPon;
        QString path;
        int status;
        QString said;
    } cases[] = {
        {"a link no pon dialled", true, false, poff.path(), 1,
         QStringLiteral("挂断没有完成：连接 ppp0 不是用 pon 拨出的，poff 挂断不了它")},
        {"no poff to run", true, true, emptyPath.path(), 1,
         QStringLiteral("挂断没有完成：连接 ppp0（tumy）没有挂断：找不到程序 poff")},
        {"poff refuses", true, true, refusingPoff.path(), 1,
         QStringLiteral("挂断没有完成：连接 ppp0（tumy）没有挂断：程序 poff 以状态 1 结束")},
        {"poff hangs up", true, true, poff.path(), 0, {}},
        {"nothing to hang up", false, false, emptyPath.path(), 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QProcess p;
        p.setProcessEnvironment(environment(runtime, c.path));
        if (c.linkUp) {
            const QByteArray pid = c.dialledByPon ? pidFile : QByteArray();
            p.setChildProcessModifier([pid] { aDialUpLinkUp(pid); });
        }
        p.start(QString(ORVA_BINARY_DIR) + "/bin/calllinecli", {"--dialup", "pppd", "hangup"});
        ASSERT_TRUE(p.waitForFinished(60000));
        if (p.exitCode() == kCannotSetUp) GTEST_SKIP() << "no network namespace of its own here";
        const QString err = QString::fromUtf8(p.readAllStandardError());
        EXPECT_EQ(p.exitCode(), c.status) << err.toStdString();
        EXPECT_TRUE(p.readAllStandardOutput().isEmpty());
        EXPECT_EQ(err.toStdString(),
                  c.said.isEmpty() ? "" : ("calllinecli: " + c.said + "\n").toStdString());
    }
    pppd.kill();
    pppd.waitForFinished();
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
