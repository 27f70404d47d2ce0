// The caller's and the answerer's steps on a scripted dial-up backend, tick by
// tick, with every error path; CallLin's prompt and checks; ClosLJ; and the
// argument lists the pppd backend hands to the system.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QThread>
#include <functional>

#include "CallLine/dialup/pppd_backend.h"
#include "CallLine/line_engine.h"
#include "CallLine/line_settings.h"
#include "CallLine/line_status.h"
#include "platform/settings.h"
#include "platform/stop_begun.h"
#include "tests/CallLine/fake_dialup.h"
#include "tests/CallLine/link_fixture.h"
#include "tests/CallLine/qt_printers.h"
#include "tests/support/keepers_words.h"

using namespace tarvisol;
using calllinetest::FakeDialUp;

namespace {

struct Steps : ::testing::Test {
    void SetUp() override {
        auto& s = platform::Settings::instance();
        s.clearOverrides();
        s.setOverride(kServerAddressKey, "127.0.0.1");
        s.setOverride(kPortKey, calllinetest::freePort());
        fresh();
        EnteredNumber().clear();
    }
    void TearDown() override { platform::Settings::instance().clearOverrides(); }

    // A new control on a new fake system.
    void fresh() {
        // The engine owns the backend; fake keeps a raw pointer to it, which stays valid only
        // until the next fresh() replaces the engine.
        owned = std::make_unique<LineEngine>();
        auto f = std::make_unique<FakeDialUp>();
        fake = f.get();
        owned->setBackend(std::move(f));
        // Stands in for the number dialog: it counts each prompt and, when an answer is set,
        // writes it where the engine reads the typed number; with no answer the number stays as it
        // was.
        owned->showPrompt = [this] {
            ++prompts;
            if (promptAnswer) EnteredNumber() = *promptAnswer;
        };
        owned->propertyChanged = [this](const char* n) { changes << n; };
        lineErrs = 0;
        // The LineErr count is reset here, so each table case counts only its own errors.
        owned->raiseLineErr = [this] { ++lineErrs; };
    }

