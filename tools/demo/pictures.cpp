/*
 * Draws the station's pictures with QPainter into QImages and saves them as BMP files. layoutPlan
 * turns a list of storehouse names and silo flags into outlines and button corners, each kept at
 * its name's index; drawDepotPlan then paints those outlines over a fenced yard. The same
 * PlanHouse list also gives button positions in twips through planLeft and planTop. drawWelcome
 * and drawViewBackground draw fixed scenes at the main window's view size. saveBmp encodes the
 * image in memory and passes the bytes to writeNewFile.
 */
#include "tools/demo/pictures.h"

#include <QBuffer>
#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "tools/demo/sample_files.h"

namespace demo {

namespace {

constexpr int kMargin = 24;
constexpr int kTitleHeight = 40;

// The family list puts CJK-capable fonts first so the Chinese labels render. Pixel sizes tie the
// text to image pixels rather than to screen DPI.
QFont font(int pixelSize, bool bold = false) {
    QFont f;
    f.setFamilies({"Noto Sans CJK SC", "WenQuanYi Micro Hei", "Droid Sans Fallback", "Sans Serif"});
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    return f;
}

void drawFlat(QPainter& p, const QRect& r) {
    p.setPen(QPen(QColor(90, 70, 50), 2));
    p.setBrush(QColor(214, 200, 170));
    p.drawRect(r);
    // Roof ridge and the doors on the long side.
    p.setPen(QPen(QColor(150, 120, 90), 1, Qt::DashLine));
    p.drawLine(r.left() + 4, r.center().y(), r.right() - 4, r.center().y());
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(120, 95, 70));
    // There is one door per 60 px of width, and at least one. Width 150 gives 2 doors whose 10 px
    // rects start at left+45 and left+95, centred on the thirds.
    const int doors = std::max(1, r.width() / 60);
    for (int i = 0; i < doors; ++i) {
        const int x = r.left() + (i + 1) * r.width() / (doors + 1) - 5;
        p.drawRect(x, r.bottom() - 5, 10, 5);
    }
}

void drawSilo(QPainter& p, const QRect& r) {
    p.setPen(QPen(QColor(70, 80, 90), 2));
    QRadialGradient g(r.center(), r.width() / 2.0);
    g.setColorAt(0, QColor(235, 235, 230));
    g.setColorAt(1, QColor(170, 175, 180));
    p.setBrush(g);
    p.drawEllipse(r);
    p.setPen(QPen(QColor(120, 125, 130), 1));
    // The inner ring is the outline inset by a third on every side, leaving the middle third.
    p.drawEllipse(r.adjusted(r.width() / 3, r.height() / 3, -r.width() / 3, -r.height() / 3));
}

}  // namespace

