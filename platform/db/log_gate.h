// The gate a log passes before SQLite applies it to a database file in this
// process. SQLite rolls a journal left beside a file back into it (and reads
// a write-ahead log's frames as the file's pages) at the first read of
// whichever connection meets it, before any page is decrypted: a log that is
// not the file's own damages it for good. So the first open of a run goes
// through a gate that knows the logs judged for the file (the check in
// core/startup/left_log.h); while the gate stands:
//  - the connection opens the file judged, by the name SQLite gave it when it
//    was judged, and only while the name the caller opens by (a link, say)
//    and that name both still name it (device and inode);
//  - a journal is rolled back only into the file judged, unchanged since
//    (this process then holds that very file alone), and only when the
//    journal opened is, byte for byte, the one judged; it is taken away
//    after only while its name still names it;
//  - a write-ahead log with frames is read only when it is the one judged
//    (beside the file judged, unchanged since), or the open log of a
//    connection that has the file in write-ahead mode;
//  - no journal or log beside any other file is applied in this process;
//  - the reader's lock the check took is kept until the connection has read
//    the file, so that nobody can take the file alone meanwhile (which
//    rolling a journal back needs), and that first read gives way at once to
//    a writer waiting to commit rather than wait on it while it waits on the
//    lock; otherwise it waits only what is left of the check's wait.
// A log refused fails the open; the gate tells it, and the caller judges
// again. Every connection opens through the gate's VFS (a thin layer over
// SQLite's "unix" VFS, below SQLCipher), which passes everything through
// while no gate stands. A gate stands for the process that set it up only: a
// child forked meanwhile has none.
#pragma once

#include <sys/types.h>

#include <QByteArray>
#include <QString>
#include <memory>
#include <optional>

#include "platform/db/file_locks.h"

struct sqlite3;

namespace db {

// What tells one file from another, or from itself rewritten as it is
// usually rewritten. Its times can be put back after a rewrite; the change
// time, which cannot, changes at every open of a log by SQLite running as
// root (it sets the log's owner): a log's bytes are told by their digest.
struct FileStamp {
    dev_t dev = 0;
    ino_t ino = 0;
    qint64 size = -1;
    qint64 modifiedNs = -1;
    bool operator==(const FileStamp&) const = default;
    bool sameFile(const FileStamp& o) const { return dev == o.dev && ino == o.ino; }
};
std::optional<FileStamp> stampOf(int fd);
std::optional<FileStamp> stampOf(const QString& path);  // a link followed

// The digest the gate tells a log's bytes by: of the whole file open on `fd`
// as it reads now. Empty when it cannot be read.
QByteArray digestOf(int fd);

// The name SQLite gives the database file `path`, beside which it looks for
// the file's journal and log: a link in the name's last part is followed to
// its target (a chain of links to the last), a relative name is taken from
// the working folder. The links in the folders above are left for the
// system to follow. `path` itself when SQLite cannot name it.
QString sqliteFileName(const QString& path);

// The VFS every connection opens through.
const char* gateVfsName();

// A log held open as it was judged.
struct JudgedLog {
    int fd = -1;  // the gate's once given to it, closed when it goes
    FileStamp stamp;
    QByteArray digest;  // of the bytes judged (digestOf)
};

class LogGate {
public:
    struct Terms {
        QString database;  // as SQLite names it (sqliteFileName): the name opened
        QString given;     // the name the caller opens by, when it is another
        // The check's reader's lock on the file, kept until the first read
        // when it is still locked; its descriptor tells the file judged.
        std::unique_ptr<SharedHold> hold;
        std::optional<FileStamp> file;          // the file as judged, read through the hold
        std::optional<JudgedLog> journal, wal;  // the logs that may be applied
        bool liveWal = false;  // a write-ahead connection's open log: read through it
        // How long the first read may wait for another program (the rest of
        // the check's wait); -1 for a connection's usual wait.
        qint64 waitMs = -1;
    };
    explicit LogGate(Terms terms);
    ~LogGate();
    LogGate(const LogGate&) = delete;
    LogGate& operator=(const LogGate&) = delete;

    // The open met a log that was not judged, or the file was replaced since:
    // the verdict no longer stands.
    bool verdictOutdated() const;
    // The first read gave way to another program while the lock was kept.
    bool gaveWay() const;

    struct State;

private:
    std::shared_ptr<State> state_;
};

// What Connection::open asks of the gate standing for the file it opens.
class GatedOpen {
public:
    // The gate standing for `path`, by the name the caller gave or the name
    // SQLite gives it.
    static GatedOpen of(const QString& path);
    explicit operator bool() const { return state_ != nullptr; }
    // The name to hand SQLite: the file judged, as SQLite named it then.
    QString database() const;
    bool holdsLock() const;
    // False when the file is not the one judged.
    bool judged(dev_t dev, ino_t ino) const;
    // False when the main file `db` has open is not the one judged.
    bool opened(sqlite3* db) const;
    // The busy time-out of the first read: `usual`, or less when the check
    // has waited for another program already.
    int firstReadWaitMs(int usual) const;
    void firstReadDone();  // lets the lock go
    void gaveWay();
    void fileReplaced();

private:
    std::shared_ptr<LogGate::State> state_;
};

}  // namespace db
