// A widget-free grid as the reports draw it into a preview document: rows
// and columns of cell texts, each column with its alignment and width, each
// row with its height (twips), one font for every cell. The first
// `fixedRows` rows are its caption rows; a grid that continues on a further
// page repeats them there.
#pragma once

#include <QString>
#include <vector>

#include "print/engine/page.h"

namespace print {

class GridModel {
public:
    static constexpr int kDefaultRowHeight = 300;
    static constexpr int kDefaultColWidth = 960;
    static constexpr int kCentre = 0x0004 | 0x0080;  // Qt::AlignHCenter | Qt::AlignVCenter

    GridModel(int rows = 0, int cols = 0) { resize(rows, cols); }

    // Keeps the cells, widths and heights that stay inside the new size.
    void resize(int rows, int cols);
    int rows() const { return rows_; }
    int cols() const { return cols_; }

    // Outside the grid: set does nothing, get gives "" or 0.
    void setText(int row, int col, const QString& text);
    QString text(int row, int col) const;
    void setColWidth(int col, int twips);
    int colWidth(int col) const;
    void setRowHeight(int row, int twips);
    int rowHeight(int row) const;
    void setColAlignment(int col, int align);
    int colAlignment(int col) const;

    int width() const;   // sum of the column widths
    int height() const;  // sum of the row heights

    FontSpec font;
    int fixedRows = 1;

private:
    bool inside(int row, int col) const {
        return row >= 0 && col >= 0 && row < rows_ && col < cols_;
    }

    int rows_ = 0, cols_ = 0;
    std::vector<QString> cells_;  // row by row
    std::vector<int> widths_, heights_, aligns_;
};

// A grid wider than `width` twips cut into blocks of whole columns to stand
// one below the other: each block begins with the first `kept` columns (the
// row captions) and takes as many further columns as fit, one at least.
// Rows, heights, font and caption rows stay. A grid that fits is one block.
std::vector<GridModel> columnBlocks(const GridModel& grid, int kept, int width);

}  // namespace print
