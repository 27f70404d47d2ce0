// The small dialogs: depot name, technical support, about box, colour legend.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTest>
#include <QTimer>

#include "core/mainwin/arm_measure_schedule.h"
#include "core/windows/window_openers.h"
#include "platform/desktop_open.h"
#include "platform/settings.h"
#include "tests/core/mainwin/mainwin_fixture.h"
#include "tests/support/event_pump.h"

namespace {

namespace forms = core::forms;
using core::Formjs;

// Fixture for the small dialogs. depotName reads the StoreName value straight from the database,
// apart from the dialog and the shared state.
class SmallDialogs : public mainwin::StationTest {
protected:
    QString depotName() { return connect()->scalar("SELECT StoreName FROM StoreName").toString(); }
};

// A successful save stores the trimmed name and unloads the dialog. The shared title and the main
// window's label keep the old name.
TEST_F(SmallDialogs, DepotNameIsTrimmedAndStoredButShownOnlyAfterARestart) {
    forms::Form1();  // opens the session and copies the title
    const QString title = core::shared().DepotTitle;
    auto& d = forms::FormKmsz();
    // The dialog opens showing the title copied when Form1 opened the session.
    EXPECT_EQ(d.Label3->text(), title);
    // The leading and trailing spaces must be gone from the stored value.
    d.Text1->setText(QString::fromUtf8("  新粮库  "));
    d.Command1->click();
    EXPECT_EQ(messages(), QStringList{QString::fromUtf8("修改成功!重新打开软件生效!")});
    EXPECT_EQ(depotName(), QString::fromUtf8("新粮库"));
    // Success closes and unloads the dialog.
    EXPECT_FALSE(forms::FormKmszLoaded());
    // The running title is not refreshed. The message above asks for a restart instead.
    EXPECT_EQ(core::shared().DepotTitle, title);
    EXPECT_EQ(forms::Form1().Label12->text(), title);
}

// Each refused input gives exactly one message, leaves the dialog open and leaves the stored name
// unchanged.
TEST_F(SmallDialogs, BlankOrOverlongDepotNameIsRefused) {
    forms::Form1();
    const QString before = depotName();
    const QString blank = QString::fromUtf8("名称不可为空!");
    // 256 characters: longer than a configuration backup carries back.
    const std::pair<QString, QString> cases[] = {
        {QString(), blank},
        {QStringLiteral("   "), blank},
        {QStringLiteral("\t "), blank},
        {QString(256, QChar(0x5e93)), QString::fromUtf8("设置库名不能超过255个字符")},
        {QStringLiteral("东\n库"), QString::fromUtf8("设置库名不能含有换行等控制字符")}};
    // Each case reopens the dialog through FormKmsz and types its own text.
    for (const auto& [typed, says] : cases) {
        // The trace shows the length, because blank and control-character inputs print poorly.
        SCOPED_TRACE(typed.size());
        // Messages are cleared so each case sees only its own.
        dialogs().messages.clear();
        auto& d = forms::FormKmsz();
        d.Text1->setText(typed);
        d.Command1->click();
        EXPECT_EQ(messages(), QStringList{says});
        EXPECT_TRUE(forms::FormKmszLoaded()) << "the dialog stays open";
        EXPECT_EQ(depotName(), before);
    }
}

// Another program replaced the depot-name row since the session read it (the
// new row took the old one's rowid): the dialog says so and writes nothing.
TEST_F(SmallDialogs, DepotNameOfARowAnotherProgramReplacedIsNotWritten) {
    // Form1 reads the session first. The row is then replaced through another connection, so the
    // dialog holds a stale copy.
    forms::Form1();
    connect()->exec("DELETE FROM StoreName");
    connect()->exec("INSERT INTO StoreName (StoreCode, StoreName) VALUES ('X9', '别处粮库')");
    auto& d = forms::FormKmsz();
    d.Text1->setText(QString::fromUtf8("新粮库"));
    d.Command1->click();
    // Exactly one message, which starts with the "not saved" text.
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages()[0].startsWith(
        QString::fromUtf8("库名未能保存，数据库未作改动。\n\n该记录已被其他程序修改或删除")))
        << messages()[0].toStdString();
    // The other program's name survives, and nothing the dialog typed was written.
    EXPECT_EQ(depotName(), QString::fromUtf8("别处粮库"));
    EXPECT_TRUE(forms::FormKmszLoaded()) << "the dialog stays open";
}

