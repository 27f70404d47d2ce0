// Layout instances offscreen: the preview's caption and pages, modeless
// previews that keep their pages, and the print operation's two roads.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <optional>

#include "platform/dialogs.h"
#include "platform/settings.h"
#include "print/preview/PrintDialog.h"
#include "print/preview/ReportPreview.h"
#include "print/printing/report_printer.h"
#include "reports/layouts/stored_report.h"
#include "reports/session/report_session.h"
#include "reports/windows/ReportLayout.h"
#include "tests/print/qt_print.h"
#include "tests/reports/report_station.h"
#include "tests/support/mount_namespace.h"
#include "tests/support/test_files.h"

namespace {

using core::windows::WindowId;
using reporttest::ReportStation;

struct Preview : ::testing::Test {
    ReportStation st;
    void SetUp() override {
        for (int no : {1, 2}) {
            st.house(no, 3, 4, 4);
            st.addHouses();
            st.measurement(no, "2024-05-01 08:30:00", {{0, 180 + no}});
        }
        st.open();
    }
    void TearDown() override { platform::Settings::instance().clearOverrides(); }
    void fill(int house) {
        reports::fillStoredReport(st.s, reports::StoredReportKind::Cable,
                                  static_cast<std::int16_t>(house), QDate(2024, 5, 1));
    }
    static QString firstField(const print::Document& d) {
        for (const auto& it : d.pages.front().items)
            if (it.text.endsWith(QStringLiteral("号仓"))) return it.text;
        return {};
    }
};

TEST_F(Preview, ModalPreviewBearsTheCaptionAndUnloadsWhenClosed) {
    fill(1);
    reports::ReportLayout layout(WindowId::DataRC4, st.s);
    QString title;
    QTimer::singleShot(0, [&] {
        ASSERT_NE(layout.preview(), nullptr);
        title = layout.preview()->windowTitle();
        EXPECT_TRUE(layout.preview()->isModal());
        layout.preview()->close();
    });
    layout.show(true);
    EXPECT_EQ(title, QStringLiteral("电缆打印"));
    EXPECT_FALSE(layout.isLoaded());
    EXPECT_EQ(layout.preview(), nullptr);
    reports::CloseReportTables(st.s);
}

TEST_F(Preview, AModelessPreviewKeepsItsPagesWhenTheTablesAreRefilled) {
    fill(1);
    reports::ReportLayout layout(WindowId::DataRC4, st.s);
    layout.show(false);
    ASSERT_NE(layout.preview(), nullptr);
    EXPECT_FALSE(layout.preview()->isModal());
    fill(2);  // the next report empties and refills the work tables
    EXPECT_EQ(firstField(layout.preview()->document()), QStringLiteral("1号仓"));
    layout.preview()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(layout.isLoaded());
    // The next use loads anew: the second storehouse.
    layout.load();
    EXPECT_EQ(firstField(*layout.document()), QStringLiteral("2号仓"));
    reports::CloseReportTables(st.s);
}

TEST_F(Preview, PrintingWritesAPdfIntoThePdfFolderOrNeedsAPrinter) {
    QTemporaryDir out;
    const QString folder = QDir(out.path()).filePath(QStringLiteral("pdf"));
    platform::Settings::instance().setOverride(QString::fromLatin1(print::kPdfFolderSetting),
                                               folder);
    fill(1);
    reports::ReportLayout layout(WindowId::DataRC4, st.s);
    ASSERT_TRUE(layout.printReport(QStringLiteral("1/号仓"))) << layout.lastMessage().toStdString();
    EXPECT_EQ(layout.asyncCount(), 0);
    layout.unload();
    const QStringList files = QDir(folder).entryList(QDir::Files);
    ASSERT_EQ(files.size(), 1);
    EXPECT_TRUE(files.first().startsWith(QStringLiteral("DataRC4-1_号仓-")))
        << files.first().toStdString();
    reports::CloseReportTables(st.s);

    platform::Settings::instance().setOverride(QString::fromLatin1(print::kPdfFolderSetting),
                                               QString());
    if (QPrinterInfo::defaultPrinter().isNull()) {
        EXPECT_FALSE(layout.printReport());
        EXPECT_EQ(layout.lastMessage(), QStringLiteral("没有默认打印机，报表没有打印！"));
    }
}

// The printer dialog's "print to file" (Qt's preview prints on the widget,
// then accepts): the PDF is written whole as every PDF is, never over the
// station's files. One that cannot be written is told, a file there before
// stays as it was, and the preview stays open.
TEST_F(Preview, APrintToFileIsWrittenWholeOrToldAndThePreviewStays) {
    fill(1);
    reports::ReportLayout layout(WindowId::DataRC4, st.s);
    layout.load();
    ASSERT_NE(layout.document(), nullptr);
    QTemporaryDir out;
    const QString full = out.filePath(QStringLiteral("full"));
    ASSERT_TRUE(QDir().mkpath(full));
    const QString database = st.station.databasePath();
    platform::Settings::instance().setOverride(platform::Settings::kStationFolder,
                                               st.station.folder());
    const struct {
        const char* name;
        QString file;
        bool smallDisk;  // `full` a file system with room for the old file only
        QString says;    // "" written
    } cases[] = {
        {"a new file", out.filePath(QStringLiteral("new.pdf")), false, QString()},
        {"a PDF there before, on a full disk", full + QStringLiteral("/old.pdf"), true,
         QStringLiteral("磁盘空间不足")},
        {"the station's database", database, false,
         QStringLiteral("不能把报表写到 %1：那是站点的数据库，什么都没有写入").arg(database)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<testsupport::ScopedTmpfs> small;
        if (c.smallDisk) {
            small.emplace(QFile::encodeName(full), "size=8k");
            if (!small->mounted()) {
                std::fprintf(stderr, "no mount namespace: %s skipped\n", c.name);
                continue;
            }
            QFile old(c.file);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write("kept");
        }
        QFile before(c.file);
        const QByteArray kept = before.open(QIODevice::ReadOnly) ? before.readAll() : QByteArray();
        before.close();
        platform::ScopedScriptedDialogs dialogs;
        print::ReportPreview preview(*layout.document());
        preview.show();
        preview.printer()->setOutputFormat(QPrinter::PdfFormat);
        preview.printer()->setOutputFileName(c.file);
        auto* pages = preview.findChild<QPrintPreviewWidget*>();
        ASSERT_NE(pages, nullptr);
        pages->print();
        preview.accept();

        QFile after(c.file);
        ASSERT_TRUE(after.open(QIODevice::ReadOnly));
        const QByteArray now = after.readAll();
        if (c.says.isEmpty()) {
            EXPECT_TRUE(now.startsWith("%PDF-") && now.endsWith("%%EOF\n"));
            EXPECT_TRUE(dialogs.dialogs.texts().isEmpty())
                << dialogs.dialogs.texts().join('\n').toStdString();
            EXPECT_FALSE(preview.isVisible());
            continue;
        }
        EXPECT_TRUE(now == kept);
        const QStringList told = dialogs.dialogs.texts();
        EXPECT_EQ(told.size(), 1);
        EXPECT_TRUE(told.join('\n').contains(c.says)) << told.join('\n').toStdString();
        EXPECT_TRUE(preview.isVisible()) << "the preview stays open";
        if (c.smallDisk) {
            EXPECT_EQ(QDir(full).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                      QStringList{QStringLiteral("old.pdf")});
        }
    }
    reports::CloseReportTables(st.s);
}

// Whether a file was opened for writing and closed while this watched it
// (which drops every lock this process holds on it).
class WriteWatch {
public:
    explicit WriteWatch(const QString& path) : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        watching_ = fd_ >= 0 && ::inotify_add_watch(fd_, QFile::encodeName(path).constData(),
                                                    IN_CLOSE_WRITE) >= 0;
    }
    ~WriteWatch() {
        if (fd_ >= 0) ::close(fd_);
    }
    WriteWatch(const WriteWatch&) = delete;
    WriteWatch& operator=(const WriteWatch&) = delete;
    bool watching() const { return watching_; }
    bool written() const {
        char events[4096];
        return ::read(fd_, events, sizeof events) > 0;
    }

private:
    int fd_;
    bool watching_ = false;
};

// HOME as a test sets it, for a scope.
class ScopedHome {
public:
    explicit ScopedHome(const QString& home) : before_(qgetenv("HOME")) {
        if (!home.isEmpty()) qputenv("HOME", QFile::encodeName(home));
    }
    ~ScopedHome() { qputenv("HOME", before_); }
    ScopedHome(const ScopedHome&) = delete;
    ScopedHome& operator=(const ScopedHome&) = delete;

private:
    QByteArray before_;
};

// The preview's print command (last on its toolbar) opens the printer
// dialog. Its "打印" takes a print to file's name once, without opening it
// (Qt's own check opens it: creating a file that is not there, or a link's
// target, and opening a file that is there while it asks whether to replace
// it), judges it as Qt would (a folder, a file there asked about, a relative
// name taken from the home folder) and by the station's files, and the PDF
// is written at that very name: a link put there after the check is
// replaced, never followed, and so is one in a folder others may write. A
// refused name is told and the dialog stays open.
TEST_F(Preview, ThePrinterDialogJudgesTheNameOnceWithoutOpeningIt) {
    fill(1);
    reports::ReportLayout layout(WindowId::DataRC4, st.s);
    layout.load();
    ASSERT_NE(layout.document(), nullptr);
    platform::Settings::instance().setOverride(platform::Settings::kStationFolder,
                                               st.station.folder());
    QTemporaryDir out;
    QTemporaryDir home;
    const QString homeFolder = QStringLiteral("报表输出");
    ASSERT_TRUE(QDir(home.path()).mkpath(homeFolder));
    const QString database = st.station.databasePath();
    const QString log = database + QStringLiteral("-wal");
    const QString journal = database + QStringLiteral("-journal");
    const QString link = out.filePath(QStringLiteral("report.pdf"));
    ASSERT_TRUE(QFile::link(log, link));
    const QString kept = out.filePath(QStringLiteral("kept.pdf"));
    const QString replaced = out.filePath(QStringLiteral("replaced.pdf"));
    for (const QString& old : {kept, replaced}) ASSERT_TRUE(testsupport::writeBytes(old, "old"));
    // A link in a folder all may write, another user's where this one may
    // give it one (root), to a name not there: replaced, never followed.
    const QString shared = out.filePath(QStringLiteral("shared"));
    ASSERT_TRUE(QDir().mkpath(shared));
    ASSERT_EQ(::chmod(QFile::encodeName(shared).constData(), 01777), 0);
    const QString planted = shared + QStringLiteral("/report.pdf");
    const QString plantedFor = out.filePath(QStringLiteral("planted.pdf"));
    ASSERT_TRUE(QFile::link(plantedFor, planted));
    ::lchown(QFile::encodeName(planted).constData(), 65534, 65534);
    // Another user's FIFO there, its reader waiting (where this user may
    // give it another owner; else the keeper's own, in a folder all may
    // write, is refused as well).
    const QString fifo = shared + QStringLiteral("/fifo.pdf");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0666), 0);
    ::lchown(QFile::encodeName(fifo).constData(), 65534, 65534);
    const int reader = ::open(QFile::encodeName(fifo).constData(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    ::fcntl(reader, F_SETPIPE_SZ, 1 << 20);  // a write that got through ends, not waits
    const QByteArray databaseBytes = testsupport::fileBytes(database);
    const auto question = [](const QString& file) {
        return QStringLiteral("%1 已存在。\n您想要覆盖它吗？").arg(file);
    };
    using platform::MsgResult;
    const struct {
        const char* name;
        QString file;             // typed into the dialog
        QString home;             // HOME meanwhile; "" as it is
        QString linkedMeanwhile;  // a link to it put at the name once it is judged
        MsgResult answer;         // to the question asked
        QStringList told;         // the station's boxes
        QString pdf;              // where the PDF is; "" none, the dialog stays open
    } cases[] = {
        {"a dangling link to the database's log",
         link,
         {},
         {},
         MsgResult::Yes,
         {QStringLiteral("不能把报表写到 %1：那就是站点数据库的日志文件 %2，什么都没有写入")
              .arg(link, log)},
         {}},
        {"the database",
         database,
         {},
         {},
         MsgResult::Yes,
         {QStringLiteral("不能把报表写到 %1：那是站点的数据库，什么都没有写入").arg(database)},
         {}},
        {"a folder",
         out.path(),
         {},
         {},
         MsgResult::Yes,
         {QStringLiteral("%1 是一个目录。\n请选择一个不同的文件名。").arg(out.path())},
         {}},
        {"a new file",
         out.filePath(QStringLiteral("new.pdf")),
         {},
         {},
         MsgResult::Yes,
         {},
         out.filePath(QStringLiteral("new.pdf"))},
        {"a relative name, from the home folder",
         homeFolder + QStringLiteral("/r.pdf"),
         home.path(),
         {},
         MsgResult::Yes,
         {},
         QDir(home.path()).filePath(homeFolder + QStringLiteral("/r.pdf"))},
        {"a file there, answered 是",
         replaced,
         {},
         {},
         MsgResult::Yes,
         {question(replaced)},
         replaced},
        {"a file there, the question ended by the station's stop",
         kept,
         {},
         {},
         MsgResult::Cancel,
         {question(kept)},
         {}},
        {"a link in a folder all may write, to a name not there",
         planted,
         {},
         {},
         MsgResult::Yes,
         {question(planted)},
         planted},
        {"another user's FIFO in a folder all may write",
         fifo,
         {},
         {},
         MsgResult::Yes,
         {QStringLiteral("文件 %1 不可写入：这是一个管道或设备，可能是其他用户放的。\n"
                         "请选择一个不同的文件名。")
              .arg(fifo)},
         {}},
        {"a new name made a link to the database's journal meanwhile",
         out.filePath(QStringLiteral("j.pdf")),
         {},
         journal,
         MsgResult::Yes,
         {},
         out.filePath(QStringLiteral("j.pdf"))},
        {"a new name made a link to the database meanwhile",
         out.filePath(QStringLiteral("d.pdf")),
         {},
         database,
         MsgResult::Yes,
         {},
         out.filePath(QStringLiteral("d.pdf"))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ScopedHome scopedHome(c.home);
        const QString named = QDir::isRelativePath(c.file) ? QDir(c.home).filePath(c.file) : c.file;
        // A FIFO is never opened here: that would wait for a writer.
        const auto bytesAt = [](const QString& path) {
            return QFileInfo(path).isFile() ? testsupport::fileBytes(path) : QByteArray();
        };
        const QByteArray before = bytesAt(named);
        const WriteWatch databaseWrites(database);
        ASSERT_TRUE(databaseWrites.watching());
        platform::ScopedScriptedDialogs dialogs;
        dialogs.dialogs.messageAnswers = {c.answer};
        print::ReportPreview preview(*layout.document());
        preview.show();
        auto* toolBar = preview.findChild<QToolBar*>();
        ASSERT_NE(toolBar, nullptr);
        // The keeper picks the PDF printer and the file, and presses 打印; the
        // dialog still open after that is closed.
        int presses = 0;
        bool stayedOpen = false;
        QStringList qtAsked;
        QTimer keeper;
        keeper.setInterval(10);
        QObject::connect(&keeper, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                qtAsked << box->text();
                if (auto* no = box->button(QMessageBox::No))
                    no->click();
                else
                    box->reject();
                return;
            }
            auto* dialog = qobject_cast<QPrintDialog*>(modal);
            if (!dialog) return;
            if (presses++ > 0) {
                stayedOpen = true;
                dialog->reject();
                return;
            }
            auto* ours = qobject_cast<print::PrintDialog*>(dialog);
            auto* printers = dialog->findChild<QComboBox*>(QStringLiteral("printers"));
            auto* file = dialog->findChild<QLineEdit*>(QStringLiteral("filename"));
            auto* buttons = dialog->findChild<QDialogButtonBox*>();
            if (!ours || !printers || !file || !buttons) {
                ADD_FAILURE() << "not the station's printer dialog as known";
                dialog->reject();
                return;
            }
            if (!c.linkedMeanwhile.isEmpty())
                ours->setMeanwhile([&] { EXPECT_TRUE(QFile::link(c.linkedMeanwhile, named)); });
            printers->setCurrentIndex(printers->count() - 1);  // print to file (PDF)
            file->setText(c.file);
            // Pressed from the event loop: a box it opens is then met here too.
            QTimer::singleShot(0, buttons->button(QDialogButtonBox::Ok), &QPushButton::click);
        });
        keeper.start();
        toolBar->actions().last()->trigger();
        keeper.stop();

        EXPECT_TRUE(qtAsked.isEmpty()) << qtAsked.join('\n').toStdString();
        EXPECT_EQ(dialogs.dialogs.texts(), c.told);
        EXPECT_TRUE(testsupport::fileBytes(database) == databaseBytes);
        EXPECT_FALSE(databaseWrites.written()) << "the database opened for writing";
        EXPECT_FALSE(QFileInfo::exists(log));
        EXPECT_FALSE(QFileInfo::exists(journal));
        EXPECT_EQ(QFileInfo(link).symLinkTarget(), log) << "the link as it was";
        if (!c.pdf.isEmpty()) {
            const QByteArray pdf = testsupport::fileBytes(c.pdf);
            EXPECT_TRUE(pdf.startsWith("%PDF-") && pdf.endsWith("%%EOF\n"));
            EXPECT_FALSE(QFileInfo(c.pdf).isSymLink());
            EXPECT_FALSE(preview.isVisible());
            continue;
        }
        EXPECT_TRUE(bytesAt(named) == before);
        EXPECT_TRUE(stayedOpen);
        EXPECT_TRUE(preview.isVisible());
    }
    EXPECT_FALSE(QFileInfo::exists(plantedFor)) << "made where a planted link points";
    char got[64];
    EXPECT_LE(::read(reader, got, sizeof got), 0) << "the FIFO's reader got the report";
    ::close(reader);
    reports::CloseReportTables(st.s);
}

}  // namespace
