// A question on screen when the station is stopped (a service manager's
// SIGTERM while the keeper looks away) is no answer: what it would start is
// not started, and nothing new opens. First each question of the data-care
// commands ended by the stop through the dialog seam, then the stop signal's
// path, which begins the stop before any window unloads, then the real stop
// signal with a real box up, and during a print run, each in a process of
// its own.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <csignal>
#include <functional>
#include <optional>

#include "backup/backup_windows.h"
#include "backup/files/backup_folder.h"
#include "backup/windows/FrmSChuL.h"
#include "core/mainwin/station_stop.h"
#include "platform/quit_signals.h"
#include "platform/stop_begun.h"
#include "print/printing/report_printer.h"
#include "reports/reports_windows.h"
#include "reports/windows/CWPrint.h"
#include "tests/core/mainwin/mainwin_fixture.h"
#include "tests/support/event_pump.h"
#include "tests/support/stderr_capture.h"
#include "tests/support/time_limit.h"

namespace {

using core::windows::WindowId;
using platform::MsgResult;

QString u(const char* s) {
    return QString::fromUtf8(s);
}

// The demo depot with its main window loaded (the session open), the
// storehouse with the most measurements current, and every window the
// commands could open recorded instead of shown.
class StopQuestions : public mainwin::StationTest {
protected:
    void SetUp() override {
        StationTest::SetUp();
        core::forms::Form1();
        const auto top = connect()->query(
            "SELECT HouseNo FROM TestData GROUP BY HouseNo ORDER BY COUNT(*) DESC LIMIT 1");
        ASSERT_FALSE(top.isEmpty());
        core::shared().CurHouseNo = static_cast<std::int16_t>(top[0][0].toInt());
        for (WindowId id : {WindowId::FrmSChuL, WindowId::passfrm, WindowId::Formjc})
            core::windows::openers().registerWindow(
                id, {[this, id] { opened << static_cast<int>(id); },
                     [this, id] { opened << static_cast<int>(id); }, [] {}});
    }
    void TearDown() override {
        platform::forgetStop();
        backup::forms::unloadFrmSChuL();
        testsupport::flushDeletes();
        StationTest::TearDown();
    }

    QString backupFolder() const { return platform::Settings::instance().backupFolder(); }
    int houseRows() {
        return connect()
            ->scalar("SELECT COUNT(*) FROM TestData WHERE HouseNo = ?",
                     {int(core::shared().CurHouseNo)})
            .toInt();
    }
    // Runs 确定 of the backup window in `mode` on the month it offers first.
    void runBackupWindow(int mode) {
        core::shared().BackupMode = static_cast<std::int16_t>(mode);
        backup::FrmSChuL& w = backup::forms::FrmSChuL();
        ASSERT_GT(w.Combo1->count(), 0);
        chosenMonth = w.Combo1->currentText();
        w.Command1->click();
    }

