/*
 * Draws a hint that wraps at any character and cuts the middle of the path inside it when the
 * whole does not fit. refit() runs cutToFit with the label's font, margin-reduced rect and flags.
 * It sets the result as the text and puts the full hint in the tooltip only when it was shortened.
 * Resizes and font changes refit, and paintEvent draws with the same rect and flags used for
 * measuring.
 */
#include "core/windows/hint_label.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QStyle>

namespace core::windows {

namespace {

bool fits(const QString& text, const QFont& font, const QRect& room, int flags) {
    const QRectF drawn = QFontMetricsF(font).boundingRect(QRectF(room), flags, text);
    // A bounding rect that passes an edge by at most 0.01 pixel still counts as fitting.
    constexpr double kRounding = 0.01;
    return drawn.left() >= room.left() - kRounding &&
           drawn.right() <= room.left() + room.width() + kRounding &&
           drawn.top() >= room.top() - kRounding &&
           drawn.bottom() <= room.top() + room.height() + kRounding;
}

// `part` keeping `kept` of its characters, half from its start and half from
// its end, with "…" between; a surrogate pair is kept or cut whole.
QString cutMiddle(const QString& part, int kept) {
    // kept 5 gives head 3 and tail 2; kept 0 leaves only "…".
    qsizetype head = kept - kept / 2, tail = kept / 2;
    if (head > 0 && part.at(head - 1).isHighSurrogate()) --head;
    // The tail starts at size - tail; if that character is a low surrogate its pair would be
    // split, so one fewer is kept.
    if (tail > 0 && part.at(part.size() - tail).isLowSurrogate()) --tail;
    return part.left(head) + QChar(0x2026) + part.right(tail);
}

}  // namespace

QString cutToFit(const QString& text, const QString& part, const QFont& font, const QRect& room,
                 int flags) {
    if (fits(text, font, room, flags)) return text;
    const qsizetype at = part.isEmpty() ? -1 : text.indexOf(part);
    // Text lacking the part is returned whole even though it overflows.
    if (at < 0) return text;
    const auto cut = [&](int kept) {
        return text.left(at) + cutMiddle(part, kept) + text.mid(at + part.size());
    };
    // The most characters of the part that still fit.
    int lo = 0, hi = int(part.size()) - 1;
    while (lo < hi) {
        const int mid = (lo + hi + 1) / 2;
        if (fits(cut(mid), font, room, flags))
            lo = mid;
        else
            hi = mid - 1;
    }
    // When nothing fits, lo stays 0 and "…" alone replaces the part.
    return cut(lo);
}

HintLabel::HintLabel(QWidget* parent) : QLabel(parent) {
    // A wrapped label is left at its own font by the windows' text fitting.
    setWordWrap(true);
}

void HintLabel::setHint(const QString& hint, const QString& path) {
    hint_ = hint;
    path_ = path;
    refit();
}

int HintLabel::textFlags() const {
    // Resolves leading and trailing alignment for the layout direction, so measuring and painting
    // agree.
    return int(QStyle::visualAlignment(layoutDirection(), alignment())) | Qt::TextWrapAnywhere;
}

QRect HintLabel::textRoom() const {
    const int m = margin();
    return contentsRect().adjusted(m, m, -m, -m);
}

void HintLabel::refit() {
    const QString shown = cutToFit(hint_, path_, font(), textRoom(), textFlags());
    setText(shown);
    setToolTip(shown == hint_ ? QString() : hint_);
}

void HintLabel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    drawFrame(&p);
    style()->drawItemText(&p, textRoom(), textFlags(), palette(), isEnabled(), text(),
                          foregroundRole());
}

void HintLabel::resizeEvent(QResizeEvent* e) {
    QLabel::resizeEvent(e);
    // Without a hint, text set through setText is left as it is.
    if (!hint_.isEmpty()) refit();
}

void HintLabel::changeEvent(QEvent* e) {
    QLabel::changeEvent(e);
    if (e->type() == QEvent::FontChange && !hint_.isEmpty()) refit();
}

}  // namespace core::windows
