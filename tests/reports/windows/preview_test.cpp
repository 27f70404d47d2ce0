// Layout instances offscreen: the preview's caption and pages, modeless
// previews that keep their pages, and the print operation's two roads.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QPrinterInfo>
#include <QTemporaryDir>
#include <QTimer>

#include "platform/settings.h"
#include "print/preview/ReportPreview.h"
#include "print/printing/report_printer.h"
#include "reports/layouts/stored_report.h"
#include "reports/session/report_session.h"
#include "reports/windows/ReportLayout.h"
#include "tests/print/qt_print.h"
#include "tests/reports/report_station.h"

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

}  // namespace
