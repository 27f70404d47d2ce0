#include "tests/support/other_program.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>
#include <functional>

#include "platform/db/connection.h"

namespace testsupport {

namespace {

// Forks a child that runs `take` (true when it has the file) and then waits
// to be killed; the parent learns whether it got that far.
pid_t forkHolder(const std::function<bool()>& take, bool* started) {
    int ready[2];
    *started = false;
    if (::pipe(ready) != 0) return -1;
    const pid_t pid = ::fork();
    if (pid == 0) {
        // Another program has none of this one's files open: only what it
        // opens itself, and the pipe it answers on.
        constexpr int kAnswer = 3;
        if (::dup2(ready[1], kAnswer) != kAnswer) _exit(1);
        ::close_range(kAnswer + 1, ~0U, 0);
        char ok = 0;
        try {
            ok = take() ? 1 : 0;
        } catch (...) {
        }
        (void)!::write(kAnswer, &ok, 1);
        for (;;) ::pause();
    }
    ::close(ready[1]);
    char ok = 0;
    *started = pid > 0 && ::read(ready[0], &ok, 1) == 1 && ok == 1;
    ::close(ready[0]);
    return pid;
}

}  // namespace

OtherProgram OtherProgram::holding(const QString& path) {
    OtherProgram p;
    const QByteArray name = QFile::encodeName(path);
    p.pid_ = forkHolder([&] { return ::open(name.constData(), O_RDONLY) >= 0; }, &p.started_);
    return p;
}

OtherProgram OtherProgram::connected(const QString& path, const QString& key,
                                     const QStringList& statements) {
    OtherProgram p;
    p.pid_ = forkHolder(
        [&] {
            // Kept for the child's life: the process waits until it is killed.
            static std::shared_ptr<db::Connection> c;
            c = db::Connection::open(path, key, false, 0);
            for (const QString& sql : statements) c->exec(sql);
            return true;
        },
        &p.started_);
    return p;
}

OtherProgram::~OtherProgram() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
}

}  // namespace testsupport
