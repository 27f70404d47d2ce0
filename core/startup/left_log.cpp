#include "core/startup/left_log.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <memory>
#include <optional>
#include <vector>

#include <sys/stat.h>

#include "core/data/station_setup.h"
#include "core/startup/left_scratch.h"
#include "platform/clock.h"
#include "platform/db/connection.h"
#include "platform/db/database_files.h"
#include "platform/db/file_locks.h"
#include "platform/db/log_gate.h"
#include "platform/os_error_text.h"
#include "platform/own_folder.h"
#include "platform/station_folder.h"

namespace core::startup {

namespace {

// Scratch folders are named with the id of the process that made them, so a
// later check can tell the leftovers of a killed check (a copy as large as
// the database) from the folder of a check still running.
const QString kScratchPrefix = QStringLiteral("orva-log-check-");

// What SQLite reads of a rollback journal's header before it plays the
// journal back: after the 8-byte magic, big-endian words for the record
// count, the checksum nonce, the file's pages when the transaction began,
// the sector size and the page size.
struct JournalHeader {
    quint32 pages = 0;
    quint32 sectorSize = 0;
    quint32 pageSize = 0;
    // The size in bytes of the file the journal was written for (at most
    // 2^32 pages of 64 KiB: no overflow).
    qint64 baseSize() const { return qint64(pages) * qint64(pageSize); }
};

bool powerOfTwoIn(quint32 value, quint32 low, quint32 high) {
    return value >= low && value <= high && (value & (value - 1)) == 0;
}

// The header of the journal open on `fd`, when SQLite would play the journal
// back: the magic, a page size that is a power of two from 512 to 65536 and
// a sector size one from 32 to 65536. Any other header is no valid journal to
// SQLite (one way a transaction ends is by spoiling its journal's header):
// the open plays nothing back and takes the journal away, the file kept as it
// is, so the file alone is what it reads.
std::optional<JournalHeader> journalHeader(int fd) {
    static const QByteArray kMagic("\xd9\xd5\x05\xf9\x20\xa1\x63\xd7", 8);
    QByteArray h(28, '\0');
    if (::pread(fd, h.data(), size_t(h.size()), 0) != h.size() || !h.startsWith(kMagic))
        return std::nullopt;
    const auto word = [&h](int at) {
        return (quint32(quint8(h[at])) << 24) | (quint32(quint8(h[at + 1])) << 16) |
               (quint32(quint8(h[at + 2])) << 8) | quint32(quint8(h[at + 3]));
    };
    const JournalHeader header{word(16), word(20), word(24)};
    if (!powerOfTwoIn(header.pageSize, 512, 65536) || !powerOfTwoIn(header.sectorSize, 32, 65536))
        return std::nullopt;
    return header;
}

enum class ReadBack { Whole, Broken, KeyRefused };

// Opens a scratch copy as the station would and reads every page and index:
// a log applied to pages it was not written for leaves rows out of order or
// missing from an index, which a page-only check does not see. The open
// itself rolls a journal back or folds a log in, on the copy.
ReadBack readBack(const QString& path, const QString& key) {
    try {
        auto c = db::Connection::open(path, key);
        const QString result = c->scalar(QStringLiteral("PRAGMA integrity_check(1)")).toString();
        return result == QLatin1String("ok") ? ReadBack::Whole : ReadBack::Broken;
    } catch (const db::DbError& e) {
        return e.kind() == db::ErrorKind::WrongKey ? ReadBack::KeyRefused : ReadBack::Broken;
    }
}

const QString kWalSuffix = QStringLiteral("-wal");
const QString kJournalSuffix = QStringLiteral("-journal");

// A log held open from the look that judged it: what is copied, compared and
// played is what this descriptor reads, whatever is put under its name.
class PinnedLog {
public:
    PinnedLog(QString suffix, int fd, const db::FileStamp& stamp)
        : suffix_(std::move(suffix)), log_{fd, stamp, {}} {}
    ~PinnedLog() {
        if (log_.fd >= 0) ::close(log_.fd);
    }
    PinnedLog(PinnedLog&& o) noexcept : suffix_(o.suffix_), log_(o.log_) { o.log_.fd = -1; }
    PinnedLog(const PinnedLog&) = delete;
    PinnedLog& operator=(const PinnedLog&) = delete;
    PinnedLog& operator=(PinnedLog&&) = delete;