    QList<int> opened;
    QString chosenMonth;
};

ino_t inodeOf(const QString& path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
}

QByteArray bytesOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Each question is ended as the stop ends it: the stop begins while the box
// is up and the box returns without a button. What the keeper could do
// meanwhile (make the backup folder) is done too, so a loop that asked again
// would go on. The restore's question is also left with nothing done
// meanwhile: a loop that took the unanswered box for 确定 would ask for ever,
// so each command runs under a bound that ends the process.
TEST_F(StopQuestions, AQuestionTheStopEndedStartsNothing) {
    struct Row {
        const char* asked;  // the question, or a part of it
        std::function<void()> prepare;
        std::function<void()> whileAsked;
        std::function<void()> act;
        std::function<void()> check;
    };
    int rowsBefore = 0;
    QByteArray oldBackup;
    ino_t databaseInode = 0;
    const QString database = databasePath();
    const Row rows[] = {
        {"你是否确定要删除该月数据",
         [&] { rowsBefore = houseRows(); },
         {},
         [&] { runBackupWindow(3); },
         [&] { EXPECT_EQ(houseRows(), rowsBefore) << "the month was deleted"; }},
        {"此月数据已有备份！是否更新备份？",
         [&] {
             oldBackup = "an older backup of the month";
             core::shared().BackupMode = 1;
             const QString month = backup::forms::FrmSChuL().Combo1->currentText();
             QDir().mkpath(backupFolder());
             QFile f(backup::files::monthFilePath(backupFolder(), month));
             ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
             f.write(oldBackup);
         },
         {},
         [&] { runBackupWindow(1); },
         [&] {
             EXPECT_TRUE(bytesOf(backup::files::monthFilePath(backupFolder(), chosenMonth)) ==
                         oldBackup)
                 << "the backup was replaced";
         }},
        {"固定文件夹", [&] { QDir(backupFolder()).removeRecursively(); },
         [&] { QDir().mkpath(backupFolder()); }, [&] { runBackupWindow(1); },
         [&] { EXPECT_TRUE(QDir(backupFolder()).isEmpty()) << "a backup was written"; }},
        {"文件夹有你所要的数据", [&] { QDir(backupFolder()).removeRecursively(); },
         [&] {
             QDir().mkpath(backupFolder());
             QFile f(backupFolder() + u("/2024年06月cwsj.SBF"));
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
         },
         [] { core::forms::Form1().sys32_Click(); },
         [&] { EXPECT_TRUE(opened.isEmpty()) << "the restore window opened"; }},
        {"文件夹有你所要的数据",
         [&] { QDir(backupFolder()).removeRecursively(); },
         {},
         [] { core::forms::Form1().sys32_Click(); },
         [&] { EXPECT_TRUE(opened.isEmpty()) << "the restore window opened"; }},
        {"是否备份数据库",
         [&] {
             QDir(backupFolder()).removeRecursively();
             QDir().mkpath(backupFolder());
             databaseInode = inodeOf(database);
         },
         {},
         [] { core::forms::Form1().sys31_Click(); },
         [&] {
             EXPECT_EQ(inodeOf(database), databaseInode) << "the database was compacted";
             EXPECT_TRUE(QDir(backupFolder()).isEmpty()) << "a backup was kept";
             EXPECT_TRUE(core::shared().data.MainDataEnv) << "the session was closed";
         }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(::testing::Message()
                     << r.asked << (r.whileAsked ? ", the keeper acting meanwhile" : ""));
        opened.clear();
        dialogs().messages.clear();
        dialogs().messageAnswers = {MsgResult::Unanswered};
        r.prepare();
        dialogs().onMessage = [&](const platform::MessageRequest&) {
            platform::beginStop();
            if (r.whileAsked) r.whileAsked();
        };
        {
            const testsupport::EndWithin limit(120);  // a loop asking again never ends
            r.act();
        }
        ASSERT_FALSE(messages().isEmpty());
        EXPECT_TRUE(messages()[0].contains(u(r.asked))) << messages()[0].toStdString();
        EXPECT_EQ(messages().size(), 1) << messages().join('|').toStdString();
        r.check();
        dialogs().onMessage = {};
        platform::forgetStop();
        backup::forms::unloadFrmSChuL();
        testsupport::flushDeletes();
    }
}

// The stop from a signal begins before any window unloads: a window whose
// unload would ask (its data changed) gets no answer, and no box is shown;
// then the station ends as 退出 ends it.
TEST_F(StopQuestions, TheStopSignalBeginsTheStopBeforeTheWindowsUnload) {
    std::optional<MsgResult> answer;
    const auto asksOnUnload = [&] {
        answer = platform::msgBox(u("您的数据已改变,是否保存?"), platform::MsgButtons::YesNo);
    };
    core::windows::openers().registerWindow(WindowId::FrmWZ, {[] {}, [] {}, asksOnUnload});
    core::stopOnSignal(SIGTERM);
    EXPECT_EQ(answer, MsgResult::Unanswered);
    EXPECT_TRUE(messages().isEmpty()) << messages().join('|').toStdString();
    EXPECT_EQ(ended, 0);
}

// The station's own stop: its handler installed for SIGTERM, 数据删除's
// question up in a real message box, the signal sent. The station ends as
// 退出 ends it and the month is still there. In a fresh process of its own:
// the stop leaves the application's event loop for good.
TEST_F(StopQuestions, TheStopSignalWithTheDeleteQuestionUpKeepsTheMonth) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto body = [this] {
        core::forms::Form1().show();
        platform::setUserDialogs(nullptr);  // the real box
        core::windows::setProgramEnd({});   // the real end
        platform::quitOnSignals(core::stopOnSignal);
        const int before = houseRows();
        if (before == 0) return 10;
        QTimer sender;
        QObject::connect(&sender, &QTimer::timeout, [&sender] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->text().contains(u("删除该月数据"))) return;
            sender.stop();
            ::kill(::getpid(), SIGTERM);
        });
        sender.start(20);
        QTimer::singleShot(0, [this] { runBackupWindow(3); });
        const int code = QApplication::exec();
        if (!platform::stopBegun()) return 11;
        if (code != 0) return 12;  // not ended as 退出 ends the station
        return houseRows() == before ? 0 : 13;
    };
    EXPECT_EXIT(testsupport::exitWithin(120, body), ::testing::ExitedWithCode(0), "");
}