QList<PlanHouse> layoutPlan(const QStringList& names, const QList<bool>& silos) {
    QList<int> flats, round;
    // Index i goes to the silo list only if silos[i] is true; names beyond the end of silos count
    // as flat storehouses.
    for (int i = 0; i < names.size(); ++i) (i < silos.size() && silos[i] ? round : flats).append(i);

    // Sized to names so each result stays at its name's index; the loops below fill it through the
    // indices in flats and round.
    QList<PlanHouse> out(names.size());
    const int top = kMargin + kTitleHeight;
    const int width = kPlanWidthPx - 2 * kMargin;
    // The 120 px band along the bottom is reserved only when at least one silo exists.
    const int siloBand = round.isEmpty() ? 0 : 120;
    const int height = kPlanHeightPx - top - kMargin - siloBand;

    // Flat storehouses: a grid with about 1.8 : 1 cells, a road between rows.
    const int nf = int(flats.size());
    // With c columns and nf/c rows, the cell aspect is width·nf/(height·c²); setting that to 1.8
    // gives this c. Example with silos: width 854, height 325, nf 6 gives √8.76, so 3 columns and
    // 2 rows of 284 × 162 cells.
    int cols = int(std::lround(std::sqrt(nf * double(width) / (1.8 * height))));
    // The lower bound turns nf = 0 into 1 column, so the divisions below never divide by zero. The
    // upper bound stops columns from outnumbering houses.
    cols = std::clamp(cols, 1, std::max(nf, 1));
    const int rows = std::max(1, (nf + cols - 1) / cols);
    const int cellW = width / cols, cellH = height / rows;
    for (int k = 0; k < nf; ++k) {
        const int c = k % cols, r = k / cols;
        QRect cell(kMargin + c * cellW, top + r * cellH, cellW, cellH);
        // The outline leaves a tenth of the cell at each side and a seventh above and below, which
        // forms the road. Example: a 284 × 162 cell gives a 228 × 116 outline.
        QRect b = cell.adjusted(cellW / 10, cellH / 7, -cellW / 10, -cellH / 7);
        // The outline is grown, to the right and down, to at least the button plus 8 px, so a 48 ×
        // 21 button fits with 4 px to spare on each side.
        b.setWidth(std::max(b.width(), kButtonWidthPx + 8));
        b.setHeight(std::max(b.height(), kButtonHeightPx + 8));
        PlanHouse& h = out[flats[k]];
        h.name = names[flats[k]];
        h.outline = b;
        // Subtracting half the button size from the outline's centre puts the button's top-left
        // where the button sits centred in the building.
        h.button = b.center() - QPoint(kButtonWidthPx / 2, kButtonHeightPx / 2);
    }
    // Silos: circles in a row along the bottom.
    const int ns = int(round.size());
    for (int k = 0; k < ns; ++k) {
        // The diameter is capped at 100 px and shrinks with the silo count; circles are spaced d +
        // 20 px apart. Example: 3 silos give d = min(100, 274) = 100 at x = 24, 144 and 264.
        const int d = std::min(100, width / std::max(ns, 1) - 10);
        const int x = kMargin + k * (d + 20);
        // Each circle's bottom rests on the bottom margin, so its top is at 533 − 24 − 100 = 409
        // when d is 100.
        QRect b(x, kPlanHeightPx - kMargin - d, d, d);
        PlanHouse& h = out[round[k]];
        h.name = names[round[k]];
        h.silo = true;
        h.outline = b;
        h.button = b.center() - QPoint(kButtonWidthPx / 2, kButtonHeightPx / 2);
    }
    return out;
}

QImage drawDepotPlan(const QString& depotName, const QList<PlanHouse>& houses) {
    // The image is the plan area in twips divided by 15, which is 902 × 533 px.
    QImage img(kPlanWidthPx, kPlanHeightPx, QImage::Format_RGB32);
    img.fill(QColor(196, 214, 176));  // grass
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // Yard: paved ground inside the fence, the gate at the bottom right.
    const QRect yard(8, 8, kPlanWidthPx - 16, kPlanHeightPx - 16);
    p.setPen(QPen(QColor(110, 110, 110), 3, Qt::DashDotLine));
    p.setBrush(QColor(226, 222, 210));
    p.drawRect(yard);
    p.setPen(QPen(QColor(226, 222, 210), 5));
    // The gate is an 80 px gap made by redrawing the fence line in the paving colour with a wider
    // pen.
    p.drawLine(yard.right() - 120, yard.bottom(), yard.right() - 40, yard.bottom());
    p.setPen(Qt::black);
    p.setFont(font(11));
    p.drawText(QRect(yard.right() - 140, yard.bottom() - 20, 120, 16), Qt::AlignCenter,
               QStringLiteral("大门"));
    p.setFont(font(20, true));
    p.drawText(QRect(0, kMargin - 8, kPlanWidthPx, kTitleHeight), Qt::AlignCenter,
               depotName + QStringLiteral("平面图"));

    // Buildings are painted in list order, so a later outline covers an earlier one where they
    // overlap.
    for (const PlanHouse& h : houses) {
        if (h.silo)
            drawSilo(p, h.outline);
        else
            drawFlat(p, h.outline);
    }
    // North arrow.
    p.setPen(QPen(Qt::black, 2));
    // The arrow's foot is 40 px from the right edge; its shaft runs 30 px upward, with barbs 6 px
    // to either side.
    const QPoint n(kPlanWidthPx - 40, 60);
    p.drawLine(n, n + QPoint(0, -30));
    p.drawLine(n + QPoint(0, -30), n + QPoint(-6, -20));
    p.drawLine(n + QPoint(0, -30), n + QPoint(6, -20));
    p.setFont(font(12, true));
    p.drawText(QRect(n.x() - 10, n.y(), 20, 16), Qt::AlignCenter, QStringLiteral("北"));
    return img;
}

