/*
 * Turns the difference array of the shared state into the rows of the three report tables and
 * writes them. Both builders make the same header row and key rows and differ in how they walk
 * DiffTemps. The flat storehouse gives one row per cable column and layer, holding RowCount
 * positions; the silo gives one row per cable, holding LayerCount positions. An index beyond
 * DiffTemps prints as invalid. writeComparisonRows appends everything inside one report-session
 * transaction.
 */
#include "compare/report/comparison_rows.h"

#include "reports/rows/cable_tables.h"
#include "reports/rows/grain_report_row.h"
#include "reports/rows/value_text.h"
#include "reports/session/report_session.h"

namespace compare {

namespace {

// An index outside DiffTemps gives kInvalidReading, so a grid larger than the difference set
// prints invalid cells rather than reading past the array.
int diffAt(const core::SharedState& s, int index) {
    if (index < 0 || index >= static_cast<int>(s.DiffTemps.size())) return core::kInvalidReading;
    return s.DiffTemps[static_cast<size_t>(index)];
}

QVariantList headerRow(const core::SharedState& s, const QString& weather,
                       const QString& depotTitle) {
    // The time, house, weather and title columns come first, then one formatted entry per
    // air-value difference in AmbientDiffs order.
    QVariantList row{s.CompareTime1, s.CompareTime2, s.CurHouseName, weather, depotTitle};
    for (const QString& d : s.AmbientDiffs) row << ambientText(d);
    return row;
}

std::vector<QVariantList> keyRows(const core::SharedState& s) {
    std::vector<QVariantList> rows;
    // Keys run from 1 to ColCount for both kinds: one key per cable column or per silo cable.
    for (int k = 1; k <= s.ColCount; ++k) rows.push_back({s.CurHouseName, QString::number(k)});
    return rows;
}

// Twenty null columns, with the key in column 0, the label in 18 and the house label in 19.
// Position columns 1..17 stay null unless putPosition fills them.
QVariantList blankValueRow(int key, const QString& label, const QString& houseLabel) {
    QVariantList row;
    for (int i = 0; i < kTabWenCompColumns; ++i) row << QVariant();
    row[0] = QString::number(key);
    row[kTabWenCompLabel] = label;
    row[kTabWenCompHouseLabel] = houseLabel;
    return row;
}

// Position x (from N at the far end down to 1) of a line of N positions.
void putPosition(QVariantList& row, int n, int x, int diff) {
    const int col = reports::spreadColumn(n, x);
    // Any spread column outside 1..17 is dropped, so it cannot overwrite the key or the labels.
    if (col >= 1 && col <= 17) row[col] = reportDiffText(diff);
}

QString houseLabelOf(const core::SharedState& s) {
    return s.CurHouseName.left(1) + QStringLiteral("仓");
}

}  // namespace

QString reportDiffText(int v) {
    return reports::readingText(v);
}

QString ambientText(const QString& diff) {
    bool ok = false;
    // A parsable text, even with surrounding spaces, is reformatted by oneDecimal; anything else,
    // such as a marker, passes through unchanged.
    const double v = diff.trimmed().toDouble(&ok);
    return ok ? reports::oneDecimal(v) : diff;
}

ComparisonRows getWCompRows(const core::SharedState& s, const ReportHeader& h) {
    ComparisonRows out;
    out.jcsj = headerRow(s, h.weather, h.depotTitle);
    out.keyRows = keyRows(s);
    const int R = s.RowCount, C = s.ColCount, L = s.LayerCount;
    const QString houseLabel = houseLabelOf(s);
    // Rows go from the last cable column down to the first. In the index, C - k is 0 at k = C, and
    // j steps by C*L through the rows. For example, with C=4, L=2, k=4 and layer 1, j=0 gives
    // index 0 and j=1 gives 8; position R - j puts j=0 at position R.
    for (int k = C; k >= 1; --k) {
        for (int layer = 1; layer <= L; ++layer) {
            QVariantList row = blankValueRow(k, reports::lineLabel(k, layer), houseLabel);
            for (int j = 0; j < R; ++j)
                putPosition(row, R, R - j, diffAt(s, (j * C + C - k) * L + layer - 1));
            out.valueRows.push_back(std::move(row));
        }
    }
    return out;
}

ComparisonRows getComPTRows(const core::SharedState& s, const ReportHeader& h) {
    ComparisonRows out;
    out.jcsj = headerRow(s, s.SiloWeather, h.depotTitle);
    out.keyRows = keyRows(s);
    const int C = s.ColCount, L = s.LayerCount;
    const QString houseLabel = houseLabelOf(s);
    // A silo cable's readings are contiguous. With L=5 and k=2, indices 5..9 are read, and layer 0
    // (index 5) goes to position 5.
    for (int k = 1; k <= C; ++k) {
        QVariantList row = blankValueRow(k, QStringLiteral("第%1根").arg(k), houseLabel);
        for (int layer = 0; layer < L; ++layer)
            putPosition(row, L, L - layer, diffAt(s, (k - 1) * L + layer));
        out.valueRows.push_back(std::move(row));
    }
    return out;
}

void writeComparisonRows(core::SharedState& s, const ComparisonRows& rows) {
    core::ReportDataEnvironment& env = reports::reportSession(s);
    reports::WorkTablesTransaction t(env);
    // The rows are appended jcsj first, then KuW, then tabwencomp; a throw before commit leaves
    // the transaction uncommitted.
    reports::appendRow(*env.RsJcsj, rows.jcsj);
    for (const QVariantList& r : rows.keyRows) reports::appendRow(*env.RsKuW, r);
    for (const QVariantList& r : rows.valueRows) reports::appendRow(*env.RsTabWenComp, r);
    t.commit();
}

}  // namespace compare
