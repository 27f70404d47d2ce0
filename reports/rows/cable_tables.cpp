/*
 * Builds the rows of three report tables from one storehouse's readings and appends them to the
 * open report session. Each Fill function picks its readings through sourceFor. That function
 * refuses a grid that can't be printed, and for a stored measurement it first appends the
 * LiangQTable row and fills OldPointTemps. The row builders then turn the grid into QVariantLists,
 * and appendAll writes each table in its own transaction. A value row holds at most
 * kPrintedValueColumns positions. spreadPlace, spreadRows and continuationLabel lay longer lines
 * over continuation rows that repeat the line's key.
 */
#include "reports/rows/cable_tables.h"

#include <algorithm>

#include "core/lookups/house_lookups.h"
#include "reports/rows/value_text.h"
#include "reports/session/report_session.h"
#include "reports/session/work_tables.h"

namespace reports {

namespace {

// Every cell starts as an invalid QVariant, which appendRow leaves unset, so a cell nobody fills
// prints empty.
QVariantList blankRow(int columns) {
    QVariantList row;
    row.reserve(columns);
    for (int i = 0; i < columns; ++i) row << QVariant();
    return row;
}

// A null text, not an empty one, tells callers to leave the cell unset. With `marks`, the text
// gets '*' or '#' when it equals that layer's highest or lowest.
QString cellText(const core::Readings& readings, int index, const core::LayerFigures* marks) {
    if (index < 0) return QString();  // past the reading arrays
    const int v = readings[static_cast<size_t>(index)];
    return marks ? markedReadingText(v, *marks) : readingText(v);
}

// The value rows of one line of n positions under `key`: its own row and
// its continuation rows, `textAt(r)` the text of position r (a null text for
// a point past the reading arrays, left empty).
template <class TextAt>
std::vector<QVariantList> lineRows(const QString& key, const QString& label, int n,
                                   TextAt&& textAt) {
    std::vector<QVariantList> rows;
    // All rows are made first, so each position can be dropped into its row by index. Example: n =
    // 20 gives 2 rows, and the second is labelled with positions 17-20.
    for (int b = 0; b < spreadRows(n); ++b) {
        QVariantList row = blankRow(kFengRColumns);
        row[0] = key;
        row[kFengRLabel] = b == 0 ? label : continuationLabel(label, n, b);
        rows.push_back(std::move(row));
    }
    // A position's text goes at list index at.column, and index 0 holds the key. Example: r = 17
    // of 20 lands in row 1, column 1.
    for (int r = 1; r <= n; ++r) {
        const QString text = textAt(r);
        if (text.isNull()) continue;
        const SpreadPlace at = spreadPlace(n, r);
        rows[static_cast<size_t>(at.row)][at.column] = text;
    }
    return rows;
}

// A cable's continuation row in the cable temperature table names the
// layers it holds (from 1): "1（5-8层）", "1（9层）".
QString cableGoesOnLabel(const QString& cableNo, int first, int last) {
    if (first == last) return QStringLiteral("%1（%2层）").arg(cableNo).arg(first);
    return QStringLiteral("%1（%2-%3层）").arg(cableNo).arg(first).arg(last);
}

// Moves each row out of `rows`, which is left holding moved-from lists.
void append(std::vector<QVariantList>& to, std::vector<QVariantList>&& rows) {
    for (QVariantList& r : rows) to.push_back(std::move(r));
}

// `readings` points into SharedState (PointTemps or OldPointTemps), so a Source is only good while
// that state lives.
struct Source {
    QString name;
    const core::Readings* readings = nullptr;
    int houseNo = 0;
    int kind = 0;
};

// The readings to write: the shown ones, or the stored measurement of the
// report day after its LiangQTable row. `kind` −1 takes the storehouse's own.
// A grid beyond the reading arrays is refused before anything is written.
std::optional<Source> sourceFor(core::SharedState& s, int source, int kind, BuildOutcome& outcome) {
    // Any source other than −1 means the report house: its name and kind are looked up by
    // ReportHouseNo, and its readings are OldPointTemps.
    Source src = source == -1 ? Source{s.CurHouseName, &s.PointTemps, s.CurHouseNo, s.CurHouseKind}
                              : Source{core::HouseNameOf(s.ReportHouseNo, s), &s.OldPointTemps,
                                       s.ReportHouseNo, core::HouseKindOf(s.ReportHouseNo, s)};
    if (kind >= 0) src.kind = kind;
    // The grid check comes before FillGrainReportFromHistory, so a refused grid appends no
    // LiangQTable row. The grid's size always comes from the shared counts; only its kind follows
    // `kind`.
    const QString refused = gridRefusal(s, src.name, gridOf(s, src.kind));
    if (!refused.isEmpty()) {
        outcome = {false, refused, {}};
        return std::nullopt;
    }
    if (source != -1) {
        // Only this call fills OldPointTemps from the stored measurement, so the returned pointer
        // reads the report day's readings. When it fails, its outcome and reason pass back
        // unchanged.
        outcome = FillGrainReportFromHistory(s);
        if (!outcome) return std::nullopt;
    }
    return src;
}

// One transaction for a table's rows: one write to the file instead of one per row.
void appendAll(const core::ReportDataEnvironment& env, db::Recordset& rs,
               const std::vector<QVariantList>& rows) {
    // commit runs only after every row was added; an exception from appendRow leaves this scope
    // before it.
    WorkTablesTransaction t(env);
    for (const QVariantList& r : rows) appendRow(rs, r);
    t.commit();
}

}  // namespace

std::vector<QPoint> cableWalk(int cableRows, int cables, int orientation) {
    // Orientations 3 and 4 number cable rows from the last, and 2 and 3 number cables from the
    // last. Example: 2 cable rows, 3 cables and orientation 3 give (2,3), (2,2), (2,1), (1,3),
    // (1,2), (1,1).
    const bool rowsDown = orientation == 3 || orientation == 4;
    const bool cablesDown = orientation == 2 || orientation == 3;
    std::vector<QPoint> walk;
    // The max keeps a negative product from reaching reserve as a huge size_t.
    walk.reserve(static_cast<size_t>(std::max(0, cableRows * cables)));
    for (int i = 0; i < cableRows; ++i) {
        const int row = rowsDown ? cableRows - i : i + 1;
        for (int j = 0; j < cables; ++j) walk.emplace_back(row, cablesDown ? cables - j : j + 1);
    }
    return walk;
}

std::vector<QVariantList> temperatureRows(const QString& houseName, const core::Readings& readings,
                                          const ReportGrid& grid, int orientation) {
    const auto figures = layerFiguresOf(readings, grid);
    std::vector<QVariantList> rows;
    int number = 0;
    for (const QPoint& cable : cableWalk(grid.cableRows(), grid.cols, orientation)) {
        // Cable numbers follow walk order, not grid position, so one cable gets another number
        // under another orientation.
        const QString cableNo = QString::number(++number);
        // Layers past the fourth go on in rows of four under the cable's own.
        for (int first = 0; first == 0 || first < grid.layers; first += kWenDuLayers) {
            QVariantList row = blankRow(kWenDuColumns);
            row[0] = houseName;
            const int last = std::min(grid.layers, first + kWenDuLayers);
            row[1] = first == 0 ? cableNo : cableGoesOnLabel(cableNo, first + 1, last);
            for (int k = first; k < last; ++k) {
                // The walk counts from 1 and pointIndex from 0. A negative index leaves the cell
                // unset.
                const int index = grid.pointIndex(cable.x() - 1, cable.y() - 1, k);
                const QString cell = cellText(readings, index, &figuresOfLayer(figures, k));
                if (!cell.isNull()) row[2 + k - first] = cell;
            }
            rows.push_back(std::move(row));
        }
    }
    return rows;
}

int spreadColumn(int n, int r) {
    // Lines that fit one row are spaced out. 3 positions go to columns 2, 5, 8, and 4 go to 4, 8,
    // 12, 16. 5, 6 and 8 go to every second column from 2, 7 to 3 through 15, 9 to 2 through 10,
    // and any other count to 1 through n.
    switch (n) {
        case 3:
            return 3 * r - 1;
        case 4:
            return 4 * r;
        case 5:
        case 6:
        case 8:
            return 2 * r;
        case 7:
            return 2 * r + 1;
        case 9:
            return r + 1;
        default:
            return r;
    }
}

SpreadPlace spreadPlace(int n, int r) {
    if (n <= kPrintedValueColumns) return {0, spreadColumn(n, r)};
    // Past 16 positions they fill columns in turn: r = 33 of 40 lands in row 2, column 1.
    return {(r - 1) / kPrintedValueColumns, (r - 1) % kPrintedValueColumns + 1};
}

int spreadRows(int n) {
    // Any n up to 16, 0 included, takes one row; 17 to 32 take two.
    return n <= kPrintedValueColumns ? 1 : (n - 1) / kPrintedValueColumns + 1;
}

QString continuationLabel(const QString& label, int n, int row) {
    // Example: n = 25 and row 1 give 17-25. A row holding a single position, as row 1 of 17, drops
    // the range.
    const int first = row * kPrintedValueColumns + 1;
    const int last = std::min(n, first + kPrintedValueColumns - 1);
    if (last == first) return QStringLiteral("%1 %2").arg(label).arg(first);
    return QStringLiteral("%1 %2-%3").arg(label).arg(first).arg(last);
}

QString lineLabel(int line, int layer) {
    return QChar(64 + line) + QStringLiteral("-%1层").arg(layer);
}

ValueTable layerTableRows(const QString& houseName, const core::Readings& readings,
                          const ReportGrid& grid) {
    const auto figures = layerFiguresOf(readings, grid);
    ValueTable t;
    for (int i = 1; i <= grid.cols; ++i) t.keyRows.push_back({houseName, QString::number(i)});
    // Lines go from the last to the first, each followed by its layers 1 to layers, so line cols
    // leads the table.
    for (int i = grid.cols; i >= 1; --i) {
        for (int k = 1; k <= grid.layers; ++k) {
            // Position r is grid row m = rows − r: the first cable row on the right.
            append(t.valueRows,
                   lineRows(QString::number(i), lineLabel(i, k), grid.rows, [&](int r) {
                       const int index = grid.pointIndex(grid.rows - r, grid.cols - i, k - 1);
                       return cellText(readings, index, &figuresOfLayer(figures, k - 1));
                   }));
        }
    }
    return t;
}

ValueTable cableTableRows(const QString& houseName, const core::Readings& readings,
                          const ReportGrid& grid) {
    ValueTable t;
    // Every cable the layout editor takes gets its row: a silo's grid is at
    // most as many points as a measurement holds, however they are split.
    for (int i = 0; i < grid.cols; ++i) t.keyRows.push_back({houseName, QString::number(i)});
    // Keys here count from 0 while labels count from 1. A cable's positions are its layers, read
    // from grid row 0 only and without marks.
    for (int i = 0; i < grid.cols; ++i)
        append(t.valueRows, lineRows(QString::number(i), QStringLiteral("第%1根").arg(i + 1),
                                     grid.layers, [&](int r) {
                                         return cellText(readings, grid.pointIndex(0, i, r - 1),
                                                         nullptr);
                                     }));
    return t;
}

BuildOutcome FillTemperatureTable(core::SharedState& s, int source) {
    core::ReportDataEnvironment& env = reportSession(s);
    BuildOutcome outcome{true, {}, {}};
    const auto src = sourceFor(s, source, -1, outcome);
    if (!src) return outcome;
    const ReportGrid grid = gridOf(s, src->kind);
    // The house number is narrowed to 16 bits for the orientation lookup.
    const int orientation = core::CableOrientationOf(static_cast<std::int16_t>(src->houseNo), s);
    const auto figures = layerFiguresOf(*src->readings, grid);
    // All grid.layers layers are stored, capped by storeLayerStats, after the history path may
    // already have stored four.
    storeLayerStats(s, figures, grid.layers);
    appendAll(env, *env.RsWenDuTable,
              temperatureRows(src->name, *src->readings, grid, orientation));
    return outcome;
}

BuildOutcome FillLayerTable(core::SharedState& s, int source) {
    core::ReportDataEnvironment& env = reportSession(s);
    BuildOutcome outcome{true, {}, {}};
    const auto src = sourceFor(s, source, -1, outcome);
    if (!src) return outcome;
    const ReportGrid grid = gridOf(s, src->kind);
    storeLayerStats(s, layerFiguresOf(*src->readings, grid), grid.layers);
    const ValueTable t = layerTableRows(src->name, *src->readings, grid);
    // Key rows and value rows go in two separate transactions, key rows first.
    appendAll(env, *env.RsKuW, t.keyRows);
    appendAll(env, *env.RsFengRTable, t.valueRows);
    return outcome;
}

BuildOutcome FillCableTable(core::SharedState& s) {
    core::ReportDataEnvironment& env = reportSession(s);
    BuildOutcome outcome{true, {}, {}};
    // Source 0 always takes ReportHouseNo's stored measurement, and kind is forced to 1 whatever
    // the house's own kind.
    const auto src = sourceFor(s, 0, 1, outcome);
    if (!src) return outcome;
    const ValueTable t = cableTableRows(src->name, *src->readings, gridOf(s, src->kind));
    appendAll(env, *env.RsKuW, t.keyRows);
    appendAll(env, *env.RsFengRTable, t.valueRows);
    return outcome;
}

}  // namespace reports
