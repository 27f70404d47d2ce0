#include "print/engine/fitted_text.h"

#include <QFontMetricsF>
#include <QStringList>
#include <QTextLayout>
#include <QTextOption>
#include <algorithm>
#include <cmath>
#include <optional>

#include "print/engine/fonts.h"

namespace print {

namespace {

// Glyph widths scale with the size, but not exactly: a little to spare for
// the device's rounding.
constexpr double kSpare = 0.98;

QFont withPixels(QFont f, int pixels) {
    f.setPixelSize(std::max(1, pixels));
    return f;
}

// The lines `text` breaks into at width `room` in font `f`: each paragraph
// (split at '\n') on lines of its own.
QStringList breakLines(const QFont& f, const QString& text, double room) {
    QStringList lines;
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        if (paragraph.isEmpty()) {
            lines << QString();
            continue;
        }
        QTextLayout layout(paragraph, f);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(room * kSpare);
            lines << paragraph.mid(line.textStart(), line.textLength());
        }
        layout.endLayout();
    }
    return lines;
}

struct Box {
    double room;  // width less the insets
    int height;

    bool holds(const QFont& f, const QStringList& lines) const {
        const QFontMetricsF m(f);
        for (const QString& l : lines)
            if (m.horizontalAdvance(l) > room) return false;
        // A single line is drawn whatever the box's height, as the layouts place it.
        return lines.size() == 1 || lines.size() * m.lineSpacing() <= height;
    }
};

// The text on its own lines, the font made smaller as far as `smallest`.
std::optional<FittedText> shrunk(const QFont& own, const QString& text, const Box& box,
                                 int smallest) {
    const QStringList lines = text.split(QLatin1Char('\n'));
    double widest = 0;
    for (const QString& l : lines)
        widest = std::max(widest, QFontMetricsF(own).horizontalAdvance(l));
    // Glyph widths scale with the size: start where the widest line would just fit.
    const double scale = widest > 0 ? box.room / widest * kSpare : 1;
    int px = std::min(own.pixelSize(), int(own.pixelSize() * scale));
    for (; px >= smallest; px -= std::max(1, px / 25))
        if (box.holds(withPixels(own, px), lines)) return FittedText{withPixels(own, px), text};
    return std::nullopt;
}

// The text wrapped in the box, at the largest size down to `smallest`.
std::optional<FittedText> wrapped(const QFont& own, const QString& text, const Box& box,
                                  int smallest) {
    for (int px = own.pixelSize(); px >= smallest; px -= std::max(1, px / 25)) {
        const QFont f = withPixels(own, px);
        const QStringList lines = breakLines(f, text, box.room);
        if (box.holds(f, lines)) return FittedText{f, lines.join(QLatin1Char('\n'))};
    }
    return std::nullopt;
}

}  // namespace

FittedText fitText(const FontSpec& font, const QString& text, QSize size, bool wrap) {
    const QFont own = reportFont(font);
    const Box box{double(size.width() - 2 * kTextInsetTwips), size.height()};
    if (text.isEmpty() || box.room <= 0) return {own, text};
    if (box.holds(own, text.split(QLatin1Char('\n')))) return {own, text};
    const int smallest = std::min(own.pixelSize(), int(std::lround(kSmallestPrintPoints * 20)));
    if (wrap) {
        if (auto w = wrapped(own, text, box, smallest)) return *w;
        if (auto s = shrunk(own, text, box, smallest)) return *s;
    } else {
        if (auto s = shrunk(own, text, box, smallest)) return *s;
        if (auto w = wrapped(own, text, box, smallest)) return *w;
    }
    // Not even the smallest size holds it: the lines the box has room for,
    // the rest cut visibly.
    const QFont f = withPixels(own, smallest);
    const QFontMetricsF m(f);
    const QStringList lines = breakLines(f, text, box.room);
    const int fit = std::clamp(int(box.height / m.lineSpacing()), 1, int(lines.size()));
    QStringList shown = lines.mid(0, fit - 1);
    const QString rest = QStringList(lines.mid(fit - 1)).join(QString());
    shown << m.elidedText(rest + QChar(0x2026), Qt::ElideRight, box.room);
    return {f, shown.join(QLatin1Char('\n')), true};
}

}  // namespace print
