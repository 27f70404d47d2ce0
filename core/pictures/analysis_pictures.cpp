/*
 * Draws the analysis pictures into pixmaps at run time. analysisPicture picks by id: 140 to 151 go
 * to verdictPicture, red words on a grey dotted ground, and 152 to 157 to alarmPicture, a word on
 * a dithered ground with a blue border, some with a '!' or a star behind it. Both look their words
 * up by id minus the first id of their range, so each table's order must follow the ids.
 */
#include "core/pictures/analysis_pictures.h"

#include <QFont>
#include <QPainter>
#include <QPolygonF>
#include <QStringList>
#include <cmath>

namespace core::windows {

namespace {

const QColor kRed(220, 0, 0);

QFont boldFont(int pixels) {
    QFont f(QStringLiteral("宋体"));
    f.setPixelSize(pixels);
    f.setBold(true);
    return f;
}

// 24 corners every 15 degrees, alternating between the full half-size and 0.62 of it, make a
// 12-pointed star filling r.
void starBurst(QPainter& p, const QRectF& r, const QColor& fill) {
    QPolygonF star;
    const QPointF c = r.center();
    for (int k = 0; k < 24; ++k) {
        const double a = k * M_PI / 12;
        const double f = (k % 2) ? 0.62 : 1.0;
        star << QPointF(c.x() + std::cos(a) * r.width() / 2 * f,
                        c.y() + std::sin(a) * r.height() / 2 * f);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawPolygon(star);
}

// 66 × 30: a one-pixel blue border around a white-and-grey dithered ground.
QPixmap alarmGround() {
    QImage img(66, 30, QImage::Format_RGB32);
    // (x + y) % 2 alternates white and grey like a chessboard; the border rectangle ends at 65, 29
    // so its one-pixel pen covers the last column and row.
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 66; ++x)
            img.setPixelColor(x, y, ((x + y) % 2) ? QColor(192, 192, 192) : Qt::white);
    QPainter p(&img);
    p.setPen(QColor(0, 0, 255));
    p.drawRect(0, 0, 65, 29);
    p.end();
    return QPixmap::fromImage(img);
}

QPixmap alarmPicture(int id) {
    QPixmap pm = alarmGround();
    // 156 is the bare ground with no word.
    if (id == 156) return pm;
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QRectF text(2, 2, 62, 26);
    // 152 and 155 put a red '!' in the left 12 pixels and narrow the word's box to start at 14.
    if (id == 152 || id == 155) {
        p.setPen(kRed);
        p.setFont(boldFont(20));
        p.drawText(QRectF(3, 2, 12, 26), Qt::AlignCenter, QStringLiteral("!"));
        text = QRectF(14, 2, 50, 26);
    } else if (id == 153 || id == 154) {
        starBurst(p, QRectF(6, 1, 54, 28), id == 153 ? QColor(255, 230, 0) : QColor(230, 40, 40));
    }
    // Indexed by id - 152, e.g. 157 reads entry 5; entry 4 belongs to 156, which has returned
    // above.
    static const char16_t* kWords[] = {u"正常", u"警告", u"危险", u"无数据", u"", u"无四层"};
    // 154 draws yellow words over its red star; every other id uses red.
    p.setPen(id == 154 ? QColor(255, 255, 0) : kRed);
    p.setFont(boldFont(id == 155 || id == 157 ? 13 : 15));
    p.drawText(text, Qt::AlignCenter, QString::fromUtf16(kWords[id - 152]));
    return pm;
}

// 140 × 60: red characters on a grey dotted ground.
QPixmap verdictPicture(int id) {
    QImage img(140, 60, QImage::Format_RGB32);
    img.fill(QColor(192, 192, 192));
    // Dots every third pixel both ways, each dotted row shifted by one from the last: rows 0, 3, 6
    // start at x 0, 1, 0.
    for (int y = 0; y < 60; y += 3)
        for (int x = (y / 3) % 2; x < 140; x += 3) img.setPixelColor(x, y, QColor(128, 128, 128));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    static const char16_t* kWords[] = {u"",
                                       u"粮堆正常",
                                       u"无上次\n测量数据",
                                       u"数据异常",
                                       u"粮堆发热\n可能害虫",
                                       u"粮堆发热\n可能结露",
                                       u"点高温\n可能害虫",
                                       u"点高温\n可能结露",
                                       u"无水分数据",
                                       u"!无仓温",
                                       u"!无外温",
                                       u"!无当天\n测量数据"};
    // id 140 reads the empty entry 0 and yields the dotted ground alone.
    QString words = QString::fromUtf16(kWords[id - 140]);
    QRectF area(4, 2, 132, 56);
    p.setPen(kRed);
    // A leading '!' is a marker: it is drawn as a large glyph in the left 24 pixels, removed from
    // the words, and the text box narrowed to start at 28.
    if (words.startsWith(QLatin1Char('!'))) {
        p.setFont(boldFont(36));
        p.drawText(QRectF(4, 2, 24, 56), Qt::AlignCenter, QStringLiteral("!"));
        words.remove(0, 1);
        area = QRectF(28, 2, 108, 56);
    }
    // Two-line verdicts take the smaller 18-pixel font so both lines fit the 56-pixel height.
    p.setFont(boldFont(words.contains(QLatin1Char('\n')) ? 18 : 22));
    p.drawText(area, Qt::AlignCenter, words);
    p.end();
    return QPixmap::fromImage(img);
}

}  // namespace

QPixmap analysisPicture(int id) {
    if (id >= 140 && id <= 151) return verdictPicture(id);
    if (id >= 152 && id <= 157) return alarmPicture(id);
    return {};
}

}  // namespace core::windows
