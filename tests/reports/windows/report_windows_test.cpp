// The print window, the summary's date and report windows and the silo
// report, driven through their widgets offscreen on a real station; prints
// go into a PDF folder.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "core/state/silo_display_labels.h"
#include "core/windows/window_openers.h"
#include "platform/dialogs.h"
#include "platform/settings.h"
#include "platform/twips.h"
#include "print/printing/report_printer.h"
#include "reports/reports_windows.h"
#include "reports/windows/CWPrint.h"
#include "reports/windows/Form11.h"
#include "reports/windows/Form12.h"
#include "reports/windows/Form14.h"
#include "tests/print/pdf_text.h"
#include "tests/print/qt_print.h"
#include "tests/reports/report_station.h"
#include "tests/support/event_pump.h"
#include "tests/support/mount_namespace.h"
#include "tests/support/stderr_capture.h"

namespace {

using core::windows::WindowId;
using reports::CWPrint;
using reporttest::ReportStation;

// The colour a plan button shows when its storehouse is chosen. greens() compares every button
// against it.
const QColor kGreen(0, 255, 0);

// Each test gets a fresh station, scripted dialogs that record message boxes in dialogs, and a
// temporary directory. Prints go to a "prints" folder inside that directory. SetUp does not create
// the folder, so until something prints, pdfs() lists nothing.
struct ReportWindows : ::testing::Test {
    ReportStation st;
    platform::ScriptedDialogs dialogs;
    QTemporaryDir out;
    QString pdfFolder = QDir(out.path()).filePath(QStringLiteral("prints"));

