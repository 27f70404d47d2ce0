// A faulty line under the real control: a host unit that never stops sending,
// a line that goes away, names at the port's lock file that would hold the
// port's opening up, and another program's lock on the port. Each ends its
// exchange with bounded memory and without a loop over a dead port.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>
#include <QLockFile>
#include <QSerialPort>
#include <QSocketNotifier>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

#include "tests/support/serial_lock_names.h"
#include "tests/support/test_files.h"
#include "tests/support/time_limit.h"
#include "tests/zeda/round_fixture.h"
#include "zeda/frames.h"
#include "zeda/link.h"

using namespace zeda;
using namespace zedatest;

namespace {

// CPU time this thread has used, in ms.
double threadCpuMs() {
    rusage r{};
    ::getrusage(RUSAGE_THREAD, &r);
    return (r.ru_utime.tv_sec + r.ru_stime.tv_sec) * 1000.0 +
           (r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1000.0;
}

}  // namespace

// Whichever reply the line drowns, the exchange ends as after a bad reply,
// with the port closed, and the control never holds more of the input than
// the longest frame (and the byte that shows it too long). A data frame that
// never ends is refused as any bad frame and asked again; the command byte
// of the next unit or pass then drowns too, and the failure is told as the
// unit's whose frame ran on.
TEST_F(RoundTest, ALineThatNeverStopsSendingEndsTheExchangeWithBoundedMemory) {
    struct Case {
        const char* name;
        int babbleAt;  // the message answered without end
        std::function<void()> start;
        std::vector<Event> expected;
    };
    const auto gather = [this] {
        control->setFenJiNo("1");
        control->DataGather();
    };
    const auto gatherTwo = [this] {
        control->setFenJiNo("1,2");
        control->DataGather();
    };
    const std::vector<Case> cases = {
        {"data frame",
         6,
         gather,
         {{ceQuerying, 1}, {ceSented, 1}, {ceQuerying, 1}, {ceDataError, 1}, {ceTimeout, 1}}},
        {"data frame, the next unit's command byte drowning in it",
         6,
         gatherTwo,
         {{ceQuerying, 1}, {ceSented, 1}, {ceQuerying, 2}, {ceDataError, 1}, {ceTimeout, 1}}},
        {"ACK of a command byte", 1, gather, {{ceDataError, 0}, {ceTimeout, 0}}},
        {"ACK of the unit list", 2, gather, {{ceDataError, 0}, {ceTimeout, 0}}},
        {"presence reply", 4, gather, {{ceDataError, 0}, {ceTimeout, 0}}},
        {"address table's ACK and answer",
         2,
         [this] {
             control->setWorkFJ(3);
             control->Init(common::ByteArray({0xAB, 0xCD}));
         },
         {{ceSented, 3}, {ceDataError, 3}, {ceTimeout, 3}}},
        {"host unit's self-test",
         1,
         [this] { control->CheckMain(); },
         {{ceDataError, 0}, {ceTimeout, 0}}},
        {"extension unit's self-test",
         1,
         [this] {
             control->setFenJiNo("3");
             control->CheckSub();
         },
         {{ceDataError, 3}, {ceTimeout, 3}}},
        // The port itself is unsound: the loop-back test says so.
        {"loop-back echo",
         1,
         [this] {
             sim().faults().loopBackPlug = true;
             control->CheckComm();
         },
         {{ceDeviceError, 0}}},
    };
    const qint64 bound = frames::kLongestFrame + 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        sim().faults().babbleAt = c.babbleAt;
        c.start();
        ASSERT_TRUE(pumpUntil([&] {
            return events.size() >= c.expected.size() || control->engine().mostKept() > bound;
        }));
        EXPECT_LE(control->engine().mostKept(), bound);
        EXPECT_EQ(events, c.expected);
        EXPECT_FALSE(control->engine().portOpen());
        pumpFor(300);
        EXPECT_EQ(events.size(), c.expected.size()) << "something followed the end";
    }
}

