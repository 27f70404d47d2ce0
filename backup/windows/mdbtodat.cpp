#include "backup/windows/mdbtodat.h"

#include "backup/files/backup_folder.h"
#include "backup/month/month_file.h"
#include "backup/month/work_table.h"
#include "backup/texts/backup_texts.h"
#include "platform/db/connection.h"
#include "platform/db/database_files.h"
#include "platform/dialogs.h"

namespace backup {

mdbtodat::mdbtodat(const QString& month, int unitPoints, const QString& backupFolder,
                   QWidget* parent)
    : MonthFileWindow(
          {QStringLiteral("mdbtodat"), QStringLiteral("数居备份"), 4080,
           QStringLiteral("数据备份中"), Qt::red, 720, 480, 2535, 495, texts::monthNotBackedUp()},
          month, unitPoints, backupFolder, parent) {
    connect(&Timer1, &QTimer::timeout, this, &mdbtodat::Timer1_Timer);
}

bool mdbtodat::yayn() const {
    return files::yayn(folder_);
}

void mdbtodat::Timer1_Timer() {
    runOnce([this] { writeFile(); });
}

void mdbtodat::writeFile() {
    using platform::MsgButtons;
    using platform::MsgResult;
    // 确定 looks again; anything else, the stop's unanswered box included, ends.
    while (!yayn())
        if (platform::msgBox(texts::createFolder(folder_), MsgButtons::OkCancel) != MsgResult::Ok)
            return;
    if (month::workRowCount(*work_) == 0) {
        platform::msgBox(texts::workTableEmpty());
        return;
    }
    const QString path = files::monthFilePath(folder_, month_);
    // Anything bearing the name is an old backup to ask about (a link, one
    // whose target is gone too): the write replaces it.
    if (db::lookAt(path, db::Links::NotFollowed).kind != db::PathKind::Missing &&
        platform::msgBox(texts::replaceOldBackup(), MsgButtons::YesNo) != MsgResult::Yes)
        return;
    QString error;
    if (!month::writeMonthFile(*work_, path, unitPoints_, &error)) {
        platform::msgBox(error);
        return;
    }
    platform::msgBox(texts::backupWritten(folder_));
}

}  // namespace backup
