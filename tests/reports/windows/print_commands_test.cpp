// The main window's print commands with the reports registered: a shown
// measurement of the demo depot, and the "dy" drop-down opening each
// preview with its caption over the work tables just filled.
#include <QApplication>
#include <QTimer>

#include "core/data/temperature_blob.h"
#include "print/preview/ReportPreview.h"
#include "reports/reports_windows.h"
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

}  // namespace