// A line that sends more slowly than it could, yet never quiet for the
// link's gap, is cut once a reply has gone on for the time the longest
// frame takes, long before that frame's bytes have come. The scale makes
// that time 20 ms: a loaded machine leaves the trickle quiet now and then,
// and each stretch without a pause that outlasts it is cut.
TEST(FaultyLine, ATrickleThatIsNeverQuietIsCutAtTheLongestFramesTime) {
    app();
    zedasim::HostUnitSim sim;
    QString error;
    ASSERT_TRUE(sim.open(&error)) << error.toStdString();
    auto& settings = platform::Settings::instance();
    settings.setOverride(platform::Settings::kTimeScale,
                         20.0 / zeda::lineMs(frames::kLongestFrame));
    ASSERT_LE(zeda::longestReadMs(), 21);
    zeda::Link link;
    ASSERT_EQ(link.open(sim.devicePath(), &error), zeda::Link::Opened::Yes) << error.toStdString();
    link.setReceiveThreshold(true);
    link.onArrival = [] { return true; };
    int cut = 0;
    qsizetype mostCut = 0;
    link.onOverrun = [&](const QByteArray& bytes) {
        ++cut;
        mostCut = std::max(mostCut, bytes.size());
    };
    QTimer trickle;
    trickle.setTimerType(Qt::PreciseTimer);
    QObject::connect(&trickle, &QTimer::timeout, [&] { sim.inject(QByteArray(1, '\x11')); });
    trickle.start(2);
    EXPECT_TRUE(pumpUntil([&] { return cut >= 3; }, 20000));
    EXPECT_LT(mostCut, 1000);
    trickle.stop();
    link.close();
    settings.clearOverrides();
}

