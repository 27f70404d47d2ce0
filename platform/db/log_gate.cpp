#include "platform/db/log_gate.h"

#include <sqlcipher/sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <algorithm>
#include <atomic>
#include <cstring>
#include <map>
#include <mutex>
#include <vector>

namespace db {

struct LogGate::State {
    QByteArray database;
    std::mutex m;
    std::unique_ptr<SharedHold> hold;
    std::optional<JudgedLog> journal, wal;
    bool journalOpened = false;  // opened to be rolled back: played once only
    bool liveWal = false;
    std::atomic<bool> outdated{false};
    std::atomic<bool> gaveWay{false};
};

namespace {

using State = LogGate::State;

const QByteArray kJournalSuffix("-journal");
const QByteArray kWalSuffix("-wal");

sqlite3_vfs* unixVfs() {
    static sqlite3_vfs* const unix = sqlite3_vfs_find("unix");
    return unix;
}

// The gates standing, by the database's name as SQLite gives it. SQLite's
// VFS is one for the whole process, so what it asks of a gate is found here;
// an entry lives only while its gate stands.
struct Gates {
    std::mutex m;
    std::map<QByteArray, std::shared_ptr<State>> byDatabase;
};

Gates& gates() {
    static Gates g;
    return g;
}

std::shared_ptr<State> gateOfDatabase(const QByteArray& database) {
    Gates& g = gates();
    std::lock_guard lock(g.m);
    const auto it = g.byDatabase.find(database);
    return it == g.byDatabase.end() ? nullptr : it->second;
}

// The gate of the database whose journal or log `name` is.
std::shared_ptr<State> gateOfLog(const char* name, bool* journal) {
    const QByteArray n(name);
    for (const QByteArray& suffix : {kJournalSuffix, kWalSuffix}) {
        if (!n.endsWith(suffix)) continue;
        *journal = suffix == kJournalSuffix;
        return gateOfDatabase(n.chopped(suffix.size()));
    }
    return nullptr;
}

std::optional<FileStamp> stampFrom(int rc, const struct stat& st) {
    if (rc != 0) return std::nullopt;
    return FileStamp{st.st_dev, st.st_ino, qint64(st.st_size),
                     qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

std::optional<FileStamp> stampOfName(const char* name) {
    struct stat st {};
    return stampFrom(::stat(name, &st), st);
}

// The bytes SQLite will read through `f` are those of the judged log, which
// has not changed since it was judged.
bool sameAsJudged(const JudgedLog& judged, sqlite3_file* f) {
    sqlite3_int64 size = 0;
    if (stampOf(judged.fd) != judged.stamp || f->pMethods->xFileSize(f, &size) != SQLITE_OK ||
        size != judged.stamp.size)
        return false;
    std::vector<char> a(1 << 16), b(1 << 16);
    for (qint64 at = 0; at < size;) {
        const int n = int(std::min<qint64>(qint64(a.size()), size - at));
        if (f->pMethods->xRead(f, a.data(), n, at) != SQLITE_OK ||
            ::pread(judged.fd, b.data(), size_t(n), off_t(at)) != n ||
            std::memcmp(a.data(), b.data(), size_t(n)) != 0)
            return false;
        at += n;
    }
    return true;
}

// Whether SQLite may go on with the log it opened through `f`.
bool mayApply(State& g, sqlite3_file* f, bool journal) {
    std::lock_guard lock(g.m);
    if (!journal) {
        sqlite3_int64 size = 0;
        if (f->pMethods->xFileSize(f, &size) != SQLITE_OK) return false;
        return size == 0 || g.liveWal || (g.wal && sameAsJudged(*g.wal, f));
    }
    // A journal is rolled back with the file held alone: the file this
    // process holds so is the one judged, whatever its name now names.
    if (!g.journal || g.journalOpened || !g.hold || !exclusiveHeldByThisProcess(g.hold->fd()) ||
        !sameAsJudged(*g.journal, f))
        return false;
    g.journalOpened = true;
    return true;
}

// After rolling a journal back (or folding a log in) SQLite deletes it by
// name: the name must still be the log judged, not one put there meanwhile.
bool mayDelete(State& g, const char* name, bool journal) {
    std::lock_guard lock(g.m);
    std::optional<JudgedLog>& judged = journal ? g.journal : g.wal;
    if (!judged) return true;  // a transaction's own journal
    const std::optional<FileStamp> now = stampOfName(name);
    if (now && !now->sameFile(judged->stamp)) return false;
    ::close(judged->fd);
    judged.reset();
    return true;
}

int gateOpen(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* outFlags) {
    sqlite3_vfs* const unix = unixVfs();
    // A journal opened to be rolled back is opened for writing and not
    // created: a new transaction creates its own, and the look at whether a
    // journal is hot only reads it. A log is opened whenever the file is
    // in write-ahead mode or a log lies beside it.
    const bool rollback = (flags & SQLITE_OPEN_MAIN_JOURNAL) && (flags & SQLITE_OPEN_READWRITE) &&
                          !(flags & SQLITE_OPEN_CREATE);
    bool journal = false;
    const std::shared_ptr<State> gate =
        name && (rollback || (flags & SQLITE_OPEN_WAL)) ? gateOfLog(name, &journal) : nullptr;
    const int rc = unix->xOpen(unix, name, f, flags, outFlags);
    if (rc != SQLITE_OK || !gate || mayApply(*gate, f, journal)) return rc;
    gate->outdated = true;
    f->pMethods->xClose(f);
    f->pMethods = nullptr;
    return SQLITE_CANTOPEN;
}

int gateDelete(sqlite3_vfs*, const char* name, int syncFolder) {
    sqlite3_vfs* const unix = unixVfs();
    bool journal = false;
    const std::shared_ptr<State> gate = name ? gateOfLog(name, &journal) : nullptr;
    if (gate && !mayDelete(*gate, name, journal)) {
        gate->outdated = true;
        return SQLITE_IOERR_DELETE;
    }
    return unix->xDelete(unix, name, syncFolder);
}

int gateAccess(sqlite3_vfs*, const char* name, int flags, int* out) {
    return unixVfs()->xAccess(unixVfs(), name, flags, out);
}

int gateFullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
    return unixVfs()->xFullPathname(unixVfs(), name, size, out);
}

// SQLite's unix VFS with its open, delete, access and naming passed through
// the gate; what remains (time, randomness, sleep, libraries) takes no VFS.
sqlite3_vfs* gateVfs() {
    static sqlite3_vfs* const vfs = [] {
        static sqlite3_vfs v = *unixVfs();
        v.pNext = nullptr;
        v.zName = "orva-gate";
        v.xOpen = gateOpen;
        v.xDelete = gateDelete;
        v.xAccess = gateAccess;
        v.xFullPathname = gateFullPathname;
        sqlite3_vfs_register(&v, 0);
        return &v;
    }();
    return vfs;
}

}  // namespace

std::optional<FileStamp> stampOf(int fd) {
    struct stat st {};
    return stampFrom(::fstat(fd, &st), st);
}

std::optional<FileStamp> stampOf(const QString& path) {
    return stampOfName(QFile::encodeName(path).constData());
}

QString sqliteFileName(const QString& path) {
    sqlite3_vfs* const unix = unixVfs();
    QByteArray out(unix->mxPathname + 1, '\0');
    if (path.isEmpty() || unix->xFullPathname(unix, QFile::encodeName(path).constData(),
                                              int(out.size()), out.data()) != SQLITE_OK)
        return path;
    return QFile::decodeName(out.constData());
}

const char* gateVfsName() {
    return gateVfs()->zName;
}

LogGate::LogGate(Terms terms) : state_(std::make_shared<State>()) {
    gateVfs();
    state_->database = QFile::encodeName(terms.database);
    state_->hold = std::move(terms.hold);
    state_->journal = terms.journal;
    state_->wal = terms.wal;
    state_->liveWal = terms.liveWal;
    Gates& g = gates();
    std::lock_guard lock(g.m);
    g.byDatabase[state_->database] = state_;
}

LogGate::~LogGate() {
    {
        Gates& g = gates();
        std::lock_guard lock(g.m);
        g.byDatabase.erase(state_->database);
    }
    std::lock_guard lock(state_->m);
    for (auto* judged : {&state_->journal, &state_->wal})
        if (*judged) ::close((*judged)->fd);
    state_->journal.reset();
    state_->wal.reset();
    state_->hold.reset();
}

bool LogGate::verdictOutdated() const {
    return state_->outdated;
}

bool LogGate::gaveWay() const {
    return state_->gaveWay;
}

GatedOpen GatedOpen::of(const QString& path) {
    GatedOpen g;
    g.state_ = gateOfDatabase(QFile::encodeName(sqliteFileName(path)));
    return g;
}

bool GatedOpen::holdsLock() const {
    std::lock_guard lock(state_->m);
    return state_->hold && state_->hold->locked();
}

bool GatedOpen::judged(dev_t dev, ino_t ino) const {
    std::lock_guard lock(state_->m);
    if (!state_->hold) return true;  // nothing judged on the file itself
    const std::optional<FileStamp> held = stampOf(state_->hold->fd());
    return held && held->dev == dev && held->ino == ino;
}

void GatedOpen::firstReadDone() {
    std::lock_guard lock(state_->m);
    if (state_->hold) state_->hold->unlock();
}

void GatedOpen::gaveWay() {
    state_->gaveWay = true;
}

void GatedOpen::fileReplaced() {
    state_->outdated = true;
}

}  // namespace db
