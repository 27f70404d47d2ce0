// Bounds on what must not hang, each ended by SIGALRM once its seconds are
// over. exitWithin is the statement of a death test (EXPECT_EXIT): it runs
// `body` and exits with what it returns, or the test sees a child that did
// not exit. A GUI test runs it in the "threadsafe" style (GTEST_FLAG_SET(
// death_test_style, "threadsafe")): a fresh process, not a fork of one
// whose Qt thread pool would be missing its threads. EndWithin bounds a
// stretch of a test in its own process: ctest sees the process killed.
#pragma once

#include <signal.h>
#include <unistd.h>

#include <functional>

namespace testsupport {

// Whatever was done with the signal before, it ends this process.
inline void endOnAlarm(unsigned seconds) {
    ::signal(SIGALRM, SIG_DFL);
    sigset_t alarmOnly;
    sigemptyset(&alarmOnly);
    sigaddset(&alarmOnly, SIGALRM);
    ::sigprocmask(SIG_UNBLOCK, &alarmOnly, nullptr);
    ::alarm(seconds);
}

[[noreturn]] inline void exitWithin(unsigned seconds, const std::function<int()>& body) {
    endOnAlarm(seconds);
    ::_exit(body());
}

// Lifted when the stretch ends.
class EndWithin {
public:
    explicit EndWithin(unsigned seconds) { endOnAlarm(seconds); }
    ~EndWithin() { ::alarm(0); }
    EndWithin(const EndWithin&) = delete;
    EndWithin& operator=(const EndWithin&) = delete;
};

}  // namespace testsupport
