/*
 * Builds the silo report from the shared state. readSiloValues reads the air values, moisture,
 * weather and operator from the last TestData row at the chosen time, and the grain record from
 * the first matching RsGrainInfoHS row. siloPointTable, siloCaptionBar and siloSummary each build
 * one grid. siloDocument checks the grid against gridRefusal first, fits the depot and silo title
 * to one line, then splits the point table into column blocks and draws them, the caption bar and
 * the summary in that order. The labels passed in mark the highest and lowest cells and fill the
 * summary's three grain temperatures.
 */
#include "reports/silo/silo_report.h"

#include <charconv>

#include "core/lookups/lookup_support.h"
#include "core/lookups/stored_text.h"
#include "core/lookups/test_time.h"
#include "core/stats/layer_figures.h"
#include "core/stats/layer_statistics.h"
#include "core/values/testdata_values.h"
#include "platform/db/connection.h"
#include "print/engine/fitted_text.h"
#include "print/engine/preview_document.h"
#include "reports/rows/report_figures.h"
#include "reports/rows/value_text.h"

namespace reports {

namespace {

constexpr int kCellWidth = 632;
constexpr int kWideCellWidth = 622;
constexpr int kTableWidth = 10500;
constexpr int kRowHeight = 350;

// The shortest fixed-point text that reads back as the same value.
template <typename T>
QString shortestText(T v) {
    char buf[64];
    // Fixed format with no precision gives the shortest text that reads back as the same value, so
    // 25.3f prints "25.3". A conversion error falls back to QString::number.
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
    return r.ec == std::errc() ? QString::fromLatin1(buf, int(r.ptr - buf)) : QString::number(v);
}

// A stored value as every report prints it (a stored 12.8 as "12.8", however
// it was written), texts unchanged, NULL empty.
QString valueText(const QVariant& v) {
    return recordText(v);
}

QString airText(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return {};
    // A value no round stores is shown as it lies in the file.
    const auto air = core::values::testdata::airValue(v);
    if (!air) return core::values::shownValue(v);
    const float f = *air;
    // The markers are compared at single precision, the way they are stored.
    if (f == 3276.7f) return kInvalidText;
    if (f == 3276.6f) return QStringLiteral(" ");
    return shortestText(f);
}

}  // namespace

QString siloKeyText(const QString& chosenTestTime) {
    const QDateTime t = core::parseTestTime(chosenTestTime);
    if (!t.isValid()) return {};
    return QStringLiteral("%1-%2-%3 %4")
        .arg(t.date().year())
        .arg(t.date().month())
        .arg(t.date().day())
        .arg(t.time().toString(QStringLiteral("H:mm:ss")));
}

SiloValues readSiloValues(core::SharedState& s) {
    SiloValues v;
    const QDateTime t = core::parseTestTime(s.ChosenTestTime);
    // Without a parseable chosen time or an open connection, the air values, moisture, weather and
    // operator stay empty.
    if (t.isValid() && s.data.MainDataEnv && s.data.MainDataEnv->conn) {
        // Descending rowid with limit 1 takes the last row stored for that storehouse and second.
        const auto rows = s.data.MainDataEnv->conn->query(
            QStringLiteral("select InTemperature, OutTemperature, InHumidity, OutHumidity,"
                           " GrainWater, TianQ, JianCR from TestData"
                           " where HouseNo = ? and TestDate = ? order by rowid desc limit 1"),
            {int(s.CurHouseNo), db::toDbDate(t)});
        if (!rows.isEmpty()) {
            const db::Row& r = rows.first();
            for (int i = 0; i < 4; ++i) v.air[size_t(i)] = airText(r.value(i));
            v.moisture = valueText(r.value(4));
            // Weather and operator lose trailing blanks, while the other values keep their text as
            // recordText gives it.
            v.weather = core::withoutTrailingBlanks(valueText(r.value(5)));
            v.operatorName = core::withoutTrailingBlanks(valueText(r.value(6)));
        }
    }
    auto& rs = s.data.RsGrainInfoHS;
    if (rs && rs->isOpen() && rs->recordCount() > 0) {
        // The scan moves the shared recordset's cursor and leaves it on the matched row, or at its
        // end when no row has CurHouseNo in field 0.
        for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
            if (!core::detail::fieldEquals(rs->field(0), s.CurHouseNo)) continue;
            v.quantity = valueText(rs->field(3));
            v.keeper = valueText(rs->field(4));
            v.variety = valueText(rs->field(6));
            v.intakeMoisture = valueText(rs->field(8));
            v.impurity = valueText(rs->field(10));
            v.faulty = valueText(rs->field(11));
            v.origin = valueText(rs->field(13));
            v.gluten = valueText(rs->field(14));
            v.germination = valueText(rs->field(18));
            v.testWeight = valueText(rs->field(25));
            v.yellowed = valueText(rs->field(33));
            break;
        }
    }
    return v;
}

