/*
 * Keeps the cells row by row in one vector, with widths and alignments per column and heights per
 * row, and every setter ignores positions outside the grid. columnBlocks cuts a wide grid into
 * narrower copies made by columnsOf, each repeating the leading kept columns before its own run.
 */
#include "print/engine/grid_model.h"

#include <numeric>

namespace print {

void GridModel::resize(int rows, int cols) {
    rows = qMax(0, rows);
    cols = qMax(0, cols);
    // A new vector is needed because the row stride changes with the column count: cell (r, c)
    // moves from r*cols_+c to r*cols+c, and only cells inside both sizes are copied.
    std::vector<QString> cells(static_cast<size_t>(rows) * static_cast<size_t>(cols));
    for (int r = 0; r < qMin(rows, rows_); ++r)
        for (int c = 0; c < qMin(cols, cols_); ++c)
            cells[static_cast<size_t>(r * cols + c)] = cells_[static_cast<size_t>(r * cols_ + c)];
    cells_ = std::move(cells);
    // Growing appends the defaults (960 twips, left and vertically centred, 300 twips), and
    // shrinking drops from the end, so the widths and heights that stay are kept.
    widths_.resize(static_cast<size_t>(cols), kDefaultColWidth);
    aligns_.resize(static_cast<size_t>(cols), 0x0001 | 0x0080);
    heights_.resize(static_cast<size_t>(rows), kDefaultRowHeight);
    rows_ = rows;
    cols_ = cols;
}

void GridModel::setText(int row, int col, const QString& text) {
    if (inside(row, col)) cells_[static_cast<size_t>(row * cols_ + col)] = text;
}

QString GridModel::text(int row, int col) const {
    return inside(row, col) ? cells_[static_cast<size_t>(row * cols_ + col)] : QString();
}

void GridModel::setColWidth(int col, int twips) {
    if (col >= 0 && col < cols_) widths_[static_cast<size_t>(col)] = qMax(0, twips);
}

int GridModel::colWidth(int col) const {
    return col >= 0 && col < cols_ ? widths_[static_cast<size_t>(col)] : 0;
}

void GridModel::setRowHeight(int row, int twips) {
    if (row >= 0 && row < rows_) heights_[static_cast<size_t>(row)] = qMax(0, twips);
}

int GridModel::rowHeight(int row) const {
    return row >= 0 && row < rows_ ? heights_[static_cast<size_t>(row)] : 0;
}

void GridModel::setColAlignment(int col, int align) {
    if (col >= 0 && col < cols_) aligns_[static_cast<size_t>(col)] = align;
}

int GridModel::colAlignment(int col) const {
    return col >= 0 && col < cols_ ? aligns_[static_cast<size_t>(col)] : 0;
}

int GridModel::width() const {
    return std::accumulate(widths_.begin(), widths_.end(), 0);
}

int GridModel::height() const {
    return std::accumulate(heights_.begin(), heights_.end(), 0);
}

namespace {

// Columns 0 to kept − 1 and first to end − 1 of `g`, with everything else of it.
GridModel columnsOf(const GridModel& g, int kept, int first, int end) {
    GridModel block(g.rows(), kept + end - first);
    block.font = g.font;
    block.fixedRows = g.fixedRows;
    for (int r = 0; r < g.rows(); ++r) block.setRowHeight(r, g.rowHeight(r));
    for (int c = 0; c < block.cols(); ++c) {
        // Block column c maps back to the grid: with kept 2 and first 5, columns 0, 1, 2, 3 come
        // from 0, 1, 5, 6.
        const int from = c < kept ? c : first + c - kept;
        block.setColWidth(c, g.colWidth(from));
        block.setColAlignment(c, g.colAlignment(from));
        for (int r = 0; r < g.rows(); ++r) block.setText(r, c, g.text(r, from));
    }
    return block;
}

}  // namespace

std::vector<GridModel> columnBlocks(const GridModel& grid, int kept, int width) {
    kept = qBound(0, kept, grid.cols());
    // kept is clamped first, so a negative one keeps no columns.
    if (grid.width() <= width || kept == grid.cols()) return {grid};
    int keptWidth = 0;
    for (int c = 0; c < kept; ++c) keptWidth += grid.colWidth(c);
    std::vector<GridModel> blocks;
    for (int first = kept; first < grid.cols();) {
        int end = first, used = keptWidth;
        // The first further column is always taken, even when it alone overflows, so each pass
        // advances and the loop ends. With width 3000, kept width 1000 and columns of 960, each
        // block takes two (2920), since a third would make 3880.
        while (end < grid.cols() && (end == first || used + grid.colWidth(end) <= width))
            used += grid.colWidth(end++);
        blocks.push_back(columnsOf(grid, kept, first, end));
        first = end;
    }
    return blocks;
}

}  // namespace print