    // Installs the scripted dialogs, points print output at pdfFolder and sets the time scale to
    // 0.01. Only then does it register the windows.
    void SetUp() override {
        platform::setUserDialogs(&dialogs);
        auto& set = platform::Settings::instance();
        set.setOverride(QString::fromLatin1(print::kPdfFolderSetting), pdfFolder);
        set.setOverride(platform::Settings::kTimeScale, 0.01);
        reports::registerReportsWindows();
    }
    // Unloads each window a test may have opened and runs the deferred deletes. This happens
    // before the overrides are cleared and the dialogs are detached.
    void TearDown() override {
        for (auto unload : {reports::forms::unloadCWPrint, reports::forms::unloadForm12,
                            reports::forms::unloadForm14})
            unload();
        testsupport::flushDeletes();
        platform::Settings::instance().clearOverrides();
        platform::setUserDialogs(nullptr);
    }
    // Lists the folder sorted by name and cuts each entry to the text before its second hyphen.
    // For example, a name of the form "DataRlen16-2号仓-…" becomes "DataRlen16-2号仓". A name with
    // fewer than two hyphens stays whole.
    QStringList pdfs() const {
        QStringList names = QDir(pdfFolder).entryList(QDir::Files, QDir::Name);
        for (QString& n : names) n = n.section(QLatin1Char('-'), 0, 1);  // layout-house
        return names;
    }
    // Returns the text of the first file, in listing order, whose name starts with prefix. Returns
    // an empty string when no file matches.
    QString pdfText(const QString& prefix) const {
        for (const QString& f : QDir(pdfFolder).entryList(QDir::Files))
            if (f.startsWith(prefix)) return reporttest::pdfText(QDir(pdfFolder).filePath(f));
        return {};
    }
};

// A depot of three storehouses measured on 3 May 2024 (a flat one of 3
// cable rows, one of 13, a silo of 8 layers) and one measured in 2023.
struct PrintWindow : ReportWindows {
    void SetUp() override {
        ReportWindows::SetUp();
        st.house(1, 3, 4, 4);
        st.house(2, 13, 2, 3);
        st.house(3, 2, 6, 8, 1, QStringLiteral("3号筒仓"));
        st.house(4, 3, 4, 4);
        st.addHouses();
        st.measurement(1, "2024-05-03 08:00:00", {{0, 181}});
        st.measurement(2, "2024-05-03 09:00:00", {{0, 182}});
        st.measurement(3, "2024-05-03 10:00:00", {{0, 183}});
        st.measurement(1, "2024-12-02 08:00:00", {{0, 184}});
        st.measurement(4, "2023-06-01 08:00:00", {{0, 185}});
        st.open();
        // The window opens on this house and time. The close test expects CurHouseNo to be back at
        // 2 afterwards.
        st.s.CurHouseNo = 2;
        st.s.CurTestTime = QStringLiteral("2024年05月03日 09:00:00");
    }
    // One flag per plan button, true only when the button is both green and enabled. A green but
    // disabled button counts as not chosen.
    static std::vector<bool> greens(CWPrint& w) {
        std::vector<bool> g;
        for (int i = 0; i < w.Picture1->buttonCount(); ++i)
            g.push_back(w.Picture1->buttonColour(i) == kGreen &&
                        w.Picture1->button(i)->isEnabled());
        return g;
    }
};

// The year list holds only the years that have measurements, ascending. Button 4 is not green
// because its storehouse was measured only in 2023. Its width is 702 twips converted to pixels.
TEST_F(PrintWindow, OpensOnTheShownDayAndPrintsOnlyAfterASearch) {
    CWPrint& w = reports::forms::CWPrint();
    EXPECT_EQ(w.Combo1->currentText(), QStringLiteral("2024"));
    EXPECT_EQ(w.Combo2->currentText(), QStringLiteral("05"));
    EXPECT_EQ(w.Combo3->currentText(), QStringLiteral("03"));
    QStringList years;
    for (int i = 0; i < w.Combo1->count(); ++i) years << w.Combo1->itemText(i);
    EXPECT_EQ(years, (QStringList{QStringLiteral("2023"), QStringLiteral("2024")}));
    // Buttons in the plan recordset's order: 1号仓, 2号仓, 3号筒仓, 4号仓.
    ASSERT_EQ(w.Picture1->buttonCount(), 4);
    EXPECT_EQ(greens(w), (std::vector<bool>{true, true, true, false}));
    EXPECT_EQ(w.Picture1->button(0)->width(), platform::twipsToPx(702));

    // Neither print button works before a search. The two clicks give two identical prompts and no
    // PDF.
    w.CPrintt->click();
    w.CPrintL->click();
    EXPECT_EQ(dialogs.texts(), QStringList(2, QStringLiteral("选定年月日后请首先进行搜索!")));
    EXPECT_TRUE(pdfs().isEmpty());

    dialogs.messages.clear();
    // The search stores the shown day in ReportDate, in the long date form.
    w.ChXun->click();
    EXPECT_EQ(st.s.ReportDate, QStringLiteral("2024年05月03日"));
    w.CPrintt->click();
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("打印完毕")});
    // 3 cable rows: DataRlen10; 13 rows: DataRlen16; the silo by its 8 layers: DataRlen16.
    EXPECT_EQ(pdfs(),
              (QStringList{QStringLiteral("DataRlen10-1号仓"), QStringLiteral("DataRlen16-2号仓"),
                           QStringLiteral("DataRlen16-3号筒仓")}));
    // Each storehouse gets its own file, and the silo's file carries the silo's name.
    EXPECT_TRUE(pdfText(QStringLiteral("DataRlen16-3号筒仓")).contains(QStringLiteral("3号筒仓")));
    EXPECT_TRUE(
        pdfText(QStringLiteral("DataRlen16-2号仓")).contains(QStringLiteral("2024年05月03日")));
    EXPECT_EQ(greens(w), (std::vector<bool>{true, true, true, false})) << "a run keeps the colours";
    EXPECT_TRUE(w.CPrintt->isEnabled());

    // Leaving two out: the cable report of the one left.
    w.Picture1->button(0)->click();
    w.Picture1->button(2)->click();
    w.Picture1->button(3)->click();  // disabled: no measurement that day
    dialogs.messages.clear();
    w.CPrintL->click();
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("打印完毕")});
    EXPECT_TRUE(pdfs().contains(QStringLiteral("DataRC3-2号仓")));
}