    const QString& suffix() const { return suffix_; }
    int fd() const { return log_.fd; }
    // The bytes judged: those of its scratch copy.
    void judgedAs(const QByteArray& digest) { log_.digest = digest; }
    // Unchanged since it was judged, and still the file under `name`.
    bool standsAs(const QString& name) const {
        const std::optional<db::FileStamp> now = db::stampOf(name);
        return db::stampOf(log_.fd) == log_.stamp && now && now->sameFile(log_.stamp);
    }
    // The log for the gate, which closes it.
    db::JudgedLog release() {
        const db::JudgedLog l = log_;
        log_.fd = -1;
        return l;
    }

private:
    QString suffix_;
    db::JudgedLog log_;
};

// A verdict and what keeps it true until the open: the reader's lock on the
// file (its descriptor telling the file judged) and the logs judged, held open.
struct Judgement {
    LeftLogCheck check;
    QString given;  // the database as the caller names it
    QString name;   // the database as SQLite names it
    QString shown;  // where it really lies: its name unless that is a link
    std::unique_ptr<db::SharedHold> hold;
    std::optional<db::FileStamp> file;  // as it was judged, read through the hold
    std::vector<PinnedLog> logs;
    bool liveWal = false;

    db::LogGate::Terms gateTerms(qint64 waitMs) {
        db::LogGate::Terms t;
        t.database = name;
        t.given = given;
        t.file = file;
        t.liveWal = liveWal;
        t.waitMs = waitMs;
        for (PinnedLog& l : logs) (l.suffix() == kWalSuffix ? t.wal : t.journal) = l.release();
        logs.clear();
        // A journal that fits is rolled back by the open, which takes the
        // file alone for it.
        if (hold && check.verdict == LeftLog::Fits) hold->unlock();
        t.hold = std::move(hold);
        return t;
    }
};

using Scratch = std::unique_ptr<platform::ScratchFolder>;

// A scratch folder that holds a copy of the file (read through `held`, whose
// lock must stay) and of its logs (read through their descriptors): the
// temporary folder, or beside the database (where it really lies) when that
// cannot take it. The copies are this user's to write, so that a journal can
// be rolled back on them whatever the originals' permissions; the digest of
// each log's copy is what the gate lets through. When neither place takes
// them, `error` says why for each.
Scratch scratchCopy(Judgement& j, QFile& held, QString* copy, QString* error) {
    const QString name = QFileInfo(j.shown).fileName();
    const QString own =
        kScratchPrefix + QString::number(QCoreApplication::applicationPid()) + "-XXXXXX";
    QStringList failures;
    for (const QString& place : {QDir::tempPath() + QLatin1Char('/') + own,
                                 QFileInfo(j.shown).absolutePath() + QStringLiteral("/.") + own}) {
        auto dir = std::make_unique<platform::ScratchFolder>(place);
        if (!dir->isValid()) {
            failures << QStringLiteral("不能在 %1 建立临时文件夹：%2")
                            .arg(QDir::toNativeSeparators(QFileInfo(place).absolutePath()),
                                 platform::osErrorText(errno));
            continue;
        }
        *copy = dir->filePath(name);
        QString why;
        bool copied = db::copyOpenFile(held, *copy, j.shown, &why);
        for (PinnedLog& l : j.logs) {
            if (!copied) break;
            // The log goes along under the copy's name: SQLite finds it there.
            QFile log;
            log.open(l.fd(), QIODevice::ReadOnly, QFileDevice::DontCloseHandle);
            copied = db::copyOpenFile(log, *copy + l.suffix(), j.shown + l.suffix(), &why);
            QFile judged(*copy + l.suffix());
            if (copied && judged.open(QIODevice::ReadOnly))
                l.judgedAs(db::digestOf(judged.handle()));
        }
        if (copied) return dir;
        failures << why;
    }
    *error = failures.join(QLatin1Char('\n'));
    return nullptr;
}

// Whether `path` is append-only (chattr +a): access() lets this user write
// it, but SQLite, which opens the file and its journal for writing and
// deletes the journal, cannot. Read through `fd` when it is open (the
// database: closing a descriptor of it would drop this process's locks).
bool appendOnly(const QString& path, int fd = -1) {
    const bool own = fd < 0;
    if (own) fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    int flags = 0;
    const bool read = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (own) ::close(fd);
    return read && (flags & FS_APPEND_FL) != 0;
}

}  // namespace

QString leftLogOf(const QString& databasePath) {
    const QString name = db::sqliteFileName(databasePath);
    const QString wal = name + kWalSuffix;
    const db::PathLook walLook = db::lookAt(wal);
    if (walLook.kind == db::PathKind::File && walLook.size > 0) return wal;
    // A journal whose header is zeroed or cut off is no longer hot: SQLite
    // leaves the file alone.
    const QString journal = name + kJournalSuffix;
    const db::PathLook look = db::lookAt(journal);
    if (look.kind != db::PathKind::File || look.size == 0) return {};
    const int fd =
        ::open(QFile::encodeName(journal).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return errno == ENOENT ? QString() : journal;  // not readable: told by the check
    char first = 0;
    const bool hot = ::read(fd, &first, 1) == 1 && first != 0;
    ::close(fd);
    return hot ? journal : QString();
}

namespace {

// How long a first open waits for a program that is committing into the file,
// rolling a journal back or holding the file alone, as long as a connection's
// open waits for it: the check's wait for its lock and the open's for its
// first read are one wait.
constexpr double kHoldWaitSeconds = 5.0;

// What is left of that wait.
struct Wait {
    qint64 leftMs = platform::scaledMs(kHoldWaitSeconds);
    // What was spent since `since` (monotonic) is no longer left.
    void spentSince(qint64 since) {
        leftMs = std::max<qint64>(0, leftMs - (platform::monotonicMs() - since));
    }
};

// How often the check starts again when the log it read changed under it,
// before it takes the log for one another program is still writing.
constexpr int kAttempts = 4;

// Whether the log is another connection's own, as SQLite decides it: a
// journal while a writer holds the RESERVED lock is its live transaction's;
// a write-ahead log while a connection has the file in write-ahead mode is
// that file's open log. A reader in rollback mode makes no log live: a log
// put beside the file it reads is judged like any other.
bool liveLog(const Judgement& j, const QString& log) {
    return log.endsWith(kWalSuffix) ? db::openInWriteAheadMode(j.name)
                                    : db::heldLock(j.hold->fd()) >= db::HeldLock::Reserved;
}

// Opens every log beside the file that carries rows: the journal SQLite
// would play back and a write-ahead log with frames, each as it lies now, and
// stamps the file. False, with the verdict set, when one cannot be read.
bool pinLogs(Judgement& j) {
    j.file = db::stampOf(j.hold->fd());
    for (const QString& suffix : {kWalSuffix, kJournalSuffix}) {
        const QString log = j.name + suffix;
        const int fd =
            ::open(QFile::encodeName(log).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) {
            if (errno == ENOENT) continue;
            j.check.verdict = LeftLog::NoAccess;
            j.check.detail = j.shown + suffix;
            return false;
        }
        struct stat st {};
        const std::optional<db::FileStamp> stamp = db::stampOf(fd);
        if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || !stamp || stamp->size == 0) {
            ::close(fd);
            continue;
        }
        j.logs.emplace_back(suffix, fd, *stamp);
    }
    return true;
}

// The file and every log judged are unchanged, each log still under its
// name, and no other has come beside the file.
bool logsStand(const Judgement& j) {
    if (db::stampOf(j.hold->fd()) != j.file) return false;
    for (const PinnedLog& l : j.logs)
        if (!l.standsAs(j.name + l.suffix())) return false;
    for (const QString& suffix : {kWalSuffix, kJournalSuffix}) {
        const bool pinned = std::any_of(j.logs.begin(), j.logs.end(),
                                        [&](const PinnedLog& l) { return l.suffix() == suffix; });
        if (!pinned && db::lookAt(j.name + suffix).size > 0) return false;
    }
    return true;
}

// A station file never shrinks while it is written (free pages are kept for
// reuse; only a vacuum, which the station never runs on it, gives them back):
// a file smaller than the one a journal was written for is another file, as
// an older copy put back is. Rolled back into it, the journal may even read
// back whole while its pages lie past the copy's end. A journal SQLite would
// not play back tells no size: the read-back judges the file alone.
bool smallerThanItsJournalsFile(const Judgement& j) {
    for (const PinnedLog& l : j.logs) {
        if (l.suffix() != kJournalSuffix) continue;
        const auto header = journalHeader(l.fd());
        const std::optional<db::FileStamp> file = db::stampOf(j.hold->fd());
        return header && file && header->baseSize() > 0 && file->size < header->baseSize();
    }
    return false;
}

// The verdict on the logs that no connection owns, with the file held shared
// (nothing commits into it or rolls a journal back meanwhile), read through
// the hold's descriptor and the logs' own.
void judgeLeftLog(Judgement& j, const QString& key) {
    LeftLogCheck& r = j.check;
    if (smallerThanItsJournalsFile(j)) {
        r.verdict = LeftLog::Foreign;
        return;
    }
    QFile held;
    held.open(j.hold->fd(), QIODevice::ReadOnly, QFileDevice::DontCloseHandle);
    QString copy;
    const auto scratch = scratchCopy(j, held, &copy, &r.detail);
    if (!scratch) {
        r.verdict = LeftLog::Unchecked;
        return;
    }
    if (readBack(copy, key) == ReadBack::Whole) {
        r.verdict = LeftLog::Fits;
        return;
    }
    // Opening the pair applied the log to the copy: the file alone is read
    // from a fresh copy.
    if (!db::removeDatabaseFiles(copy, &r.detail) ||
        !db::copyOpenFile(held, copy, j.shown, &r.detail)) {
        r.verdict = LeftLog::Unchecked;
        return;
    }
    switch (readBack(copy, key)) {
        case ReadBack::Whole:
            r.verdict = LeftLog::Foreign;
            break;
        case ReadBack::KeyRefused:
            r.verdict = LeftLog::Unreadable;
            break;
        case ReadBack::Broken:
            r.verdict = LeftLog::Damaged;
            break;
    }
}

// A pair that fits is put back by the open, which writes the file back from
// the journal and then takes the journal away: this user must be able to
// write the folder, the file and the journal (SQLite opens it for writing),
// and none may be append-only. The file is looked at through the hold's
// descriptor.
void needsWriting(Judgement& j) {
    LeftLogCheck& r = j.check;
    const QFileInfo file(j.shown);
    const struct {
        QString place;
        int fd;
    } places[] = {{file.absolutePath(), -1}, {file.absoluteFilePath(), j.hold->fd()}, {r.log, -1}};
    for (const auto& p : places) {
        const bool appended = appendOnly(p.place, p.fd);
        if (QFileInfo(p.place).isWritable() && !appended) continue;
        r.verdict = LeftLog::NotWritable;
        r.detail = p.place;
        r.appendOnly = appended;
        return;
    }
}

// The log SQLite would apply, named where it really lies.
QString shownLog(const Judgement& j) {
    const QString log = leftLogOf(j.name);
    return log.isEmpty() ? QString() : j.shown + log.mid(j.name.size());
}

Judgement judge(const QString& databasePath, const QString& key, Wait& wait) {
    Judgement j;
    j.given = databasePath;
    j.name = db::sqliteFileName(databasePath);
    const QFileInfo given(databasePath);
    j.shown = given.isSymLink() ? given.canonicalFilePath() : databasePath;
    if (j.shown.isEmpty()) j.shown = databasePath;
    if (j.shown != databasePath) j.check.file = j.shown;
    removeLeftScratch(QDir::tempPath(), kScratchPrefix);
    removeLeftScratch(QFileInfo(j.shown).absolutePath(), QLatin1Char('.') + kScratchPrefix);
    if (!QFileInfo(j.name).isFile()) return j;
    // One look: a writer's journal deleted between two would be there at the
    // first and no file at the second.
    if (db::lookAt(j.name + kJournalSuffix).kind == db::PathKind::Other) {
        j.check.verdict = LeftLog::NotAFile;
        j.check.log = j.shown + kJournalSuffix;
        return j;
    }
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        j.logs.clear();
        j.hold.reset();
        j.check = {LeftLog::None, {}, j.check.file, {}};
        // Held through the whole check and kept for the open: the verdict is
        // on the pair as it stays, whoever else has the file open and however
        // many checks run.
        QString why;
        bool noAccess = false;
        const qint64 waiting = platform::monotonicMs();
        j.hold = db::SharedHold::take(j.name, wait.leftMs, &why, &noAccess);
        wait.spentSince(waiting);
        if (!j.hold) {
            j.check.log = shownLog(j);
            if (noAccess && !j.check.log.isEmpty()) {
                j.check.verdict = LeftLog::NoAccess;
                j.check.detail = databasePath;
            } else if (!noAccess && why.isEmpty()) {
                // A program is committing or rolling back for that long: the
                // open waits for it as for any writer.
                j.check.verdict = LeftLog::InUse;
            }
            return j;
        }
        const QString log = leftLogOf(j.name);
        if (log.isEmpty()) return j;
        j.check.log = j.shown + log.mid(j.name.size());
        if (liveLog(j, log)) {
            j.check.verdict = LeftLog::InUse;
            j.liveWal = log.endsWith(kWalSuffix);
            return j;
        }
        if (!pinLogs(j)) return j;
        if (j.logs.empty()) {
            j.check = {LeftLog::None, {}, j.check.file, {}};  // taken away meanwhile
            return j;
        }
        judgeLeftLog(j, key);
        if (logsStand(j)) {
            if (j.check.verdict == LeftLog::Fits) needsWriting(j);
            return j;
        }
        // A log that changed or went meanwhile may have been a writer's after
        // all (one that rolled its own transaction back, another that began).
        if (liveLog(j, log)) {
            j.logs.clear();
            j.check.verdict = LeftLog::InUse;
            j.liveWal = log.endsWith(kWalSuffix);
            return j;
        }
    }
    // Changing at every look while no connection writes: a program other
    // than a database's (a copy under way) is writing it, and SQLite would
    // take it for a left one.
    j.logs.clear();
    j.hold.reset();
    j.check.verdict = LeftLog::StillWritten;
    j.check.detail.clear();
    if (j.check.log.isEmpty()) j.check.log = j.shown + kJournalSuffix;
    return j;
}

}  // namespace

