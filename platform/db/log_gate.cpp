#include "platform/db/log_gate.h"

#include <sqlcipher/sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QFile>
#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>
#include <vector>

namespace db {

struct LogGate::State {
    QByteArray database;
    QByteArray given;
    pid_t owner = ::getpid();
    std::mutex m;
    std::unique_ptr<SharedHold> hold;
    std::optional<FileStamp> file;
    std::optional<JudgedLog> journal, wal;
    bool journalOpened = false;  // opened to be rolled back: played once only
    bool liveWal = false;
    qint64 waitMs = -1;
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

// The gates standing, by the database's name as SQLite gives it and by the
// name the caller opens it by. SQLite's VFS is one for the whole process, so
// what it asks of a gate is found here; an entry lives only while its gate
// stands, and counts only in the process that set it up (a forked child
// copies the table, not the descriptors behind it).
struct Gates {
    std::mutex m;
    std::map<QByteArray, std::shared_ptr<State>> byDatabase, byGiven;
};

Gates& gates() {
    static Gates g;
    return g;
}

std::shared_ptr<State> find(const std::map<QByteArray, std::shared_ptr<State>>& in,
                            const QByteArray& name) {
    const auto it = in.find(name);
    return it == in.end() || it->second->owner != ::getpid() ? nullptr : it->second;
}

std::shared_ptr<State> gateOfDatabase(const QByteArray& database) {
    Gates& g = gates();
    std::lock_guard lock(g.m);
    return find(g.byDatabase, database);
}

// The gates standing in this process.
std::vector<std::shared_ptr<State>> standingGates() {
    Gates& g = gates();
    std::lock_guard lock(g.m);
    std::vector<std::shared_ptr<State>> standing;
    for (const auto& [name, state] : g.byDatabase)
        if (state->owner == ::getpid()) standing.push_back(state);
    return standing;
}

// The gate of the database whose journal or log `name` is.
std::shared_ptr<State> gateOfLog(const QByteArray& name, bool journal) {
    const QByteArray& suffix = journal ? kJournalSuffix : kWalSuffix;
    return name.endsWith(suffix) ? gateOfDatabase(name.chopped(suffix.size())) : nullptr;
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

// The digest of `size` bytes read by `read(buffer, length, offset)`.
template <typename Read>
QByteArray digestRead(qint64 size, Read read) {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    std::vector<char> buffer(1 << 16);
    for (qint64 at = 0; at < size;) {
        const int n = int(std::min<qint64>(qint64(buffer.size()), size - at));
        if (!read(buffer.data(), n, at)) return {};
        hash.addData(QByteArrayView(buffer.data(), n));
        at += n;
    }
    return hash.result();
}

// The bytes SQLite will read through `f` are those judged (a log rewritten in
// place, its times put back, shows in no stamp), and the log judged has not
// changed since (one that changes is still being written).
bool sameAsJudged(const JudgedLog& judged, sqlite3_file* f) {
    sqlite3_int64 size = 0;
    if (stampOf(judged.fd) != judged.stamp || f->pMethods->xFileSize(f, &size) != SQLITE_OK ||
        size != judged.stamp.size)
        return false;
    const QByteArray read = digestRead(size, [f](char* to, int n, qint64 at) {
        return f->pMethods->xRead(f, to, n, at) == SQLITE_OK;
    });
    return !read.isEmpty() && read == judged.digest;
}

// The file judged is unchanged since: what the log is applied to is what
// it was judged with.
bool fileAsJudged(const State& g) {
    return g.hold && g.file && stampOf(g.hold->fd()) == g.file;
}

// Whether SQLite may go on with the log it opened through `f`.
bool mayApply(State& g, sqlite3_file* f, bool journal) {
    std::lock_guard lock(g.m);
    if (!journal) {
        sqlite3_int64 size = 0;
        if (f->pMethods->xFileSize(f, &size) != SQLITE_OK) return false;
        return size == 0 || g.liveWal || (g.wal && fileAsJudged(g) && sameAsJudged(*g.wal, f));
    }
    // A journal is rolled back with the file held alone: the file this
    // process holds so is the one judged, whatever its name now names (a
    // connection of the process on a file since replaced holds another).
    if (!g.journal || g.journalOpened || !fileAsJudged(g) ||
        !exclusiveHeldByThisProcess(g.hold->fd()) || !sameAsJudged(*g.journal, f))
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

// Whether SQLite would read pages through the log `f`: a write-ahead log
// with frames, or a journal opened to be rolled back.
bool carriesPages(sqlite3_file* f, bool journal) {
    sqlite3_int64 size = 0;
    return journal || f->pMethods->xFileSize(f, &size) != SQLITE_OK || size > 0;
}

int gateOpen(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* outFlags) {
    sqlite3_vfs* const unix = unixVfs();
    // A journal opened to be rolled back is opened for writing and not
    // created: a new transaction creates its own, and the look at whether a
    // journal is hot only reads it. A log is opened whenever the file is
    // in write-ahead mode or a log lies beside it.
    const bool rollback = (flags & SQLITE_OPEN_MAIN_JOURNAL) && (flags & SQLITE_OPEN_READWRITE) &&
                          !(flags & SQLITE_OPEN_CREATE);
    const bool log = name && (rollback || (flags & SQLITE_OPEN_WAL));
    const std::shared_ptr<State> gate = log ? gateOfLog(name, rollback) : nullptr;
    // While a first open is under way, no log beside a file no gate stands
    // for is applied: the file the caller meant may lie under another name.
    const std::vector<std::shared_ptr<State>> standing =
        log && !gate ? standingGates() : std::vector<std::shared_ptr<State>>{};
    const int rc = unix->xOpen(unix, name, f, flags, outFlags);
    if (rc != SQLITE_OK || (!gate && standing.empty())) return rc;
    if (gate ? mayApply(*gate, f, rollback) : !carriesPages(f, rollback)) return rc;
    if (gate) gate->outdated = true;
    for (const auto& g : standing) g->outdated = true;
    f->pMethods->xClose(f);
    f->pMethods = nullptr;
    return SQLITE_CANTOPEN;
}

int gateDelete(sqlite3_vfs*, const char* name, int syncFolder) {
    sqlite3_vfs* const unix = unixVfs();
    const QByteArray n(name ? name : "");
    const bool journal = n.endsWith(kJournalSuffix);
    const std::shared_ptr<State> gate = gateOfLog(n, journal);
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

// The descriptor of a file the unix VFS opened. Its file begins with the
// methods, the VFS, the inode's lock record and the descriptor (so in the
// SQLite under SQLCipher 3.4, checked against it); a file that does not name
// the unix VFS where it should tells no descriptor.
int descriptorOf(sqlite3_file* f) {
    struct UnixFileHead {
        const sqlite3_io_methods* methods;
        sqlite3_vfs* vfs;
        void* inode;
        int fd;
    };
    const auto* head = reinterpret_cast<const UnixFileHead*>(f);
    return f && f->pMethods && head->vfs == unixVfs() ? head->fd : -1;
}

}  // namespace

std::optional<FileStamp> stampOf(int fd) {
    struct stat st {};
    return stampFrom(::fstat(fd, &st), st);
}

std::optional<FileStamp> stampOf(const QString& path) {
    return stampOfName(QFile::encodeName(path).constData());
}

QByteArray digestOf(int fd) {
    const std::optional<FileStamp> stamp = stampOf(fd);
    if (!stamp) return {};
    return digestRead(stamp->size, [fd](char* to, int n, qint64 at) {
        return ::pread(fd, to, size_t(n), off_t(at)) == n;
    });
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
    state_->given = QFile::encodeName(terms.given);
    state_->hold = std::move(terms.hold);
    state_->file = terms.file;
    state_->journal = terms.journal;
    state_->wal = terms.wal;
    state_->liveWal = terms.liveWal;
    state_->waitMs = terms.waitMs;
    Gates& g = gates();
    std::lock_guard lock(g.m);
    g.byDatabase[state_->database] = state_;
    if (!state_->given.isEmpty()) g.byGiven[state_->given] = state_;
}

LogGate::~LogGate() {
    {
        Gates& g = gates();
        std::lock_guard lock(g.m);
        g.byDatabase.erase(state_->database);
        if (!state_->given.isEmpty()) g.byGiven.erase(state_->given);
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
    {
        Gates& all = gates();
        std::lock_guard lock(all.m);
        g.state_ = find(all.byGiven, QFile::encodeName(path));
    }
    if (!g.state_) g.state_ = gateOfDatabase(QFile::encodeName(sqliteFileName(path)));
    return g;
}

QString GatedOpen::database() const {
    return QFile::decodeName(state_->database);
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

bool GatedOpen::opened(sqlite3* db) const {
    sqlite3_file* file = nullptr;
    if (sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK)
        return false;
    const int fd = descriptorOf(file);
    const std::optional<FileStamp> now = fd >= 0 ? stampOf(fd) : std::nullopt;
    return now && judged(now->dev, now->ino);
}

int GatedOpen::firstReadWaitMs(int usual) const {
    return state_->waitMs < 0 ? usual : int(std::min<qint64>(usual, state_->waitMs));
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
