// The close box of every registered window that has one unloads it, as the
// window's own close button does: the next opening is a new instance whose
// load steps show the stored values, never the edits left in the boxes.
#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QPointer>
#include <QWindow>

#include "tests/app/registered_windows.h"

namespace {

using core::windows::WindowId;

// The window manager's close, as the close box sends it: to the native
// window, which asks the widget.
void closeBox(QWidget& w) {
    QCloseEvent e;
    QApplication::sendEvent(w.windowHandle(), &e);
}

bool hasCloseBox(const QWidget& w) {
    const Qt::WindowFlags f = w.windowFlags();
    if (f & Qt::FramelessWindowHint) return false;
    return !(f & Qt::CustomizeWindowHint) || (f & Qt::WindowCloseButtonHint);
}

class CloseBox : public RegisteredWindows {};

TEST_F(CloseBox, EveryRegisteredWindowWithOneIsUnloadedByIt) {
    const auto& o = core::windows::openers();
    int closed = 0;
    for (const WindowRow& row : windowTable()) {
        if (!o.has(row.id) || !row.touch) continue;
        QPointer<QWidget> w = &row.touch();
        if (row.prepare) row.prepare(*w);
        const QString name = QString::fromLatin1(w->metaObject()->className());
        if (hasCloseBox(*w)) {
            w->show();
            QApplication::processEvents();
            closeBox(*w);
            testsupport::flushDeletes();
            EXPECT_TRUE(w.isNull()) << name.toStdString() << " is still loaded";
            ++closed;
        }
        row.unload();
        testsupport::flushDeletes();
    }
    EXPECT_GT(closed, 0);
}

TEST_F(CloseBox, TheAlarmLimitsShowTheStoredRowAfterAnEditLeftByTheCloseBox) {
    QPointer<settings::BaoJSZ> w = &settings::forms::BaoJSZ();
    w->show();
    const QString stored = w->Text1[0]->text();
    ASSERT_NE(stored, QStringLiteral("99"));
    w->Text1[0]->selectAll();
    QTest::keyClicks(w->Text1[0], QStringLiteral("99"));
    ASSERT_TRUE(w->Command1->isEnabled());  // 应用 waits for the edit
    closeBox(*w);
    testsupport::flushDeletes();
    ASSERT_TRUE(w.isNull());

    settings::BaoJSZ& again = settings::forms::BaoJSZ();
    EXPECT_EQ(again.Text1[0]->text(), stored);
    EXPECT_FALSE(again.Command1->isEnabled());
    settings::forms::unloadBaoJSZ();
    testsupport::flushDeletes();
}

TEST_F(CloseBox, TheMeasuringSettingsShowTheStoredRowAfterAnEditLeftByTheCloseBox) {
    QPointer<settings::CanShuSZ> w = &settings::forms::CanShuSZ();
    w->show();
    const QString stored = w->Text3->text();
    ASSERT_NE(stored, QStringLiteral("33"));
    w->Text3->selectAll();
    QTest::keyClicks(w->Text3, QStringLiteral("33"));
    ASSERT_TRUE(w->Command1->isEnabled());
    closeBox(*w);
    testsupport::flushDeletes();
    ASSERT_TRUE(w.isNull());

    settings::CanShuSZ& again = settings::forms::CanShuSZ();
    EXPECT_EQ(again.Text3->text(), stored);
    EXPECT_FALSE(again.Command1->isEnabled());
    settings::forms::unloadCanShuSZ();
    testsupport::flushDeletes();
}

}  // namespace