    std::unique_ptr<LineEngine> owned;
    LineEngine& engine() { return *owned; }
    FakeDialUp* fake = nullptr;
    int prompts = 0;
    std::optional<QString> promptAnswer;
    QStringList changes;
    int lineErrs = 0;  // LineErr raised
};

// One tick: what changes on the system before it, then the step and the
// timer after it.
struct Tick {
    // Applied to the fake before the timer fires, to change what the system reports.
    std::function<void(FakeDialUp&)> before;
    // The step expected right after this tick.
    int step;
    // Whether the step's timer is expected to still run after this tick.
    bool timer;
};

// Fires one timer tick per entry and checks the step and the timer afterwards. caller picks the
// call timer and callStep, otherwise the wait timer and waitStep; n counts ticks from 1 for the
// failure messages.
void runTicks(LineEngine& e, FakeDialUp& f, const std::vector<Tick>& ticks, bool caller,
              const char* what) {
    int n = 0;
    for (const Tick& t : ticks) {
        ++n;
        if (t.before) t.before(f);
        if (caller) {
            e.CallLine_Timer();
            EXPECT_EQ(e.callStep(), t.step) << what << ", tick " << n;
            EXPECT_EQ(e.callTimerActive(), t.timer) << what << ", tick " << n;
        } else {
            e.WaitLin_Timer();
            EXPECT_EQ(e.waitStep(), t.step) << what << ", tick " << n;
            EXPECT_EQ(e.waitTimerActive(), t.timer) << what << ", tick " << n;
        }
    }
}

// Toggle whether the fake reports the dialer process as running.
const auto runs = [](FakeDialUp& f) { f.dialerRuns = true; };
const auto stops = [](FakeDialUp& f) { f.dialerRuns = false; };

// Read each tick list as: step 1 once the dialer has been started, 2 while it runs, and 0 with the
// timer off once the line is up or the call is given up. Only one dial happens per case, even when
// the dialer drops at step 2 and comes back, and the call uses the line name tumy because no other
// name is set.
TEST_F(Steps, CallerStepTable) {
    const struct {
        const char* what;
        std::function<void(FakeDialUp&)> setup;
        std::vector<Tick> ticks;
        QStringList calls;
        int lineErrs = 0;
    } cases[] = {
        {"dial, dialling, stays at 2 while it runs, then connects once the line is up",
         nullptr,
         {{nullptr, 1, true},
          {runs, 2, true},
          {nullptr, 2, true},
          {nullptr, 2, true},
          {[](FakeDialUp& f) { f.lineUp(); }, 0, false}},
         {"dial tumy 0571-1234"}},
        {"the dialer gone at step 1 stops the caller",
         nullptr,
         {{nullptr, 1, true}, {nullptr, 0, false}},
         {"dial tumy 0571-1234"}},
        {"the dialer gone at step 2 goes back to 1, and then stops",
         nullptr,
         {{nullptr, 1, true}, {runs, 2, true}, {stops, 1, true}, {nullptr, 0, false}},
         {"dial tumy 0571-1234"}},
        {"the dialer gone at step 2 while it is still needed: back to 1, on again",
         nullptr,
         {{nullptr, 1, true}, {runs, 2, true}, {stops, 1, true}, {runs, 2, true}},
         {"dial tumy 0571-1234"}},
        {"a dialer that cannot be started: the caller stops and LineErr says why",
         [](FakeDialUp& f) { f.dialerStarts = false; },
         {{nullptr, 0, false}},
         {"dial tumy 0571-1234"},
         1},
        {"a line that is already up: no dialling at all",
         [](FakeDialUp& f) { f.lineUp(); },
         {{nullptr, 0, false}},
         {}},
        {"a line listed but not connected is dialled",
         [](FakeDialUp& f) {
             // State 0 is not the connected state, so a listed line still counts as down and is
             // dialled.
             f.connections = {{"ppp0", "tumy", 0}};
         },
         {{nullptr, 1, true}},
         {"dial tumy 0571-1234"}},
        {"connections that cannot be listed count as down",
         [](FakeDialUp& f) {
             // A failed listing wins over the line being up: the line counts as down and is
             // dialled.
             f.lineUp();
             f.listOk = false;
         },
         {{nullptr, 1, true}},
         {"dial tumy 0571-1234"}},
    };
    for (const auto& c : cases) {
        fresh();
        if (c.setup) c.setup(*fake);
        engine().setTelpheName("0571-1234");
        engine().CallLin();
        // CallLin always starts the timer; a case that fails at once stops it on the first tick.
        EXPECT_TRUE(engine().callTimerActive()) << c.what;
        runTicks(engine(), *fake, c.ticks, true, c.what);
        EXPECT_EQ(fake->calls, c.calls) << c.what;
        EXPECT_FALSE(engine().answerMode()) << c.what;
        EXPECT_EQ(lineErrs, c.lineErrs) << c.what;
        // A dialer that cannot start leaves this text for the host as the reason.
        if (c.lineErrs > 0) {
            EXPECT_EQ(engine().lastError(), "no dialer") << c.what;
        }
    }
}

// With the line already up, CallLin needs no number, and the first tick opens a TCP connection to
// the configured address; the port override replaces the free port from SetUp with this
// listener's.
TEST_F(Steps, CallerConnectsToTheServerAddressOnceTheLineIsUp) {
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));
    platform::Settings::instance().setOverride(kPortKey, server.serverPort());
    fake->lineUp();
    engine().CallLin();  // no number and the line up: no prompt
    EXPECT_EQ(prompts, 0);
    EXPECT_TRUE(engine().callTimerActive());
    engine().CallLine_Timer();
    EXPECT_EQ(engine().connectAttempts(), 1);
    EXPECT_EQ(engine().socket().remoteHost(), "127.0.0.1");
    EXPECT_EQ(engine().socket().remotePort(), server.serverPort());
    // Waits up to 10 s for the engine's connection to reach the listener.
    EXPECT_TRUE(server.waitForNewConnection(10000));
    // Nothing is dialled because the line was already up.
    EXPECT_TRUE(fake->calls.isEmpty());
}

