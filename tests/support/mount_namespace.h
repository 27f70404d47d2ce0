// Small file systems, read-only folders and files seen in the place of
// others, for the tests of a full disk, a station that cannot be written or
// a group database of a test's own, made in a mount namespace of the calling
// process's own (a forked child, a program started by QProcess, or the test
// itself on its main thread, which then unmounts what it mounted), so
// nothing mounted outlives it. Each returns false where the system allows no
// such namespace; the caller then exits with kCannotSetUp and the test is
// skipped.
#pragma once

#include <QByteArray>
#include <functional>

namespace testsupport {

// A mount namespace of this process's own.
bool ownMountNamespace();
// A tmpfs of `options` ("size=8k") over `folder`.
bool mountTmpfs(const QByteArray& folder, const QByteArray& options);
// `folder` as it is, read-only.
bool mountReadOnly(const QByteArray& folder);
// The file `file` seen at `over` in its place (/etc/group, for a group
// database of the test's own).
bool mountFileOver(const QByteArray& file, const QByteArray& over);
// Takes away what is mounted over `folder`.
bool unmount(const QByteArray& folder);
// Fills the file system `file` is made on to its last byte with `file`;
// false where it could not. Allocates nothing: for a child between fork and
// exec too.
bool fillUp(const QByteArray& file);

// A small tmpfs over `folder`, in a mount namespace of this process's own,
// for a test on its main thread; taken away again when it goes. `mounted()`
// is false where the system allows none (the test is then skipped).
class ScopedTmpfs {
public:
    ScopedTmpfs(const QByteArray& folder, const QByteArray& options);
    ~ScopedTmpfs();
    ScopedTmpfs(const ScopedTmpfs&) = delete;
    ScopedTmpfs& operator=(const ScopedTmpfs&) = delete;
    bool mounted() const { return mounted_; }

private:
    QByteArray folder_;
    bool mounted_ = false;
};

// Forks; the child runs `body` and exits with what it returns (or with its
// own _exit). The child's exit status, or -1 when it did not exit.
int exitStatusOfChild(const std::function<int()>& body);

}  // namespace testsupport
