// The controls' stand-ins: the simple-style combo box shows only its edit
// line and steps through its list by the arrow keys; a window's texts are
// fitted to their controls by the size of their font.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QWidget>

#include "core/windows/elided_button.h"
#include "core/windows/simple_combo.h"
#include "core/windows/text_fit.h"
#include "tests/support/drawn_text.h"

namespace {

using testsupport::drawnText;

TEST(SimpleCombo, ShowsOnlyItsEditLineAndStepsByTheArrowKeys) {
    QWidget w;
    auto* c = new core::windows::SimpleCombo(&w);
    c->setGeometry(10, 10, 73, 20);
    c->addItems({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
    c->setEditText(QStringLiteral("21.375"));
    w.show();
    QApplication::processEvents();
    // No arrow: the edit line takes the box but its frame.
    EXPECT_GE(c->lineEdit()->width(), c->width() - 6);
    EXPECT_EQ(c->currentText(), QStringLiteral("21.375"));

    c->setCurrentIndex(0);
    c->lineEdit()->setFocus();
    QTest::keyClick(c->lineEdit(), Qt::Key_Down);
    EXPECT_EQ(c->currentText(), QStringLiteral("2"));
    QTest::keyClick(c->lineEdit(), Qt::Key_Up);
    EXPECT_EQ(c->currentText(), QStringLiteral("1"));
    // No pop-up list, whatever asks for one.
    QTest::keyClick(c->lineEdit(), Qt::Key_F4);
    QTest::keyClick(c->lineEdit(), Qt::Key_Down, Qt::AltModifier);
    EXPECT_FALSE(c->view()->isVisible());
}

// A window with a label, an edit line and a drop-down list, each too narrow
// for a date at the window's font.
struct Fitted : ::testing::Test {
    QWidget w;
    QLabel* label = new QLabel(&w);
    QLineEdit* edit = new QLineEdit(&w);
    QComboBox* list = new QComboBox(&w);
    void SetUp() override {
        label->setAlignment(Qt::AlignCenter);
        label->setGeometry(0, 0, 60, 20);
        edit->setGeometry(0, 30, 60, 20);
        list->setGeometry(0, 60, 90, 20);
        list->addItem(QStringLiteral("2026年12月"));
        core::windows::fitTexts(&w);
        w.show();
        QApplication::processEvents();
    }
    void paint() {
        w.grab();
        QApplication::processEvents();
    }
};

TEST_F(Fitted, ATextTooWideIsDrawnSmallerAndWholeThenGetsItsSizeBack) {
    const QFont base = label->font();
    label->setText(QStringLiteral("2023-07-10"));
    edit->setText(QStringLiteral("2026-12-14"));
    paint();
    for (QWidget* c :
         {static_cast<QWidget*>(label), static_cast<QWidget*>(edit), static_cast<QWidget*>(list)}) {
        const auto d = drawnText(c);
        EXPECT_TRUE(d.judged && d.whole) << d.text.toStdString() << " " << d.detail.toStdString();
    }
    EXPECT_LT(label->font().pointSizeF(), base.pointSizeF());
    EXPECT_EQ(edit->displayText(), QStringLiteral("2026-12-14"));

    // A short text again: the font the window gave.
    label->setText(QStringLiteral("12"));
    edit->setText(QStringLiteral("12"));
    paint();
    EXPECT_EQ(label->font(), base);
    EXPECT_EQ(edit->font(), base);
}

TEST_F(Fitted, AFontTheWindowSetsIsTheNewSizeToFitFrom) {
    QFont big = label->font();
    big.setPointSizeF(big.pointSizeF() + 4);
    label->setFont(big);
    label->setText(QStringLiteral("12"));
    paint();
    EXPECT_EQ(label->font(), big);
    label->setText(QStringLiteral("2023-07-10"));
    paint();
    const auto d = drawnText(label);
    EXPECT_TRUE(d.judged && d.whole) << d.detail.toStdString();
    EXPECT_LT(label->font().pointSizeF(), big.pointSizeF());
}

// A face with no italic of its own (the CJK font, and on a new machine the
// fallback Latin font too) is slanted by Qt, and the slanted glyphs reach past
// their advances; Qt draws the text in a box that wide. At every width from
// the advances' own (each control fits the text there at some smaller size) to
// roomy, each control draws its text whole, and where there is room it keeps
// the font the window gave.
TEST_F(Fitted, ASlantedTextIsFittedToWhereItsGlyphsReachNotToTheirAdvances) {
    QFont slanted(QStringLiteral("WenQuanYi Micro Hei"));
    slanted.setPointSizeF(12);
    slanted.setItalic(true);
    const QString text = QStringLiteral("2023-07-10");
    const QFontMetricsF fm(slanted);
    const int advance = int(fm.horizontalAdvance(text));
    ASSERT_GT(fm.boundingRect(QRectF(0, 0, 1000, 100), Qt::AlignLeft, text).width(),
              fm.horizontalAdvance(text) + 2)
        << "no slant of Qt's own here: is fonts-wqy-microhei installed?";
    list->clear();
    list->addItem(text);
    label->setText(text);
    edit->setText(text);
    const std::vector<QWidget*> controls = {label, edit, list};
    for (QWidget* c : controls) c->setFont(slanted);

    for (int width = advance; width <= advance + 40; ++width) {
        for (QWidget* c : controls) c->resize(width, 24);
        paint();
        for (QWidget* c : controls) {
            const auto d = drawnText(c);
            EXPECT_TRUE(d.judged && d.whole) << c->metaObject()->className() << " at " << width
                                             << " px: " << d.detail.toStdString();
        }
    }
    for (QWidget* c : controls) EXPECT_EQ(c->font(), slanted) << c->metaObject()->className();
}

// A plan button's caption wider than the button shows its start, cut with
// "…", inside the button; a caption that fits shows whole. The button draws
// exactly that, and text() keeps the whole caption.
TEST(ElidedButton, ALongCaptionShowsItsStartCutAtItsEnd) {
    const QString style = QStringLiteral(
        "QPushButton { background-color: #00ff00; color: black; border: 1px solid #404040; }");
    const QString longName = QStringLiteral("东区第一储备粮库") + QString(247, QChar(0x4ED3));
    for (const QString& caption : {longName, QStringLiteral("5号筒仓")}) {
        SCOPED_TRACE(caption.left(8).toStdString());
        // The measurement window's plan button: 720 × 324 twips, 8 pt.
        QFont font;
        font.setPointSize(8);
        core::windows::ElidedButton b(caption);
        b.setStyleSheet(style);
        b.setFont(font);
        b.resize(48, 22);
        b.ensurePolished();
        EXPECT_EQ(b.text(), caption);
        const QString shown = b.shownText();
        if (caption == longName) {
            ASSERT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
            EXPECT_TRUE(shown.size() > 1 && caption.startsWith(shown.chopped(1)))
                << shown.toStdString();
        } else {
            EXPECT_EQ(shown, caption);
        }
        QStyleOptionButton opt;
        opt.initFrom(&b);
        const QRect room = b.style()->subElementRect(QStyle::SE_PushButtonContents, &opt, &b);
        EXPECT_LE(QFontMetricsF(b.font()).horizontalAdvance(shown), room.width());

        QPushButton plain(shown);
        plain.setStyleSheet(style);
        plain.setFont(font);
        plain.resize(b.size());
        EXPECT_EQ(b.grab().toImage(), plain.grab().toImage());
    }
}

}  // namespace
