// The statement of a death test (EXPECT_EXIT) that must not hang: it runs
// `body` and exits with what it returns, or is ended by SIGALRM once
// `seconds` are over, which the test then sees as a child that did not exit.
// A GUI test runs it in the "threadsafe" style (GTEST_FLAG_SET(
// death_test_style, "threadsafe")): a fresh process, not a fork of one
// whose Qt thread pool would be missing its threads.
#pragma once

#include <signal.h>
#include <unistd.h>

#include <functional>

namespace testsupport {

[[noreturn]] inline void exitWithin(unsigned seconds, const std::function<int()>& body) {
    // Whatever the parent did with the signal, it ends this child.
    ::signal(SIGALRM, SIG_DFL);
    sigset_t alarmOnly;
    sigemptyset(&alarmOnly);
    sigaddset(&alarmOnly, SIGALRM);
    ::sigprocmask(SIG_UNBLOCK, &alarmOnly, nullptr);
    ::alarm(seconds);
    ::_exit(body());
}

}  // namespace testsupport
