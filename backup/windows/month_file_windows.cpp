/*
 * Implements the shared base of the two month-file windows and both windows built on it. The base
 * applies a Look (name, caption, width, label text and colour), opens the station's work file
 * CWSJ.mdb and starts a 1 ms timer. Each subclass connects that timer to its own Timer1_Timer,
 * which hands its work to runOnce. runOnce runs the work a single time, shows anything it throws
 * and closes the dialog. The writer turns the work table into the month file; the reader fills the
 * work table from it and records its outcome.
 */
#include "backup/windows/month_file_windows.h"

#include <QFileInfo>
#include <QKeyEvent>

#include "backup/files/backup_folder.h"
#include "backup/month/work_table.h"
#include "backup/texts.h"
#include "platform/db/connection.h"
#include "platform/dialogs.h"
#include "platform/station_folder.h"
#include "platform/twips.h"

namespace backup {

MonthFileWindow::MonthFileWindow(const Look& look, const QString& month, int unitPoints,
                                 const QString& backupFolder, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::Tool),
      month_(month),
      unitPoints_(unitPoints),
      folder_(backupFolder) {
    setObjectName(QString::fromLatin1(look.name));
    setWindowTitle(QString::fromUtf8(look.caption));
    setFixedSize(platform::twipsToPx(look.width), platform::twipsToPx(1365));
    Label1 = new QLabel(QString::fromUtf8(look.label), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont f(QStringLiteral("隶书"));
    f.setPointSizeF(21.75);
    Label1->setFont(f);
    QPalette p = Label1->palette();
    p.setColor(QPalette::WindowText, look.colour);
    Label1->setPalette(p);
    Label1->setGeometry(look.labelTwips);
    // Opened here, so the subclass's tick always finds work_ set; a failure to open leaves the
    // window unbuilt.
    work_ = db::Connection::open(platform::stationFile(QStringLiteral("CWSJ.mdb")), QString());
    Timer1.setInterval(1);
    // The timer fires only from the event loop, so the subclass's connect, made after this
    // constructor returns, is in place before the first tick.
    Timer1.start();
}

MonthFileWindow::~MonthFileWindow() = default;

void MonthFileWindow::keyPressEvent(QKeyEvent* e) {
    // Esc would reach QDialog's reject and close the window mid-work; every other key is handled
    // as usual.
    if (e->key() != Qt::Key_Escape) QDialog::keyPressEvent(e);
}

void MonthFileWindow::runOnce(const std::function<void()>& work) {
    // Stopped first: message boxes inside the work run nested event loops in which a 1 ms timer
    // would tick again.
    Timer1.stop();
    try {
        work();
    } catch (const std::exception& e) {
        platform::msgBox(QString::fromUtf8(e.what()));
    }
    // Reached on every path, a thrown error included, so the window never stays open.
    done(QDialog::Accepted);
}

mdbtodat::mdbtodat(const QString& month, int unitPoints, const QString& backupFolder,
                   QWidget* parent)
    : MonthFileWindow({"mdbtodat", "数居备份", 4080, "数据备份中", Qt::red,
                       platform::twipsRect(720, 480, 2535, 495)},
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
    // Only Cancel gives up; any other answer checks the folder again.
    while (!yayn())
        if (platform::msgBox(texts::createFolder(folder_), MsgButtons::OkCancel) ==
            MsgResult::Cancel)
            return;
    // An empty work table writes no file and leaves any old backup untouched.
    if (month::workRowCount(*work_) == 0) {
        platform::msgBox(texts::workTableEmpty());
        return;
    }
    const QString path = files::monthFilePath(folder_, month_);
    // An existing file is replaced only when the question is not answered No.
    if (QFileInfo::exists(path) &&
        platform::msgBox(texts::replaceOldBackup(), MsgButtons::YesNo) == MsgResult::No)
        return;
    QString error;
    if (!month::writeMonthFile(*work_, path, unitPoints_, &error)) {
        platform::msgBox(error);
        return;
    }
    platform::msgBox(texts::backupWritten(folder_));
}

dattomdb::dattomdb(const QString& month, int unitPoints, const QString& backupFolder,
                   QWidget* parent)
    : MonthFileWindow({"dattomdb", "数据恢复", 3945, "数据恢复中", Qt::blue,
                       platform::twipsRect(480, 240, 3015, 735)},
                      month, unitPoints, backupFolder, parent) {
    connect(&Timer1, &QTimer::timeout, this, &dattomdb::Timer1_Timer);
}

void dattomdb::Timer1_Timer() {
    // Rejected until the file is read, so a throw inside the work leaves Rejected.
    outcome_ = month::ReadOutcome::Rejected;  // until the file is read
    runOnce([this] {
        const month::ReadOutcome r =
            month::readMonthFile(files::monthFilePath(folder_, month_), *work_, unitPoints_);
        // Stored before the message boxes so outcome() is right after the window closes.
        outcome_ = r.status;
        switch (r.status) {
            case month::ReadOutcome::Missing:
                platform::msgBox(texts::noBackupOfMonth());
                break;
            case month::ReadOutcome::Rejected:
                platform::msgBox(r.error);
                break;
            case month::ReadOutcome::Read:
                platform::msgBox(texts::restoreDone());
                break;
        }
    });
}

}  // namespace backup