QString siloCellText(int tenths, const SiloLabels& labels) {
    if (tenths == core::kInvalidReading) return kInvalidText;
    QString t = core::formatTenths(tenths);
    // The "#" goes on before the "*" test. A reading equal to both labels, say 20.0 with Label10
    // and Label8 both "20.0", becomes "20.0#" and then no longer matches Label8.
    if (t == labels.Label10) t += QLatin1Char('#');
    if (t == labels.Label8) t += QLatin1Char('*');
    return t;
}

print::GridModel siloPointTable(const core::Readings& readings, int cables, int layers,
                                const SiloLabels& labels) {
    cables = qMax(0, cables);
    layers = qMax(0, layers);
    // Under 15 layers a remarks column follows the layers. The rows are the caption row, one row
    // per cable and the means row.
    const bool remarks = layers < 15;
    print::GridModel g(cables + 2, layers + (remarks ? 2 : 1));
    g.font = print::FontSpec{QStringLiteral("宋体"), 8, false};
    for (int r = 0; r < g.rows(); ++r) g.setRowHeight(r, kRowHeight);
    for (int c = 0; c < g.cols(); ++c) g.setColAlignment(c, print::GridModel::kCentre);
    if (remarks) {
        for (int c = 0; c <= layers; ++c) g.setColWidth(c, kCellWidth);
        // The remarks column takes what is left of the table width: with 4 layers, 10500 − 5 × 630
        // = 7350.
        g.setColWidth(layers + 1, kTableWidth - (layers + 1) * 630);
        g.setText(0, layers + 1, QStringLiteral("  备注"));
    } else {
        for (int c = 0; c < g.cols(); ++c) g.setColWidth(c, kWideCellWidth);
        // Past 16 layers the rule leaves the last column narrower than a cell.
        g.setColWidth(layers, qMax(kWideCellWidth, kTableWidth - (layers + 1) * 579));
    }
    g.setText(0, 0, QStringLiteral("根\\层"));
    g.setText(cables + 1, 0, QStringLiteral("层均温"));
    for (int l = 1; l <= layers; ++l) g.setText(0, l, QString::number(l) + QStringLiteral("  "));
    for (int c = 1; c <= cables; ++c) {
        g.setText(c, 0, QString::number(c) + QStringLiteral("  "));
        for (int l = 1; l <= layers; ++l) {
            // Readings are stored cable after cable, layers within each: with 5 layers, cable 2
            // layer 3 is slot 1 × 5 + 2 = 7.
            const int index = (c - 1) * layers + (l - 1);
            // A layout larger than the readings hold has no reading there.
            const int value =
                index < core::kPointSlots ? readings[size_t(index)] : core::kInvalidReading;
            g.setText(c, l, siloCellText(value, labels));
        }
    }
    // The layer means by the rule the trend analysis and the layer curves
    // use too: one decimal, a layer without a valid reading "无效".
    const core::LayerGrid grid{1, cables, layers, 1};
    // With no cables the means row gets no figures.
    for (int l = 1; l <= layers && cables > 0; ++l) {
        const core::LayerFigures f = core::layerFiguresAt(readings, grid, l - 1);
        g.setText(cables + 1, l, f.hasValid() ? core::formatTenths(f.average()) : kInvalidText);
    }
    return g;
}

print::GridModel siloCaptionBar() {
    print::GridModel g(1, 1);
    g.fixedRows = 0;
    g.font = print::FontSpec{QStringLiteral("宋体"), 8, false};
    g.setColWidth(0, kTableWidth);
    g.setRowHeight(0, 650);
    g.setColAlignment(0, print::GridModel::kCentre);
    g.setText(0, 0, QStringLiteral("粮温分析"));
    return g;
}

print::GridModel siloSummary(const SiloValues& v, const SiloLabels& labels) {
    // Four rows of ten: captions, their values, captions, their values. The grain temperatures run
    // lowest, average and highest from Label10, Label9 and Label8, matching the captions above
    // them.
    print::GridModel g(4, 10);
    g.fixedRows = 0;
    g.font = print::FontSpec{QStringLiteral("宋体"), 8, false};
    for (int c = 0; c < 10; ++c) {
        g.setColWidth(c, 1050);
        g.setColAlignment(c, print::GridModel::kCentre);
    }
    for (int r = 0; r < 4; ++r) g.setRowHeight(r, 550);
    const QStringList captions0 = {QStringLiteral("仓温"),   QStringLiteral("气温"),
                                   QStringLiteral("仓湿"),   QStringLiteral("气湿"),
                                   QStringLiteral("粮低温"), QStringLiteral("粮均温"),
                                   QStringLiteral("粮高温"), QStringLiteral("品种"),
                                   QStringLiteral("产地"),   QStringLiteral("数量（吨）")};
    const QStringList values1 = {v.air[0],      v.air[1],      v.air[2],  v.air[3], labels.Label10,
                                 labels.Label9, labels.Label8, v.variety, v.origin, v.quantity};
    const QStringList captions2 = {QStringLiteral("检测人"),    QStringLiteral("保管员"),
                                   QStringLiteral("容重/出糙"), QStringLiteral("入仓水分%"),
                                   QStringLiteral("当前水分%"), QStringLiteral("杂质%"),
                                   QStringLiteral("不完善粒%"), QStringLiteral("面筋%"),
                                   QStringLiteral("发芽率%"),   QStringLiteral("含黄%")};
    const QStringList values3 = {v.operatorName, v.keeper,   v.testWeight, v.intakeMoisture,
                                 v.moisture,     v.impurity, v.faulty,     v.gluten,
                                 v.germination,  v.yellowed};
    for (int c = 0; c < 10; ++c) {
        g.setText(0, c, captions0[c]);
        g.setText(1, c, values1[c]);
        g.setText(2, c, captions2[c]);
        g.setText(3, c, values3[c]);
    }
    return g;
}

