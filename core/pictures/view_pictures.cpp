/*
 * Draws every view-button, comparison and toolbar picture in code instead of reading bitmaps. View
 * and comparison pictures are 40 x 40 pixmaps: a bevelled face first, then a glyph drawn over it.
 * A pressed picture sinks the bevel and moves the glyph one pixel right and down. resourcePicture
 * maps resource ids to these pictures, or hands them to the dialog-button and analysis drawers.
 * LoadViewPictures stores the normal and pressed view pictures in the shared state, indexed by
 * view button.
 */
#include "core/pictures/view_pictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include "core/pictures/analysis_pictures.h"
#include "core/state/shared_state.h"
#include "core/pictures/dialog_button_pictures.h"
#include "core/pictures/picture_bevel.h"

namespace core::windows {

namespace {

// Side of every view and comparison picture; the glyph coordinates below assume it is 40.
constexpr int S = kViewPictureSize;
const QColor kInk(40, 50, 90);
const QColor kPlane(230, 90, 40);

void bevel(QPainter& p, bool pressed, const QColor& face) {
    drawBevel(p, QRectF(0.5, 0.5, S - 1, S - 1), pressed, face);
}

// The storehouse as a box seen from the front, 26 x 20 px at (7, 12).
const QRectF kBox(7, 12, 26, 20);

// The roof overhangs the box by 2 px on each side and peaks 7 px above it: a triangle from (5, 12)
// through (20, 5) to (35, 12).
void box(QPainter& p) {
    p.setPen(QPen(kInk, 1.5));
    p.setBrush(QColor(250, 245, 225));
    p.drawRect(kBox);
    QPolygonF roof{{kBox.left() - 2, kBox.top()},
                   {kBox.center().x(), kBox.top() - 7},
                   {kBox.right() + 2, kBox.top()}};
    p.setBrush(QColor(170, 60, 40));
    p.drawPolygon(roof);
}

// Layer 0 is the top quarter. The box is 20 px high, so h = 5; layer 2 fills y 23 to 27. The 1 px
// inset keeps the fill inside the outline.
void horizontalPlane(QPainter& p, int layer /* 0..3 */) {
    double h = kBox.height() / 4;
    p.fillRect(QRectF(kBox.left() + 1, kBox.top() + layer * h + 1, kBox.width() - 2, h - 1),
               kPlane);
}

// Slice 0 is the left quarter. The box is 26 px wide, so w = 6.5; slice 1 starts at x = 14.5 and
// is 5.5 px wide.
void verticalPlane(QPainter& p, int slice /* 0..3 */) {
    double w = kBox.width() / 4;
    p.fillRect(QRectF(kBox.left() + slice * w + 1, kBox.top() + 1, w - 1, kBox.height() - 2),
               kPlane);
}

// The head sits at `to`. Line l points from `to` back to `from`, and a and b are 6 px strokes at
// 35 degrees on either side of it, so the head opens back along the shaft.
void arrow(QPainter& p, QPointF from, QPointF to) {
    p.setPen(QPen(QColor(20, 120, 40), 2.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(from, to);
    QLineF l(to, from);
    QLineF a = l;
    a.setLength(6);
    a.setAngle(l.angle() + 35);
    QLineF b = l;
    b.setLength(6);
    b.setAngle(l.angle() - 35);
    p.drawLine(a);
    p.drawLine(b);
}

// The digit goes in the top-right corner (x 26 to 39), clear of the roof, which ends at x 35 and y
// 12 and is lower there.
void number(QPainter& p, int n) {
    QFont f = p.font();
    f.setPixelSize(11);
    f.setBold(true);
    p.setFont(f);
    p.setPen(kInk);
    p.drawText(QRectF(26, 1, 13, 12), Qt::AlignCenter, QString::number(n));
}

// `index` is the view button's number. Cases 3 to 6 map to layer index - 3, labelled index - 2:
// index 3 is layer 0, labelled 1. Cases 8 to 11 work the same way for slices. Any other index
// draws nothing over the bevel.
void glyph(QPainter& p, int index) {
    switch (index) {
        case 0: {  // choose a storehouse: the box and a magnifier
            box(p);
            p.setPen(QPen(kInk, 2));
            p.setBrush(QColor(200, 230, 255, 200));
            p.drawEllipse(QPointF(22, 21), 7, 7);
            p.drawLine(QPointF(27, 26), QPointF(34, 33));
            break;
        }
        case 1: {  // text display
            box(p);
            QFont f = p.font();
            f.setPixelSize(9);
            p.setFont(f);
            p.setPen(kInk);
            p.drawText(kBox, Qt::AlignCenter, QStringLiteral("25.3\n18.0"));
            break;
        }
        case 2: {  // graphic display: coloured dots
            box(p);
            const QColor c[] = {QColor(40, 90, 220), QColor(40, 180, 80), QColor(240, 200, 30),
                                QColor(230, 60, 40)};
            p.setPen(Qt::NoPen);
            for (int r = 0; r < 3; ++r)
                for (int k = 0; k < 4; ++k) {
                    // The colour index (r + k) % 4 moves by one per row, so the colours run in
                    // diagonals.
                    p.setBrush(c[(r + k) % 4]);
                    p.drawEllipse(QPointF(kBox.left() + 4 + k * 6, kBox.top() + 4 + r * 6), 2.2,
                                  2.2);
                }
            break;
        }
        case 3:
        case 4:
        case 5:
        case 6:  // horizontal layers 1 to 4
            box(p);
            horizontalPlane(p, index - 3);
            number(p, index - 2);
            break;
        case 7: {  // alarm analysis: a warning sign
            QPolygonF t{{20, 5}, {35, 33}, {5, 33}};
            p.setPen(QPen(kInk, 1.5));
            p.setBrush(QColor(250, 200, 30));
            p.drawPolygon(t);
            QFont f = p.font();
            f.setPixelSize(18);
            f.setBold(true);
            p.setFont(f);
            p.setPen(QColor(180, 20, 20));
            p.drawText(QRectF(5, 10, 30, 24), Qt::AlignCenter, QStringLiteral("!"));
            break;
        }
        case 8:
        case 9:
        case 10:
        case 11:  // vertical slices 1 to 4
            box(p);
            verticalPlane(p, index - 8);
            number(p, index - 7);
            break;
        case 12:  // vertical slice forward
            box(p);
            verticalPlane(p, 1);
            arrow(p, {31, 22}, {13, 22});
            break;
        case 13:  // vertical slice backward
            box(p);
            verticalPlane(p, 2);
            arrow(p, {9, 22}, {27, 22});
            break;
        case 14:  // side to the left
            box(p);
            // A 5 px strip at the box's left inner edge.
            p.fillRect(QRectF(kBox.left() + 1, kBox.top() + 1, 5, kBox.height() - 2), kPlane);
            arrow(p, {30, 22}, {14, 22});
            break;
        case 15:  // horizontal layer up
            box(p);
            horizontalPlane(p, 2);
            arrow(p, {20, 30}, {20, 15});
            break;
        case 16:  // horizontal layer down
            box(p);
            horizontalPlane(p, 1);
            arrow(p, {20, 14}, {20, 29});
            break;
        case 17:  // side to the right
            box(p);
            // The same 5 px strip at the right inner edge, from x = 32 to 37.
            p.fillRect(QRectF(kBox.right() - 6, kBox.top() + 1, 5, kBox.height() - 2), kPlane);
            arrow(p, {10, 22}, {26, 22});
            break;
        case 18: {  // layer temperature analysis: bars
            p.setPen(QPen(kInk, 1.5));
            p.drawLine(QPointF(6, 33), QPointF(34, 33));
            p.drawLine(QPointF(6, 33), QPointF(6, 6));
            // Bar heights in pixels, standing on the axis at y = 33; only the last bar takes the
            // plane colour.
            const int h[] = {10, 18, 14, 24};
            for (int k = 0; k < 4; ++k)
                p.fillRect(QRectF(9 + k * 6, 33 - h[k], 4, h[k]),
                           k == 3 ? kPlane : QColor(60, 120, 200));
            break;
        }
        default:
            break;
    }
}

// The offset comes after the bevel, so only the glyph moves when pressed.
QPixmap drawView(int index, bool pressed) {
    QPixmap pm(S, S);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    bevel(p, pressed, QColor(200, 215, 235));
    if (pressed) p.translate(1, 1);
    glyph(p, index);
    return pm;
}

}  // namespace

// For example, id 125 is drawView(4, true): layer 2 pressed. Ids 101 + 19 = 120 and 140 and up
// fall through to the other drawers. Every id outside the two view ranges and 158 to 161 goes to
// analysisPicture.
QPixmap resourcePicture(int id) {
    if (id >= 101 && id < 101 + kViewButtons) return drawView(id - 101, false);
    if (id >= 121 && id < 121 + kViewButtons) return drawView(id - 121, true);
    if (id >= 158 && id <= 161) return dialogButtonPicture(id);
    return analysisPicture(id);
}

// Uses the same bevel and pressed offset as the view buttons, with its own face colour.
QPixmap comparePicture(bool pressed) {
    QPixmap pm(S, S);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    bevel(p, pressed, QColor(235, 215, 180));
    if (pressed) p.translate(1, 1);
    // two curves against each other
    p.setPen(QPen(QColor(40, 90, 220), 2));
    p.drawPolyline(QPolygonF{{6, 28}, {14, 18}, {22, 22}, {34, 10}});
    p.setPen(QPen(kPlane, 2));
    p.drawPolyline(QPolygonF{{6, 32}, {14, 26}, {22, 30}, {34, 20}});
    return pm;
}

// The key must match exactly, and the first match wins. An unknown key gives a transparent 28 x 28
// pixmap. The painter lives inside the loop body, so it ends before the pixmap is returned.
QPixmap toolbarPicture(const QString& key) {
    struct Look {
        const char* key;
        const char* text;
        QColor colour;
    };
    static const Look looks[] = {
        {"jc", "测", QColor(40, 140, 60)},  {"dy", "印", QColor(70, 70, 160)},
        {"bf", "备", QColor(160, 110, 30)}, {"hf", "恢", QColor(160, 110, 30)},
        {"yd", "月", QColor(30, 110, 180)}, {"nd", "年", QColor(30, 110, 180)},
        {"gw", "高", QColor(200, 60, 40)},  {"yc", "层", QColor(120, 60, 160)},
        {"jw", "季", QColor(120, 60, 160)}, {"nc", "年", QColor(120, 60, 160)},
        {"hl", "?", QColor(80, 80, 80)},
    };
    QPixmap pm(28, 28);
    pm.fill(Qt::transparent);
    for (const Look& l : looks) {
        if (key != QLatin1String(l.key)) continue;
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(l.colour);
        p.drawRoundedRect(QRectF(1, 1, 26, 26), 5, 5);
        QFont f = p.font();
        f.setPixelSize(17);
        f.setBold(true);
        p.setFont(f);
        p.setPen(Qt::white);
        p.drawText(QRectF(0, 0, 28, 28), Qt::AlignCenter, QString::fromUtf8(l.text));
        break;
    }
    return pm;
}

void LoadViewPictures(SharedState& s) {
    // Sizing both vectors to kViewButtons first keeps the indexing below in range and replaces
    // anything loaded before.
    s.ViewPictures.assign(kViewButtons, QPixmap());
    s.ViewPicturesDown.assign(kViewButtons, QPixmap());
    for (int i = 0; i < kViewButtons; ++i) {
        s.ViewPictures[i] = resourcePicture(101 + i);
        s.ViewPicturesDown[i] = resourcePicture(121 + i);
    }
}

}  // namespace core::windows