LeftLogCheck checkLeftLog(const QString& databasePath, const QString& key) {
    Wait wait;
    return judge(databasePath, key, wait).check;
}

namespace {

// A pair that is whole but cannot be put back without writing: nothing is
// damaged, and a backup put in its place would lose every round since.
QString notWritableRefusal(const LeftLogCheck& check, const QString& databasePath,
                           const QString& files) {
    const bool folder = QFileInfo(check.detail).isDir();
    const bool file =
        QFileInfo(check.detail).absoluteFilePath() ==
        QFileInfo(check.file.isEmpty() ? databasePath : check.file).absoluteFilePath();
    const QString what = folder ? QStringLiteral("站点文件夹")
                         : file ? QStringLiteral("数据库文件")
                                : QStringLiteral("日志文件");
    const QString why = check.appendOnly ? QStringLiteral(
                                               "而它被设为只能追加（文件属性 a），"
                                               "不能改写，也不能删除")
                                         : QStringLiteral("而当前用户不能写入它");
    const QString remedy =
        check.appendOnly ? QStringLiteral("请去掉它的“只能追加”属性（chattr -a），然后重新启动。")
        : folder ? QStringLiteral(
                       "请让当前用户可以写入它（检查它的写入权限，"
                       "或者它所在的磁盘是否以只读方式挂载），然后重新启动。")
                 : QStringLiteral(
                       "请让当前用户可以写入它（检查它的所有者和读写权限），"
                       "然后重新启动。");
    return QStringLiteral(
               "%1不能写入，程序没有打开数据库：\n%2\n\n"
               "上次程序没有正常关闭，数据库旁边的日志文件里有一次没有写完的修改。"
               "这两个文件是完整的一对，数据没有损坏；但要把那次修改撤回，"
               "必须写入%1 %3，%4。两个文件都保持原样。\n%5")
        .arg(what, files, QDir::toNativeSeparators(check.detail), why, remedy);
}

}  // namespace