// The file opener is swapped for a hook that records each URL and reports success, so no desktop
// program is started.
TEST_F(SmallDialogs, SupportReportOpensTheStationsReportFileWithoutAShell) {
    QList<QUrl> seen;
    Formjs::setFileOpener([&](const QUrl& u) {
        seen << u;
        return true;
    });
    const QString report = QDir(stationDir()).filePath("jcreport.txt");
    // The report is removed first, so the test shows that the dialog itself creates an empty one.
    QFile::remove(report);
    auto& d = forms::Formjs();
    d.Command1->click();
    EXPECT_FALSE(d.Command1->isEnabled()) << "公司主页 greys itself out";
    // Command2 hands the report's local path to the opener exactly once.
    d.Command2->click();
    ASSERT_EQ(seen.size(), 1);
    EXPECT_EQ(seen[0].toLocalFile(), report);
    EXPECT_TRUE(QFile::exists(report)) << "an empty report file is made for the editor";

    // An opener that reports failure must bring one message naming jcreport.txt.
    Formjs::setFileOpener([](const QUrl&) { return false; });
    d.Command2->click();
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages()[0].contains("jcreport.txt"));
    // The hook is cleared so later tests use the desktop opener. Command4 then closes and unloads
    // the dialog, and the next Formjs() is a new one with Command1 enabled again.
    Formjs::setFileOpener({});
    d.Command4->click();
    EXPECT_FALSE(forms::FormjsLoaded());
    EXPECT_TRUE(forms::Formjs().Command1->isEnabled()) << "a fresh dialog";
}

// Without a test hook the desktop's opener runs; one that cannot open the
// file (no editor on the desktop) brings the message, not silence.
TEST_F(SmallDialogs, SupportReportTellsWhenTheDesktopCannotOpenIt) {
    // With no hook, the desktop opener setting is pointed at "false". The failure arrives later,
    // so events are pumped until a message shows or the 10000 limit passes.
    platform::Settings::instance().setOverride(platform::kDesktopOpenerKey, "false");
    forms::Formjs().Command2->click();
    EXPECT_TRUE(testsupport::pumpUntil([&] { return !messages().isEmpty(); }, 10000));
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages()[0].startsWith(QStringLiteral("无法用文本编辑器打开文件")));
}

// lblTitle follows the application title. The version label is "版本 " followed by the version
// string, and versionText builds it for any version passed in.
TEST_F(SmallDialogs, AboutBoxShowsTitleAndVersion) {
    platform::setApplicationTitle(QStringLiteral("zedida"));
    auto& a = forms::frmAbout();
    EXPECT_EQ(a.lblTitle->text(), QStringLiteral("zedida"));
    EXPECT_EQ(a.lblVersion->text(), QString::fromUtf8("版本 1.9.0"));
    EXPECT_EQ(core::frmAbout::versionText("2.10.3"), QString::fromUtf8("版本 2.10.3"));
    a.show();
    // Escape on the shown box closes it and unloads it.
    QTest::keyClick(&a, Qt::Key_Escape);
    EXPECT_FALSE(forms::frmAboutLoaded());
}

// The caller fills Label1. CommandTC unloads the form, so the next FormBZ() starts with an empty
// label.
TEST_F(SmallDialogs, ColourLegendIsWrittenByItsCallerAndClosesItself) {
    auto& bz = forms::FormBZ();
    bz.Label1->setText(QString::fromUtf8("红色：数据已收到"));
    bz.show();
    EXPECT_EQ(bz.windowTitle(), QString::fromUtf8("帮助"));
    bz.CommandTC->click();
    EXPECT_FALSE(forms::FormBZLoaded());
    EXPECT_TRUE(forms::FormBZ().Label1->text().isEmpty());
}

