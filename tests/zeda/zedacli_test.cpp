// zedacli end to end: the program, hosting the control plugin by its ProgID,
// against the simulator running in this process.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>

#include "host_unit_sim.h"

namespace {

QCoreApplication* app() {
    static int argc = 1;
    static char name[] = "test_zedacli";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* a = new QCoreApplication(argc, argv);
    return a;
}

struct CliRun {
    int exitCode = -1;
    QStringList lines;
    QString err;
};

// Runs zedacli while this process keeps serving the simulator.
CliRun runCli(const QStringList& args) {
    QProcess p;
    p.setProgram(QString(ORVA_BINARY_DIR) + "/bin/zedacli");
    p.setArguments(args);
    p.start();
    CliRun r;
    if (!p.waitForStarted(10000)) return r;
    QEventLoop loop;
    QObject::connect(&p, &QProcess::finished, &loop, &QEventLoop::quit);
    if (p.state() != QProcess::NotRunning) loop.exec();
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.lines = QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

class ZedacliTest : public ::testing::Test {
protected:
    void SetUp() override {
        app();
        ASSERT_TRUE(sim.open());
        ASSERT_TRUE(dir.isValid());
    }
    QStringList base() const {
        return {"--device", sim.devicePath(), "--time-scale", "0.1", "--wait", "2", "--app-path", dir.path()};
    }
    zedasim::HostUnitSim sim;
    QTemporaryDir dir;
};

TEST_F(ZedacliTest, GatherPrintsEveryEventAndTheDataAndExitsZero) {
    sim.setUnitWords(2, {0x0102, 0xA0B0, 0x00FF});  // 4 bytes would read as "no data"
    const CliRun r = runCli(base() << "--units" << "1,2" << "gather");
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

TEST_F(ZedacliTest, FinalFailureGivesTheEventCode) {
    sim.faults().silentAt = 1;
    const CliRun r = runCli(base() << "gather");
    EXPECT_EQ(r.exitCode, 5);
    EXPECT_EQ(r.lines, QStringList({"event 5 ceTimeout unit=0"}));

    const CliRun noPort = runCli({"--device", "/nonexistent/tty", "gather"});
    EXPECT_EQ(noPort.exitCode, 3);
    EXPECT_EQ(noPort.lines, QStringList({"event 3 cePortError unit=0"}));
}

TEST_F(ZedacliTest, UsageErrorsExitTwo) {
    for (const QStringList& args :
         {QStringList{"gather"}, base() << "--units" << "33" << "gather", base() << "--units" << "1,,2" << "gather",
          base(), base() << "frobnicate", base() << "--time-scale" << "0" << "gather",
          base() << "--bogus" << "gather"}) {
        const CliRun r = runCli(args);
        EXPECT_EQ(r.exitCode, 2) << args.join(' ').toStdString();
        EXPECT_TRUE(r.lines.isEmpty());
        EXPECT_TRUE(r.err.contains("usage:"));
    }
}

TEST_F(ZedacliTest, SilentControlEndsWith124) {
    // A measuring wait of 200 s (20 s at this scale) and no event meanwhile.
    QStringList args = base();
    args[5] = "200";
    const CliRun r = runCli(args << "--hang-after" << "1" << "gather");
    EXPECT_EQ(r.exitCode, 124);
}

}  // namespace
