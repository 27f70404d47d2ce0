#include "core/compaction/compaction.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>

#include "core/data/report_connection.h"
#include "platform/db/connection.h"
#include "platform/db/database_files.h"
#include "platform/db/db_failure.h"
#include "platform/db/file_holders.h"
#include "platform/dialogs.h"
#include "platform/os_error_text.h"
#include "platform/settings.h"
#include "platform/station_folder.h"
#include "platform/taken_mode.h"
#include "platform/wait_cursor.h"

namespace core {

namespace {

const char* const kDatabaseName = "GrainInfor.mdb";

[[noreturn]] void fail(const QString& what) {
    throw db::DbError(db::ErrorKind::Other, what);
}

QString systemError() {
    return platform::osErrorText(errno);
}

// Flushes a file (or a folder's entries) to the disk.
void syncPath(const QString& path, bool directory) {
    const int fd = ::open(QFile::encodeName(path).constData(),
                          directory ? (O_RDONLY | O_DIRECTORY) : O_RDONLY);
    if (fd < 0) fail(QStringLiteral("%1: %2").arg(path, systemError()));
    const int rc = ::fsync(fd);
    const QString err = rc != 0 ? systemError() : QString();
    ::close(fd);
    if (rc != 0) fail(QStringLiteral("%1: %2").arg(path, err));
}

// Atomic replace: `to` names either its old file or the new one, never neither.
void renameOver(const QString& from, const QString& to) {
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
        fail(QStringLiteral("%1 → %2: %3").arg(from, to, systemError()));
    syncPath(QFileInfo(to).absolutePath(), true);
}

// Whether a name is there: a link whose target is gone is, and takes the
// place of a new file of that name.
bool nameIsThere(const QString& path) {
    return db::lookAt(path, db::Links::NotFollowed).kind != db::PathKind::Missing;
}

// Removes the name itself (a link, never what it points at); one that is gone
// already is fine. 0, else the system's error number.
int unlinkName(const QString& path) {
    if (::unlink(QFile::encodeName(path).constData()) == 0 || errno == ENOENT) return 0;
    return errno;
}

// Whether a program has `path` open: another process, or a connection of this
// one. A descriptor this process keeps for other reasons is not a holder.
bool heldOpen(const QString& path) {
    return !db::otherProcessesHoldingFile(path).isEmpty() ||
           db::Connection::openInThisProcess(path) > 0;
}

// The old file's copy a killed compaction left in the backup folder, removed
// unless a program still writes it (a compaction of another station on this
// folder). 0, else the system's error number.
int removeLeftPart(const QString& part) {
    if (!nameIsThere(part) || heldOpen(part)) return 0;
    return unlinkName(part);
}

// What the keeper is told of a file a killed compaction left that is in the
// way and cannot be removed: the file, never its folder.
QString leftoverFailure(const QString& file, int osError) {
    return QStringLiteral(
               "%1，不能删除上次压缩留下的文件：\n%2\n\n数据库文件没有改动。请删除该文件后再压缩。")
        .arg(platform::osErrorText(osError), QDir::toNativeSeparators(file));
}

// Whether a program has the compacted copy or a journal of it open: a
// compaction of another station on this folder, or a program writing it
// inside a transaction. Such a copy is left alone, at the start and here.
bool copyStillWritten(const QString& copy) {
    for (const QString& name : QStringList{copy} + db::companionFiles(copy))
        if (heldOpen(name)) return true;
    return false;
}

// Removes the compacted copy and its companions an earlier run left; one a
// program still has open stops the compaction, and nothing is removed.
void removeLeftCopy(const QString& copy) {
    if (copyStillWritten(copy))
        fail(QStringLiteral("上次压缩留下的文件正被其他程序使用：\n%1\n\n"
                            "数据库文件没有改动。请关闭该程序后再压缩。")
                 .arg(QDir::toNativeSeparators(copy)));
    for (const QString& name : QStringList{copy} + db::companionFiles(copy))
        if (const int cause = unlinkName(name)) fail(leftoverFailure(name, cause));
}

void removeWithCompanions(const QString& path) {
    QString error;
    if (!db::removeDatabaseFiles(path, &error)) fail(error);
}

// Takes away a rollback journal whose first byte is zero: SQLite never plays
// such a journal back (a writer killed before its first journal sync leaves
// one), only reuses the file at its next write, so a start leaves it. Called
// under the exclusive hold, when no connection can be writing it; one another
// program has open (a copy into the folder under way) is left, and refused.
void dropColdJournal(const QString& database) {
    const QString journal = database + QStringLiteral("-journal");
    if (db::lookAt(journal, db::Links::NotFollowed).kind != db::PathKind::File || heldOpen(journal))
        return;
    const QByteArray name = QFile::encodeName(journal);
    const int fd = ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return;
    char first = 1;
    struct stat opened {
    }, named{};
    const bool cold = ::read(fd, &first, 1) == 1 && first == 0 && ::fstat(fd, &opened) == 0;
    ::close(fd);
    // The very file read, still under the name.
    if (cold && ::lstat(name.constData(), &named) == 0 && named.st_dev == opened.st_dev &&
        named.st_ino == opened.st_ino)
        ::unlink(name.constData());
}

// How long taking the database waits for a connection that is just finishing
// a statement; one that stays open makes the compaction refuse.
constexpr int kHoldWaitMs = 1000;

// Takes the database for one connection alone, from the export to the swap:
// an exclusive lock kept until the connection closes. A connection that tries
// to read or commit meanwhile waits and then reports the database locked;
// nothing can land in the file being replaced. Nothing is written to the
// file itself. Null when another connection holds the file (a file still in
// write-ahead mode is one: its open switches it back unless another program
// has it open).
std::shared_ptr<db::Connection> holdExclusively(const QString& database, const QString& key) {
    auto hold = db::Connection::open(database, key, false, kHoldWaitMs);
    if (db::journalMode(*hold) != QLatin1String("delete")) return nullptr;
    hold->exec(QStringLiteral("PRAGMA locking_mode = EXCLUSIVE"));
    try {
        hold->exec(QStringLiteral("BEGIN EXCLUSIVE"));
        hold->exec(QStringLiteral("COMMIT"));
    } catch (const db::DbError& e) {
        if (e.kind() == db::ErrorKind::Locked) return nullptr;
        throw;
    }
    // Whatever opened the file without reading it yet is seen here; it could
    // read the old file once the lock is gone. Of this process's connections
    // only the hold may have it.
    if (!db::otherProcessesHoldingFile(database).isEmpty() ||
        db::Connection::openInThisProcess(database) != 1)
        return nullptr;
    dropColdJournal(database);
    if (!db::companionsWithContent(database).isEmpty())
        fail(QStringLiteral("数据库的日志文件没有并入：%1")
                 .arg(db::companionsWithContent(database).join(QLatin1Char(' '))));
    return hold;
}

// SQLCipher's export tells a page that does not read back only as "SQL logic
// error": a check of the held database tells damage apart from other causes.
void throwIfDamaged(db::Connection& hold, const QString& database) {
    QString verdict;
    try {
        verdict = hold.scalar(QStringLiteral("PRAGMA quick_check")).toString();
    } catch (const db::DbError& e) {
        if (e.kind() != db::ErrorKind::Damaged) return;
        verdict = e.detail();
    }
    if (verdict == QLatin1String("ok")) return;
    throw db::DbError(db::ErrorKind::Damaged, db::messageOf(db::ErrorKind::Damaged, database),
                      database, verdict);
}

// Makes the empty file the copy is written into, with the permissions of
// the database it is to replace (owner-only until it has them): SQLite gives
// the copy's journal the copy's permissions.
void makeCopyFile(const QString& database, const QString& target) {
    // The shared connection's flags do not let ATTACH create a file: an
    // empty file is an empty database to SQLite.
    QFile empty(target);
    struct stat old {};
    const bool made = ::stat(QFile::encodeName(database).constData(), &old) == 0 &&
                      empty.open(QIODevice::WriteOnly | QIODevice::NewOnly,
                                 QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const int cause = made ? platform::takeModeOf(empty.handle(), old) : errno ? errno : EIO;
    if (cause != 0)
        fail(QStringLiteral("%1，不能创建压缩后的数据库：\n%2\n\n数据库文件没有改动。")
                 .arg(platform::osErrorText(cause), QDir::toNativeSeparators(target)));
}

// Writes every table of the held database into a new keyed file at `target`.
void exportCopy(db::Connection& hold, const QString& target, const QString& key) {
    makeCopyFile(hold.path(), target);
    hold.exec(QStringLiteral("ATTACH DATABASE ? AS compacted KEY ?"), {target, key});
    try {
        hold.scalar(QStringLiteral("SELECT sqlcipher_export('compacted')"));
    } catch (const db::DbError& e) {
        throwIfDamaged(hold, hold.path());
        if (e.kind() == db::ErrorKind::DiskFull)
            fail(QStringLiteral("%1，压缩后的数据库写不下：\n%2\n\n"
                                "数据库文件没有改动。请清理磁盘后再压缩。")
                     .arg(db::kDiskFullText, QDir::toNativeSeparators(target)));
        throw;
    }
    hold.exec(QStringLiteral("DETACH DATABASE compacted"));
    // The copy must open with the key and be sound before it may replace anything.
    {
        auto check = db::Connection::open(target, key);
        const QString verdict = check->scalar(QStringLiteral("PRAGMA integrity_check")).toString();
        if (verdict != QLatin1String("ok"))
            fail(QStringLiteral("压缩后的数据库校验失败：%1").arg(verdict));
    }
    // Every transaction on the copy has ended: a journal left beside it would
    // mean one did not.
    if (!db::companionsWithContent(target).isEmpty())
        fail(QStringLiteral("压缩后的数据库还有日志文件：%1").arg(target));
    syncPath(target, false);
}

// What the keeper is told when the old file could not be kept: the cause,
// where (the backup folder, or the file that is in the way), and that
// nothing was changed.
QString backupFailure(const QString& place, int osError) {
    const bool full = osError == ENOSPC || osError == EDQUOT;
    return QStringLiteral("%1，不能备份数据库到：\n%2\n\n数据库文件没有改动。%3")
        .arg(platform::osErrorText(osError), QDir::toNativeSeparators(place),
             full ? QStringLiteral("请清理磁盘后再压缩。") : QString());
}

// Keeps the old database as the backup. An older backup is replaced only once
// the new one is complete on disk. The held file is read through `database`,
// which the caller closes only after the hold has let the file go
// (db::copyHeldFile).
void keepBackup(QFile& database, const QString& backupFolder) {
    if (!QDir().mkpath(backupFolder))
        fail(QStringLiteral("不能创建备份目录：\n%1\n\n数据库文件没有改动。")
                 .arg(QDir::toNativeSeparators(backupFolder)));
    const QString backup = QDir(backupFolder).filePath(QString::fromUtf8(kDatabaseName));
    const QString partial = backupPartOf(backupFolder);
    if (const int cause = removeLeftPart(partial)) fail(leftoverFailure(partial, cause));
    int osError = 0;
    if (!db::copyHeldFile(database, partial, nullptr, &osError))
        fail(backupFailure(osError == EEXIST ? partial : backupFolder, osError));
    if (std::rename(QFile::encodeName(partial).constData(),
                    QFile::encodeName(backup).constData()) != 0) {
        const int cause = errno;
        QFile::remove(partial);
        fail(backupFailure(backup, cause));
    }
    syncPath(backupFolder, true);
}

// What the keeper is told of a failure: the keeper's words for a cause the
// windows name alike (a damaged file, a lock, a full disk), else the error's own.
QString failureMessage(const std::exception& e) {
    const auto* d = dynamic_cast<const db::DbError*>(&e);
    if (d && d->kind() != db::ErrorKind::Other) return db::failureText(*d);
    return db::causeText(e);
}

// Opens the session again, before any box of the compaction's end is shown:
// a round goes on underneath a box and stores through the session. What the
// open failed with, "" when it opened; the caller tells it after its own box.
QString reopen(SharedState& s, const CompactionPlaces& places) {
    try {
        OpenDatabase(s.data, places.stationFolder, places.key);
        return {};
    } catch (const std::exception& e) {
        return failureMessage(e);
    }
}

// The compaction's own box, then the reopen's failure unless it says the same.
void tellAfterReopen(const QString& reopenFailure, const TellFailure& tell,
                     const QString& told = QString()) {
    if (!reopenFailure.isEmpty() && reopenFailure != told) tell(reopenFailure);
}

}  // namespace

QString compactionCopyOf(const QString& database) {
    return database.left(database.size() - 4) + QStringLiteral("N.mdb");
}

bool removeLeftCompactionCopy(const QString& database, QString* error) {
    const QString copy = compactionCopyOf(database);
    if (!nameIsThere(copy) && db::companionsWithContent(copy).isEmpty()) return true;
    if (copyStillWritten(copy)) return true;
    return db::removeDatabaseFiles(copy, error);
}

QString backupPartOf(const QString& backupFolder) {
    return QDir(backupFolder).filePath(QString::fromUtf8(kDatabaseName) + QStringLiteral(".part"));
}

bool removeLeftBackupPart(const QString& backupFolder, QString* error) {
    if (backupFolder.isEmpty()) return true;
    const QString part = backupPartOf(backupFolder);
    const int cause = removeLeftPart(part);
    if (cause == 0) return true;
    if (error)
        *error = QStringLiteral("不能删除 %1：%2")
                     .arg(QDir::toNativeSeparators(part), platform::osErrorText(cause));
    return false;
}

CompactionPlaces defaultCompactionPlaces() {
    const auto& settings = platform::Settings::instance();
    return {settings.stationFolder(), settings.databaseKey(), settings.backupFolder()};
}

CompactionOutcome compactMainDatabase(SharedState& s, const TellFailure& tell) {
    return compactMainDatabase(defaultCompactionPlaces(), s, tell);
}

CompactionOutcome compactMainDatabase(const CompactionPlaces& places, SharedState& s,
                                      const TellFailure& tell) {
    const QString database =
        platform::findFileNoCase(places.stationFolder, QString::fromUtf8(kDatabaseName));
    const QString copy = compactionCopyOf(database);
    const auto tellInUse = [&tell] {
        tell(QStringLiteral("数据库正被其他连接使用，请关闭后再压缩！"));
        return CompactionOutcome::Refused;
    };
    // A connection still open on the file would keep writing into the old
    // file once the copy has replaced it, and its rows would be lost.
    // Another program that has it open is told before anything is asked.
    if (!db::otherProcessesHoldingFile(database).isEmpty()) return tellInUse();

    // Asked before the file is held, while the session is still open: rounds
    // and other programs go on storing for as long as the keeper leaves the
    // question on screen, and whatever they store is in the export.
    const auto answer = platform::msgBox(QStringLiteral("是否备份数据库"),
                                         platform::MsgButtons::OkCancel, QStringLiteral("提示"));
    // 取消 is the keeper's "compact without a backup"; a question the
    // station's stop ended is neither answer, and nothing starts.
    if (answer != platform::MsgResult::Ok && answer != platform::MsgResult::Cancel)
        return CompactionOutcome::Unanswered;
    CloseDatabase(s.data);
    closeReportConnection(s);
    s.RsSplitterPoints.reset();
    const auto refuse = [&] {
        const QString reopened = reopen(s, places);
        tellInUse();
        tellAfterReopen(reopened, tell);
        return CompactionOutcome::Refused;
    };
    // With the session closed, a connection still open (a window's own, such
    // as the silo display's) or another program holding the file stops it:
    // the hold looks, once it has the file (holdExclusively).

    platform::WaitCursor cursor;
    // Declared before the hold, so it is closed after it (keepBackup).
    QFile oldFile(database);
    std::shared_ptr<db::Connection> hold;
    bool copyIsOurs = false;  // what lies under the copy's name is this run's to remove
    try {
        if (!QFileInfo::exists(database)) fail(QStringLiteral("找不到数据库 %1").arg(database));
        removeLeftCopy(copy);
        copyIsOurs = true;
        hold = holdExclusively(database, places.key);
        if (!hold) {
            cursor.restore();
            return refuse();
        }
        exportCopy(*hold, copy, places.key);
        if (answer == platform::MsgResult::Ok) keepBackup(oldFile, places.backupFolder);
        renameOver(copy, database);
        hold.reset();  // releases the old file; waiting connections find the new one
        oldFile.close();
        const QString reopened = reopen(s, places);
        cursor.restore();
        platform::msgBox(QStringLiteral("压缩完毕"));
        tellAfterReopen(reopened, tell);
        return CompactionOutcome::Compacted;
    } catch (const std::exception& e) {
        hold.reset();
        // Closed before the session opens again: closing a descriptor of the
        // file drops every lock this process holds on it.
        oldFile.close();
        cursor.restore();
        try {
            if (copyIsOurs) removeWithCompanions(copy);
        } catch (...) {
        }
        const QString text = failureMessage(e);
        const QString reopened = reopen(s, places);
        tell(text);
        tellAfterReopen(reopened, tell, text);
        return CompactionOutcome::Failed;
    }
}

}  // namespace core