// WaitLine turns on answer mode and the wait timer. Steps cycle 0, 1, 2, 3 and back to 1 while the
// dial-in server is started but not yet on; once it is on, the socket listens and the timer stops.
// dialIns counts how often the dial-in server was started: only a drop at step 1 starts it again.
TEST_F(Steps, AnswererStepTable) {
    const auto running = [](FakeDialUp& f) { f.dialInRuns = true; };
    const auto gone = [](FakeDialUp& f) { f.dialInRuns = false; };
    const auto on = [](FakeDialUp& f) { f.serverOn(); };
    const struct {
        const char* what;
        std::function<void(FakeDialUp&)> setup;
        std::vector<Tick> ticks;
        int dialIns;
        LineSocket::State socket;
        int lineErrs = 0;
    } cases[] = {
        {"server already on: listen at the first tick",
         on,
         {{nullptr, 0, false}},
         0,
         LineSocket::Listening},
        {"0, 1, 2, 3, 1, 2, then the server shows and the control listens",
         running,
         {{nullptr, 1, true},
          {nullptr, 2, true},
          {nullptr, 3, true},
          {nullptr, 1, true},
          {nullptr, 2, true},
          {on, 0, false}},
         1,
         LineSocket::Listening},
        {"a dial-in server that cannot be started: the answerer stops and LineErr says why",
         [](FakeDialUp& f) { f.dialInStarts = false; },
         {{nullptr, 0, false}},
         1,
         LineSocket::Closed,
         1},
        {"gone at step 1: back to 0, started again",
         nullptr,
         {{nullptr, 1, true}, {nullptr, 0, true}, {running, 1, true}, {nullptr, 2, true}},
         2,
         LineSocket::Closed},
        {"gone at step 2: back to 1, then 0",
         running,
         {{nullptr, 1, true}, {nullptr, 2, true}, {gone, 1, true}, {nullptr, 0, true}},
         1,
         LineSocket::Closed},
        {"the server's run-key value in capitals does not count",
         [](FakeDialUp& f) {
             // The fake's Run key names the server only in capitals, which the exact search
             // rejects, so the server never counts as on and the answerer keeps stepping.
             f.runKey = {{"Remote Access", REG_SZ, "RNAAPP.EXE"}};
             f.dialInRuns = true;
         },
         {{nullptr, 1, true}},
         1,
         LineSocket::Closed},
    };
    for (const auto& c : cases) {
        fresh();
        if (c.setup) c.setup(*fake);
        engine().WaitLine();
        EXPECT_TRUE(engine().answerMode()) << c.what;
        EXPECT_TRUE(engine().waitTimerActive()) << c.what;
        runTicks(engine(), *fake, c.ticks, false, c.what);
        // The socket listens only in the cases where the server came on.
        EXPECT_EQ(fake->calls.count("dial-in"), c.dialIns) << c.what;
        EXPECT_EQ(engine().socket().state(), c.socket) << c.what;
        EXPECT_EQ(lineErrs, c.lineErrs) << c.what;
        if (c.lineErrs > 0) {
            EXPECT_EQ(engine().lastError(), "no dial-in server") << c.what;
        }
    }
}

// Answer mode set first, to show that CallLin clears it even when it starts nothing; an empty
// answer is still written through the property, hence the one TelpheName change.
TEST_F(Steps, CallLinAsksForTheNumberOnlyWhenItNeedsOne) {
    // Prompt left empty: nothing starts, but the control is a caller now.
    engine().WaitLine();
    engine().CallLin();
    EXPECT_EQ(prompts, 1);
    EXPECT_FALSE(engine().callTimerActive());
    EXPECT_FALSE(engine().answerMode());
    EXPECT_EQ(changes, QStringList{"TelpheName"});  // set through the property

    // A number typed: it becomes TelpheName and the caller starts.
    promptAnswer = "0571-88886666";
    // The prompt answers this time, so the typed number becomes TelpheName and the call timer
    // starts.
    engine().CallLin();
    EXPECT_EQ(prompts, 2);
    EXPECT_EQ(engine().props().TelpheName, "0571-88886666");
    EXPECT_TRUE(engine().callTimerActive());

    // With a number, no prompt.
    engine().CallLin();
    EXPECT_EQ(prompts, 2);

    // A prompt the station's stop ended: the earlier prompt's number is no
    // answer, and nothing is dialled.
    fresh();
    // Overrides the prompt hook fresh() installed; the prompt count is not reset by fresh(), so
    // this is the third prompt. EnteredNumber() still holds the number typed before, and a prompt
    // cut short by the stop must not take it.
    owned->showPrompt = [this] {
        ++prompts;
        platform::beginStop();
    };
    engine().CallLin();
    // The stop is forgotten at once so that later tests do not run under it.
    platform::forgetStop();
    EXPECT_EQ(prompts, 3);
    EXPECT_TRUE(engine().props().TelpheName.isEmpty());
    EXPECT_FALSE(engine().callTimerActive());
}