QString leftLogRefusal(const LeftLogCheck& check, const QString& databasePath) {
    // The file as the keeper named it, where it really lies when that name is
    // a link (its log lies beside the target), and the log.
    QString files = QDir::toNativeSeparators(databasePath) + QLatin1Char('\n');
    if (!check.file.isEmpty())
        files += QStringLiteral("（这个名字是一个链接，数据库文件实际位于 %1）\n")
                     .arg(QDir::toNativeSeparators(check.file));
    files += QDir::toNativeSeparators(check.log);
    switch (check.verdict) {
        case LeftLog::Foreign:
            return QStringLiteral(
                       "数据库文件和它旁边的日志文件不是一对，程序没有打开数据库：\n%1\n\n"
                       "日志中的记录不是写给这个数据库文件的（数据库文件可能被换成了较早的副本）。"
                       "把日志用到它上面会损坏数据库，所以两个文件都保持原样。\n"
                       "请把日志文件移出它所在的文件夹，或者放回与它成对的数据库文件，然后重新启动"
                       "。")
                .arg(files);
        case LeftLog::Damaged:
            return QStringLiteral(
                       "数据库文件已损坏，程序没有打开它：\n%1\n\n"
                       "数据库文件无论单独还是和它旁边的日志文件合在一起，都读不完整。"
                       "两个文件都保持原样。\n请从备份恢复数据库。")
                .arg(files);
        case LeftLog::NoAccess:
            return QStringLiteral(
                       "没有读取权限，程序没有打开数据库：\n%1\n\n"
                       "上次程序没有正常关闭，数据库旁边留下了日志文件。"
                       "打开数据库之前要检查这两个文件，但当前用户不能读取 %2。"
                       "两个文件都保持原样。\n"
                       "请检查它的权限（所有者和读写权限），然后重新启动。")
                .arg(files, QDir::toNativeSeparators(check.detail));
        case LeftLog::Unchecked:
            return QStringLiteral(
                       "无法检查数据库旁边的日志文件，程序没有打开数据库：\n%1\n\n%2\n\n"
                       "上次程序没有正常关闭，留下了这个日志。检查它需要数据库的一份临时副本，"
                       "但临时文件夹和站点文件夹都不能存放这份副本。两个文件都保持原样。\n"
                       "请腾出磁盘空间，或检查这两个文件夹的写入权限，然后重新启动。")
                .arg(files, check.detail);
        case LeftLog::NotWritable:
            return notWritableRefusal(check, databasePath, files);
        case LeftLog::NotAFile:
            return QStringLiteral(
                       "数据库旁边有一个不是文件的 %1，程序没有打开数据库：\n%2\n\n"
                       "这个名字是数据库日志文件专用的，有它在，数据库无法读取。"
                       "数据库文件没有改动。\n"
                       "请把它（通常是一个文件夹）移出它所在的文件夹或者改名，然后重新启动。")
                .arg(QFileInfo(check.log).fileName(), files);
        case LeftLog::Unreadable:
            // SQLite plays a hot journal back at its first lock, before any
            // page is decrypted: opening the file now would write the journal
            // into it whoever it belongs to and take it away.
            return QStringLiteral(
                       "无法读取数据库文件，程序没有打开数据库：\n%1\n\n"
                       "设置中的数据库密钥不对，或者该文件已损坏。"
                       "上次程序没有正常关闭，数据库旁边留下了日志文件；"
                       "数据库文件读不出来，就无法判断这个日志是不是写给它的，"
                       "所以没有把日志用到它上面，两个文件都保持原样。\n"
                       "请在设置中填入这个数据库的密钥，然后重新启动；"
                       "如果密钥没有错，说明数据库文件已损坏，请从备份恢复数据库。")
                .arg(files);
        case LeftLog::StillWritten:
            // No connection has the file, so SQLite would take the log for
            // a left one and play it back, whoever is writing it.
            return QStringLiteral(
                       "数据库旁边的日志文件还在被其他程序写入，程序没有打开数据库：\n%1\n\n"
                       "检查这个日志文件的时候，它一直在变化（可能还在复制之中），"
                       "而没有任何程序在使用数据库。程序没有改动任何文件，两个文件都保持原样。\n"
                       "请等写入它的程序完成以后，再重新启动。")
                .arg(files);
        case LeftLog::None:
        case LeftLog::InUse:
        case LeftLog::Fits:
            break;
    }
    return {};
}

