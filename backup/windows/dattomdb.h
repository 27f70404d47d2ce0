// The month file's reader window dattomdb ("数据恢复中"): replaces the work
// table's rows by the records of the chosen month's backup file.
#pragma once

#include "backup/month/month_file.h"
#include "backup/widgets/month_file_window.h"

namespace backup {

class dattomdb : public MonthFileWindow {
    Q_OBJECT
public:
    // A file of more than `maxRecords` records is refused unread.
    dattomdb(const QString& month, int unitPoints, const QString& backupFolder, qint64 maxRecords,
             QWidget* parent = nullptr);

    void Timer1_Timer();
    // What the tick found: only Read lets the backup window merge.
    month::ReadOutcome::Status outcome() const { return outcome_; }

private:
    qint64 maxRecords_;
    month::ReadOutcome::Status outcome_ = month::ReadOutcome::Missing;
};

}  // namespace backup