// QChu unchooses every button but leaves them enabled. Printing then prompts that no storehouse is
// chosen. XAll chooses again only the storehouses measured that day, so the fourth stays off.
TEST_F(PrintWindow, ClearSelectAllAndADayWithoutData) {
    CWPrint& w = reports::forms::CWPrint();
    w.ChXun->click();
    w.QChu->click();
    EXPECT_EQ(greens(w), (std::vector<bool>{false, false, false, false}));
    EXPECT_TRUE(w.Picture1->button(0)->isEnabled());
    w.CPrintt->click();
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("没有选择仓!")});
    w.XAll->click();
    EXPECT_EQ(greens(w), (std::vector<bool>{true, true, true, false}));

    // A typed day of the month without measurements marks nothing.
    dialogs.messages.clear();
    // Typing into the editable day box makes a new search necessary. A search for 4 May finds no
    // measurement, so every button is both unchosen and disabled.
    w.Combo3->setEditText(QStringLiteral("04"));
    EXPECT_TRUE(w.searchNeeded());
    w.ChXun->click();
    EXPECT_EQ(greens(w), (std::vector<bool>{false, false, false, false}));
    EXPECT_FALSE(w.Picture1->button(0)->isEnabled());
    w.CPrintt->click();
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("没有选择仓!")});
    EXPECT_TRUE(pdfs().isEmpty());
}

// Index 1 is 2024 because the years are listed ascending. Choosing the year already shown leaves
// month and day alone.
TEST_F(PrintWindow, ChoosingAYearMovesToDecemberAndAnEmptyMonthDisablesThePlan) {
    CWPrint& w = reports::forms::CWPrint();
    w.Combo1->setCurrentIndex(1);  // 2024, the year on show: nothing moves
    w.Combo1_Click();
    EXPECT_EQ(w.Combo2->currentText(), QStringLiteral("05"));
    EXPECT_EQ(w.Combo3->currentText(), QStringLiteral("03"));

    // Any other year jumps to its December. December 2023 holds nothing, so the day list empties,
    // every plan button is disabled, and both search and print report that the chosen month has no
    // data.
    w.Combo1->setCurrentIndex(0);  // 2023: December has nothing
    w.Combo1_Click();
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("在2023年12月没有测量数据")});
    EXPECT_EQ(w.Combo2->currentText(), QStringLiteral("12"));
    EXPECT_EQ(w.Combo3->count(), 0);
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(w.Picture1->button(i)->isEnabled()) << i;
    dialogs.messages.clear();
    w.ChXun->click();
    w.CPrintt->click();
    EXPECT_EQ(dialogs.texts(), QStringList(2, QStringLiteral("所选年月无数据")));

    dialogs.messages.clear();
    // December 2024 opens on day 02, its only measured day (1号仓 on 2 Dec), without a message.
    w.Combo1->setCurrentIndex(1);  // back to 2024: its December
    w.Combo1_Click();
    EXPECT_EQ(w.Combo2->currentText(), QStringLiteral("12"));
    EXPECT_EQ(w.Combo3->currentText(), QStringLiteral("02"));
    EXPECT_TRUE(dialogs.messages.empty());
}

// Leaving a date box or pressing "搜索" is no new choice: the day on show
// (not the first of its month, in a year that is not the list's first) is
// what the search and the print use.
TEST_F(PrintWindow, TabAndSearchKeepTheChosenDay) {
    // Adds 20 May measurements for the first two storehouses and shows that day. The window is
    // shown and activated because focus and Tab only move in an active window.
    st.measurement(1, "2024-05-20 08:00:00", {{0, 186}});
    st.measurement(2, "2024-05-20 09:00:00", {{0, 187}});
    st.s.CurTestTime = QStringLiteral("2024年05月20日 09:00:00");
    CWPrint& w = reports::forms::CWPrint();
    w.show();
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    auto boxes = [&] {
        return QStringList{w.Combo1->currentText(), w.Combo2->currentText(),
                           w.Combo3->currentText()};
    };
    const QStringList day{QStringLiteral("2024"), QStringLiteral("05"), QStringLiteral("20")};
    ASSERT_EQ(boxes(), day);

    // Tab leaves the year box and then the month box. Each time the boxes must still read
    // 2024/05/20, not a first day or first year.
    w.Combo1->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);  // into the month box
    EXPECT_EQ(boxes(), day);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);  // into the day box
    EXPECT_EQ(boxes(), day);

    w.Combo1->setFocus();
    QTest::mouseClick(w.ChXun, Qt::LeftButton);
    EXPECT_EQ(boxes(), day);
    EXPECT_EQ(st.s.ReportDate, QStringLiteral("2024年05月20日"));
    // Only the two storehouses measured on 20 May are chosen.
    EXPECT_EQ(greens(w), (std::vector<bool>{true, true, false, false}));
    EXPECT_TRUE(dialogs.messages.empty());

    w.CPrintL->click();
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("打印完毕")});
    // pdfs() is sorted by name, so the layout prefix decides the order, not the house number.
    EXPECT_EQ(pdfs(),
              (QStringList{QStringLiteral("DataRC3-2号仓"), QStringLiteral("DataRC4-1号仓")}));
    EXPECT_TRUE(
        pdfText(QStringLiteral("DataRC3-2号仓")).contains(QStringLiteral("2024年05月20日")));
}

