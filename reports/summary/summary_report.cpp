/*
 * Builds the storehouse summary report. summaryGrid lists the storehouses of RsBuildInfor and
 * opens a report session. For each storehouse with a known number it loads its grid, fills the
 * work tables from its history and copies columns 1 to 18 of the current LiangQTable row into its
 * grid row. Refused storehouses are gathered and shown in one message at the end. summaryDocument
 * prints that grid in landscape under the depot's heading, and summaryDateOf and summaryYears
 * serve the date choice.
 */
#include "reports/summary/summary_report.h"

#include "core/lookups/house_lookups.h"
#include "core/state/shown_measurement.h"
#include "platform/dialogs.h"
#include "print/engine/preview_document.h"
#include "reports/lookups/house_numbers.h"
#include "reports/rows/grain_report_row.h"
#include "reports/session/report_session.h"

namespace reports {

namespace {

// The first and last columns have no source. GetSz reads only columns 1 to 18, so a null source
// never reaches a field lookup.
struct SummaryColumn {
    const char* caption;
    int width;
    const char* source;  // LiangQTable column, or nullptr
};

// Five captions begin with a blank, as the printed form has them.
const SummaryColumn kColumns[kSummaryColumns] = {
    {"仓号", 500, nullptr},    {"一层高温", 800, "Max1"},       {"一层均温", 800, "CengJw1"},
    {"一层低温", 800, "Min1"}, {"二层高温", 800, "Max2"},       {"二层均温", 800, "CengJw2"},
    {"二层低温", 800, "Min2"}, {"三层高温", 800, "Max3"},       {"三层均温", 800, "CengJw3"},
    {"三层低温", 800, "Min3"}, {"四层高温", 800, "Max4"},       {"四层均温", 800, "CengJw4"},
    {"四层低温", 800, "Min4"}, {" 仓温", 600, "InTemperature"}, {" 仓湿", 600, "InHumidity"},
    {" 水分", 600, "ShuiF1"},  {"检测人", 600, "JianCeR"},      {" 品种", 700, "PinZ1"},
    {" 数量", 600, "ShuL1"},   {"粮情建议", 800, nullptr},
};

// GetSz: columns 1 to 18 of grid row `row` from the current LiangQTable row.
void GetSz(print::GridModel& g, int row, const db::Recordset& rs) {
    for (int c = 1; c <= 18; ++c) {
        const QVariant v = rs.field(QString::fromLatin1(kColumns[c].source));
        g.setText(row, c, v.isNull() ? QString() : v.toString());
    }
}

}  // namespace

std::optional<SummaryDate> summaryDateOf(const QString& year, const QString& month,
                                         const QString& day) {
    // The date text keeps the parts as typed and untrimmed; only the number check trims them.
    const QString text = year + QLatin1Char('-') + month + QLatin1Char('-') + day;
    bool oky = false, okm = false, okd = false;
    const int y = year.trimmed().toInt(&oky), m = month.trimmed().toInt(&okm),
              d = day.trimmed().toInt(&okd);
    if (!oky || !okm || !okd) return std::nullopt;
    const QDate date(y, m, d);
    // QDate refuses impossible days such as 2008-2-30, and years below 100 are refused too.
    if (!date.isValid() || y < 100) return std::nullopt;
    return SummaryDate{text, date};
}

QStringList summaryYears() {
    QStringList years;
    // 2006 to 2056 inclusive: 51 years.
    for (int y = 2006; y <= 2056; ++y) years << QString::number(y);
    return years;
}

print::GridModel summaryGrid(core::SharedState& s, const QDate& day) {
    QStringList names;
    if (auto& rs = s.data.RsBuildInfor; rs && rs->isOpen() && rs->recordCount() > 0) {
        for (rs->moveFirst(); !rs->eof(); rs->moveNext()) names << rs->field(0).toString();
        // The shared cursor is left on the first row after the names are read.
        rs->moveFirst();
    }
    const int n = static_cast<int>(names.size());
    print::GridModel g(n + 1, kSummaryColumns);
    g.font = print::FontSpec{QStringLiteral("宋体"), 9, false};
    for (int c = 0; c < kSummaryColumns; ++c) {
        g.setColAlignment(c, print::GridModel::kCentre);
        g.setColWidth(c, kColumns[c].width);
        g.setText(0, c, QString::fromUtf8(kColumns[c].caption));
    }
    for (int i = 1; i <= n; ++i) {
        g.setRowHeight(i, 350);
        g.setText(i, 0, names[i - 1]);
    }
    s.ReportDate = day.toString(QStringLiteral("yyyy年MM月dd日"));
    // Without an open connection the grid holds only the captions and names, and ReportDate is
    // already set.
    if (!s.data.MainDataEnv || !s.data.MainDataEnv->conn) return g;
    HouseNumbers numbers(*s.data.MainDataEnv->conn);
    // Each row loads its storehouse's grid; the shown one's comes back at the end.
    const core::BorrowedSelection kept(s);
    QStringList refused;  // storehouses with a stored value outside its rule
    // This empties the work tables. An error here or in the loop leaves the session open, and the
    // next OpenReportTables closes it.
    OpenReportTables(s);
    {
        // One commit for the report's rows instead of one per storehouse.
        WorkTablesTransaction rows(reportSession(s));
        db::Recordset& lq = *reportSession(s).RsLiangQTable;
        for (int i = 1; i <= n; ++i) {
            const QString name = g.text(i, 0);
            s.ReportHouseNo = numbers.of(name);
            // A name without a number is skipped without a refusal.
            if (s.ReportHouseNo == 0) continue;
            core::LoadHouseGeometry(name, s);
            QString wrong = core::houseNumberProblem(name, s);
            // The storehouse number's problem is reported first; only without one does
            // s.GridProblem count.
            if (wrong.isEmpty()) wrong = s.GridProblem;
            if (!wrong.isEmpty()) {
                refused << wrong;
                continue;
            }
            const BuildOutcome out = FillGrainReportFromHistory(s);
            // A failed build with an empty refusal leaves the row blank and out of the message. A
            // success copies lq at its current row.
            if (out)
                GetSz(g, i, lq);
            else if (!out.refusal.isEmpty())
                refused << out.refusal;
        }
        rows.commit();
    }
    CloseReportTables(s);
    numbers.tellUnknown();
    if (!refused.isEmpty())
        platform::msgBox(QStringLiteral("下列仓房没有汇总：\n") + refused.join(QLatin1Char('\n')));
    return g;
}

print::Document summaryDocument(const print::GridModel& grid, const QString& depotName,
                                const QString& dateText, const QDateTime& built) {
    print::PreviewDocument d;
    d.landscape = true;
    d.marginLeft = d.marginRight = 400;
    d.marginTop = 2500;
    d.start(QStringLiteral("打印"));
    const QString cr(QLatin1Char('\r'));
    // Carriage returns break the heading's lines, and the runs of blanks place the title and the
    // build time.
    d.text(cr + cr + QString(24, QLatin1Char(' ')) + depotName +
           QStringLiteral("粮情信息汇总报表") + cr + cr + cr + cr + QString(46, QLatin1Char(' ')) +
           QStringLiteral("制表时间：") + built.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")) +
           cr);
    d.text(QString(46, QLatin1Char(' ')) + QStringLiteral("检测日期\u3000：\u3000") + dateText +
           cr);
    d.drawGrid(grid);
    print::Document doc = d.end();
    doc.name = QStringLiteral("Form11");
    return doc;
}

}  // namespace reports