// A data frame that keeps coming, slower than the line could carry it, is
// a bad frame in each pass, and the third pass tells it: still short of the
// 2000 bytes its length field announces once the longest frame's time is
// over, or at once when it goes on past the 5 its field announces. The unit
// itself says nothing; the test's peer sends the frame while the control
// reads one, a byte every 20 ms. A line that sends on after such a frame
// drowns the next unit's command byte, and the failure is the unit's whose
// frame ran on: the host unit's answers come 100 ms late there, behind the
// line's next byte.
TEST_F(RoundTest, ADataFrameThatKeepsComingIsABadFrame) {
    using Events = std::vector<Event>;
    const Events eachPassTold = {{ceQuerying, 1}, {ceSented, 1},    {ceQuerying, 1},
                                 {ceQuerying, 1}, {ceDataError, 1}, {cefinished, 1}};
    const struct {
        const char* name;
        QByteArray lengthField;
        int mostInAFrame;  // bytes sent before the frame is ended
        bool sendsOn;      // after the frame, into the next unit's command
        Events expected;
    } cases[] = {
        {"past the longest frame's time", QByteArray("\x07\xD0", 2), 2003 - 1, false, eachPassTold},
        // The longest frame's time would let some 130 bytes come.
        {"past its length field's count", QByteArray("\x00\x05", 2), 8 + 32, false, eachPassTold},
        {"past the longest frame's time, the line sending on",
         QByteArray("\x07\xD0", 2),
         2003 - 1,
         true,
         {{ceQuerying, 1}, {ceSented, 1}, {ceQuerying, 2}, {ceDataError, 1}, {ceTimeout, 1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        sim().unit(1).silentRequests = 99;
        if (c.sendsOn) sim().faults().replyDelayMs = 100;
        QTimer trickle;
        trickle.setInterval(20);
        int sent = 0, most = 0;
        QObject::connect(&trickle, &QTimer::timeout, [&] {
            const bool inFrame = control->engine().state() == csGetData;
            if (!inFrame && !(c.sendsOn && sent > 0)) {
                sent = 0;  // the next request gets a frame of its own
                return;
            }
            sim().inject(sent < 2 ? c.lengthField.mid(sent, 1) : QByteArray(1, '\x11'));
            ++sent;
            if (inFrame) most = std::max(most, sent);
        });
        trickle.start();
        control->setFenJiNo(c.sendsOn ? "1,2" : "1");
        control->DataGather();
        ASSERT_TRUE(runUntil({cefinished, ceTimeout}, 40000));
        EXPECT_EQ(events, c.expected);
        if (!c.sendsOn) {
            EXPECT_EQ(sim().receivedStartingWith(frames::kDataRequest).size(), 3);
        }
        EXPECT_LE(most, c.mostInAFrame);
    }
}

// A line that goes away (the adapter pulled, the pty's other end closed)
// ends the exchange in hand at once as a lost host, whatever it was waiting
// for, and leaves no port behind to be polled: the thread is idle meanwhile.
TEST_F(RoundTest, ALineThatGoesAwayEndsTheExchangeAtOnce) {
    struct Case {
        const char* name;
        std::function<void()> start;
        std::vector<Event> expected;
    };
    // Lets go of the line a moment after the message starting with `head`
    // has been answered.
    const auto hangUpAfter = [this](quint8 head) {
        QObject::connect(&sim(), &zedasim::HostUnitSim::messageReceived, &sim(),
                         [this, head](const QByteArray& m) {
                             if (quint8(m[0]) == head)
                                 QTimer::singleShot(50, &sim(), [this] { sim().close(); });
                         });
    };
    // A round of unit 1 with this measuring time, the line gone after `head`.
    const auto gatherGoneAfter = [&](int waitAnswerTime, quint8 head) {
        return [&, waitAnswerTime, head] {
            control->setWaitAnswerTime(waitAnswerTime);
            hangUpAfter(head);
            control->setFenJiNo("1");
            control->DataGather();
        };
    };
    const std::vector<Case> cases = {
        // Over the radio link the units get (600 - 30) s after the unit list.
        {"pause after the unit list",
         gatherGoneAfter(600, frames::kUnitListHead),
         {{ceTimeout, 0}}},
        // The data stage never begins.
        {"measuring wait", gatherGoneAfter(31, frames::kPresenceQuery), {{ceTimeout, 0}}},
        // Where a silent unit would be reported and asked again.
        {"data frame",
         [this] {
             sim().faults().hangUpAt = 6;
             control->setFenJiNo("1");
             control->DataGather();
         },
         {{ceQuerying, 1}, {ceSented, 1}, {ceTimeout, 1}}},
        // Where a unit without a report would be told missing.
        {"extension unit's self-test",
         [&] {
             sim().unit(3).selfTestSilent = true;
             hangUpAfter(frames::kCmdCheckSub);
             control->setFenJiNo("3");
             control->CheckSub();
         },
         {{ceTimeout, 3}}},
    };
    // On a pty both of the link's watchers see the line go; an adapter pulled
    // out may show itself to only one of them, and each alone ends it.
    enum class Watcher { Both, HangUpNotifier, PortError };
    const std::pair<Watcher, const char*> watchers[] = {
        {Watcher::Both, "both watching"},
        {Watcher::HangUpNotifier, "the hang-up notifier alone"},
        {Watcher::PortError, "the port's error alone"}};
    for (const Case& c : cases) {
        for (const auto& [watcher, watching] : watchers) {
            SCOPED_TRACE(std::string(c.name) + ", " + watching);
            restart();
            const double cpuBefore = threadCpuMs();
            c.start();
            ASSERT_TRUE(control->engine().portOpen());
            auto* link = control->engine().findChild<zeda::Link*>();
            ASSERT_NE(link, nullptr);
            if (watcher == Watcher::HangUpNotifier) {
                auto* port = link->findChild<QSerialPort*>();
                ASSERT_NE(port, nullptr);
                QObject::disconnect(port, &QSerialPort::errorOccurred, link, nullptr);
            }
            if (watcher == Watcher::PortError) {
                const auto notifiers =
                    link->findChildren<QSocketNotifier*>(Qt::FindDirectChildrenOnly);
                ASSERT_EQ(notifiers.size(), 1);
                notifiers.front()->setEnabled(false);
            }
            ASSERT_TRUE(pumpUntil([&] { return events.size() >= c.expected.size(); }, 10000));
            EXPECT_EQ(events, c.expected);
            EXPECT_FALSE(control->engine().portOpen());
            pumpFor(300);
            EXPECT_EQ(events.size(), c.expected.size()) << "something followed the end";
            // The whole exchange waits far more than it works.
            EXPECT_LT(threadCpuMs() - cpuBefore, 1000.0);
        }
    }
}

namespace {

// A plain lock file an hour old, which QLockFile takes for stale.
bool makeStaleLock(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::NewOnly)) return false;
    f.close();
    const QByteArray name = QFile::encodeName(path);
    const timespec anHourAgo[2] = {{::time(nullptr) - 3600, 0}, {::time(nullptr) - 3600, 0}};
    return ::utimensat(AT_FDCWD, name.constData(), anHourAgo, 0) == 0;
}

// Another program that holds a port: a child that waits until it is killed
// when this goes.
class RunningProgram {
public:
    RunningProgram() : pid_(::fork()) {
        if (pid_ == 0)
            for (;;) ::pause();
    }
    ~RunningProgram() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;
    pid_t pid() const { return pid_; }

private:
    pid_t pid_;
};

// The number of a process that has ended.
pid_t endedProcess() {
    const pid_t pid = ::fork();
    if (pid == 0) ::_exit(0);
    ::waitpid(pid, nullptr, 0);
    return pid;
}

bool writeLock(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::NewOnly) && f.write(bytes) == bytes.size();
}

// The lock file of a dial-out program: the number in ten places.
QByteArray tenDigitLock(pid_t pid) {
    return QByteArray::number(pid).rightJustified(10, ' ') + '\n';
}

// A lock file an hour old: past Qt's stale time, Qt takes any lock for
// stale, whoever holds it.
bool writeAgedLock(const QString& path, const QByteArray& bytes) {
    const timespec anHourAgo[2] = {{::time(nullptr) - 3600, 0}, {::time(nullptr) - 3600, 0}};
    return writeLock(path, bytes) &&
           ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), anHourAgo, 0) == 0;
}