// Each pair holds one refused line name or number. CallLin starts nothing and names the line in
// the keeper's words; a tick forced afterwards dials nothing and leaves the call step at -1.
TEST_F(Steps, RefusedNameOrNumberStartsNothing) {
    const struct {
        const char* line;
        const char* number;
    } cases[] = {
        {"../etc/x", "123"},  {"-opt", "123"},    {"tumy", "123%u{DEL}"},
        {"tumy", "123\n456"}, {"tumy", "123;rm"},
    };
    for (const auto& c : cases) {
        LineEngine e;
        auto f = std::make_unique<FakeDialUp>();
        FakeDialUp* fake = f.get();
        e.setBackend(std::move(f));
        e.props().LineName = c.line;
        e.props().TelpheName = c.number;
        e.CallLin();
        EXPECT_FALSE(e.callTimerActive()) << c.line << " " << c.number;
        // A host shows it: calllinecli after "呼叫没有开始：".
        EXPECT_TRUE(testsupport::inKeepersWords(e.lastError(), {c.line}))
            << c.line << " " << c.number;
        // Even if the step is reached some other way, nothing is dialled.
        e.CallLine_Timer();
        EXPECT_TRUE(fake->calls.isEmpty()) << c.line << " " << c.number;
        EXPECT_EQ(e.callStep(), -1);
    }
}

// ClosLJ hangs up every connection whatever became of the one before; a
// host that asks hears each one it left up, and nothing when it left none.
TEST_F(Steps, ClosLJHangsUpEveryConnectionInOrder) {
    // Each listed connection is hung up whatever its state, in listed order, and every one the
    // fake reports as left up is named, joined by a full-width semicolon.
    fake->connections = {{"ppp0", "a", kConnectedState}, {"ppp1", "b", 0}, {"ppp2", "", 0}};
    fake->leftUp = {"ppp0", "ppp2"};
    engine().ClosLJ();
    EXPECT_EQ(fake->calls, QStringList({"hangUp ppp0", "hangUp ppp1", "hangUp ppp2"}));
    EXPECT_EQ(engine().lastError(), QStringLiteral("ppp0 left up；ppp2 left up"));

    fake->calls.clear();
    fake->leftUp.clear();
    // Nothing left up, so the error from the call before is cleared to empty.
    engine().ClosLJ();
    EXPECT_EQ(fake->calls.size(), 3);
    EXPECT_EQ(engine().lastError(), "");

    fake->calls.clear();
    fake->listOk = false;
    // A listing that fails hangs up nothing and says so.
    engine().ClosLJ();
    EXPECT_TRUE(fake->calls.isEmpty());
    EXPECT_EQ(engine().lastError(), QStringLiteral("无法列出拨号连接"));

    fake->listOk = true;
    fake->connections.clear();
    // An empty list hangs up nothing and clears the earlier listing error.
    engine().ClosLJ();
    EXPECT_TRUE(fake->calls.isEmpty());
    EXPECT_EQ(engine().lastError(), "");
}

// ---- the pppd backend's argument lists

struct FakePppSystem : PppSystem {
    // Records every program started or run, with its arguments and environment; a failed start is
    // recorded too.
    struct Start {
        QString program;
        QStringList args;
        QStringList env;
    };
    QList<Start> starts;
    QSet<qint64> alive;
    QList<Link> links;
    bool starting = true;
    qint64 nextPid = 100;
    QString runRefusal;  // why a program run to its end failed; "" for success

    // Process ids count up from 100 and are marked alive; running() only checks that set, so
    // clearing it stands for every process ending.
    bool start(const QString& program, const QStringList& args, const QStringList& env, qint64* pid,
               QString* error) override {
        starts << Start{program, args, env};
        if (!starting) {
            if (error) *error = program + " cannot be started";
            return false;
        }
        *pid = nextPid++;
        alive.insert(*pid);
        return true;
    }
    // Succeeds unless runRefusal is set, in which case that text becomes the reason.
    bool run(const QString& program, const QStringList& args, QString* error) override {
        starts << Start{program, args, {}};
        if (!runRefusal.isEmpty() && error) *error = runRefusal;
        return runRefusal.isEmpty();
    }
    bool running(qint64 pid) override { return alive.contains(pid); }
    QList<Link> pppLinks() override { return links; }
};