QString siloHeading(const QString& title, const QString& weather, const QString& chosenTestTime) {
    // A carriage return is the line break of the heading text.
    const QString cr(QLatin1Char('\r'));
    return cr + cr + cr + siloHeadingLine(title) + cr + cr + QStringLiteral("     天气：") +
           weather + QString(35, QLatin1Char(' ')) + QStringLiteral("检测时间： ") + chosenTestTime;
}

QString siloHeadingLine(const QString& title) {
    return QString(23, QLatin1Char(' ')) + title + QStringLiteral("仓房数据报表");
}

QString fittedSiloTitle(const QString& depot, const QString& silo, const print::FontSpec& font,
                        QSize line) {
    const auto fits = [&](const QString& title) {
        return !print::fitText(font, siloHeadingLine(title), line).cut;
    };
    // An empty depot, or both names fitting whole, gives the plain joined title.
    if (depot.isEmpty() || fits(depot + silo)) return depot + silo;
    // The longest start of the depot's name that leaves the line whole.
    const QString cut = QStringLiteral("…");
    // Binary search for the longest start of the depot that fits with "…" and the silo. shortest
    // is a length already accepted (or 0), and the midpoint rounds up so each step narrows the
    // range. The search stops one short of the whole name. With a 6-character depot the first try
    // is 3 characters. When no start fits, the title is "…" plus the silo.
    int shortest = 0, longest = int(depot.size()) - 1;
    while (shortest < longest) {
        const int k = (shortest + longest + 1) / 2;
        if (fits(depot.left(k) + cut + silo))
            shortest = k;
        else
            longest = k - 1;
    }
    return depot.left(shortest) + cut + silo;
}

print::Document siloDocument(core::SharedState& s, const SiloLabels& labels) {
    // The grid is checked before anything is read, so a refused layout throws before any page is
    // started.
    const QString refused =
        gridRefusal(s, s.CurHouseName, ReportGrid{s.RowCount, s.ColCount, s.LayerCount, 1});
    if (!refused.isEmpty()) throw db::DbError(db::ErrorKind::Other, refused);
    const SiloValues v = readSiloValues(s);
    QString depot;
    // The depot's name is field 1 of the first RsStoreName row, and the shared cursor is left on
    // that row.
    if (auto& rs = s.data.RsStoreName; rs && rs->isOpen() && rs->recordCount() > 0) {
        rs->moveFirst();
        depot = valueText(rs->field(1));
    }
    print::PreviewDocument d;
    d.marginLeft = d.marginRight = 400;
    d.start(QStringLiteral("筒仓打印"));
    const QString title =
        fittedSiloTitle(depot, s.CurHouseName, d.textFont, QSize(d.bodyWidth(), d.lineHeight()));
    d.text(siloHeading(title, v.weather, s.ChosenTestTime));
    // A table wider than the paper's margins leave goes on below in blocks of
    // layers, each with the cables' captions, its own layers' captions and
    // their means, a row's height apart; a block that fits on a page stands
    // whole on one, never parted from its captions at a page's foot.
    const auto blocks = print::columnBlocks(
        siloPointTable(s.PointTemps, s.ColCount, s.LayerCount, labels), 1, d.bodyWidth());
    for (size_t b = 0; b < blocks.size(); ++b) {
        if (b > 0) {
            // Room is asked for the gap and the whole block before the gap is laid down, so both
            // are placed by one page decision.
            d.keepTogether(kRowHeight + blocks[b].height());
            d.space(kRowHeight);
        }
        d.drawGrid(blocks[b]);
    }
    d.drawGrid(siloCaptionBar());
    d.drawGrid(siloSummary(v, labels));
    print::Document doc = d.end();
    doc.name = QStringLiteral("Form14");
    return doc;
}

}  // namespace reports
