/*
 * Shows the start-up splash, a frameless maximised window painted with a gradient and a title. Two
 * seconds after it appears, it runs the start checks once: opening the database, its version, the
 * store-name row, and whether the database can be written. A failed open or a missing store-name
 * row is told to the keeper before the splash unloads and the program ends with code 1. A failed
 * version check ends the same way without that message, and a write problem only warns. On success
 * it sets a wait cursor and loads Form1, whose load unloads this splash.
 */
#include "core/mainwin/FrmMain.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLinearGradient>
#include <QPainter>

#include "core/core_windows.h"
#include "core/data/data_session.h"
#include "core/data/station_setup.h"
#include "core/startup/database_check.h"
#include "core/startup/start_problem.h"
#include "core/state/shared_state.h"
#include "core/windows/form_activation.h"
#include "core/windows/window_slot.h"
#include "platform/dialogs.h"
#include "platform/settings.h"
#include "platform/station_folder.h"

namespace core {

FrmMain::FrmMain(QWidget* parent) : QWidget(parent) {
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::Tool);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowState(Qt::WindowMaximized);
    windows::trackForm(this);
    // Load: the first tick comes two seconds after the splash shows.
    Timer1.stop();
    Timer1.setInterval(2000);
    connect(&Timer1, &QTimer::timeout, this, &FrmMain::Timer1_Timer);
    Timer1.start();
}

void FrmMain::Timer1_Timer() {
    // Stopping on the first tick makes the checks run only once.
    Timer1.stop();
    SharedState& s = shared();
    const QString folder = platform::stationFolder();
    const QString path = platform::stationFile(kMainDatabaseName);
    const auto refuse = [](const QString& file, const QString& message) {
        startup::tellStartProblem(file, message);
        forms::unloadFrmMain();
        windows::endProgram(1);
    };
    const auto& settings = platform::Settings::instance();
    const QString failure =
        startup::openDatabaseAtStart(s, folder, settings.databaseKey(), settings.backupFolder());
    if (!failure.isEmpty()) {
        refuse(path, failure);
        return;
    }
    // Ends with code 1 without going through refuse.
    if (!startup::CheckDatabaseVersion(s)) {
        forms::unloadFrmMain();
        windows::endProgram(1);
        return;
    }
    if (!startup::hasStoreNameRow(s)) {
        refuse(path, startup::missingStoreNameText());
        return;
    }
    // A station that cannot write learns it now, not after a whole round.
    const QString readOnly = startup::notWritableText(s, s.data.MainDataEnv->conn->path());
    if (!readOnly.isEmpty()) startup::tellStartProblem(path, readOnly, platform::MsgIcon::Warning);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Touching Form1 loads it (its load unloads this splash), then it shows.
    auto& main = forms::Form1();
    // Form1 is shown only if its load completed; a failed load marked it unloaded.
    if (forms::Form1Loaded()) main.show();
}

void FrmMain::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0, QColor(255, 214, 160));
    g.setColorAt(1, QColor(200, 110, 40));
    p.fillRect(rect(), g);
    p.setPen(QColor(90, 30, 10));
    QFont f = font();
    // The title size scales with the height with a floor of 20 px: a 700 px window gives 50 px.
    // The status line gets 700/36 = 19 px, with a floor of 12.
    f.setPixelSize(qMax(20, height() / 14));
    f.setBold(true);
    p.setFont(f);
    QRect r = rect();
    // The title is centred in the upper five-sixths and the status line in the lower half.
    p.drawText(r.adjusted(0, 0, 0, -r.height() / 6), Qt::AlignCenter,
               QStringLiteral("ORVA5200-K 型数字智能\n计算机粮情测控分析系统"));
    f.setPixelSize(qMax(12, height() / 36));
    f.setBold(false);
    p.setFont(f);
    p.drawText(r.adjusted(0, r.height() / 2, 0, 0), Qt::AlignCenter,
               QStringLiteral("正在打开数据库……"));
}

void FrmMain::closeEvent(QCloseEvent* e) {
    setProperty(windows::kUnloadedProperty, true);
    e->accept();
}

}  // namespace core
