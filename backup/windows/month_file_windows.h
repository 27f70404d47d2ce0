// The writer window mdbtodat ("数据备份中") and the reader window dattomdb
// ("数据恢复中"): borderless, without a close box, each doing its whole work
// in the first tick of its 1 ms Timer1 and closing itself on every path.
// Both open the work file cwsj.mdb while they load; a failure there throws
// db::DbError out of the constructor (the load fails).
#pragma once

#include <QDialog>
#include <QLabel>
#include <QTimer>
#include <memory>

#include "backup/month/month_file.h"

namespace db {
class Connection;
}

namespace backup {

class mdbtodat : public QDialog {
    Q_OBJECT
public:
    mdbtodat(const QString& month, int unitPoints, const QString& backupFolder,
             QWidget* parent = nullptr);
    ~mdbtodat() override;

    QLabel* Label1;
    QTimer Timer1;

    // True only when the backup folder exists as a folder.
    bool yayn() const;
    void Timer1_Timer();

protected:
    void keyPressEvent(QKeyEvent* e) override;  // Esc cannot close it

private:
    void work();

    std::shared_ptr<db::Connection> work_;
    QString month_;
    int unitPoints_;
    QString folder_;
};

class dattomdb : public QDialog {
    Q_OBJECT
public:
    dattomdb(const QString& month, int unitPoints, const QString& backupFolder,
             QWidget* parent = nullptr);
    ~dattomdb() override;

    QLabel* Label1;
    QTimer Timer1;

    void Timer1_Timer();
    // What the tick found: only Read lets the backup window merge.
    month::ReadOutcome::Status outcome() const { return outcome_; }

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    std::shared_ptr<db::Connection> work_;
    QString month_;
    int unitPoints_;
    QString folder_;
    month::ReadOutcome::Status outcome_ = month::ReadOutcome::Missing;
};

}  // namespace backup
