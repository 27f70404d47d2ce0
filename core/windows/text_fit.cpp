#include "core/windows/text_fit.h"

#include <QChildEvent>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

namespace core::windows {

namespace {

// The font the control was given, before any fitting; kept on the control.
constexpr const char* kBaseFont = "orvaFitBaseFont";
constexpr const char* kWatched = "orvaFitWatched";
constexpr const char* kFitterName = "orvaTextFitter";
// A text is never drawn below this share of its font's size, nor below 6 pt.
constexpr double kSmallestShare = 0.6;
constexpr double kSmallestPoints = 6.0;
constexpr double kPointStep = 0.5;
// QLineEdit keeps this much space at either end of its text.
constexpr int kLineEditMargin = 2;

bool plainLabel(const QLabel* l) {
    if (l->wordWrap() || !l->pixmap().isNull() || l->text().isEmpty()) return false;
    switch (l->textFormat()) {
        case Qt::PlainText:
            return true;
        case Qt::AutoText:
            return !Qt::mightBeRichText(l->text());
        default:
            return false;
    }
}

int labelAvailable(const QLabel* l) {
    int w = l->contentsRect().width() - 2 * l->margin();
    if (l->indent() > 0) w -= l->indent();
    return w;
}

int lineEditAvailable(const QLineEdit* le) {
    QStyleOptionFrame opt;
    opt.initFrom(le);
    opt.rect = le->contentsRect();
    opt.lineWidth =
        le->hasFrame() ? le->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, le) : 0;
    opt.midLineWidth = 0;
    opt.state |= QStyle::State_Sunken;
    if (le->isReadOnly()) opt.state |= QStyle::State_ReadOnly;
    QRect r = le->style()->subElementRect(QStyle::SE_LineEditContents, &opt, le);
    r = r.marginsRemoved(le->textMargins());
    return r.width() - 2 * kLineEditMargin;
}

// Widths are taken as Qt lays the text out, not as the sum of the glyphs'
// advances: where the last glyph's ink reaches past its advance (an italic, and
// most of all the slant Qt gives a face that has no italic of its own, as the
// CJK font and the fallback fonts of a new machine have), Qt counts that
// overhang in the line's width and draws the text in a box that wide. Which
// face draws a glyph depends on the fonts installed, so only Qt's own layout
// measures what a given machine draws.

// A label or a drop-down list draws its text in the box QPainter::drawText
// lays it out in (the widest line of a label of several).
int drawnWidth(const QFont& font, const QString& text) {
    constexpr qreal kRoom = 1 << 16;
    const QRectF box =
        QFontMetricsF(font).boundingRect(QRectF(0, 0, kRoom, kRoom), Qt::AlignLeft, text);
    return int(std::ceil(box.width()));
}

// The edit line scrolls once its text's advances and the cursor after them no
// longer fit its line, and clips what it paints to its contents; its text laid
// out on one line (trailing spaces included, as the edit line lays it out)
// counts the slanted overhang too, so the fitted text is neither scrolled nor
// clipped.
int lineEditNeeded(const QFont& font, const QString& text) {
    QTextLayout layout(text, font);
    QTextOption option = layout.textOption();
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    layout.setTextOption(option);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    return qRound(line.naturalTextWidth()) + 1;
}

int comboAvailable(const QComboBox* c) {
    QStyleOptionComboBox opt;
    opt.initFrom(c);
    opt.editable = false;
    opt.frame = c->hasFrame();
    opt.currentText = c->currentText();
    opt.subControls = QStyle::SC_All;
    const QRect r =
        c->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, c);
    return r.width() - 2;  // the label keeps a pixel at either end
}

// The text, the width it takes in `font` and the width the control has.
ShownText measure(const QWidget* w, const QFont& font) {
    ShownText s;
    if (auto* l = qobject_cast<const QLabel*>(w)) {
        if (!plainLabel(l)) return s;
        s.text = l->text();
        s.needed = drawnWidth(font, s.text);
        s.available = labelAvailable(l);
    } else if (auto* le = qobject_cast<const QLineEdit*>(w)) {
        s.text = le->displayText();
        if (s.text.isEmpty()) return s;
        s.needed = lineEditNeeded(font, s.text);
        s.available = lineEditAvailable(le);
    } else if (auto* c = qobject_cast<const QComboBox*>(w)) {
        if (c->isEditable() && c->lineEdit()) return measure(c->lineEdit(), c->lineEdit()->font());
        s.text = c->currentText();
        if (s.text.isEmpty()) return s;
        s.needed = drawnWidth(font, s.text);
        s.available = comboAvailable(c);
    }
    return s;
}