// The list given to the backend is the dial-in command: its first item is the program and the rest
// are its arguments.
TEST(PppdBackend, ArgumentListsAndStates) {
    auto sys = std::make_unique<FakePppSystem>();
    FakePppSystem* s = sys.get();
    PppdBackend b({"/usr/sbin/pppd", "/dev/ttyS0", "38400", "passive"}, std::move(sys));

    // The dialer: the entry and the number, each one argument.
    QString why;
    EXPECT_FALSE(b.dialerRunning());
    // The number goes to pon as a single "set" argument, TELEPHONE=..., spaces and parentheses
    // included, and also into the environment.
    ASSERT_TRUE(b.startDialer("tumy", "(0571) 8888 6666", &why));
    ASSERT_EQ(s->starts.size(), 1);
    EXPECT_EQ(s->starts[0].program, "pon");
    EXPECT_EQ(s->starts[0].args,
              QStringList({"tumy", "updetach", "set", "TELEPHONE=(0571) 8888 6666"}));
    EXPECT_EQ(s->starts[0].env, QStringList{"TELEPHONE=(0571) 8888 6666"});
    EXPECT_TRUE(b.dialerRunning());
    s->alive.clear();
    EXPECT_FALSE(b.dialerRunning());
    // An empty number adds neither the "set" pair nor any environment, so the entry's own number
    // is dialled.
    ASSERT_TRUE(b.startDialer("tumy", "", &why));  // the entry's own number
    EXPECT_EQ(s->starts[1].args, QStringList({"tumy", "updetach"}));
    EXPECT_TRUE(s->starts[1].env.isEmpty());

    // The dial-in server: on while the configured command runs.
    EXPECT_FALSE(b.dialInServerOn());
    ASSERT_TRUE(b.startDialInServer(&why));
    EXPECT_EQ(s->starts[2].program, "/usr/sbin/pppd");
    EXPECT_EQ(s->starts[2].args, QStringList({"/dev/ttyS0", "38400", "passive"}));
    EXPECT_TRUE(b.dialInServerOn());
    EXPECT_TRUE(b.dialInServerRunning());
    s->alive.clear();
    EXPECT_FALSE(b.dialInServerOn());

    // Connections: a ppp interface up and running is connected.
    s->links = {
        {"ppp0", true, true, "tumy"}, {"ppp1", true, false, ""}, {"ppp2", false, false, "x"}};
    QList<DialConnection> list;
    ASSERT_TRUE(b.listConnections(&list));
    ASSERT_EQ(list.size(), 3);
    EXPECT_EQ(list[0].state, kConnectedState);
    EXPECT_EQ(list[1].state, 0);
    EXPECT_EQ(list[2].state, 0);

    // Hanging up: poff with the entry, its answer awaited; a link of no
    // known entry is left alone, and said to be.
    const int before = int(s->starts.size());
    EXPECT_TRUE(b.hangUp(list[0], &why));
    EXPECT_FALSE(b.hangUp(list[1], &why));
    EXPECT_EQ(why, QStringLiteral("连接 ppp1 不是用 pon 拨出的，poff 挂断不了它"));
    ASSERT_EQ(s->starts.size(), before + 1);
    EXPECT_EQ(s->starts.last().program, "poff");
    EXPECT_EQ(s->starts.last().args, QStringList{"tumy"});
    // When poff fails, its reason is wrapped with the interface and its entry.
    s->runRefusal = QStringLiteral("程序 poff 以状态 1 结束");
    EXPECT_FALSE(b.hangUp(list[0], &why));
    EXPECT_EQ(why, QStringLiteral("连接 ppp0（tumy）没有挂断：程序 poff 以状态 1 结束"));
}

TEST(PppdBackend, FailuresToStart) {
    auto sys = std::make_unique<FakePppSystem>();
    FakePppSystem* s = sys.get();
    // With no dial-in command the backend refuses to start the server, names the setting key in
    // the reason, and starts nothing.
    PppdBackend noCommand({}, std::move(sys));
    QString why;
    EXPECT_FALSE(noCommand.startDialInServer(&why));
    EXPECT_TRUE(why.contains("callline/dialInCommand"));
    EXPECT_TRUE(s->starts.isEmpty());
    s->starting = false;
    EXPECT_FALSE(noCommand.startDialer("tumy", "1", &why));
    // A dialer that failed to start is never reported as running.
    EXPECT_FALSE(noCommand.dialerRunning());
}

// The whole path from prompt to system: the typed number, with its comma and space, reaches pon as
// one argument, and LineName becomes the entry.
TEST(PppdBackend, TheCallerHandsTheTypedNumberToTheDialerAsOneArgument) {
    auto sys = std::make_unique<FakePppSystem>();
    FakePppSystem* s = sys.get();
    LineEngine e;
    e.setBackend(std::make_unique<PppdBackend>(QStringList{}, std::move(sys)));
    e.showPrompt = [] { EnteredNumber() = "9,0571 88886666"; };
    e.props().LineName = "depot-2";
    e.CallLin();
    e.CallLine_Timer();
    ASSERT_EQ(s->starts.size(), 1);
    EXPECT_EQ(s->starts[0].args,
              QStringList({"depot-2", "updetach", "set", "TELEPHONE=9,0571 88886666"}));
    EXPECT_EQ(e.callStep(), 1);
    // This test has no fixture, so it clears the typed number itself.
    EnteredNumber().clear();
}

