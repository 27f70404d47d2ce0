// The backup folder (the configured stand-in for the fixed data folder) and
// the files the backup windows put into it.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

class QFile;

namespace backup::files {

// yayn: true only when the backup folder exists as a folder.
bool yayn(const QString& backupFolder);

// The folder as the keeper reads it in hints and messages.
QString folderText(const QString& backupFolder);

// Month texts of the month backup files in the folder, sorted (earliest
// first). Only regular files (or links to one) named "<yyyy年mm月>cwsj.sbf"
// (any letter case) are listed.
QStringList restoreMonths(const QString& backupFolder);

// Path of the month's file in the folder: the spelling found there (any
// letter case), else the canonical one; empty for a text that is no month.
QString monthFilePath(const QString& backupFolder, const QString& monthText);

// A file handed in through the backup folder, opened once for reading: the
// size judged and the bytes read are that one file's, whatever the name
// bears later. A link is followed; a folder, pipe or device at the name is
// no file to read (a pipe is not waited on), and Failed sets `osError`.
enum class Opened { Open, Missing, NotAFile, Failed };
Opened openHandedIn(const QString& path, QFile& file, int* osError);

// Writes `bytes` as the station's own file `path` (`what` names it to the
// keeper: "月备份", …) through the station's writer (platform::writeWholeFile):
// a temporary file beside it, renamed over the name only when complete, so
// an old file is only ever replaced by a complete new one. The name is taken
// as the station's own (platform::OwnName::Replaced): a link there is
// replaced, never written through, and one of the station's other files
// there (a hard link to the database, one moved into the name meanwhile) is
// refused (core::files). False with `error` set when that fails; the old
// file is then untouched. The message names the cause; a full disk is told
// as such.
bool replaceFile(const QString& path, const QByteArray& bytes, const QString& what, QString* error);
// Why a write of `needed` bytes into `folder` failed: "磁盘空间不足" when the
// system said no space is left (`osError`) or the folder's disk has less than
// `needed` free, else the system's error in the keeper's words, else the
// device's own (`deviceError` unless it is the uninformative "Unknown error").
QString writeFailureCause(int osError, const QString& deviceError, const QString& folder,
                          qint64 needed);
// The bytes an unprivileged writer may still put into `folder`, asked of the
// folder itself (so it holds in a chroot or a container whose mount table
// names other paths); -1 when the folder cannot be asked.
qint64 freeBytes(const QString& folder);
// The same with the contents of `source`.
bool copyFileOver(const QString& source, const QString& path, const QString& what, QString* error);
// copyFileOver for a database file: a journal or log that an interrupted
// write left beside `path` belongs to the file being replaced; once the name
// is found fit to write, it goes first, so it is never replayed into the new
// one.
bool copyDatabaseOver(const QString& source, const QString& path, const QString& what,
                      QString* error);

}  // namespace backup::files