bool textControl(const QWidget* w) {
    return qobject_cast<const QLabel*>(w) || qobject_cast<const QLineEdit*>(w) ||
           (qobject_cast<const QComboBox*>(w) && !static_cast<const QComboBox*>(w)->isEditable());
}

QFont scaled(const QFont& base, double share) {
    QFont f = base;
    if (base.pointSizeF() > 0)
        f.setPointSizeF(std::max(kSmallestPoints, base.pointSizeF() * share));
    else
        f.setPixelSize(std::max(8, int(base.pixelSize() * share)));
    return f;
}

// The largest size of `base` at which the control's text fits; the smallest
// size tried when none does (then `fits` is false).
std::pair<QFont, bool> fittingFont(const QWidget* w, const QFont& base) {
    if (measure(w, base).fits()) return {base, true};
    const bool points = base.pointSizeF() > 0;
    const double size = points ? base.pointSizeF() : base.pixelSize();
    const double step = points ? kPointStep : 1.0;
    QFont f = base;
    for (double s = size - step; s >= size * kSmallestShare; s -= step) {
        f = scaled(base, s / size);
        if (measure(w, f).fits()) return {f, true};
    }
    f = scaled(base, kSmallestShare);
    return {f, measure(w, f).fits()};
}

class TextFitter : public QObject {
public:
    explicit TextFitter(QWidget* window) : QObject(window) {
        setObjectName(QLatin1String(kFitterName));
        watch(window);
    }

    void watch(QWidget* w) {
        watchOne(w);
        for (QWidget* c : w->findChildren<QWidget*>()) watchOne(c);
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        switch (e->type()) {
            case QEvent::ChildPolished:
                if (QObject* c = static_cast<QChildEvent*>(e)->child(); c && c->isWidgetType())
                    watch(static_cast<QWidget*>(c));
                break;
            case QEvent::FontChange:
                // A font the window gives the control is the new size to fit from.
                if (!fitting_) o->setProperty(kBaseFont, QVariant());
                break;
            case QEvent::Resize:
            case QEvent::Show:
                refit(static_cast<QWidget*>(o));
                break;
            case QEvent::Paint:
                if (!refit(static_cast<QWidget*>(o)))
                    if (auto* l = qobject_cast<QLabel*>(o)) return paintCut(l);
                break;
            default:
                break;
        }
        return false;
    }

private:
    void watchOne(QWidget* w) {
        if (w->property(kWatched).toBool()) return;
        w->setProperty(kWatched, true);
        w->installEventFilter(this);
        if (auto* le = qobject_cast<QLineEdit*>(w))
            connect(le, &QLineEdit::textChanged, this, [this, le] { refit(le); });
        else if (auto* c = qobject_cast<QComboBox*>(w))
            connect(c, &QComboBox::currentTextChanged, this, [this, c] { refit(c); });
    }

    // Gives the control the size of its font at which its text fits; false
    // when it does not fit even at the smallest.
    bool refit(QWidget* w) {
        if (!textControl(w)) return true;
        QVariant kept = w->property(kBaseFont);
        const QFont base = kept.isValid() ? kept.value<QFont>() : w->font();
        if (!kept.isValid()) w->setProperty(kBaseFont, base);
        const auto [font, fits] = fittingFont(w, base);
        if (font != w->font()) {
            fitting_ = true;
            w->setFont(font);
            fitting_ = false;
        }
        // An edit line too narrow even so shows the start of its text.
        if (auto* le = qobject_cast<QLineEdit*>(w); le && !fits && !le->hasFocus())
            le->setCursorPosition(0);
        return fits;
    }

    // A label too narrow for its text at the smallest size: the text's end is cut.
    static bool paintCut(QLabel* l) {
        const QRect r =
            l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
        // The ellipsis's own overhang is kept inside too.
        const QFontMetrics fm = l->fontMetrics();
        const QString ellipsis(QChar(0x2026));
        const int overhang =
            std::max(0, drawnWidth(l->font(), ellipsis) - fm.horizontalAdvance(ellipsis));
        const QString cut = fm.elidedText(l->text(), Qt::ElideRight, r.width() - overhang);
        QPainter p(l);
        l->style()->drawItemText(&p, r, int(l->alignment()), l->palette(), l->isEnabled(), cut,
                                 l->foregroundRole());
        return true;
    }

    bool fitting_ = false;
};

}  // namespace

void fitTexts(QWidget* window) {
    if (!window ||
        window->findChild<QObject*>(QLatin1String(kFitterName), Qt::FindDirectChildrenOnly))
        return;
    new TextFitter(window);
}

ShownText shownText(const QWidget* control) {
    return measure(control, control->font());
}

}  // namespace core::windows