// The file name holds spaces, a semicolon, $(...) and backticks. If a shell parsed the arguments,
// touch would make other files; exactly one file with this whole name shows that the arguments
// reach the program unchanged.
TEST(PppSystem, StartsProgramsFromArgumentListsWithoutAShell) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString name = dir.filePath("a b;$(touch x)`y`");
    auto sys = makeRealPppSystem();
    qint64 pid = 0;
    QString why;
    ASSERT_TRUE(sys->start("touch", {name}, {"TELEPHONE=1 2"}, &pid, &why)) << why.toStdString();
    EXPECT_GT(pid, 0);
    QElapsedTimer t;
    t.start();
    while (sys->running(pid) && t.elapsed() < 10000) QThread::msleep(10);
    EXPECT_FALSE(sys->running(pid));
    EXPECT_TRUE(QFile::exists(name));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QFileInfo(name).fileName()});
}

// A program that is not there is never started (Qt would start an empty
// name and tell nothing), nor run to its end: false, and why in the keeper's
// words.
TEST(PppSystem, AProgramThatIsNotThereIsToldNotStarted) {
    // PATH is pointed at an empty directory so that a bare "pon" cannot be found. The cases cover
    // a bare name, a missing absolute path, a directory and an empty name; start and run must
    // refuse each with the same text.
    QTemporaryDir emptyPath;
    ASSERT_TRUE(emptyPath.isValid());
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(emptyPath.path()));
    const struct {
        QString program;
        const char* says;
    } cases[] = {
        {"pon", "找不到程序 pon"},
        {"/nonexistent/pon", "找不到程序 /nonexistent/pon"},
        {emptyPath.path(), "不是可以运行的程序"},
        {"", "没有给出要运行的程序"},
    };
    auto sys = makeRealPppSystem();
    for (const auto& c : cases) {
        qint64 pid = 0;
        QString why;
        EXPECT_FALSE(sys->start(c.program, {"tumy"}, {}, &pid, &why)) << c.program.toStdString();
        EXPECT_TRUE(why.contains(QString::fromUtf8(c.says))) << why.toStdString();
        EXPECT_TRUE(testsupport::inKeepersWords(why, {c.program})) << why.toStdString();
        QString notRun;
        EXPECT_FALSE(sys->run(c.program, {"tumy"}, &notRun)) << c.program.toStdString();
        EXPECT_EQ(notRun, why);
    }
    // Restores the PATH saved before the cases.
    qputenv("PATH", path);
}

// A program run to its end (the hang-up's poff) is judged by its status.
TEST(PppSystem, AProgramRunToItsEndIsJudgedByItsStatus) {
    // Exit status 0 succeeds, a nonzero status is reported with its number, and a process killed
    // by a signal is reported as ended abnormally.
    auto sys = makeRealPppSystem();
    QString why;
    EXPECT_TRUE(sys->run("/bin/sh", {"-c", "exit 0"}, &why)) << why.toStdString();
    EXPECT_FALSE(sys->run("/bin/sh", {"-c", "exit 3"}, &why));
    EXPECT_EQ(why, QStringLiteral("程序 /bin/sh 以状态 3 结束"));
    EXPECT_FALSE(sys->run("/bin/sh", {"-c", "kill -9 $$"}, &why));
    EXPECT_EQ(why, QStringLiteral("程序 /bin/sh 异常结束"));
}

// The "none" backend reports the line as connected and the server as enabled. An unknown name
// gives a reason that names it and a backend that is never connected and starts nothing.
TEST(Backends, NoneIsAlwaysUpAndUnknownNamesStartNothing) {
    QString why;
    auto none = makeDialUpBackend("none", &why);
    EXPECT_TRUE(IsRasConnected(*none));
    EXPECT_TRUE(DialUpServerEnabled(*none));
    auto bad = makeDialUpBackend("ras", &why);
    EXPECT_TRUE(why.contains("ras"));
    EXPECT_FALSE(IsRasConnected(*bad));
    EXPECT_FALSE(bad->startDialer("tumy", "1", &why));
    EXPECT_FALSE(bad->startDialInServer(&why));
}

}  // namespace