// The lock Qt writes for a port this process holds.
QByteArray qtLockOfThisProcess() {
    QTemporaryDir dir;
    QLockFile lock(dir.filePath("LCK..port"));
    if (!lock.tryLock()) return {};
    return testsupport::fileBytes(dir.filePath("LCK..port"));
}

// Acts as user nobody while it lives, when the test runs as root, keeping
// the way back: a process of root's is then another user's, which kill()
// may not signal (EPERM).
class ActingAsNobody {
public:
    explicit ActingAsNobody(bool wanted)
        : acting_(wanted && ::geteuid() == 0 && ::setresuid(65534, 65534, 0) == 0) {}
    ~ActingAsNobody() {
        if (acting_) ::setresuid(0, 0, 0);
    }
    ActingAsNobody(const ActingAsNobody&) = delete;
    ActingAsNobody& operator=(const ActingAsNobody&) = delete;

private:
    bool acting_;
};

// A running process of another user than the one the port is opened as:
// `child` when the test runs as root (the port is then opened as nobody),
// else the first process if another user's; 0 when there is none.
pid_t anotherUsersProcess(pid_t child) {
    if (::geteuid() == 0) return child;
    struct stat first {};
    return ::stat("/proc/1", &first) == 0 && first.st_uid != ::geteuid() ? 1 : 0;
}

}  // namespace

