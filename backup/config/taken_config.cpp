#include "backup/config/taken_config.h"

#include <QDir>
#include <QFile>

#include "backup/config/config_copy.h"
#include "backup/files/backup_folder.h"
#include "platform/db/connection.h"
#include "platform/db/database_files.h"
#include "platform/os_error_text.h"
#include "platform/own_folder.h"

namespace backup::config {

TakenConfig::TakenConfig(const QString& source) : source_(source) {
    QFile file;
    int osError = 0;
    switch (files::openHandedIn(source, file, &osError)) {
        case files::Opened::Missing:
            refusal_ = QStringLiteral("找不到该文件");
            return;
        case files::Opened::NotAFile:
            refusal_ = QStringLiteral("该文件不是配置数据库,或者已经损坏");
            return;
        case files::Opened::Failed:
            refusal_ = platform::osErrorText(osError);
            return;
        case files::Opened::Open:
            break;
    }
    // mkdtemp: a folder made afresh, this user's alone.
    scratch_ = std::make_unique<platform::ScratchFolder>(QDir::tempPath() +
                                                         QStringLiteral("/orva-config-XXXXXX"));
    if (!scratch_->isValid()) {
        refusal_ = QStringLiteral("无法建立临时文件夹:%1").arg(scratch_->errorString());
        return;
    }
    const QString copy = scratch_->filePath(QString::fromLatin1(kConfigFileName));
    QString error;
    if (!db::copyOpenFile(file, copy, QDir::toNativeSeparators(source), &error)) {
        refusal_ = error;
        return;
    }
    file.close();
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
