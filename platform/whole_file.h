// Writing a file whole or not at all. The bytes go into a new file beside the
// target, are synced, and take the target's name by a rename only when every
// one of them is on disk: a write that fails part-way (a full disk) leaves
// nothing under the name, and a file that was there stays as it was.
//
// The name is taken once, as the system takes it (a BoundTarget): the folder
// the file is really in is opened and held, and the new file is made and
// renamed in that open folder, never by name again. Whatever the name or the
// folders above it become meanwhile (a link put in its place, a linked folder
// pointed elsewhere, another folder renamed into the path), nothing but that
// folder's entry is replaced, and a check the caller gives (the station's own
// files, core::files) judges that entry just before the rename.
//
// A name the keeper gives is taken as the system walks its folders; a link
// in its last part is followed only where nobody but this user (or root)
// could have put it: the link this user's or root's, in a folder of this
// user's or root's that nobody else may write (so /dev/stdout and /dev/fd/N
// stand for their descriptors). Any other link, another user's or one in a
// folder others may write (a sticky shared folder too), is replaced as an
// entry, never followed.
//
// A name the station makes itself (a month backup, a print run's PDF, its
// trace) is taken as a name, never as what a link there points at: its
// folders as the system walks them, its last part not followed. A link, or
// anything else put at that name, is replaced as an entry or the write is
// refused; it is never written through.
//
// A pipe or a character device named as the target (a terminal, /dev/null,
// /dev/stdout or /dev/fd/N of a pipe) has no folder to write beside: the
// bytes go to the very pipe or device found when the name was taken, every
// write checked, and a reader that has closed the pipe is a failure told like
// any other, never the end of the program (SIGPIPE). Only one nobody else
// could have put there is written, by the rule a link follows (or what a
// descriptor of the program holds, /dev/fd/N): another user's pipe in a
// shared folder is refused at once, never opened, since the open would wait
// for its reader and hand that reader the bytes.
#pragma once

#include <sys/stat.h>

#include <QByteArray>
#include <QString>
#include <functional>

namespace platform {

struct WholeFileFailure {
    int osError = 0;       // the system's error number of the step that failed
    QString cause;         // that step in the keeper's words ("磁盘空间不足", …)
    bool refused = false;  // `cause` is the check's refusal, a whole message
};

// `path` as the system walks it: absolute, each folder on the way resolved
// (links, "." and ".." taken as they are met, not as text), the last part as
// written, a link there not followed. A folder that is not there leaves the
// name as written: nothing can be made in it.
QString resolvedPath(const QString& path);

// Where an open of `path` lands: resolvedPath, then a link in the last part
// followed as an open follows it (a chain of links, each target read from the
// link's own folder); a link whose target is not there lands where the
// target would be made. How the station reads its own files through links.
QString landingOf(const QString& path);

// How a name the station makes itself is taken: in the folder its folders
// lead to, the last part never followed.
enum class OwnName {
    // Made where nothing bears the name: anything there by the time of the
    // rename (a file, a link, one whose target is gone) keeps the name, and
    // the write fails with EEXIST.
    New,
    // Whatever bears the name but a folder (a file, a link) is replaced as an
    // entry, never written through.
    Replaced,
};

// Where a write to a name lands, found once and held: the open folder and
// the entry's name in it with what was there (a regular file or nothing), or
// the pipe or character device itself. Holds descriptors that open nothing
// for reading or writing (O_PATH): taking a name blocks on no pipe, creates
// nothing, and never drops a lock this process holds on the file it finds.
class BoundTarget {
public:
    // A name the keeper gave: a link in its last part followed only where
    // nobody else could have put it (above), each of a chain judged as it
    // is read; a link where others could have is the entry. Not valid,
    // `failure` set, when it names no place a file can be written: a folder,
    // a socket, a disk's device, a pipe or device someone else could have
    // put there, a folder that is not there, a descriptor's name of a
    // deleted file.
    explicit BoundTarget(const QString& path, WholeFileFailure* failure = nullptr);
    // A name the station made itself, taken as `own` says. Not valid when
    // its folder is not there, a folder bears the name, or (New) anything
    // does.
    BoundTarget(const QString& path, OwnName own, WholeFileFailure* failure = nullptr);
    ~BoundTarget();
    BoundTarget(const BoundTarget&) = delete;
    BoundTarget& operator=(const BoundTarget&) = delete;

    bool valid() const { return folder_ >= 0 || device_ >= 0; }
    const QString& path() const { return path_; }  // as given
    // A pipe or character device: written into, not replaced.
    bool direct() const { return device_ >= 0; }
    // The folder's descriptor; -1 for a pipe or device.
    int folder() const { return folder_; }
    // The descriptor holding the pipe or device; -1 for a file.
    int device() const { return device_; }
    // The folder's path as the system names it now (messages).
    QString folderPath() const;
    // The entry's name in the folder.
    const QByteArray& name() const { return name_; }
    // Taken as a name the station made (the entry itself is what is
    // replaced or made), and how.
    bool ownName() const { return own_ >= 0; }
    OwnName own() const { return OwnName(own_); }
    // Whether an entry (a file, the pipe or device, a link replaced as an
    // entry) was there, and what it was, a link not followed.
    bool existed() const { return existed_; }
    const struct stat& found() const { return found_; }
    // The entry as it is now, a link there not followed (the pipe or device
    // itself for a direct target); false when there is none.
    bool look(struct stat* now) const;

private:
    QString path_;
    int folder_ = -1;
    int device_ = -1;
    QByteArray name_;
    int own_ = -1;  // an OwnName, -1 for a name taken as the system follows it
    bool existed_ = false;
    struct stat found_ {};
};

// Asked of the entry just before the bytes take its name: a refusal in the
// keeper's words, "" to go on. `now` is the entry then (null when none). A
// check that needs time to make ready (a list of files) looks at the entry
// again itself (BoundTarget::look) once it is ready, so that no more than
// its judgement lies between the last look and the rename.
using EntryCheck = std::function<QString(const BoundTarget& target, const struct stat* now)>;

struct EntryGuard {
    EntryCheck check;
    // Runs after the new file is complete, before the check: where another
    // program's changes to the folder are made in the tests.
    std::function<void()> meanwhile;
};

// The file `name` in the open folder `from` (on the target's file system)
// takes the target's name as writeWholeFile's new file does: over what is
// there, or, for a new name of the station's, only where nothing is (a link
// included). False with errno set. Used for a file built elsewhere than by
// writeWholeFile (a database SQLite wrote in a private folder).
bool renameInto(const BoundTarget& target, int from, const QByteArray& name);

// True when `bytes` now lie under the target's entry; else false with
// `failure` set (refused, with the check's words, when the check refused).
// The new file keeps the permissions (and, where it may, the owner) of a
// file it replaces; else it has this user's, `fresh` as the umask leaves it
// (a settings file nobody else may write, made so from the start).
bool writeWholeFile(const BoundTarget& target, const QByteArray& bytes,
                    WholeFileFailure* failure = nullptr, const EntryGuard& guard = {},
                    mode_t fresh = 0666);

}  // namespace platform
