#include "tests/support/drawn_text.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QItemDelegate>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyledItemDelegate>
#include <QTextDocument>
#include <algorithm>

namespace testsupport {

namespace {

QString span(double from, double to) {
    return QStringLiteral("%1..%2").arg(from, 0, 'f', 1).arg(to, 0, 'f', 1);
}

// The text as the style lays it out in `place` (QStyle::itemTextRect, unrounded)
// must lie inside `bounds`: across, and down too when `down`.
DrawnText judge(const QFont& font, const QString& text, const QRect& place, int flags,
                const QRect& bounds, bool down) {
    const QRectF drawn = QFontMetricsF(font).boundingRect(QRectF(place), flags, text);
    const QRectF inside(bounds);
    constexpr double kRounding = 0.01;
    DrawnText d;
    d.judged = true;
    d.text = text;
    const bool across =
        drawn.left() >= inside.left() - kRounding && drawn.right() <= inside.right() + kRounding;
    const bool downward =
        drawn.top() >= inside.top() - kRounding && drawn.bottom() <= inside.bottom() + kRounding;
    d.whole = across && (!down || downward);
    if (!d.whole)
        d.detail = QStringLiteral("drawn over x %1 of %2, y %3 of %4")
                       .arg(span(drawn.left(), drawn.right()), span(inside.left(), inside.right()),
                            span(drawn.top(), drawn.bottom()), span(inside.top(), inside.bottom()));
    return d;
}

// The place a label paints its text: its contents less margin and indent (a
// framed label without an indent of its own keeps half an "x" clear).
DrawnText label(const QLabel* l) {
    const QString text = l->text();
    const Qt::TextFormat format = l->textFormat();
    if (text.isEmpty() || !l->pixmap().isNull() || l->movie() || format == Qt::RichText ||
        format == Qt::MarkdownText || (format == Qt::AutoText && Qt::mightBeRichText(text)))
        return {};
    const QFontMetrics fm(l->font());
    const int margin = l->margin();
    QRect place = l->contentsRect().adjusted(margin, margin, -margin, -margin);
    const int align = int(QStyle::visualAlignment(l->layoutDirection(), l->alignment()));
    int indent = l->indent();
    if (indent < 0 && l->frameWidth() > 0)
        indent = fm.horizontalAdvance(QLatin1Char('x')) / 2 - margin;
    if (indent > 0) {
        if (align & Qt::AlignLeft) place.setLeft(place.left() + indent);
        if (align & Qt::AlignRight) place.setRight(place.right() - indent);
        if (align & Qt::AlignTop) place.setTop(place.top() + indent);
        if (align & Qt::AlignBottom) place.setBottom(place.bottom() - indent);
    }
    // A label may say it wraps at any character (core::windows::HintLabel).
    const bool anywhere = l->property("wrapAnywhere").toBool();
    const bool wrapped = anywhere || l->wordWrap();
    int flags = align;
    if (anywhere)
        flags |= Qt::TextWrapAnywhere;
    else if (l->wordWrap())
        flags |= Qt::TextWordWrap;
    if (l->buddy()) flags |= Qt::TextShowMnemonic;
    // A wrapped text must keep all its lines; a single line may stand taller
    // than a low label, as it does on the keeper's screen.
    return judge(l->font(), text, place, flags, place, wrapped);
}

// An edit line scrolls its text when the cursor goes to the end of a text
// wider than its line. A copy of it, outside every window, is painted with
// the cursor at the start and then at the end; the start's place must not
// move. (The copy: the window's own controls may be watched by machinery that
// moves their cursor while they paint.)
struct LineCopy : QLineEdit {
    using QLineEdit::cursorRect;
};

DrawnText lineEdit(const QLineEdit* le) {
    const QString text = le->displayText();
    if (text.isEmpty()) return {};
    LineCopy copy;
    if (!le->styleSheet().isEmpty())
        copy.setStyleSheet(le->styleSheet());
    else if (le->style() != QApplication::style() && !le->style()->inherits("QStyleSheetStyle"))
        copy.setStyle(le->style());
    copy.setFont(le->font());
    copy.setLayoutDirection(le->layoutDirection());
    copy.setFrame(le->hasFrame());
    copy.setAlignment(le->alignment());
    copy.setTextMargins(le->textMargins());
    copy.setContentsMargins(le->contentsMargins());
    copy.setReadOnly(le->isReadOnly());
    copy.setEchoMode(le->echoMode());
    copy.setText(le->text());
    copy.resize(le->size());

    copy.setCursorPosition(0);
    copy.grab();
    const QRect start = copy.cursorRect();
    copy.setCursorPosition(int(copy.text().size()));
    copy.grab();
    copy.setCursorPosition(0);  // not painted: read with the scroll of the end
    const QRect startFromEnd = copy.cursorRect();

    DrawnText d;
    d.judged = true;
    d.text = text;
    d.whole = start == startFromEnd;
    if (!d.whole)
        d.detail = QStringLiteral("scrolled by %1 px in %2 px")
                       .arg(start.left() - startFromEnd.left())
                       .arg(le->width());
    return d;
}

// QComboBox fills its style option in a protected member; the pointer to it
// taken in a derived class calls it on any combo box.
struct ComboOption : QComboBox {
    static QStyleOptionComboBox of(const QComboBox* c) {
        QStyleOptionComboBox opt;
        (c->*(&ComboOption::initStyleOption))(&opt);
        return opt;
    }
};

// A drop-down list draws its text in the style's edit field, after its icon.
DrawnText comboBox(const QComboBox* c) {
    if (c->isEditable() || c->currentText().isEmpty()) return {};
    const QStyleOptionComboBox opt = ComboOption::of(c);
    const QRect field =
        c->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, c);
    QRect place = field.adjusted(1, 0, -1, 0);
    if (!opt.currentIcon.isNull()) place.translate(opt.iconSize.width() + 4, 0);
    return judge(c->font(), opt.currentText, place, Qt::AlignLeft | Qt::AlignVCenter, field, false);
}

}  // namespace

