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

// What the two windows share: the look, the work file, the chosen month and
// the one-tick timer.
class MonthFileWindow : public QDialog {
    Q_OBJECT
public:
    ~MonthFileWindow() override;

    QLabel* Label1;
    QTimer Timer1;

protected:
    struct Look {
        const char* name;
        const char* caption;
        int width;  // twips; the height is 1365
        const char* label;
        Qt::GlobalColor colour;
        QRect labelTwips;
    };
    MonthFileWindow(const Look& look, const QString& month, int unitPoints,
                    const QString& backupFolder, QWidget* parent);
    void keyPressEvent(QKeyEvent* e) override;  // Esc cannot close it
    // Stops the timer, runs `work`, shows what it throws, and closes.
    void runOnce(const std::function<void()>& work);

    std::shared_ptr<db::Connection> work_;
    QString month_;
    int unitPoints_;
    QString folder_;
};

class mdbtodat : public MonthFileWindow {
    Q_OBJECT
public:
    mdbtodat(const QString& month, int unitPoints, const QString& backupFolder,
             QWidget* parent = nullptr);

    // True only when the backup folder exists as a folder.
    bool yayn() const;
    void Timer1_Timer();

private:
    void writeFile();
};

class dattomdb : public MonthFileWindow {
    Q_OBJECT
public:
    dattomdb(const QString& month, int unitPoints, const QString& backupFolder,
             QWidget* parent = nullptr);

    void Timer1_Timer();
    // What the tick found: only Read lets the backup window merge.
    month::ReadOutcome::Status outcome() const { return outcome_; }

private:
    month::ReadOutcome::Status outcome_ = month::ReadOutcome::Missing;
};

}  // namespace backup