QString openWithLeftLogCheck(const QString& stationFolder, const QString& key,
                             const std::function<void()>& open) {
    Wait wait;
    for (int outdated = 0;;) {
        // Looked for at every verdict: the file the open finds is the one judged.
        const QString path =
            platform::findFileNoCase(stationFolder, QString::fromLatin1(kMainDatabaseName));
        Judgement j = judge(path, key, wait);
        if (const QString refusal = leftLogRefusal(j.check, path); !refusal.isEmpty())
            return refusal;
        const db::LogGate gate(j.gateTerms(wait.leftMs));
        const qint64 opening = platform::monotonicMs();
        try {
            open();
            return {};
        } catch (const db::DbError&) {
            // The open failed as it stands; the gate tells whether it stopped
            // it. A log that keeps changing between the verdict and the open
            // is still being written.
            if (gate.verdictOutdated()) {
                if (++outdated < kAttempts) continue;
                LeftLogCheck still = j.check;
                still.verdict = LeftLog::StillWritten;
                if (const QString log = shownLog(j); !log.isEmpty()) still.log = log;
                if (still.log.isEmpty()) still.log = j.shown + kJournalSuffix;
                return leftLogRefusal(still, path);
            }
            // Giving way to a writer is waiting for it.
            wait.spentSince(opening);
            if (gate.gaveWay() && wait.leftMs > 0) continue;
            throw;
        }
    }
}

}  // namespace core::startup
