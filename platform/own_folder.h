// A folder of the program's own in a place others may write too (the
// temporary folder, a shared folder a new station is written into): made
// under a name nobody can foresee, for this user alone, and reached through
// the descriptor that holds it, never by its name again; and taken away
// again without following a link at any depth, leaving whatever cannot be
// told for this user's own.
#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <functional>

namespace platform {

// Why something stayed when a folder was taken away.
enum class Kept {
    Nothing,     // all of it went, or nothing was there
    Link,        // a link, never followed
    NotAFolder,  // the name itself is no folder
    Special,     // an entry in it that is neither a plain file nor a folder (a pipe, a device)
    OtherOwner,  // another user's
    Changed,     // a folder swapped for another while it was emptied
    Failed,      // the system refused a step (`osError`)
};

struct FolderRemoval {
    Kept kept = Kept::Nothing;
    QString entry;    // what stayed first: the folder itself or an entry in it
    int osError = 0;  // Failed: the system's error number
    bool gone() const { return kept == Kept::Nothing; }
};

// Why `entry` stayed, in the keeper's words ("是链接", "属于其他用户", …).
QString keptText(const FolderRemoval& removal);

// Runs with each entry's path once it is looked at, before it is entered
// or removed: where a test changes the folder meanwhile.
using RemovalSeam = std::function<void(const QString& entry)>;

// Takes away the folder `name` in the open folder `at` (shown as `shown`)
// when it is a real folder of this user's: of what is in it, the plain files
// and folders of this user's go, each looked at and entered through the
// descriptor of the folder it is in, never through a link; anything else
// stays, and so does every folder on the way to it.
FolderRemoval removeOwnFolderAt(int at, const QByteArray& name, const QString& shown,
                                const RemovalSeam& seam = {});
// The folder at `path`, its folders above as the system walks them, its
// last part never followed.
FolderRemoval removeOwnFolder(const QString& path, const RemovalSeam& seam = {});
// What removeOwnFolder(path) would leave, found by the same walk while
// nothing is removed: the first entry that would stay, or nothing. Asked
// before a removal that must take all or nothing (a sample's --force).
FolderRemoval keptByRemoval(const QString& path);

// A new folder for this user alone (mode 0700) in the open folder `at`,
// named `prefix` and six random characters, made only where nothing bears
// that name (a link included), held open. Taken away with what is in it
// when it goes, never by a name someone else could have put there.
class PrivateFolder {
public:
    PrivateFolder(int at, const QByteArray& prefix);
    ~PrivateFolder();
    PrivateFolder(const PrivateFolder&) = delete;
    PrivateFolder& operator=(const PrivateFolder&) = delete;

    bool valid() const { return fd_ >= 0; }
    int osError() const { return error_; }  // why it could not be made
    int fd() const { return fd_; }
    // `entry` in it, named through its descriptor (/proc/self/fd/N/entry):
    // whatever becomes of the folder's name, this leads into the folder.
    QString held(const QString& entry) const;

private:
    int at_ = -1;
    int fd_ = -1;
    int error_ = 0;
    QByteArray name_;
};

// A scratch folder of this user's, made exclusively (mkdtemp, mode 0700)
// from `pattern` (a name ending in XXXXXX; the temporary folder's default
// when empty), and taken away as the program's own when it goes: never
// through a link put in it meanwhile.
class ScratchFolder {
public:
    explicit ScratchFolder(const QString& pattern = {});
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    bool isValid() const { return dir_.isValid(); }
    QString errorString() const { return dir_.errorString(); }
    QString path() const { return dir_.path(); }
    QString filePath(const QString& name) const { return dir_.filePath(name); }

private:
    QTemporaryDir dir_;
};

}  // namespace platform