// The measurement is removed after the search. The print run reaches the silo and fails there, yet
// still prints the other two. The final box names the silo instead of giving the completion
// message.
TEST_F(PrintWindow, AFailingStorehouseIsNamedAndTheRunGoesOn) {
    CWPrint& w = reports::forms::CWPrint();
    w.ChXun->click();
    // The silo's measurement goes away between the search and the print.
    st.station.exec(QStringLiteral("delete from TestData where HouseNo = 3"));
    // The capture starts before the click so that the run's error line is caught.
    testsupport::StderrCapture err;
    w.CPrintt->click();
    ASSERT_EQ(dialogs.texts().size(), 1);
    const QString end = dialogs.texts().first();
    EXPECT_TRUE(end.contains(QStringLiteral("3号筒仓"))) << end.toStdString();
    EXPECT_FALSE(end.contains(QStringLiteral("打印完毕")));
    // Also one line on standard error, where the box is not seen.
    const QStringList lines = err.stationLines();
    ASSERT_EQ(lines.size(), 1) << lines.join('|').toStdString();
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("orva: 下列仓没有打印：3号筒仓：")))
        << lines[0].toStdString();
    EXPECT_EQ(pdfs(), (QStringList{QStringLiteral("DataRlen10-1号仓"),
                                   QStringLiteral("DataRlen16-2号仓")}));
}

// Into a PDF folder on a full disk: every storehouse is named as not printed
// with the cause, and no cut file is left in the folder.
TEST_F(PrintWindow, AFullPdfFolderNamesEveryStorehouseAndKeepsNoCutFile) {
    // The folder must exist to serve as the mount point of an 8 KB tmpfs. Without a mount
    // namespace the test is skipped.
    ASSERT_TRUE(QDir().mkpath(pdfFolder));
    const testsupport::ScopedTmpfs small(QFile::encodeName(pdfFolder), "size=8k");
    if (!small.mounted()) GTEST_SKIP() << "no mount namespace for a small file system";
    CWPrint& w = reports::forms::CWPrint();
    w.ChXun->click();
    w.CPrintt->click();
    ASSERT_EQ(dialogs.texts().size(), 1);
    const QString end = dialogs.texts().first();
    // Each storehouse is named at the start of a line followed by "：". The disk-full cause must
    // appear once per storehouse, three times in all.
    for (const char* house : {"1号仓", "2号仓", "3号筒仓"})
        EXPECT_TRUE(end.contains(QStringLiteral("\n%1：").arg(QString::fromUtf8(house))))
            << house << ": " << end.toStdString();
    EXPECT_EQ(end.count(QStringLiteral("磁盘空间不足")), 3) << end.toStdString();
    // Hidden entries are counted too, so a partial or temporary file left by a failed write would
    // fail the test.
    EXPECT_TRUE(QDir(pdfFolder)
                    .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)
                    .isEmpty());
}

// A 5 ms timer fires while the run is inside its pause. It records whether the run is marked
// running and its controls are off, then clicks CPrintL. A single completion message and three
// PDFs afterwards show that this click started no second run.
TEST_F(PrintWindow, ControlsAreOffDuringARunAndCurHouseNoComesBackOnClose) {
    CWPrint& w = reports::forms::CWPrint();
    w.ChXun->click();
    bool offDuringRun = false;
    // The 3-s pause lets events through: look at the window from inside the run.
    QTimer::singleShot(5, [&] {
        offDuringRun = w.running() && !w.CPrintt->isEnabled() && !w.CPrintL->isEnabled() &&
                       !w.Picture1->button(0)->isEnabled() && !w.Combo1->isEnabled();
        w.CPrintL->click();  // refused while running
    });
    // CurHouseNo is changed before the run. Closing the window restores 2, the value it had when
    // the window opened.
    st.s.CurHouseNo = 9;  // the builders move it
    w.CPrintt->click();
    EXPECT_TRUE(offDuringRun);
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("打印完毕")});
    EXPECT_EQ(pdfs().size(), 3);
    w.cmdClose->click();
    EXPECT_EQ(st.s.CurHouseNo, 2);
    EXPECT_FALSE(reports::forms::CWPrintLoaded());
}

