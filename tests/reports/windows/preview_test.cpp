// Layout instances offscreen: the preview's caption and pages, modeless
// previews that keep their pages, and the print operation's two roads.
#include <gtest/gtest.h>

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

// The preview's print command (last on its toolbar) opens the printer
// dialog, whose print to file at a name of the station's is refused as the
// keeper accepts it, before Qt's own check opens the name (which creates a
// file that is not there and holds one that is while it asks whether to
// replace it): the box is shown, the dialog stays open, and nothing is opened
// or created. A name that may be written is printed and the preview closed.
TEST_F(Preview, ThePrinterDialogRefusesTheStationsFilesBeforeOpeningThem) {
    fill(1);
    reports::ReportLayout layout(WindowId::DataRC4, st.s);
    layout.load();
    ASSERT_NE(layout.document(), nullptr);
    platform::Settings::instance().setOverride(platform::Settings::kStationFolder,
                                               st.station.folder());
    QTemporaryDir out;
    const QString database = st.station.databasePath();
    const QString log = database + QStringLiteral("-wal");
    const QString link = out.filePath(QStringLiteral("report.pdf"));
    ASSERT_TRUE(QFile::link(log, link));
    const QByteArray kept = testsupport::fileBytes(database);
    const struct {
        const char* name;
        QString file;
        QString says;  // "" printed
    } cases[] = {
        {"a dangling link to the database's log", link,
         QStringLiteral("不能把报表写到 %1：那就是站点数据库的日志文件 %2，什么都没有写入")
             .arg(link, log)},
        {"the database", database,
         QStringLiteral("不能把报表写到 %1：那是站点的数据库，什么都没有写入").arg(database)},
        {"a new file", out.filePath(QStringLiteral("new.pdf")), QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        platform::ScopedScriptedDialogs dialogs;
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
            auto* printers = dialog->findChild<QComboBox*>(QStringLiteral("printers"));
            auto* file = dialog->findChild<QLineEdit*>(QStringLiteral("filename"));
            auto* buttons = dialog->findChild<QDialogButtonBox*>();
            if (!printers || !file || !buttons) {
                ADD_FAILURE() << "not Qt's printer dialog as known";
                dialog->reject();
                return;
            }
            printers->setCurrentIndex(printers->count() - 1);  // print to file (PDF)
            file->setText(c.file);
            // Pressed from the event loop: a box it opens is then met here too.
            QTimer::singleShot(0, buttons->button(QDialogButtonBox::Ok), &QPushButton::click);
        });
        keeper.start();
        toolBar->actions().last()->trigger();
        keeper.stop();

        EXPECT_TRUE(qtAsked.isEmpty()) << qtAsked.join('\n').toStdString();
        EXPECT_TRUE(testsupport::fileBytes(database) == kept);
        EXPECT_FALSE(QFileInfo::exists(log));
        EXPECT_EQ(QFileInfo(link).symLinkTarget(), log) << "the link as it was";
        if (c.says.isEmpty()) {
            const QByteArray pdf = testsupport::fileBytes(c.file);
            EXPECT_TRUE(pdf.startsWith("%PDF-") && pdf.endsWith("%%EOF\n"));
            EXPECT_TRUE(dialogs.dialogs.texts().isEmpty())
                << dialogs.dialogs.texts().join('\n').toStdString();
            EXPECT_FALSE(preview.isVisible());
            continue;
        }
        EXPECT_EQ(dialogs.dialogs.texts(), QStringList{c.says});
        EXPECT_TRUE(stayedOpen);
        EXPECT_TRUE(preview.isVisible());
    }
    reports::CloseReportTables(st.s);
}

}  // namespace
