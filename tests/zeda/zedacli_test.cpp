// zedacli end to end: the program, hosting the control plugin by its ProgID,
// against the simulator running in this process.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <functional>

#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTimer>

#include "tests/support/keepers_words.h"
#include "tests/support/serial_lock_names.h"
#include "tools/zedacli/options.h"
#include "tools/zedasim/host_unit_sim.h"

namespace {

struct CliRun {
    int exitCode = -1;
    QStringList lines;
    QString err;
    QStringList errLines() const { return err.split('\n', Qt::SkipEmptyParts); }
};

// Where a run's standard output goes: read by the test, or into `file` (a
// file-size limit of `limitBytes` when not 0).
struct Stdout {
    QString file;
    rlim_t limitBytes = 0;
};

// Runs zedacli while this process keeps serving the simulator. One that has
// not ended after two minutes is killed (exit code -1). `out` sends its
// standard output to a file, under a file-size limit when asked; `inChild`
// runs in the new process before zedacli starts there.
CliRun runCli(const QStringList& args, const Stdout& out = {},
              const std::function<void()>& inChild = {}) {
    QProcess p;
    p.setProgram(QString(ORVA_BINARY_DIR) + "/bin/zedacli");
    p.setArguments(args);
    if (!out.file.isEmpty()) p.setStandardOutputFile(out.file);
    const rlim_t limit = out.limitBytes > 0 ? rlim_t(out.limitBytes) : 0;
    if (limit > 0 || inChild) {
        p.setChildProcessModifier([limit, inChild] {
            if (limit > 0) {
                rlimit small{};
                ::getrlimit(RLIMIT_FSIZE, &small);
                small.rlim_cur = limit;
                ::setrlimit(RLIMIT_FSIZE, &small);
            }
            if (inChild) inChild();
        });
    }
    p.start();
    CliRun r;
    if (!p.waitForStarted(10000)) return r;
    QEventLoop loop;
    QObject::connect(&p, &QProcess::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(120000, &p, [&p] { p.kill(); });
    if (p.state() != QProcess::NotRunning) loop.exec();
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.lines = QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

// init and the self-tests run on a wireless link at a small time scale: its
// time-outs are 20 times the wired ones, so replies stay ahead of them on a
// loaded machine while the pauses (20 s / 40 s between the halves) stay short.
QStringList fastArgs(const QString& device, const QString& dir) {
    return {"--device", device, "--wireless", "--time-scale", "0.02", "--app-path", dir};
}

class ZedacliTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(sim.open());
        ASSERT_TRUE(dir.isValid());
    }
    QStringList base() const {
        return {"--device", sim.devicePath(), "--time-scale", "0.1", "--wait",
                "2",        "--app-path",     dir.path()};
    }
    zedasim::HostUnitSim sim;
    QTemporaryDir dir;
};

TEST_F(ZedacliTest, GatherPrintsEveryEventAndTheDataAndExitsZero) {
    sim.setUnitWords(2, {0x0102, 0xA0B0, 0x00FF});  // 4 bytes would read as "no data"
    // Over the radio link: its reply time-outs (10 s, 1 s at this scale) stay
    // ahead of a loaded machine's scheduling, where the wired link's 0.5 s
    // (50 ms) does not.
    const CliRun r = runCli(base() << "--wireless"
                                   << "--units"
                                   << "1,2"
                                   << "gather");
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QStringList expected = {
        "event 7 ceQuerying unit=1",
        "event 0 ceSented unit=1",
        "event 66 ceDataReceived unit=1",
        "data " + QString::fromLatin1(zedasim::HostUnitSim::defaultPayload(1).toHex(' ')),
        "event 7 ceQuerying unit=2",
        "event 66 ceDataReceived unit=2",
        "data 01 02 a0 b0 00 ff",
        "event 88 cefinished unit=2",
    };
    EXPECT_EQ(r.lines, expected);
}

// A round that did not read every unit asked for exits with the code of its
// last failure, and one line names the units not read and why.
TEST_F(ZedacliTest, FinalFailureGivesTheEventCode) {
    struct Case {
        const char* name;
        QString units;
        std::function<void(zedasim::HostUnitSim&)> fault;
        int exitCode;
        QStringList lines;
        QString said;
    };
    const QString unit2Data =
        "data " + QString::fromLatin1(zedasim::HostUnitSim::defaultPayload(2).toHex(' '));
    const QList<Case> cases = {
        {"no ACK for the command byte",
         "1",
         [](zedasim::HostUnitSim& s) { s.faults().silentAt = 1; },
         5,
         {"event 5 ceTimeout unit=0"},
         QStringLiteral("没有读到数据：分机 1（通讯主机失去回应）")},
        // Units not read for the same cause are named together.
        {"no ACK, three units asked for",
         "3,1,2",
         [](zedasim::HostUnitSim& s) { s.faults().silentAt = 1; },
         5,
         {"event 5 ceTimeout unit=0"},
         QStringLiteral("没有读到数据：分机 3、1、2（通讯主机失去回应）")},
        {"a bad presence checksum",
         "1",
         [](zedasim::HostUnitSim& s) { s.faults().badPresenceChecksum = true; },
         9,
         {"event 9 ceSumError unit=0", "event 88 cefinished unit=0"},
         QStringLiteral("没有读到数据：分机 1（接收数据校验错）")},
        {"one unit corrupt, one good",
         "1,2",
         [](zedasim::HostUnitSim& s) { s.unit(1).corruptRequests = 99; },
         9,
         {"event 7 ceQuerying unit=1", "event 0 ceSented unit=1", "event 7 ceQuerying unit=2",
          "event 66 ceDataReceived unit=2", unit2Data, "event 7 ceQuerying unit=1",
          "event 7 ceQuerying unit=1", "event 9 ceSumError unit=1", "event 88 cefinished unit=1"},
         QStringLiteral("没有读到数据：分机 1（接收数据校验错）")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        zedasim::HostUnitSim faulty;  // a simulator of its own: no fault stays
        ASSERT_TRUE(faulty.open());
        c.fault(faulty);
        // Over the radio link, as a round that delivers.
        QStringList args = base();
        args[1] = faulty.devicePath();
        const CliRun r = runCli(args << "--wireless"
                                     << "--units" << c.units << "gather");
        EXPECT_EQ(r.exitCode, c.exitCode) << r.err.toStdString();
        EXPECT_EQ(r.lines, c.lines);
        EXPECT_EQ(r.errLines(), QStringList{"zedacli: " + c.said}) << r.err.toStdString();
    }

    // A port that cannot be opened is told with its cause, and only so.
    const CliRun noPort = runCli({"--device", "/nonexistent/tty", "gather"});
    EXPECT_EQ(noPort.exitCode, 3);
    EXPECT_EQ(noPort.lines, QStringList({"event 3 cePortError unit=0"}));
    EXPECT_EQ(noPort.errLines(),
              QStringList{QStringLiteral("zedacli: 无法打开串口 /nonexistent/tty：没有这个设备")});
}

// Results that did not reach standard output whole (a full disk, a file-size
// limit) are no success: status 1, or the command's own failure, and a line
// with the cause after the command's own.
TEST_F(ZedacliTest, ResultsThatCannotBeWrittenWholeFailTheCommand) {
    const QString noSpace = QStringLiteral("zedacli: 结果没有全部写到标准输出：磁盘空间不足");
    struct Case {
        const char* name;
        QStringList args;
        Stdout out;
        int exitCode;
        QStringList said;
    };
    const QList<Case> cases = {
        {"a gather that read every unit, to /dev/full",
         base() << "--wireless"
                << "gather",
         {"/dev/full"},
         1,
         {noSpace}},
        {"a sound host unit, to /dev/full",
         fastArgs(sim.devicePath(), dir.path()) << "check-main",
         {"/dev/full"},
         1,
         {noSpace}},
        {"a port that cannot be opened, to /dev/full",
         {"--device", "/nonexistent/tty", "gather"},
         {"/dev/full"},
         3,
         {QStringLiteral("zedacli: 无法打开串口 /nonexistent/tty：没有这个设备"), noSpace}},
        // Past the limit the last line is cut: told, never the end of the
        // tool by the signal.
        {"six units' data past a file-size limit",
         base() << "--wireless"
                << "--units"
                << "1,2,3,4,5,6"
                << "gather",
         {dir.filePath("out.txt"), 512},
         1,
         {QStringLiteral("zedacli: 结果没有全部写到标准输出：文件太大")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CliRun r = runCli(c.args, c.out);
        EXPECT_EQ(r.exitCode, c.exitCode) << r.err.toStdString();
        EXPECT_EQ(r.errLines(), c.said) << r.err.toStdString();
    }
}

TEST_F(ZedacliTest, UsageErrorsExitTwo) {
    for (const QStringList& args : {QStringList{"gather"},
                                    base() << "--units"
                                           << "33"
                                           << "gather",
                                    base() << "--units"
                                           << "1,,2"
                                           << "gather",
                                    base(), base() << "frobnicate",
                                    base() << "--time-scale"
                                           << "0"
                                           << "gather",
                                    base() << "--time-scale"
                                           << "inf"
                                           << "gather",
                                    base() << "--time-scale"
                                           << "nan"
                                           << "gather",
                                    // Scaled past what a timer holds, every
                                    // time-out would fire at once.
                                    base() << "--time-scale"
                                           << "1e17"
                                           << "gather",
                                    base() << "--bogus"
                                           << "gather"}) {
        const CliRun r = runCli(args);
        EXPECT_EQ(r.exitCode, 2) << args.join(' ').toStdString();
        EXPECT_TRUE(r.lines.isEmpty());
        EXPECT_TRUE(r.err.contains(QStringLiteral("用法：zedacli"))) << r.err.toStdString();
    }
}

TEST_F(ZedacliTest, SilentControlEndsWith124) {
    // A measuring wait of 200 s (20 s at this scale) and no event meanwhile.
    QStringList args = base();
    args[5] = "200";
    const CliRun r = runCli(args << "--hang-after"
                                 << "1"
                                 << "gather");
    EXPECT_EQ(r.exitCode, 124);
    // Said in the keeper's words, as its other refusals are.
    const QString last = r.err.trimmed().section(QLatin1Char('\n'), -1);
    EXPECT_TRUE(last.startsWith("zedacli: ")) << r.err.toStdString();
    EXPECT_TRUE(testsupport::inKeepersWords(last.mid(9))) << r.err.toStdString();
}

// Writes, in the process it runs in, the lock Qt makes for a port that
// process holds: "pid\nprogram\nhost\n", made exclusively at `path`. Only
// calls a process may make between fork and exec.
class OwnQtLock {
public:
    OwnQtLock(const QString& path, const QByteArray& program)
        : path_(QFile::encodeName(path)),
          rest_('\n' + program + '\n' + QSysInfo::machineHostName().toUtf8() + '\n') {}
    void operator()() const {
        char number[24];
        char* at = number + sizeof number;
        for (pid_t pid = ::getpid(); pid > 0; pid /= 10) *--at = char('0' + pid % 10);
        const int fd = ::open(path_.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0) return;
        const bool whole = ::write(fd, at, size_t(number + sizeof number - at)) > 0 &&
                           ::write(fd, rest_.constData(), size_t(rest_.size())) == rest_.size();
        ::close(fd);
        if (!whole) ::unlink(path_.constData());
    }

private:
    QByteArray path_;
    QByteArray rest_;
};

// A line that never stops sending, one that goes away, a FIFO at the port's
// lock name and the lock of another program that still runs each end the
// command at once with the event that tells it; what stands at the lock name
// is said on standard error, the one line there. So is a lock of zedacli's
// own process that Qt refuses as live.
TEST_F(ZedacliTest, FaultyLineEndsTheCommandWithItsEvent) {
    ASSERT_FALSE(testsupport::qtSerialLockFolder().isEmpty());
    enum class AtLockName { Nothing, Fifo, RunningProgramsLock, ToolsOwnQtLock };
    struct Case {
        const char* name;
        int babbleAt;
        int hangUpAt;
        AtLockName atLockName;
        int exitCode;
        QStringList lines;
        QString said = {};  // on standard error after the lock name, else the not-read line
    };
    const QList<Case> cases = {
        {"babbling line",
         6,
         0,
         AtLockName::Nothing,
         5,
         {"event 7 ceQuerying unit=1", "event 0 ceSented unit=1", "event 7 ceQuerying unit=1",
          "event 8 ceDataError unit=1", "event 5 ceTimeout unit=1"},
         QStringLiteral("没有读到数据：分机 1（通讯主机失去回应）")},
        {"line gone",
         0,
         6,
         AtLockName::Nothing,
         5,
         {"event 7 ceQuerying unit=1", "event 0 ceSented unit=1", "event 5 ceTimeout unit=1"},
         QStringLiteral("没有读到数据：分机 1（通讯主机失去回应）")},
        {"FIFO at the lock name",
         0,
         0,
         AtLockName::Fifo,
         4,
         {"event 4 cePortBusy unit=0"},
         QStringLiteral(" 是命名管道，不是锁文件")},
        // This test's own process is the program holding the port.
        {"a running program's ten-digit lock",
         0,
         0,
         AtLockName::RunningProgramsLock,
         4,
         {"event 4 cePortBusy unit=0"},
         QStringLiteral(" 是仍在运行的进程 %1（").arg(::getpid())},
        {"zedacli's own lock in Qt's form",
         0,
         0,
         AtLockName::ToolsOwnQtLock,
         4,
         {"event 4 cePortBusy unit=0"},
         QStringLiteral(" 是仍在运行的进程 ")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A line of its own for each case: the last one may babble still.
        ASSERT_TRUE(sim.open());
        for (int i = 0; i < 10 && !testsupport::serialLockNamesFree(sim.devicePath()); ++i)
            ASSERT_TRUE(sim.open());
        sim.resetCounts();
        sim.faults().babbleAt = c.babbleAt;
        sim.faults().hangUpAt = c.hangUpAt;
        const QString lock = testsupport::qtSerialLockPath(sim.devicePath());
        testsupport::PlantedNames planted;
        if (c.atLockName == AtLockName::Fifo) {
            ASSERT_TRUE(planted.fifo(lock));
        } else if (c.atLockName == AtLockName::RunningProgramsLock) {
            planted.paths << lock;
            QFile f(lock);
            ASSERT_TRUE(f.open(QIODevice::NewOnly));
            f.write(QByteArray::number(::getpid()).rightJustified(10, ' ') + '\n');
        }
        std::function<void()> inChild;
        if (c.atLockName == AtLockName::ToolsOwnQtLock) {
            planted.paths << lock;
            inChild = OwnQtLock(lock, "zedacli");
        }
        const CliRun r = runCli(base() << "--wireless"
                                       << "gather",
                                {}, inChild);
        EXPECT_EQ(r.exitCode, c.exitCode) << r.err.toStdString();
        EXPECT_EQ(r.lines, c.lines);
        // A port in use is told with what holds it, and only so: the units
        // it could not read go without saying.
        if (c.atLockName == AtLockName::Nothing) {
            EXPECT_EQ(r.errLines(), QStringList{"zedacli: " + c.said}) << r.err.toStdString();
        } else {
            ASSERT_EQ(r.errLines().size(), 1) << r.err.toStdString();
            EXPECT_TRUE(r.errLines()[0].startsWith(
                QStringLiteral("zedacli: 串口 %1 按正被使用处理：").arg(sim.devicePath())))
                << r.err.toStdString();
            EXPECT_TRUE(r.errLines()[0].contains(lock + c.said)) << r.err.toStdString();
        }
    }
}

TEST_F(ZedacliTest, InitWritesATableFromAFileAndVerifiesIt) {
    const QString file = dir.filePath("table.bin");
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray::fromHex("28 00 ff 0d 0a 1a"));
    }
    const CliRun r = runCli(fastArgs(sim.devicePath(), dir.path()) << "init"
                                                                   << "--unit"
                                                                   << "3"
                                                                   << "--table"
                                                                   << "@" + file);
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QStringList expected = {"event 0 ceSented unit=3", "event 66 ceDataReceived unit=3",
                                  "data 53 00 06",           "event 88 cefinished unit=3",
                                  "event 0 ceSented unit=3", "event 50 ceDeviceOk unit=3"};
    EXPECT_EQ(r.lines, expected);
    EXPECT_EQ(sim.unit(3).table, QByteArray::fromHex("28 00 ff 0d 0a 1a"));  // raw bytes, unchanged
}

TEST_F(ZedacliTest, InitEndsOnlyOnTheVerifyHalfsDataError) {
    struct Case {
        const char* name;
        std::function<void(zedasim::Faults&)> fault;
        int exitCode;
        QStringList lines;
        QStringList said = {};  // standard error
    };
    const QList<Case> cases = {
        // The write half's ceSumError does not end it; the verify byte's ceDataError does.
        {"bad answer, verify byte 00",
         [](zedasim::Faults& f) {
             f.initAnswerBadSum = true;
             f.verifyByte = 0;
         },
         8,
         {"event 0 ceSented unit=5", "event 9 ceSumError unit=5", "event 0 ceSented unit=5",
          "event 8 ceDataError unit=5"},
         {QStringLiteral("zedacli: 分机 5 的地址表没有通过校验：分机回答的接收标志位不对")}},
        // An answer in a read of its own after the ACK: reported, and the write goes on.
        {"answer after the ACK",
         [](zedasim::Faults& f) { f.splitAckMs = 200; },
         0,
         {"event 0 ceSented unit=5", "event 8 ceDataError unit=5", "event 0 ceSented unit=5",
          "event 50 ceDeviceOk unit=5"}},
        {"no ACK for the command byte",
         [](zedasim::Faults& f) { f.silentAt = 1; },
         5,
         {"event 5 ceTimeout unit=5"},
         {QStringLiteral("zedacli: 分机 5 的地址表没有写成：主机无响应")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sim.faults() = {};
        sim.resetCounts();
        c.fault(sim.faults());
        const CliRun r = runCli(fastArgs(sim.devicePath(), dir.path()) << "init"
                                                                       << "--unit"
                                                                       << "5"
                                                                       << "--table"
                                                                       << "0a0B");
        EXPECT_EQ(r.exitCode, c.exitCode) << r.err.toStdString();
        EXPECT_EQ(r.lines, c.lines);
        EXPECT_EQ(r.errLines(), c.said) << r.err.toStdString();
    }
}

TEST_F(ZedacliTest, SelfTestsExitWithTheirOutcome) {
    struct Case {
        const char* name;
        QStringList command;
        std::function<void(zedasim::HostUnitSim&)> setup;
        int exitCode;
        QStringList lines;
        QString said = {};  // the line on standard error, what was not done
    };
    const QList<Case> cases = {
        {"loop-back plug",
         {"check-comm"},
         [](zedasim::HostUnitSim& s) { s.faults().loopBackPlug = true; },
         0,
         {"event 50 ceDeviceOk unit=0"}},
        {"no plug",
         {"check-comm"},
         [](zedasim::HostUnitSim&) {},
         5,
         {"event 5 ceTimeout unit=0"},
         QStringLiteral("zedacli: 串口自环测试没有通过：串口无响应")},
        {"host unit sound",
         {"check-main"},
         [](zedasim::HostUnitSim&) {},
         0,
         {"event 50 ceDeviceOk unit=0", "data 5a"}},
        {"host unit unsound",
         {"check-main"},
         [](zedasim::HostUnitSim& s) { s.faults().mainAnswer = 0x00; },
         51,
         {"event 51 ceDeviceError unit=0", "data 00"},
         QStringLiteral("zedacli: 主机自检没有通过：主机工作不正常")},
        {"extension unit sound",
         {"check-sub", "--unit", "3"},
         [](zedasim::HostUnitSim&) {},
         0,
         {"event 50 ceDeviceOk unit=3", "data ff ff ff ff ff 05 03 00"}},
        // A short report's ceDataError does not end it; the report is still
        // judged, but a verdict on part of it is no success.
        {"short report",
         {"check-sub", "--unit", "3"},
         [](zedasim::HostUnitSim& s) { s.unit(3).selfTest = QByteArray::fromHex("ffffffffff05"); },
         8,
         {"event 8 ceDataError unit=3", "event 50 ceDeviceOk unit=3",
          "data ff ff ff ff ff 05 00 00"},
         QStringLiteral("zedacli: 分机 3 的自检报告不完整")},
        {"splitter unsound",
         {"check-sub", "--unit", "3"},
         [](zedasim::HostUnitSim& s) {
             s.unit(3).selfTest = QByteArray::fromHex("ffff7fffff0503");
         },
         51,
         {"event 51 ceDeviceError unit=3", "data ff ff 7f ff ff 05 03 00"},
         QStringLiteral("zedacli: 分机 3 自检没有通过：分机工作不正常")},
        {"bad checksum",
         {"check-sub", "--unit", "3"},
         [](zedasim::HostUnitSim& s) { s.unit(3).selfTestBadSum = true; },
         9,
         {"event 9 ceSumError unit=3"},
         QStringLiteral("zedacli: 分机 3 自检没有做成：自检报告校验错")},
        {"no report",
         {"check-sub", "--unit", "4"},
         [](zedasim::HostUnitSim& s) { s.unit(4).present = false; },
         10,
         {"event 10 ceFJError unit=4"},
         QStringLiteral("zedacli: 分机 4 自检没有做成：分机没有回答")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sim.faults() = {};
        c.setup(sim);
        const CliRun r = runCli(fastArgs(sim.devicePath(), dir.path()) << c.command);
        EXPECT_EQ(r.exitCode, c.exitCode) << r.err.toStdString();
        EXPECT_EQ(r.lines, c.lines);
        EXPECT_EQ(r.errLines(), c.said.isEmpty() ? QStringList() : QStringList{c.said})
            << r.err.toStdString();
    }
    const CliRun noPort = runCli({"--device", "/nonexistent/tty", "check-main"});
    EXPECT_EQ(noPort.exitCode, 3);
    EXPECT_EQ(noPort.lines, QStringList({"event 3 cePortError unit=0"}));
    EXPECT_EQ(noPort.errLines(),
              QStringList{QStringLiteral("zedacli: 无法打开串口 /nonexistent/tty：没有这个设备")});
}

TEST_F(ZedacliTest, UsageErrorsOfTheNewCommands) {
    const QStringList b = fastArgs(sim.devicePath(), dir.path());
    // One byte more than the largest table the control accepts.
    const QString tooLong = dir.filePath("too-long.bin");
    {
        QFile f(tooLong);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(zedacli::kMaxTableBytes + 1, '\x28'));
    }
    for (const QStringList& args :
         {b + QStringList{"init", "--unit", "3"}, b + QStringList{"init", "--table", "ABCD"},
          b + QStringList{"init", "--unit", "3", "--table", "ABC"},
          b + QStringList{"init", "--unit", "3", "--table", "AB CD"},
          b + QStringList{"init", "--unit", "3", "--table", "0xAB"},
          b + QStringList{"init", "--unit", "3", "--table", "@/nonexistent/table"},
          // A device without end is refused after one byte past the limit.
          b + QStringList{"init", "--unit", "3", "--table", "@/dev/zero"},
          b + QStringList{"init", "--unit", "3", "--table", "@" + tooLong},
          b + QStringList{"init", "--unit", "0", "--table", "AB"}, b + QStringList{"check-sub"},
          b + QStringList{"check-sub", "--unit", "33"},
          b + QStringList{"check-sub", "--unit", "1,2"},
          b + QStringList{"check-main", "--unit", "1"},
          b + QStringList{"gather", "--table", "AB"}}) {
        const CliRun r = runCli(args);
        EXPECT_EQ(r.exitCode, 2) << args.join(' ').toStdString();
        EXPECT_TRUE(r.lines.isEmpty());
        EXPECT_TRUE(r.err.contains(QStringLiteral("用法：zedacli"))) << r.err.toStdString();
    }
    EXPECT_TRUE(sim.received().isEmpty());
}

}  // namespace
