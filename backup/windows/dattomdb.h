// The month file's reader window dattomdb ("数据恢复中"): replaces the work
// table's rows by the records of the chosen month's backup file.
#pragma once

#include "backup/month/month_file.h"
#include "backup/widgets/month_file_window.h"

namespace backup {

// What the slot hands a new reader: the chosen month, the points of an
// extension unit, the backup folder and the most records the month can hold.
struct MonthReadVariables {
    QString month;
    int unitPoints = 0;
    QString folder;
    qint64 maxRecords = 0;
};

class dattomdb : public MonthFileWindow {
    Q_OBJECT
public:
    // A file of more than `maxRecords` records is refused unread.
    dattomdb(const QString& month, int unitPoints, const QString& backupFolder, qint64 maxRecords,
             QWidget* parent = nullptr);
    explicit dattomdb(MonthReadVariables& vars)
        : dattomdb(vars.month, vars.unitPoints, vars.folder, vars.maxRecords) {}

    void Timer1_Timer();
    // What the tick found: only Read lets the backup window merge. It stays
    // readable once the work is done and the work file closed.
    month::ReadOutcome::Status outcome() const { return outcome_; }

private:
    qint64 maxRecords_;
    month::ReadOutcome::Status outcome_ = month::ReadOutcome::Missing;
};

}  // namespace backup
