// Where the keeper meets a configuration column: the window that stores it
// and the box (or choice) in it, so a refused value of a configuration copy
// is told in the words the keeper knows from the station, not only as a
// table and column of the database.
#pragma once

#include <QString>

namespace backup::config {

struct KeeperBox {
    QString window;  // the window's caption: "仓房布点"
    QString box;     // its label there: "仓名称"
    // The column's row belongs to a storehouse (the number in column
    // `ownerColumn`) or, with `ownerIsUnit`, to an extension unit; -1: the
    // table has one row.
    int ownerColumn = -1;
    bool ownerIsUnit = false;
};

// The window and box of column `column` (by position) of the configuration
// table `table`; an empty window for a column no window stores (spares,
// columns set only with the database file).
KeeperBox keeperBox(const QString& table, int column);

}  // namespace backup::config