// Each dialog has its row, shown the way its callers show it.
TEST_F(SmallDialogs, EveryDialogIsRegisteredWithHowItsCallersShowIt) {
    using core::windows::WindowId;
    // The openers are registered before being queried. The rows record, for example, that passfrm
    // allows both kinds of showing while FormBZ is modeless only.
    core::registerCoreWindows();
    const auto& o = core::windows::openers();
    const struct {
        WindowId id;
        bool modal, modeless;
    } rows[] = {{WindowId::Form9, true, false},  {WindowId::passfrm, true, true},
                {WindowId::Form8, true, false},  {WindowId::frmAbout, true, false},
                {WindowId::Formjs, true, false}, {WindowId::FormKmsz, true, false},
                {WindowId::FormBZ, false, true}};
    for (const auto& r : rows) {
        // The id is cast to int because the enum itself has no trace text.
        SCOPED_TRACE(static_cast<int>(r.id));
        EXPECT_EQ(o.canShowModal(r.id), r.modal);
        EXPECT_EQ(o.canShowModeless(r.id), r.modeless);
    }
}

// The help menu's about box and the support dialog: modal over the main
// window, and let go when they close.
TEST_F(SmallDialogs, HelpMenuShowsItsDialogsModallyAndLetsThemGo) {
    core::registerCoreWindows();
    auto& f = forms::Form1();
    const struct {
        void (core::Form1::*click)();
        const char* window;
    } items[] = {{&core::Form1::sys73_Click, "core::frmAbout"},
                 {&core::Form1::mnujs_Click, "core::Formjs"}};
    for (const auto& item : items) {
        SCOPED_TRACE(item.window);
        QString shown;
        // The single shot is posted before the click. It runs inside the modal loop, records the
        // class of the active modal widget and closes it, otherwise the click would block. With no
        // modal widget, shown stays empty and the check fails.
        QTimer::singleShot(0, [&] {
            QWidget* w = QApplication::activeModalWidget();
            if (!w) return;
            shown = QString::fromLatin1(w->metaObject()->className());
            w->close();
        });
        (f.*item.click)();
        // Deferred deletes are flushed so the Loaded checks below see the closed dialogs gone.
        mainwin::flushDeletes();
        EXPECT_EQ(shown, QString::fromLatin1(item.window));
    }
    EXPECT_FALSE(forms::frmAboutLoaded());
    EXPECT_FALSE(forms::FormjsLoaded());
}

// Timer2 runs every 60000. With mode 4 and now at 9:30, a 10:00 time still ahead leaves the timer
// running and an 08:00 time already past stops it. Mode 0 leaves the timer as it was.
TEST_F(SmallDialogs, ArmingTheScheduleSwitchesTheMinuteTimerBySchedule) {
    auto& f = forms::Form1();
    EXPECT_EQ(f.Timer2.interval(), 60000);
    core::SharedState& s = core::shared();
    const QDateTime now(QDate(2024, 8, 14), QTime(9, 30));
    s.ScheduleTime = QStringLiteral("10:00");
    s.ScheduleMode = 4;  // daily, before the hour is past
    // The timer is stopped first, so it is active afterwards only because the schedule was armed.
    f.Timer2.stop();
    core::ArmMeasureSchedule(s, now);
    EXPECT_TRUE(f.Timer2.isActive());
    s.ScheduleTime = QStringLiteral("08:00");
    core::ArmMeasureSchedule(s, now);
    EXPECT_FALSE(f.Timer2.isActive());
    s.ScheduleMode = 0;  // by hand: the timer stays as it was
    f.Timer2.start();
    core::ArmMeasureSchedule(s, now);
    EXPECT_TRUE(f.Timer2.isActive());
}

}  // namespace
