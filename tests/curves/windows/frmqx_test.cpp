// The curve window offscreen: opened modally and modeless, the legend and
// "清除"/"全选" toggles, printing into a PDF file and without a printer.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QPrinterInfo>
#include <QTemporaryDir>
#include <QTimer>

#include "core/state/shared_state.h"
#include "core/windows/window_openers.h"
#include "curves/curves_windows.h"
#include "curves/windows/frmqx.h"
#include "platform/dialogs.h"
#include "platform/settings.h"
#include "print/printing/report_printer.h"
#include "tests/curves/curve_rows.h"
#include "tests/support/event_pump.h"

using core::windows::WindowId;
using curves::frmqx;
namespace forms = curves::forms;

namespace {

class CurveWindow : public ::testing::Test {
protected:
    // Each case starts from fresh shared state and an empty opener registry, so windows and values
    // left by an earlier case cannot leak in. The scripted dialogs record message boxes instead of
    // showing them.
    void SetUp() override {
        core::resetShared();
        core::windows::openers().clear();
        platform::setUserDialogs(&dialogs);
        testsupport::Storehouse h;
        // One storehouse of 2 rows, 2 columns and 2 layers, so each measurement covers 8 points
        // and its blob carries 8 readings.
        h.number = 1, h.name = QStringLiteral("1号仓"), h.rows = 2, h.cols = 2, h.layers = 2;
        st.addStorehouse(h);
        // Six measurements on consecutive days of one month. Slot 0 rises by 10 a day, from 160 to
        // 210, while slots 1 to 7 hold 200 to 260 every day.
        for (int d = 1; d <= 6; ++d)
            curvetest::addMeasurement(
                st, 1, QStringLiteral("2024-05-%1 08:00:00").arg(d, 2, 10, QLatin1Char('0')),
                curvetest::rawBlob(
                    {std::int16_t(150 + 10 * d), 200, 210, 220, 230, 240, 250, 260}));
        // One measurement in an earlier month of the same year, with a single reading, so the
        // yearly curves have a second month.
        curvetest::addMeasurement(st, 1, QStringLiteral("2024-03-02 08:00:00"),
                                  curvetest::rawBlob({100}));
        auto& s = core::shared();
        st.open(s);
        s.CurHouseNo = 1;
        s.CurHouseName = QStringLiteral("1号仓");
        s.CurTestTime = QStringLiteral("2024年05月06日 08:00:00");
        // MonthTestCount matches the six measurements added above, so the month curves take all of
        // them.
        s.CurTestYear = 2024, s.CurTestMonth = 5, s.MonthTestCount = 6;
        s.RowCount = 2, s.ColCount = 2, s.LayerCount = 2, s.CableOrientation = 1;
        s.UnitPoints = 512, s.CurveInvalid = 16, s.AlarmMargin = 2;
        s.PickRow = 1, s.PickCol = 1, s.PickLayer = 1;
        curves::registerCurvesWindows();
    }
    void TearDown() override {
        // The window is unloaded and pending deletes are run before the dialogs pointer is
        // cleared, because the dialogs member dies right after this fixture.
        forms::unloadfrmqx();
        testsupport::flushDeletes();
        platform::setUserDialogs(nullptr);
        // Print cases override the PDF folder; clearing the overrides keeps that folder from
        // reaching the next case.
        platform::Settings::instance().clearOverrides();
        core::windows::openers().clear();
        core::resetShared();
    }
    // CurveMode is set before the form is fetched because Form_Activate reads it to choose what to
    // draw.
    frmqx& drawn(int mode) {
        core::shared().CurveMode = std::int16_t(mode);
        frmqx& w = forms::frmqx();
        w.Form_Activate();
        return w;
    }
    // Counts the visible segments of one curve; a fully shown month curve over six measurements
    // gives 6.
    size_t shownOf(const frmqx& w, int curve) {
        size_t n = 0;
        for (size_t i = 0; i < w.drawing().segments.size(); ++i)
            if (w.drawing().segments[i].curve == curve && w.segmentShown(i)) ++n;
        return n;
    }
    testsupport::Station st{testsupport::Station::kSchemaOnly};
    platform::ScriptedDialogs dialogs;
};

TEST_F(CurveWindow, MenuPathShowsItModallyAndDrawsOnActivation) {
    core::shared().CurveMode = 2;
    bool checked = false;
    // showModal below blocks in its own event loop, so the checks are queued to run inside it.
    // They wait up to 5 s for the window to show and finish drawing, then click Backcom to end the
    // modal loop.
    QTimer::singleShot(0, [&] {
        ASSERT_TRUE(testsupport::pumpUntil(
            [] {
                return forms::frmqxLoaded() && forms::frmqx().isVisible() &&
                       forms::frmqx().CurvesDrawn() == 2;
            },
            5000));
        frmqx& w = forms::frmqx();
        EXPECT_EQ(w.windowTitle(), QStringLiteral("1号仓-2024年度"));
        EXPECT_EQ(w.LTitle->text(), QStringLiteral("1号仓-2024年度仓温变化曲线图"));
        EXPECT_EQ(w.XianS.size(), 7u);
        // March and May; March's layer 2 has no valid reading and no point.
        EXPECT_EQ(w.drawing().segments.size(), 7u * 7 - 1);
        EXPECT_FALSE(w.timeAxis().alarmShown);
        EXPECT_TRUE(w.Label4->isHidden());
        checked = true;
        w.Backcom->click();
    });
    // Unloading first makes showModal build a new window rather than reuse one.
    core::windows::openers().unload(WindowId::frmqx);
    core::windows::openers().showModal(WindowId::frmqx);
    // checked shows that the queued block ran before showModal returned.
    EXPECT_TRUE(checked);
    EXPECT_FALSE(forms::frmqxLoaded());
    // The tables outlive the window.
    EXPECT_TRUE(forms::frmqxSlot().variables().tables.hasEntries(3));
}

TEST_F(CurveWindow, MonthLayerCurvesShowTheAlarmLine) {
    frmqx& w = drawn(1);
    EXPECT_TRUE(w.timeAxis().alarmShown);
    // 5670 = 7560 − 7 × 270, the same scale the point-mode case checks. Here 270 is 250 + 20, the
    // 25 °C and the margin 2 in tenths.
    EXPECT_DOUBLE_EQ(w.timeAxis().alarmY, 5670);  // May: 25 °C, margin 2
    EXPECT_FALSE(w.Label4->isHidden());
    EXPECT_EQ(w.windowTitle(), QStringLiteral(" 1号仓-2024-05"));
    // Seven curves over six measurements.
    EXPECT_EQ(w.drawing().segments.size(), 7u * 6);
    for (auto* t : w.Text3) EXPECT_TRUE(t->isHidden());
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(CurveWindow, LegendAndClearAllToggles) {
    core::shared().CurveMode = 1;
    frmqx& w = forms::frmqx();
    // A legend click before Form_Activate has drawn anything must be harmless. It leaves flag 0 at
    // -1, which the later clicks show to mean shown.
    w.XianS_Click(0);  // nothing drawn yet
    EXPECT_EQ(w.CurveShown()[0], -1);
    EXPECT_EQ(w.CurvesDrawn(), 1);

    w.Form_Activate();
    ASSERT_EQ(w.XianS.size(), 7u);
    EXPECT_EQ(w.XianS[5]->property("backColour").value<QColor>(), QColor(150, 220, 110));
    // Each legend click flips one curve. Hiding gives flag 0 and no shown segments, a second click
    // restores all six and flag -1, and the other curves stay as they were.
    w.XianS[2]->click();
    EXPECT_EQ(shownOf(w, 2), 0u);
    EXPECT_EQ(shownOf(w, 1), 6u);
    EXPECT_EQ(w.CurveShown()[2], 0);
    w.XianS[2]->click();
    EXPECT_EQ(shownOf(w, 2), 6u);
    EXPECT_EQ(w.CurveShown()[2], -1);

    // QuanX captioned 清除 hides every curve and relabels itself 全选 with tag 0; the next click shows
    // them all and returns to 清除 with tag 1.
    w.QuanX->click();
    for (int c = 0; c < 7; ++c) EXPECT_EQ(shownOf(w, c), 0u) << c;
    EXPECT_EQ(w.QuanX->text(), QStringLiteral("全选"));
    EXPECT_EQ(w.quanXTag(), 0);
    w.QuanX->click();
    for (int c = 0; c < 7; ++c) EXPECT_EQ(shownOf(w, c), 6u) << c;
    EXPECT_EQ(w.QuanX->text(), QStringLiteral("清除"));
    EXPECT_EQ(w.quanXTag(), 1);
}

TEST_F(CurveWindow, PointClicksReuseTheWindowAndReplaceTheDrawing) {
    auto& s = core::shared();
    s.CurveMode = 4;
    // The second showModeless below must hand back this same window, so its address is kept.
    core::windows::openers().showModeless(WindowId::frmqx);
    frmqx* first = &forms::frmqx();
    first->Form_Activate();
    // Child counts are taken after the first drawing; a redraw must replace these widgets, not add
    // to them.
    const auto buttons = first->findChildren<QPushButton*>().size();
    const auto labels = first->findChildren<QLabel*>().size();
    // Point mode draws five curves, each over the six measurements.
    EXPECT_EQ(first->drawing().segments.size(), 5u * 6);
    EXPECT_FALSE(first->Text3[0]->isHidden());
    EXPECT_EQ(first->Text3[0]->text(), QStringLiteral("长: 01 点"));
    // segments[2] ends at the first day's slot-0 reading, 150 + 10 × 1 = 160.
    EXPECT_DOUBLE_EQ(first->drawing().segments[2].line.y2, 7560 - 7 * 160);  // slot 0, 1 May
    ASSERT_TRUE(s.data.RsTestData);
    EXPECT_EQ(s.data.RsTestData->sort(), QStringLiteral("TestDate"));

    // PickCol 2 selects slot 2, which holds 210 in every measurement of the month.
    s.PickCol = 2;  // slot 2
    core::windows::openers().showModeless(WindowId::frmqx);
    ASSERT_EQ(&forms::frmqx(), first);
    first->Form_Activate();
    // Widgets dropped by the redraw are deleted later, so pending deletes run before the children
    // are counted.
    testsupport::flushDeletes();
    EXPECT_EQ(first->findChildren<QPushButton*>().size(), buttons);
    EXPECT_EQ(first->findChildren<QLabel*>().size(), labels);
    EXPECT_EQ(first->XianS.size(), 5u);
    EXPECT_EQ(first->drawing().segments.size(), 5u * 6);
    EXPECT_DOUBLE_EQ(first->drawing().segments[2].line.y2, 7560 - 7 * 210);
    EXPECT_EQ(first->Text3[1]->text(), QStringLiteral("宽: 02 点"));
}

TEST_F(CurveWindow, PrintsIntoAPdfFileWithoutItsButtons) {
    QTemporaryDir out;
    // With the PDF folder pointed at a temporary directory, Printcom writes a file there and needs
    // no printer.
    platform::Settings::instance().setOverride(QString::fromLatin1(print::kPdfFolderSetting),
                                               out.path());
    frmqx& w = drawn(1);
    w.resize(900, 800);
    // The window is grabbed at a fixed size and searched for a pure red pixel, so a curve must
    // have been painted before printing.
    const QImage page = w.grab().toImage();
    bool red = false;
    for (int y = 0; y < page.height() && !red; ++y)
        for (int x = 0; x < page.width() && !red; ++x)
            red = page.pixelColor(x, y) == QColor(255, 0, 0);
    EXPECT_TRUE(red) << "the inside temperature's curve is on the page";

    w.Printcom->click();
    EXPECT_TRUE(dialogs.messages.empty());
    const auto files = QDir(out.path()).entryInfoList({QStringLiteral("*.pdf")});
    ASSERT_EQ(files.size(), 1);
    EXPECT_GT(files.first().size(), 1000);
    // Printing hides these buttons while it runs; each must be visible again afterwards.
    for (auto* b : {w.Printcom, w.QuanX, w.Backcom}) EXPECT_FALSE(b->isHidden());
}

TEST_F(CurveWindow, PrintFailureSaysSoAndTheButtonsComeBack) {
    // Without a default printer and without a PDF folder override, printing must fail. A machine
    // with a printer would print instead, so the case is skipped there.
    if (!QPrinterInfo::defaultPrinter().isNull()) GTEST_SKIP() << "this machine has a printer";
    frmqx& w = drawn(2);
    bool hiddenMeanwhile = false;
    // Records, at the moment the message appears, whether all three buttons are still hidden. The
    // failure is therefore reported before the buttons come back.
    dialogs.onMessage = [&](const platform::MessageRequest&) {
        hiddenMeanwhile = w.Printcom->isHidden() && w.QuanX->isHidden() && w.Backcom->isHidden();
    };
    w.Printcom->click();
    EXPECT_EQ(dialogs.texts(),
              QStringList{QStringLiteral("曲线不能被打印!\n没有默认打印机，报表没有打印！")});
    EXPECT_TRUE(hiddenMeanwhile);
    for (auto* b : {w.Printcom, w.QuanX, w.Backcom}) EXPECT_FALSE(b->isHidden());

    // A PDF folder that cannot be made (its parent is a file) fails the same way.
    QTemporaryDir tmp;
    QFile blocker(tmp.filePath(QStringLiteral("file")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    platform::Settings::instance().setOverride(QString::fromLatin1(print::kPdfFolderSetting),
                                               tmp.filePath(QStringLiteral("file/pdf")));
    w.Printcom->click();
    // The second failure adds exactly one more message.
    EXPECT_EQ(dialogs.texts().size(), 2);
}

}  // namespace

// Every axis label's place holds its whole text in the font the window
// draws with, in all five modes: a minus sign cut off would read a frost as
// a warm reading.
TEST_F(CurveWindow, EveryAxisLabelHoldsItsWholeText) {
    for (int mode : {1, 2, 3, 4, 5}) {
        SCOPED_TRACE(mode);
        // Each mode gets a freshly built window; the unload and flush at the end of the loop keep
        // the next drawn() from reusing this one.
        frmqx& w = drawn(mode);
        const QFontMetricsF metrics(w.font());
        std::vector<curves::AxisLabel> labels = w.valueAxis().labels;
        labels.insert(labels.end(), w.timeAxis().labels.begin(), w.timeAxis().labels.end());
        ASSERT_FALSE(labels.empty());
        bool belowZero = false;
        for (const auto& l : labels) {
            belowZero = belowZero || l.text.startsWith(QLatin1Char('-'));
            const double room = l.width / 15.0;  // twips to pixels, as the window paints
            EXPECT_LE(metrics.horizontalAdvance(l.text), room) << l.text.toStdString();
        }
        // Each mode must give at least one negative label, otherwise the minus-sign room check
        // would cover nothing.
        EXPECT_TRUE(belowZero);
        forms::unloadfrmqx();
        testsupport::flushDeletes();
    }
}
