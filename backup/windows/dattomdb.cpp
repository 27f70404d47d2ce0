/*
 * Builds the reader window that, on its first timer tick, reads the chosen month's backup file
 * into the work file and keeps what it found for the backup window to check before any merge.
 */
#include "backup/windows/dattomdb.h"

#include "backup/files/backup_folder.h"
#include "backup/texts/backup_texts.h"
#include "platform/dialogs.h"

namespace backup {

// maxRecords is handed on to readMonthFile, which refuses a file holding more records than the
// month can take.
dattomdb::dattomdb(const QString& month, int unitPoints, const QString& backupFolder,
                   qint64 maxRecords, QWidget* parent)
    : MonthFileWindow(
          {QStringLiteral("dattomdb"), QStringLiteral("数据恢复"), 3945,
           QStringLiteral("数据恢复中"), Qt::blue, 480, 240, 3015, 735, texts::monthNotRestored()},
          month, unitPoints, backupFolder, parent),
      maxRecords_(maxRecords) {
    connect(&Timer1, &QTimer::timeout, this, &dattomdb::Timer1_Timer);
}

void dattomdb::Timer1_Timer() {
    // Set before the work runs: if readMonthFile throws, runOnce shows the error and the outcome
    // stays Rejected, so the backup window does not merge.
    outcome_ = month::ReadOutcome::Rejected;  // until the file is read
    runOnce([this] {
        const month::ReadOutcome r = month::readMonthFile(files::monthFilePath(folder_, month_),
                                                          *work_, unitPoints_, maxRecords_);
        // Stored before any message box, so outcome() holds the result once the window has closed.
        outcome_ = r.status;
        switch (r.status) {
            case month::ReadOutcome::Missing:
                platform::msgBox(texts::noBackupOfMonth());
                break;
            case month::ReadOutcome::Rejected:
                platform::msgBox(r.error);
                break;
            case month::ReadOutcome::Read:
                // "数据恢复完毕！" waits for the merge into the database
                // (FrmSChuL): a merge that fails must not follow a success.
                break;
        }
    });
}

}  // namespace backup