// With an unreadable shown time the window opens on the latest measured day, 2 Dec 2024, where
// only 1号仓 was measured. A DepotName that names no plan picture raises no message.
TEST_F(PrintWindow, AnUnreadableShownTimeOpensOnTheLatestDayAndAMissingPlanPictureIsNoError) {
    st.s.CurTestTime = QStringLiteral("无");
    st.s.DepotName = QStringLiteral("没有这张图");
    CWPrint& w = reports::forms::CWPrint();
    EXPECT_EQ(w.shownDay(), QDate(2024, 12, 2));
    EXPECT_EQ(w.Combo2->currentText(), QStringLiteral("12"));
    EXPECT_EQ(greens(w), (std::vector<bool>{true, false, false, false}));
    EXPECT_TRUE(dialogs.messages.empty());
}

// showModal blocks in its own event loop. The zero-delay timer runs inside that loop, finds the
// modal window and closes it, which lets showModal return.
TEST_F(PrintWindow, TheMenuOpensItModally) {
    ASSERT_TRUE(core::windows::openers().canShowModal(WindowId::CWPrint));
    bool shown = false;
    QTimer::singleShot(0, [&] {
        auto* w = qobject_cast<CWPrint*>(QApplication::activeModalWidget());
        shown = w != nullptr;
        if (w) w->cmdClose->click();
    });
    core::windows::openers().showModal(WindowId::CWPrint);
    EXPECT_TRUE(shown);
    EXPECT_FALSE(reports::forms::CWPrintLoaded());
}

// The dates are built in the current month, so the day list follows the clock. on(day) gives 08:00
// on that day.
struct SummaryWindows : ReportWindows {
    QDate today = QDate::currentDate();
    QString on(int day) const {
        return QDate(today.year(), today.month(), day)
            .toString(QStringLiteral("yyyy-MM-dd 08:00:00"));
    }
};

// The year list has 51 entries and starts on the current year. The day list fills after the window
// opens, so the test pumps events for up to 3000 ms. Day 3 is measured for two storehouses but
// listed once, and the latest day, 17, is chosen.
TEST_F(SummaryWindows, TheDayListHoldsTheMeasuredDaysWithTheLatestChosen) {
    st.house(1, 3, 4, 4);
    st.house(2, 3, 4, 3);
    st.addHouses();
    st.measurement(1, on(17), {{0, 180}});
    st.measurement(2, on(3), {{0, 190}});
    st.measurement(1, on(3), {{0, 200}});
    st.open();
    reports::Form12& f = reports::forms::Form12();
    EXPECT_EQ(f.Combo1->count(), 51);
    EXPECT_EQ(f.Combo1->currentText(), QString::number(today.year()));
    ASSERT_TRUE(testsupport::pumpUntil([&] { return f.Combo3->count() > 0; }, 3000));
    EXPECT_EQ(f.Combo3->itemText(0), QStringLiteral("03"));
    EXPECT_EQ(f.Combo3->itemText(1), QStringLiteral("17"));
    EXPECT_EQ(f.Combo3->count(), 2);
    EXPECT_EQ(f.Combo3->currentText(), QStringLiteral("17"));

    // A typed day that does not exist: told, and the window stays.
    f.Combo3->setEditText(QStringLiteral("32"));
    f.Command1->click();
    EXPECT_EQ(dialogs.texts().size(), 1);
    EXPECT_TRUE(reports::forms::Form12Loaded());

    f.Combo3->setEditText(QStringLiteral("03"));
    int rows = 0;
    QString caption;
    // Command1 opens a modal report window. The timer reads its grid rows and caption, requires at
    // least one printed page, then closes it. After that the summary window is unloaded.
    QTimer::singleShot(0, [&] {
        auto* r = qobject_cast<reports::Form11*>(QApplication::activeModalWidget());
        if (!r) return;
        rows = r->VSFlexGrid1().rows();
        caption = r->windowTitle();
        EXPECT_GE(r->VSPrinter1->document().pages.size(), 1u);
        r->close();
    });
    f.Command1->click();
    EXPECT_EQ(caption, QStringLiteral("打印"));
    EXPECT_EQ(rows, 3);
    EXPECT_FALSE(reports::forms::Form12Loaded());
}

