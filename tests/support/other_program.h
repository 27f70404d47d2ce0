// Another program with a file of the station open, for as long as the test
// keeps it: a forked process, so that what this process's checks see of it
// is what they would see of any other program. Killed when it goes.
#pragma once

#include <sys/types.h>

#include <QString>
#include <QStringList>

namespace testsupport {

class OtherProgram {
public:
    // Has `path` open as a plain file, reading nothing and locking nothing.
    static OtherProgram holding(const QString& path);
    // Has the keyed database `path` open and has run `statements` on it
    // (a transaction begun stays open, its journal beside the file).
    static OtherProgram connected(const QString& path, const QString& key,
                                  const QStringList& statements = {});

    OtherProgram(OtherProgram&& o) noexcept : pid_(o.pid_), started_(o.started_) { o.pid_ = -1; }
    OtherProgram(const OtherProgram&) = delete;
    OtherProgram& operator=(const OtherProgram&) = delete;
    OtherProgram& operator=(OtherProgram&&) = delete;
    ~OtherProgram();

    // True once the program has the file as asked.
    bool started() const { return started_; }
    pid_t pid() const { return pid_; }

private:
    OtherProgram() = default;
    pid_t pid_ = -1;
    bool started_ = false;
};

}  // namespace testsupport