// The station's own stop during 仓温打印's 仓房打印 over every storehouse
// measured that day, sent in the pause after the first storehouse's PDF: no
// further storehouse is printed, those left out are named on standard error
// (no box shows by then) and the station ends as 退出 ends it.
TEST_F(StopQuestions, TheStopSignalDuringAPrintRunPrintsNoFurtherStorehouse) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto body = [] {
        QTemporaryDir pdfs;
        if (!pdfs.isValid()) return 10;
        testsupport::StderrCapture err;
        platform::Settings::instance().setOverride(QString::fromLatin1(print::kPdfFolderSetting),
                                                   pdfs.path());
        reports::registerReportsWindows();
        core::Form1& f = core::forms::Form1();
        f.show();
        core::windows::setProgramEnd({});  // the real end
        platform::quitOnSignals(core::stopOnSignal);
        const auto printed = [&] {
            return QDir(pdfs.path()).entryList({QStringLiteral("*.pdf")}, QDir::Files).size();
        };
        QTimer sender;
        QObject::connect(&sender, &QTimer::timeout, [&] {
            if (printed() == 0) return;
            sender.stop();
            ::kill(::getpid(), SIGTERM);
        });
        sender.start(20);
        std::size_t chosen = 0;
        QTimer::singleShot(0, [&] {
            QTimer::singleShot(0, [&] {  // inside the print window's own loop
                auto* w = qobject_cast<reports::CWPrint*>(QApplication::activeModalWidget());
                if (!w) return;
                w->ChXun->click();
                chosen = w->marks().chosen().size();
                w->CPrintt->click();
            });
            f.sys22->trigger();
        });
        const int code = QApplication::exec();
        if (chosen < 2) return 11;  // with one storehouse there is no next one to skip
        if (!platform::stopBegun()) return 12;
        if (code != 0) return 13;  // not ended as 退出 ends the station
        if (printed() != 1) return 20 + int(printed());
        const QStringList lines = err.stationLines();
        const bool told = lines.size() == 1 &&
                          lines[0].startsWith(QStringLiteral("orva: 下列仓没有打印：")) &&
                          lines[0].contains(QStringLiteral("程序退出"));
        return told ? 0 : 14;
    };
    EXPECT_EXIT(testsupport::exitWithin(120, body), ::testing::ExitedWithCode(0), "");
}

}  // namespace