// Qt reads what stands at the port's lock names before it opens the port:
// anything there but a lock file, or the lock of another program that still
// runs, is told as the port in use, at once, and nothing is opened, sent or
// changed. A lock whose program has gone is taken over, and the lock taken
// is the device's own, whatever name leads to it. The names are the test's
// own pty's and a link of its own to that pty.
TEST_F(RoundTest, WhatStandsAtTheLockNameDecidesWhetherThePortIsBusy) {
    if (testsupport::qtSerialLockFolder().isEmpty()) GTEST_SKIP() << "no lock folder Qt could use";
    using testsupport::PlantedNames;
    const RunningProgram other;
    ASSERT_GT(other.pid(), 0);
    const pid_t othersUser = anotherUsersProcess(other.pid());
    // The name the port is given, and the name the lock stands at.
    enum class Named { Device, LinkLockAtDevice, LinkLockAtLink };
    struct Case {
        const char* name;
        std::function<bool(const QString& lock, PlantedNames& planted)> plant;
        bool busy = true;
        bool openedAsAnotherUser = false;  // than the holder's
        Named named = Named::Device;
    };
    const auto aged = [](const QByteArray& bytes) {
        return [bytes](const QString& lock, PlantedNames& planted) {
            planted.paths << lock;
            return writeAgedLock(lock, bytes);
        };
    };
    const QByteArray otherPid = QByteArray::number(other.pid());
    const std::vector<Case> cases = {
        {"FIFO", [](const QString& lock, PlantedNames& planted) { return planted.fifo(lock); }},
        {"link to /dev/zero",
         [](const QString& lock, PlantedNames& planted) {
             planted.paths << lock;
             return ::symlink("/dev/zero", QFile::encodeName(lock).constData()) == 0;
         }},
        // Met only once the lock file itself is taken for stale.
        {"FIFO at the stale lock's .rmlock",
         [](const QString& lock, PlantedNames& planted) {
             planted.paths << lock;
             return makeStaleLock(lock) && planted.fifo(lock + ".rmlock");
         }},
        // Read line by line: gigabytes without a line break.
        {"lock file of 4 GB",
         [](const QString& lock, PlantedNames& planted) {
             planted.paths << lock;
             QFile f(lock);
             return f.open(QIODevice::NewOnly) && f.resize(qint64(4) << 30);
         }},
        // Qt would take either for stale: it names no program, or another
        // than the one running.
        {"a running program's ten-digit lock",
         [&other](const QString& lock, PlantedNames& planted) {
             planted.paths << lock;
             return writeLock(lock, tenDigitLock(other.pid()));
         }},
        {"a running program's lock in Qt's form, another program named",
         [&other](const QString& lock, PlantedNames& planted) {
             planted.paths << lock;
             return writeLock(lock, QByteArray::number(other.pid()) + "\nminicom\n" +
                                        QSysInfo::machineHostName().toUtf8() + "\n");
         }},
        // However the line goes on after the number, and however far blanks
        // push it, the lock is the running program's.
        {"a running program's lock as a terminal program writes it",
         aged(otherPid.rightJustified(10, ' ') + " minicom root\n")},
        {"a running program's lock, a blank after the number", aged(otherPid + " \n")},
        {"a running program's lock, CR LF", aged(otherPid.rightJustified(10, ' ') + "\r\n")},
        {"a running program's lock, 70 blanks before the number",
         aged(QByteArray(70, ' ') + otherPid + "\n")},
        {"a running program's lock, a tab before the number", aged("\t" + otherPid + "\n")},
        {"a running program's lock, a tab after the number", aged(otherPid + "\tminicom\n")},
        {"a running program's lock, no line break at its end", aged(otherPid)},
        // As C's readers take it.
        {"a running program's lock, a sign before the number", aged("+" + otherPid + "\n")},
        {"a running program's lock of the largest size, the number last",
         aged(QByteArray(platform::kLargestLockFile - otherPid.size(), ' ') + otherPid)},
        // Through a link (a by-id name): judged by the device's lock and the
        // link's own.
        {"through a link, a running program's lock at the device's name",
         aged(tenDigitLock(other.pid())), true, false, Named::LinkLockAtDevice},
        {"through a link, a running program's lock at the link's name",
         aged(tenDigitLock(other.pid())), true, false, Named::LinkLockAtLink},
        {"a lock of another user's program that runs", aged(tenDigitLock(othersUser)), true, true},
        // Qt refuses the lock of a port this process holds already.
        {"this process's lock in Qt's form",
         [](const QString& lock, PlantedNames& planted) {
             planted.paths << lock;
             const QByteArray bytes = qtLockOfThisProcess();
             return !bytes.isEmpty() && writeLock(lock, bytes);
         }},
        {"an ended program's ten-digit lock",
         [](const QString& lock, PlantedNames& planted) {
             planted.paths << lock;
             return writeLock(lock, tenDigitLock(endedProcess()));
         },
         false},
        {"through a link, an ended program's lock at the device's name",
         [](const QString& lock, PlantedNames& planted) {
             planted.paths << lock;
             return writeLock(lock, tenDigitLock(endedProcess()));
         },
         false, false, Named::LinkLockAtDevice},
        // Qt's to judge: they name no running process but this one.
        {"this process's ten-digit lock", aged(tenDigitLock(::getpid())), false},
        {"a number no process has", aged("4294967297\n"), false},
        {"a lock of no number", aged("junk\n"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.openedAsAnotherUser && othersUser == 0) {
            std::printf("skipped: no process of another user to name\n");
            continue;
        }
        restart();
        for (int i = 0; i < 10 && !testsupport::serialLockNamesFree(sim().devicePath()); ++i)
            restart();
        QTemporaryDir linkDir;
        const QString link = linkDir.filePath("ttyHOST");
        if (c.named != Named::Device) {
            ASSERT_TRUE(QFile::link(sim().devicePath(), link));
            platform::Settings::instance().setOverride(platform::Settings::portKey(1), link);
        }
        const QString deviceLock = testsupport::qtSerialLockPath(sim().devicePath());
        const QString lock =
            c.named == Named::LinkLockAtLink ? testsupport::qtSerialLockPath(link) : deviceLock;
        PlantedNames planted;
        ASSERT_TRUE(c.plant(lock, planted)) << lock.toStdString();
        struct stat before {};
        ::lstat(QFile::encodeName(lock).constData(), &before);
        const QByteArray bytesBefore = S_ISREG(before.st_mode) && before.st_size < 4096
                                           ? testsupport::fileBytes(lock)
                                           : QByteArray();
        {
            // Without the look beforehand the open would wait or read for ever.
            testsupport::EndWithin limit(60);
            const ActingAsNobody as(c.openedAsAnotherUser);
            control->setFenJiNo("1");
            control->DataGather();
        }
        if (!c.busy) {
            EXPECT_TRUE(control->engine().portOpen());
            EXPECT_TRUE(pumpUntil([this] { return !sim().received().isEmpty(); }, 10000));
            EXPECT_TRUE(events.empty() || events.front().code != cePortBusy);
            // Under the device's own name, as every program of the device sees it.
            EXPECT_TRUE(testsupport::fileBytes(deviceLock)
                            .startsWith(QByteArray::number(::getpid()) + '\n'));
            control->clos();  // Qt lets go of its lock before the name goes
            continue;
        }
        EXPECT_EQ(codes(), std::vector<int>({cePortBusy}));
        EXPECT_FALSE(control->engine().portOpen());
        pumpFor(int(6000 * kScale));
        EXPECT_TRUE(sim().received().isEmpty());
        EXPECT_EQ(codes(), std::vector<int>({cePortBusy}));
        struct stat after {};
        ::lstat(QFile::encodeName(lock).constData(), &after);
        EXPECT_EQ(after.st_ino, before.st_ino) << "the lock name was changed";
        EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
        if (!bytesBefore.isEmpty()) {
            EXPECT_EQ(testsupport::fileBytes(lock), bytesBefore);
        }
    }
}
