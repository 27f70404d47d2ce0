// A program of the build run as another user (uid and gid 65534, "nobody"),
// for the cases that need a user without the rights of the test's own (root
// writes anything). The build folder may lie where no other user can reach
// it (a clone in root's home, mode 0700), so the program, the libraries and
// the control plugins beside it are placed in a temporary folder everybody may
// reach, laid out as in the build folder: hard links where the folders share
// a file system, copies otherwise.
#pragma once

#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

namespace testsupport {

// The exit status of a started program that could not be set up as the test
// asks (another user, a mount namespace): the test is skipped, not failed.
inline constexpr int kCannotSetUp = 77;

class ProgramForNobody {
public:
    // `program`: the program in the build folder's bin/.
    explicit ProgramForNobody(const QString& program);

    QString program() const { return program_; }
    // The files that could not be placed: empty when all went well.
    QStringList failed() const { return failed_; }

    // Makes `p` start the program as nobody: the loader and the control host
    // look in the reachable folder, which is also its working folder. Call
    // after setting the environment; start `program()`.
    void prepare(QProcess& p) const;

private:
    void place(const QString& from, const QString& to);
    QTemporaryDir dir_;
    QString program_;
    QStringList failed_;
};

}  // namespace testsupport
