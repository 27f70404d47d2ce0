#include "reports/rows/cable_tables.h"

#include <algorithm>

#include "core/lookups/house_lookups.h"
#include "reports/rows/value_text.h"
#include "reports/session/report_session.h"
#include "reports/session/work_tables.h"

namespace reports {

namespace {

QVariantList blankRow(int columns) {
    QVariantList row;
    row.reserve(columns);
    for (int i = 0; i < columns; ++i) row << QVariant();
    return row;
}

QString cellText(const core::Readings& readings, int index, const core::LayerFigures* marks) {
    if (index < 0) return QString();  // past the reading arrays
    const int v = readings[static_cast<size_t>(index)];
    return marks ? markedReadingText(v, *marks) : readingText(v);
}

// Puts the text of spread position r (from 1) of n; columns past KuL17 would
// overwrite the row label and are left out.
void putSpread(QVariantList& row, int n, int r, const QString& text) {
    const int col = spreadColumn(n, r);
    if (text.isNull()) return;  // a point past the reading arrays
    if (col >= 1 && col <= kFengRLastValueColumn) row[col] = text;
}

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
    Source src = source == -1 ? Source{s.CurHouseName, &s.PointTemps, s.CurHouseNo, s.CurHouseKind}
                              : Source{core::HouseNameOf(s.ReportHouseNo, s), &s.OldPointTemps,
                                       s.ReportHouseNo, core::HouseKindOf(s.ReportHouseNo, s)};
    if (kind >= 0) src.kind = kind;
    const QString refused = gridRefusal(s, src.name, gridOf(s, src.kind));
    if (!refused.isEmpty()) {
        outcome = {false, refused};
        return std::nullopt;
    }
    if (source != -1) {
        outcome = FillGrainReportFromHistory(s);
        if (!outcome) return std::nullopt;
    }
    return src;
}

// One transaction for a table's rows: one write to the file instead of one per row.
void appendAll(const core::ReportDataEnvironment& env, db::Recordset& rs,
               const std::vector<QVariantList>& rows) {
    WorkTablesTransaction t(env);
    for (const QVariantList& r : rows) appendRow(rs, r);
    t.commit();
}

}  // namespace

std::vector<QPoint> cableWalk(int cableRows, int cables, int orientation) {
    const bool rowsDown = orientation == 3 || orientation == 4;
    const bool cablesDown = orientation == 2 || orientation == 3;
    std::vector<QPoint> walk;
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
        QVariantList row = blankRow(kWenDuColumns);
        row[0] = houseName;
        row[1] = QString::number(++number);
        for (int k = 0; k < grid.layers && k < kWenDuLayers; ++k) {
            const int index = grid.pointIndex(cable.x() - 1, cable.y() - 1, k);
            const QString cell = cellText(readings, index, &figuresOfLayer(figures, k));
            if (!cell.isNull()) row[2 + k] = cell;
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

int spreadColumn(int n, int r) {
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

QString lineLabel(int line, int layer) {
    return QChar(64 + line) + QStringLiteral("-%1层").arg(layer);
}

ValueTable layerTableRows(const QString& houseName, const core::Readings& readings,
                          const ReportGrid& grid) {
    const auto figures = layerFiguresOf(readings, grid);
    ValueTable t;
    for (int i = 1; i <= grid.cols; ++i) t.keyRows.push_back({houseName, QString::number(i)});
    for (int i = grid.cols; i >= 1; --i) {
        for (int k = 1; k <= grid.layers; ++k) {
            QVariantList row = blankRow(kFengRColumns);
            row[0] = QString::number(i);
            row[kFengRLabel] = lineLabel(i, k);
            for (int m = 0; m < grid.rows; ++m) {
                const int index = grid.pointIndex(m, grid.cols - i, k - 1);
                putSpread(row, grid.rows, grid.rows - m,
                          cellText(readings, index, &figuresOfLayer(figures, k - 1)));
            }
            t.valueRows.push_back(std::move(row));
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
    for (int i = 0; i < grid.cols; ++i) {
        QVariantList row = blankRow(kFengRColumns);
        row[0] = QString::number(i);
        row[kFengRLabel] = QStringLiteral("第%1根").arg(i + 1);
        for (int p = 0; p < grid.layers; ++p)
            putSpread(row, grid.layers, p + 1,
                      cellText(readings, grid.pointIndex(0, i, p), nullptr));
        t.valueRows.push_back(std::move(row));
    }
    return t;
}

BuildOutcome FillTemperatureTable(core::SharedState& s, int source) {
    core::ReportDataEnvironment& env = reportSession(s);
    BuildOutcome outcome{true, {}};
    const auto src = sourceFor(s, source, -1, outcome);
    if (!src) return outcome;
    const ReportGrid grid = gridOf(s, src->kind);
    const int orientation = core::CableOrientationOf(static_cast<std::int16_t>(src->houseNo), s);
    const auto figures = layerFiguresOf(*src->readings, grid);
    storeLayerStats(s, figures, grid.layers);
    appendAll(env, *env.RsWenDuTable,
              temperatureRows(src->name, *src->readings, grid, orientation));
    return outcome;
}

BuildOutcome FillLayerTable(core::SharedState& s, int source) {
    core::ReportDataEnvironment& env = reportSession(s);
    BuildOutcome outcome{true, {}};
    const auto src = sourceFor(s, source, -1, outcome);
    if (!src) return outcome;
    const ReportGrid grid = gridOf(s, src->kind);
    storeLayerStats(s, layerFiguresOf(*src->readings, grid), grid.layers);
    const ValueTable t = layerTableRows(src->name, *src->readings, grid);
    appendAll(env, *env.RsKuW, t.keyRows);
    appendAll(env, *env.RsFengRTable, t.valueRows);
    return outcome;
}

BuildOutcome FillCableTable(core::SharedState& s) {
    core::ReportDataEnvironment& env = reportSession(s);
    BuildOutcome outcome{true, {}};
    const auto src = sourceFor(s, 0, 1, outcome);
    if (!src) return outcome;
    const ValueTable t = cableTableRows(src->name, *src->readings, gridOf(s, src->kind));
    appendAll(env, *env.RsKuW, t.keyRows);
    appendAll(env, *env.RsFengRTable, t.valueRows);
    return outcome;
}

}  // namespace reports