DrawnText drawnText(const QWidget* control) {
    if (auto* l = qobject_cast<const QLabel*>(control)) return label(l);
    if (auto* le = qobject_cast<const QLineEdit*>(control)) return lineEdit(le);
    if (auto* c = qobject_cast<const QComboBox*>(control)) return comboBox(c);
    return {};
}

QStringList cutListEntries(QComboBox* box) {
    QStringList cut;
    box->showPopup();
    QApplication::processEvents();
    QAbstractItemView* view = box->view();
    const QAbstractItemDelegate* delegate = view->itemDelegate();
    if (!view->isVisible() || !(qobject_cast<const QStyledItemDelegate*>(delegate) ||
                                qobject_cast<const QItemDelegate*>(delegate))) {
        box->hidePopup();
        return cut;
    }
    // An item delegate keeps this margin at either end of an entry's text
    // and cuts, with "…", a text wider than what is left.
    const int margin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    const QRect room = view->viewport()->rect();
    const QFontMetrics fm(view->font());
    for (int row = 0; row < box->count(); ++row) {
        const QRect item = view->visualRect(box->model()->index(row, box->modelColumn()));
        const int left = std::max(item.left(), room.left());
        const int right = std::min(item.right(), room.right());
        const int width = right - left + 1 - 2 * margin;
        const QString text = box->itemText(row);
        if (fm.elidedText(text, Qt::ElideRight, width) != text)
            cut << QStringLiteral("\"%1\" (%2 px for %3)")
                       .arg(text)
                       .arg(width)
                       .arg(QFontMetricsF(view->font()).horizontalAdvance(text), 0, 'f', 1);
    }
    box->hidePopup();
    QApplication::processEvents();
    return cut;
}

}  // namespace testsupport
