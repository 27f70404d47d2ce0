// Every window the program registers, loaded on the demo depot while a
// storehouse's latest measurement is shown: each label, edit line and combo
// box shows its whole text within its control, and each drop-down list,
// opened, each of its entries, as Qt draws them (tests/support/drawn_text.h).
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <functional>

#include "tests/app/registered_windows.h"
#include "tests/support/drawn_text.h"

namespace {

using core::windows::WindowId;

// Each control of `window` on screen whose text is cut: its name, its text and
// where the text went.
QStringList cutTexts(QWidget& window) {
    QStringList cut;
    for (QWidget* c : window.findChildren<QWidget*>()) {
        if (!c->isVisibleTo(&window)) continue;
        const testsupport::DrawnText d = testsupport::drawnText(c);
        if (d.judged && !d.whole)
            cut << QStringLiteral("%1 %2 \"%3\" (%4)")
                       .arg(QString::fromLatin1(c->metaObject()->className()), c->objectName(),
                            d.text, d.detail);
    }
    return cut;
}

// Each entry of each drop-down list of `window` on screen that its open list
// draws cut.
QStringList cutListEntries(QWidget& window) {
    QStringList cut;
    for (QComboBox* c : window.findChildren<QComboBox*>()) {
        if (!c->isVisibleTo(&window) || c->count() == 0) continue;
        for (const QString& entry : testsupport::cutListEntries(c))
            cut << c->objectName() + QLatin1Char(' ') + entry;
    }
    return cut;
}

class WindowTexts : public RegisteredWindows {
protected:
    // Shows `w` and paints it once, as the keeper first sees it.
    static QStringList shownCut(QWidget& w) {
        w.show();
        QApplication::processEvents();
        w.grab();
        return cutTexts(w);
    }
    // Loads each registered window as the keeper finds it and expects
    // `cutIn` to find nothing cut in it.
    static void eachWindow(const std::function<QStringList(QWidget&)>& cutIn) {
        const auto& o = core::windows::openers();
        for (int i = 0; i <= int(WindowId::FormDebug); ++i) {
            const auto id = WindowId(i);
            if (!o.has(id)) continue;
            const auto row = std::find_if(windowTable().begin(), windowTable().end(),
                                          [id](const WindowRow& r) { return r.id == id; });
            ASSERT_NE(row, windowTable().end()) << "window " << i << " has no row";
            if (!row->touch) continue;
            QWidget& w = row->touch();
            if (row->prepare) row->prepare(w);
            const QString name = w.objectName().isEmpty()
                                     ? QString::fromLatin1(w.metaObject()->className())
                                     : w.objectName();
            EXPECT_EQ(cutIn(w).join(QLatin1Char('\n')).toStdString(), "") << name.toStdString();
            row->unload();
            testsupport::flushDeletes();
        }
    }
};

TEST_F(WindowTexts, EveryRegisteredWindowShowsItsTextsWhole) {
    // Without a Chinese font every text is drawn in boxes and the walk judges
    // nothing a keeper sees (also when a font set of the tests' own hides it).
    ASSERT_FALSE(QFontDatabase::families(QFontDatabase::SimplifiedChinese).isEmpty())
        << "no Chinese font: setup.sh installs fonts-wqy-microhei";
    EXPECT_EQ(shownCut(*form).join(QLatin1Char('\n')).toStdString(), "") << "Form1";
    eachWindow(shownCut);
}

// Each drop-down list of each window, opened: every entry is drawn whole,
// however narrow the box the layout gives it (the print window's month and
// day boxes hold two digits, and their lists a scroll bar too).
TEST_F(WindowTexts, EveryOpenListShowsItsEntriesWhole) {
    eachWindow([](QWidget& w) {
        w.show();
        QApplication::processEvents();
        return cutListEntries(w);
    });
}

// The legend's four lines change with the colour clicked: each set fits.
TEST_F(WindowTexts, TheColourLegendShowsEveryExplanationWhole) {
    for (int colour = 2; colour <= 6; ++colour) {
        measure::forms::Formjc().Image1_Click(colour);
        ASSERT_TRUE(core::forms::FormBZLoaded());
        EXPECT_EQ(shownCut(core::forms::FormBZ()).join(QLatin1Char('\n')).toStdString(), "")
            << "colour " << colour;
    }
    core::forms::unloadFormBZ();
    measure::forms::unloadFormjc();
    testsupport::flushDeletes();
}

}  // namespace