QImage drawWelcome(const QString& depotName) {
    QImage img(kViewWidthPx, kViewHeightPx, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, kViewHeightPx);
    sky.setColorAt(0, QColor(120, 170, 220));
    sky.setColorAt(0.7, QColor(225, 235, 245));
    sky.setColorAt(0.71, QColor(220, 190, 110));
    sky.setColorAt(1, QColor(200, 160, 80));
    p.fillRect(img.rect(), sky);
    // A row of silos and a flat store on the horizon.
    const int ground = int(kViewHeightPx * 0.7);
    p.setPen(QPen(QColor(90, 95, 100), 2));
    for (int i = 0; i < 4; ++i) {
        // Four silo bodies, 80 × 150 px, start at x 560 and sit 90 px apart, each topped by a
        // triangular cap 30 px high.
        const QRect body(560 + i * 90, ground - 150, 80, 150);
        p.setBrush(QColor(205, 208, 212));
        p.drawRect(body);
        QPainterPath cap;
        cap.moveTo(body.left(), body.top());
        cap.lineTo(body.center().x(), body.top() - 30);
        cap.lineTo(body.right(), body.top());
        cap.closeSubpath();
        p.setBrush(QColor(170, 175, 180));
        p.drawPath(cap);
    }
    p.setBrush(QColor(214, 200, 170));
    // The flat store is 380 × 90 px. Its roof overhangs it by 10 px at each side and rises 50 px
    // at the middle.
    p.drawRect(120, ground - 90, 380, 90);
    p.setBrush(QColor(160, 60, 50));
    QPainterPath roof;
    roof.moveTo(110, ground - 90);
    roof.lineTo(310, ground - 140);
    roof.lineTo(510, ground - 90);
    roof.closeSubpath();
    p.drawPath(roof);

    // No titles here: the main window lays its own captions over this picture.
    Q_UNUSED(depotName);
    return img;
}

QImage drawViewBackground() {
    QImage img(kViewWidthPx, kViewHeightPx, QImage::Format_RGB32);
    img.fill(QColor(250, 248, 240));
    QPainter p(&img);
    p.setPen(QPen(QColor(230, 226, 214), 1));
    // Light grid lines are drawn every 20 px in both directions.
    for (int x = 0; x < kViewWidthPx; x += 20) p.drawLine(x, 0, x, kViewHeightPx);
    for (int y = 0; y < kViewHeightPx; y += 20) p.drawLine(0, y, kViewWidthPx, y);
    return img;
}

bool saveBmp(const QImage& image, const QString& path, QString* error) {
    // Drawn into memory, then written as a new file whole: a full disk or a
    // file-size limit is told with its cause.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // If encoding fails, nothing is written and only the "cannot encode" message is set.
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "BMP")) {
        if (error) *error = QStringLiteral("无法写入图片 %1：图片无法编码").arg(path);
        return false;
    }
    // writeNewFile refuses a name that already exists, so saving over an earlier picture fails
    // instead of replacing it.
    return writeNewFile(path, bytes, kSharedFileMode, error);
}

}  // namespace demo
