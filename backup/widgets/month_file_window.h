// What the month file's writer (mdbtodat) and reader (dattomdb) share:
// borderless, without a close box, each doing its whole work in the first
// tick of its 1 ms Timer1 and closing itself on every path. Both open the
// work file cwsj.mdb while they load; a failure there throws db::DbError out
// of the constructor (the load fails). The work file is closed as soon as the
// work ends, so the backup window's next step may open it while this window
// waits to be let go.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QTimer>
#include <functional>
#include <memory>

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
        QString name, caption;
        int width;  // twips; the height is 1365
        QString label;
        Qt::GlobalColor colour;
        int labelLeft, labelTop, labelWidth, labelHeight;  // twips
        QString notDone;                                   // told before the cause of a failure
    };
    MonthFileWindow(const Look& look, const QString& month, int unitPoints,
                    const QString& backupFolder, QWidget* parent);
    void keyPressEvent(QKeyEvent* e) override;  // Esc cannot close it
    // Stops the timer, runs `work`, tells what it throws (the look's
    // notDone, then why), closes the work file, and closes.
    void runOnce(const std::function<void()>& work);

    std::shared_ptr<db::Connection> work_;
    QString month_;
    int unitPoints_;
    QString folder_;
    QString notDone_;
};

}  // namespace backup