// The station has a house but no measurements. Opening the window gives a message and an empty day
// list. Command1 then gives a second message and unloads the window without opening a report.
TEST_F(SummaryWindows, AnEmptyStationSaysSoAndOkClosesWithoutAReport) {
    st.house(1, 3, 4, 4);
    st.addHouses();
    st.open();
    reports::Form12& f = reports::forms::Form12();
    ASSERT_TRUE(testsupport::pumpUntil([&] { return !dialogs.messages.empty(); }, 3000));
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("库中无数据！")});
    EXPECT_EQ(f.Combo3->count(), 0);
    dialogs.messages.clear();
    f.Command1->click();
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("对不起，该月没有汇总信息！")});
    EXPECT_FALSE(reports::forms::Form12Loaded());
}

TEST_F(ReportWindows, SiloReportOpensFromTheRegistryAndRebuildsForANewMeasurement) {
    st.house(5, 2, 3, 4, 1, QStringLiteral("5号筒仓"));
    st.addHouses();
    st.measurement(5, "2008-03-05 08:07:09", {}, {18.3f, 20.0f, 60.0f, 3276.7f});
    st.open();
    auto& s = st.s;
    s.CurHouseNo = 5;
    s.CurHouseName = QStringLiteral("5号筒仓");
    s.ChosenTestTime = QStringLiteral("2008年03月05日 08:07:09");
    s.ColCount = 3;
    s.LayerCount = 4;
    s.PointTemps.fill(200);
    // Only label indices 8 to 10 have text, "20.0". The page must show it as "20.0#".
    s.section<core::SiloDisplayLabels>().text = [](int index) {
        return index >= 8 && index <= 10 ? QStringLiteral("20.0") : QString();
    };
    ASSERT_TRUE(core::windows::openers().canShowModeless(WindowId::Form14));
    core::windows::openers().showModeless(WindowId::Form14);
    ASSERT_TRUE(reports::forms::Form14Loaded());
    reports::Form14& f = reports::forms::Form14();
    EXPECT_TRUE(f.isVisible());
    EXPECT_FALSE(f.isModal());
    EXPECT_EQ(f.windowTitle(), QStringLiteral("筒仓打印"));
    auto texts = [&] {
        QStringList t;
        for (const auto& it : f.VSPrinter1->document().pages.front().items) t << it.text;
        return t;
    };
    // Readings are in tenths of a degree, so the fill of 200 is 20.0 and the later fill of 215
    // shows as 21.5.
    EXPECT_TRUE(texts().contains(QStringLiteral("20.0#")));
    EXPECT_TRUE(texts().contains(QStringLiteral("无效")));  // the outside humidity

    s.ChosenTestTime = QStringLiteral("2008年03月06日 08:00:00");
    s.PointTemps.fill(215);
    // Opening again with a new time and new readings reuses the same window object and rebuilds
    // its pages.
    core::windows::openers().showModeless(WindowId::Form14);
    EXPECT_EQ(&reports::forms::Form14(), &f);
    EXPECT_TRUE(texts().contains(QStringLiteral("21.5")));
    bool newTime = false;
    for (const QString& t : texts())
        newTime |= t.endsWith(QStringLiteral("2008年03月06日 08:00:00"));
    EXPECT_TRUE(newTime);

    // The preview's own print command goes through the print operation.
    f.VSPrinter1->print->trigger();
    EXPECT_TRUE(dialogs.messages.empty());
    const QStringList files = QDir(pdfFolder).entryList(QDir::Files);
    ASSERT_EQ(files.size(), 1);
    EXPECT_TRUE(files.first().startsWith(QStringLiteral("Form14-"))) << files.first().toStdString();
}

}  // namespace
