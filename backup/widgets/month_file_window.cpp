/*
 * Base dialog of the month file writer and reader. The constructor lays out the window from a Look
 * in twips, opens the station folder's work file and starts the 1 ms timer. A subclass's tick
 * calls runOnce, which does the work, reports any failure, releases the work file and closes the
 * dialog.
 */
#include "backup/widgets/month_file_window.h"

#include <QKeyEvent>

#include "core/windows/guarded_application.h"
#include "core/windows/twips_builders.h"
#include "platform/db/connection.h"
#include "platform/station_folder.h"

namespace backup {

MonthFileWindow::MonthFileWindow(const Look& look, const QString& month, int unitPoints,
                                 const QString& backupFolder, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::Tool),
      month_(month),
      unitPoints_(unitPoints),
      folder_(backupFolder),
      notDone_(look.notDone) {
    namespace twips = core::windows::twips;
    setObjectName(look.name);
    setWindowTitle(look.caption);
    twips::fixedSize(this, look.width, 1365);
    Label1 = twips::label(this, look.label, look.labelLeft, look.labelTop, look.labelWidth,
                          look.labelHeight);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont f(QStringLiteral("隶书"));
    f.setPointSizeF(21.75);
    Label1->setFont(f);
    QPalette p = Label1->palette();
    p.setColor(QPalette::WindowText, look.colour);
    Label1->setPalette(p);
    twips::centreOnScreen(this);
    work_ = db::Connection::open(platform::stationFile(QStringLiteral("CWSJ.mdb")), QString());
    // One millisecond lets the window show before the first tick does the work.
    Timer1.setInterval(1);
    Timer1.start();
}

MonthFileWindow::~MonthFileWindow() = default;

void MonthFileWindow::keyPressEvent(QKeyEvent* e) {
    if (e->key() != Qt::Key_Escape) QDialog::keyPressEvent(e);
}

void MonthFileWindow::runOnce(const std::function<void()>& work) {
    // The timer is stopped before the work runs, so a later tick cannot start it a second time.
    Timer1.stop();
    try {
        work();
    } catch (const std::exception& e) {
        core::windows::showFailure(notDone_, e);
    }
    // The connection is released on both the success and the failure path before done(), so the
    // backup window can reopen the file.
    work_.reset();
    done(QDialog::Accepted);
}

}  // namespace backup
