// The simulators as a script runs them: it waits for the device line, then
// may stop the simulator at once. A stop that comes while the line is being
// written ends the simulator as any stop does (status 0, its link removed),
// never by the signal itself; a line that cannot be written ends it too.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>
#include <optional>
#include <vector>

extern char** environ;

namespace {

constexpr qint64 kPatienceMs = 30000;  // against a hang, never a measure of speed

// A pipe whose buffer is full: a write to it waits until it is read. The
// write end is left blocking, as a program's standard output is.
bool fullPipe(int fds[2]) {
    if (::pipe2(fds, O_CLOEXEC) != 0) return false;
    const int flags = ::fcntl(fds[1], F_GETFL);
    if (::fcntl(fds[1], F_SETFL, flags | O_NONBLOCK) != 0) return false;
    const char byte = '\n';  // blank lines before the device line
    while (::write(fds[1], &byte, 1) == 1) {
    }
    return ::fcntl(fds[1], F_SETFL, flags) == 0;
}

// What the process `pid` waits in: its system call and first argument
// ("1 0x1" for a write to standard output on x86-64); nullopt when that
// cannot be read here.
std::optional<QByteArray> waitingIn(pid_t pid) {
    QFile f(QStringLiteral("/proc/%1/syscall").arg(pid));
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    const QList<QByteArray> fields = f.readAll().trimmed().split(' ');
    return fields.size() >= 2 ? fields[0] + ' ' + fields[1] : fields.value(0);
}

struct Ending {
    bool ended = false;
    int status = 0;  // as waitpid gives it
    QByteArray out;
};

// Reads `fd` to its end and waits for `pid`.
Ending drainAndWait(int fd, pid_t pid) {
    Ending e;
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        pollfd p{fd, POLLIN, 0};
        const int left = int(kPatienceMs - clock.elapsed());
        if (left <= 0 || ::poll(&p, 1, left) <= 0) break;
        char buffer[4096];
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n <= 0) break;
        e.out.append(buffer, n);
    }
    while (clock.elapsed() < kPatienceMs) {
        if (::waitpid(pid, &e.status, WNOHANG) == pid) {
            e.ended = true;
            return e;
        }
        QThread::msleep(5);
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &e.status, 0);
    return e;
}

// The simulators, each with a link where it makes one.
struct Simulator {
    const char* program;
    QStringList args;  // "@link": a link in a folder of the test's
    // The arguments with `link` for "@link".
    QStringList argsWith(const QString& link) const {
        QStringList out;
        for (QString a : args) out << a.replace("@link", link);
        return out;
    }
};
const Simulator kSimulators[] = {
    {"zedasim", {"--link", "@link"}},
    {"modemsim", {}},
};

TEST(StopSignal, AStopWhileTheDeviceLineIsWrittenEndsTheSimulatorCleanly) {
    for (const Simulator& c : kSimulators) {
        SCOPED_TRACE(c.program);
        QTemporaryDir dir;
        const QString link = dir.filePath(QStringLiteral("ttyHOST"));
        std::vector<QByteArray> words{QByteArray(ORVA_BINARY_DIR "/bin/") + c.program};
        for (const QString& a : c.argsWith(link)) words.push_back(QFile::encodeName(a));
        std::vector<char*> argv;
        for (QByteArray& w : words) argv.push_back(w.data());
        argv.push_back(nullptr);

        int out[2];
        ASSERT_TRUE(fullPipe(out));
        const QByteArray errFile = QFile::encodeName(dir.filePath(QStringLiteral("err.txt")));
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errFile.constData(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0600);
        pid_t pid = 0;
        const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        ASSERT_EQ(spawned, 0);

        // The device line waits in its write: the moment a script sees it.
        const QByteArray writingTheLine = QByteArray::number(SYS_write) + " 0x1";
        const auto saidOnStderr = [&errFile] {
            QFile f(QString::fromLocal8Bit(errFile));
            return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string();
        };
        QElapsedTimer clock;
        clock.start();
        std::optional<QByteArray> in;
        int early = 0;
        bool endedEarly = false;
        for (;;) {
            endedEarly = ::waitpid(pid, &early, WNOHANG) == pid;
            if (endedEarly) break;
            in = waitingIn(pid);
            if (!in || *in == writingTheLine || clock.elapsed() > kPatienceMs) break;
            QThread::msleep(2);
        }
        if (endedEarly) {
            ::close(out[0]);
            ADD_FAILURE() << "ended before its device line (status " << early
                          << "): " << saidOnStderr();
            continue;
        }
        if (!in) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
            ::close(out[0]);
            GTEST_SKIP() << "what a process waits in cannot be read here";
        }
        EXPECT_EQ(*in, writingTheLine);
        ::kill(pid, SIGINT);
        const Ending e = drainAndWait(out[0], pid);
        ::close(out[0]);

        ASSERT_TRUE(e.ended) << "still running after the stop";
        EXPECT_TRUE(WIFEXITED(e.status))
            << "ended by signal " << WTERMSIG(e.status) << "; " << saidOnStderr();
        EXPECT_EQ(WIFEXITED(e.status) ? WEXITSTATUS(e.status) : -1, 0) << saidOnStderr();
        // The script still has its line, and no link is left behind.
        const QByteArray lastLine = e.out.trimmed().split('\n').last();
        EXPECT_TRUE(lastLine.startsWith("/dev/pts/")) << lastLine.toStdString();
        struct stat st {};
        EXPECT_NE(::lstat(QFile::encodeName(link).constData(), &st), 0);
    }
}

// A script that cannot be handed the device line cannot use the simulator:
// one whose line could not be written says why and ends at once (status 1),
// its link removed, instead of serving nobody.
TEST(DeviceLine, ASimulatorWhoseLineCannotBeWrittenEndsAtOnce) {
    for (const Simulator& c : kSimulators) {
        SCOPED_TRACE(c.program);
        QTemporaryDir dir;
        const QString link = dir.filePath(QStringLiteral("ttyHOST"));
        QProcess p;
        p.setStandardOutputFile(QStringLiteral("/dev/full"));
        p.start(QStringLiteral(ORVA_BINARY_DIR "/bin/") + c.program, c.argsWith(link));
        if (!p.waitForFinished(int(kPatienceMs))) {
            p.kill();
            p.waitForFinished();
            ADD_FAILURE() << "still serving";
            continue;
        }
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p.exitCode(), 1);
        EXPECT_EQ(QString::fromUtf8(p.readAllStandardError()).toStdString(),
                  QStringLiteral("%1: 结果没有全部写到标准输出：磁盘空间不足\n")
                      .arg(c.program)
                      .toStdString());
        struct stat st {};
        EXPECT_NE(::lstat(QFile::encodeName(link).constData(), &st), 0);
    }
}

}  // namespace
