// The main window's print commands with the reports registered: a shown
// measurement of the demo depot, and the "dy" drop-down opening each
// preview with its caption over the work tables just filled.
#include <QApplication>
#include <QTimer>

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include "core/data/temperature_blob.h"
#include "core/lookups/test_time.h"
#include "display/display_windows.h"
#include "display/state/display_state.h"
#include "platform/settings.h"
#include "print/preview/ReportPreview.h"
#include "print/printing/report_printer.h"
#include "reports/reports_windows.h"
#include "reports/summary/summary_report.h"
#include "reports/windows/CWPrint.h"
#include "tests/core/mainwin/mainwin_fixture.h"
#include "tests/print/qt_print.h"

namespace {

using core::Form1;

class PrintCommands : public mainwin::StationTest {
protected:
    void SetUp() override {
        StationTest::SetUp();
        reports::registerReportsWindows();
    }

    // 1号仓's latest measurement on screen, as the chooser leaves it.
    void showMeasurement(Form1& f) {
        auto& s = core::shared();
        const auto row = connect()->query(
            QStringLiteral("select TestDate, TemperatureSet from TestData where HouseNo = 1"
                           " order by TestDate desc limit 1"));
        ASSERT_FALSE(row.isEmpty());
        s.CurHouseNo = 1;
        s.CurHouseName = QStringLiteral("1号仓");
        s.CurTestTime =
            db::fromDbDate(row[0][0]).toString(QStringLiteral("yyyy年MM月dd日 hh:mm:ss"));
        const auto readings = core::readTemperatureBlob(row[0][1].toByteArray(), s.UnitPoints);
        for (size_t i = 0; i < readings.size(); ++i) s.PointTemps[i] = readings[i];
        s.MainViewState = 1;
        f.Form_Activate();
    }

