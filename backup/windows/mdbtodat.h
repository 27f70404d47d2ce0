// The month file's writer window mdbtodat ("数据备份中"): turns the work
// table into the month backup file of the chosen month.
#pragma once

#include "backup/widgets/month_file_window.h"

namespace backup {

// What the slot hands a new writer: the chosen month, the points of an
// extension unit and the backup folder.
struct MonthWriteVariables {
    QString month;
    int unitPoints = 0;
    QString folder;
};

class mdbtodat : public MonthFileWindow {
    Q_OBJECT
public:
    mdbtodat(const QString& month, int unitPoints, const QString& backupFolder,
             QWidget* parent = nullptr);
    explicit mdbtodat(MonthWriteVariables& vars)
        : mdbtodat(vars.month, vars.unitPoints, vars.folder) {}

    // True only when the backup folder exists as a folder.
    bool yayn() const;
    void Timer1_Timer();

private:
    void writeFile();
};

}  // namespace backup
