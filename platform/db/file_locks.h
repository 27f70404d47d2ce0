// The locks SQLite keeps on a database file, read and taken as SQLite itself
// does. Its unix locking puts them on bytes past the first gigabyte of the
// file (no page lives there): one PENDING byte, one RESERVED byte, then a
// range every reader locks for reading and a writer locks for writing to
// commit. Whether a journal beside the file is another program's live
// transaction or the hot journal of a program that died is decided by these
// bytes alone, never by who has the file open: an idle program holds nothing,
// a writer holds RESERVED from its first change until its journal is gone.
#pragma once

#include <QString>
#include <memory>

namespace db {

// The strongest lock another holder has on a database file.
enum class HeldLock {
    None,       // nobody reads or writes the file now
    Shared,     // a reader (and, for a file in write-ahead mode, any open connection)
    Reserved,   // a writer inside a transaction: its journal is live
    Exclusive,  // a writer committing or a journal being rolled back (PENDING or more)
};

// Reads the lock bytes of the file open on `fd` without taking anything
// (F_OFD_GETLK). Locks of this process's own connections count too: a
// transaction of ours is as live as another program's. Locks held through
// `fd` itself (a SharedHold's) do not.
HeldLock heldLock(int fd);

// True when a connection (of any process, this one's too) has the database
// `name` (as SQLite names it) open in write-ahead mode. SQLite's unix VFS
// keeps a reader's lock on one byte of the file's shared-memory index
// (`name`-shm: the byte past the index's eight lock bytes, 128) for as long
// as such a connection is open; a reader in rollback mode takes none.
bool openInWriteAheadMode(const QString& name);

// True when a connection of this very process holds the file open on `fd`
// alone (SQLite's EXCLUSIVE lock, taken to roll a journal back or to
// commit): the file `fd` refers to is the one that connection has open,
// whatever name either was opened by.
bool exclusiveHeldByThisProcess(int fd);

// Closes what SharedHold kept of a file that a connection of this process had
// open when the hold was let go (its descriptor: closing it then would have
// dropped the connection's locks), once the process has no other descriptor
// on that file. Connection::close calls it, so no hold's descriptor outlives
// the connections it kept the locks of.
void closeKeptDescriptors();

// A reader's lock on a database file, taken through a descriptor of its own:
// while it is held no connection, in this process or another, can commit into
// the file or roll a journal back into it (both need the file alone), and
// what is read of the file and its journal meanwhile stays as it is. It is an
// open-file-description lock, so closing other descriptors leaves it, and it
// is let go without touching the locks SQLite keeps for this process.
class SharedHold {
public:
    ~SharedHold();
    SharedHold(const SharedHold&) = delete;
    SharedHold& operator=(const SharedHold&) = delete;

    // Opens `path` for reading and takes the lock as SQLite takes its shared
    // lock (through the PENDING byte, so a writer waiting to commit goes
    // first). Waits up to `waitMs` for a writer that is committing or a
    // rollback under way. Null when the file does not open (`error` set, with
    // `*noAccess` true when this user may not read it) or the lock was not
    // free in time (`error` empty).
    static std::unique_ptr<SharedHold> take(const QString& path, qint64 waitMs,
                                            QString* error = nullptr, bool* noAccess = nullptr);

    int fd() const { return fd_; }
    QString path() const { return path_; }
    bool locked() const { return locked_; }

    // Lets the lock go and keeps the descriptor, which still tells the file
    // apart from another put under its name. The descriptor itself goes with
    // the hold (or, while a connection of this process has the file, with
    // the last of those: closeKeptDescriptors).
    void unlock();

private:
    SharedHold(int fd, const QString& path) : fd_(fd), path_(path) {}
    int fd_;
    QString path_;
    bool locked_ = true;
};

}  // namespace db