    // Triggers the drop-down item and returns the caption and first page of
    // the preview it opened (closing it); "" when none opened.
    QString previewOf(Form1& f, int item, QStringList* pageTexts = nullptr) {
        QString caption;
        QTimer::singleShot(0, [&] {
            auto* preview = qobject_cast<print::ReportPreview*>(QApplication::activeModalWidget());
            if (!preview) return;
            caption = preview->windowTitle();
            if (pageTexts)
                for (const auto& it : preview->document().pages.front().items)
                    *pageTexts << it.text;
            preview->close();
        });
        f.printMenuItem(item)->trigger();
        QCoreApplication::processEvents();
        return caption;
    }
};

TEST_F(PrintCommands, TheDropDownOpensEachPreviewWithItsCaption) {
    Form1& f = core::forms::Form1();
    f.show();
    EXPECT_TRUE(f.button(QStringLiteral("dy"))->isEnabled());
    for (int item : {1, 2, 4}) EXPECT_TRUE(f.printMenuItem(item)->isEnabled()) << item;
    // Nothing on screen yet: the storehouse and cable items do nothing.
    EXPECT_EQ(previewOf(f, 1), QString());
    EXPECT_EQ(previewOf(f, 2), QString());

    showMeasurement(f);
    EXPECT_FALSE(f.sysDianL->isEnabled()) << "the cable item leaves the menu with a measurement";
    QStringList page;
    // 1号仓 of the demo depot: 6 cable rows, 4 layers.
    EXPECT_EQ(previewOf(f, 1, &page), QStringLiteral("仓房打印"));
    EXPECT_TRUE(page.contains(QStringLiteral("1号仓")));
    EXPECT_TRUE(page.contains(core::shared().CurTestTime));
    EXPECT_TRUE(page.contains(QStringLiteral("A-1层")));
    page.clear();
    EXPECT_EQ(previewOf(f, 2, &page), QStringLiteral("电缆打印"));
    EXPECT_TRUE(page.contains(QStringLiteral("4层温度")));
    EXPECT_EQ(previewOf(f, 4), QStringLiteral("仓房管理信息"));

    // The work tables keep the last report's rows; the session is closed.
    EXPECT_EQ(core::shared().ReportDataEnv, nullptr);
    EXPECT_EQ(connect()->scalar(QStringLiteral("select count(*) from WenDuTable")).toInt(), 30);
    EXPECT_TRUE(messages().isEmpty()) << messages().join('\n').toStdString();
}

TEST_F(PrintCommands, AGridBeyondTheReadingArraysOpensNoPreview) {
    Form1& f = core::forms::Form1();
    f.show();
    showMeasurement(f);
    // A damaged layout row, as a restore of a bad configuration left it.
    core::shared().RowCount = 32767;
    core::shared().ColCount = 32767;
    EXPECT_EQ(previewOf(f, 1), QString());
    EXPECT_EQ(previewOf(f, 2), QString());
    ASSERT_EQ(messages().size(), 2);
    for (const QString& m : messages())
        EXPECT_TRUE(m.startsWith(QStringLiteral("1号仓的布点"))) << m.toStdString();
    EXPECT_EQ(core::shared().ReportDataEnv, nullptr);
}

TEST_F(PrintCommands, ThePrintWindowAndTheSummaryOpenFromTheMenu) {
    Form1& f = core::forms::Form1();
    f.show();
    showMeasurement(f);
    EXPECT_TRUE(f.sys22->isEnabled());
    EXPECT_TRUE(f.xxhz->isEnabled());
    const auto captionOf = [&](QAction* item) {
        QString caption;
        QTimer::singleShot(0, [&] {
            QWidget* w = QApplication::activeModalWidget();
            if (!w) return;
            caption = w->windowTitle();
            w->close();
        });
        item->trigger();
        QCoreApplication::processEvents();
        return caption;
    };
    EXPECT_EQ(captionOf(f.sys22), QStringLiteral("仓温打印"));
    EXPECT_EQ(core::shared().CurHouseNo, 1) << "the print window gives CurHouseNo back";
    EXPECT_EQ(captionOf(f.xxhz), QStringLiteral("日期选择"));
}

// The main window's storehouse, cells and layer figures, and its 单仓仓房打印
// page, after a print run over storehouses of other grids: as before the run.
class AfterAPrintRun : public PrintCommands {
protected:
    void SetUp() override {
        PrintCommands::SetUp();
        auto& set = platform::Settings::instance();
        set.setOverride(QString::fromLatin1(print::kPdfFolderSetting), pdfs.path());
        set.setOverride(platform::Settings::kTimeScale, 0.01);
        display::registerDisplayWindows();  // the main window's storehouse display
    }
    void TearDown() override {
        reports::forms::unloadCWPrint();
        mainwin::flushDeletes();
        core::windows::setStorehouseViewFactory({});
        PrintCommands::TearDown();
    }
    struct Seen {
        std::int16_t houseNo = 0;
        QString houseName;
        int rows = 0, cols = 0, layers = 0;
        QStringList layerOne, layerTwo;  // cells as "caption@left,top", then the figures
        QStringList page;
        bool operator==(const Seen&) const = default;
        friend void PrintTo(const Seen& m, std::ostream* os) {
            *os << m.houseNo << ' ' << m.houseName.toStdString() << ' ' << m.rows << "×" << m.cols
                << "×" << m.layers << "\n  一层: " << m.layerOne.join(' ').toStdString()
                << "\n  二层: " << m.layerTwo.join(' ').toStdString()
                << "\n  page: " << m.page.join(' ').toStdString();
        }
    };
    QStringList view(Form1& f, int button) {
        QTest::mouseClick(f.tu[size_t(button)], Qt::LeftButton);
        QStringList out;
        for (const auto& l : core::shared().section<display::DisplayState>().scene.labels)
            if (l.visible) out << QStringLiteral("%1@%2,%3").arg(l.caption).arg(l.left).arg(l.top);
        for (int i = 0; i <= 2; ++i) out << f.cws[size_t(i)]->text();
        return out;
    }
    Seen seen(Form1& f) {
        const auto& s = core::shared();
        Seen m{s.CurHouseNo, s.CurHouseName, s.RowCount, s.ColCount, s.LayerCount, {}, {}, {}};
        m.layerOne = view(f, 3);
        m.layerTwo = view(f, 4);
        previewOf(f, 1, &m.page);
        // The time the page was made is the clock's, not the storehouse's.
        for (qsizetype i = 0; i < m.page.size(); ++i)
            if (m.page[i].contains(QStringLiteral("制表时间"))) m.page = m.page.mid(0, i + 1);
        return m;
    }
    // 仓温打印 → 搜索 → the storehouses `only` names (all when empty) → 仓房打印 → 关闭.
    void printRun(const QStringList& only = {}) {
        reports::CWPrint& w = reports::forms::CWPrint();
        w.ChXun->click();
        if (!only.isEmpty()) {
            w.QChu->click();
            for (int i = 0; i < w.Picture1->buttonCount(); ++i)
                if (only.contains(w.Picture1->caption(i))) w.Picture1->button(i)->click();
        }
        w.CPrintt->click();
        EXPECT_EQ(messages().last(), QStringLiteral("打印完毕"));
        w.cmdClose->click();
        mainwin::flushDeletes();
    }
    QTemporaryDir pdfs;
};

TEST_F(AfterAPrintRun, TheMainWindowKeepsItsStorehouseAndGrid) {
    Form1& f = core::forms::Form1();
    f.show();
    showMeasurement(f);
    const Seen before = seen(f);
    ASSERT_EQ(before.rows * before.cols, 30) << "1号仓: 30 cables";
    ASSERT_TRUE(before.page.contains(QStringLiteral("1号仓")));

    // Every storehouse of the day; 6号仓, of another grid, prints last.
    printRun();
    EXPECT_EQ(QDir(pdfs.path()).entryList(QDir::Files).size(), 6);
    EXPECT_EQ(seen(f), before);

    // The silo alone.
    printRun({QStringLiteral("5号筒仓")});
    EXPECT_EQ(seen(f), before);

    // The monthly summary walks every storehouse too.
    const QDate day = core::parseTestTime(core::shared().CurTestTime).date();
    EXPECT_EQ(reports::summaryGrid(core::shared(), day).rows(), 7);
    EXPECT_EQ(seen(f), before);
}

}  // namespace
