#include "backup/config/taken_config.h"

#include <QDir>
#include <QFile>
#include <cerrno>

#include "backup/config/config_copy.h"
#include "backup/files/backup_folder.h"
#include "platform/db/connection.h"
#include "platform/os_error_text.h"
#include "platform/own_folder.h"

namespace backup::config {

namespace {

QString tooLarge(qint64 size, qint64 maxBytes) {
    return QStringLiteral("该文件有%1字节，测温系统的配置文件最多%2字节，它不是配置备份")
        .arg(size)
        .arg(maxBytes);
}

}  // namespace

TakenConfig::TakenConfig(const QString& source, qint64 maxBytes) : source_(source) {
    QFile file;
    int osError = 0;
    switch (files::openHandedIn(source, file, &osError)) {
        case files::Opened::Missing:
            refusal_ = QStringLiteral("找不到该文件");
            return;
        case files::Opened::NotAFile:
            refusal_ = QStringLiteral("该文件不是配置数据库，或者已经损坏");
            return;
        case files::Opened::Failed:
            refusal_ = platform::osErrorText(osError);
            return;
        case files::Opened::Open:
            break;
    }
    // Judged by the size of the file opened, before a byte is copied: a
    // sparse file of gigabytes costs nothing to hand in.
    if (file.size() > maxBytes) {
        refusal_ = tooLarge(file.size(), maxBytes);
        return;
    }
    // Read at most one byte past the bound: a file that grows meanwhile is
    // never copied without end.
    errno = 0;
    const QByteArray bytes = file.read(maxBytes + 1);
    if (bytes.size() > maxBytes) {
        refusal_ = tooLarge(bytes.size(), maxBytes);
        return;
    }
    if (file.error() != QFileDevice::NoError) {
        refusal_ = platform::osErrorText(errno == 0 ? EIO : errno);
        return;
    }
    file.close();
    // mkdtemp: a folder made afresh, this user's alone.
    scratch_ = std::make_unique<platform::ScratchFolder>(QDir::tempPath() +
                                                         QStringLiteral("/orva-config-XXXXXX"));
    if (!scratch_->isValid()) {
        refusal_ = QStringLiteral("无法建立临时文件夹：%1").arg(scratch_->errorString());
        return;
    }
    const QString copy = scratch_->filePath(QString::fromLatin1(kConfigFileName));
    QFile out(copy);
    errno = 0;
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly) || out.write(bytes) != bytes.size() ||
        !out.flush()) {
        refusal_ = QStringLiteral("无法写入临时文件夹%1：%2")
                       .arg(QDir::toNativeSeparators(scratch_->path()),
                            platform::osErrorText(errno == 0 ? EIO : errno));
        return;
    }
    out.close();
    try {
        copy_ = db::Connection::open(copy, QString());
        // Nothing is ever written into the copy: it is what was checked.
        copy_->exec(QStringLiteral("PRAGMA query_only = 1"));
    } catch (const db::DbError& e) {
        copy_.reset();
        refusal_ = unreadableText(e);
    }
}

TakenConfig::~TakenConfig() = default;

QString TakenConfig::scratchPath(const QString& name) const {
    return copy_ ? scratch_->filePath(name) : QString();
}

}  // namespace backup::config
