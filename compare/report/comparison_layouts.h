// The three comparison report designs and the row source they run over:
// cmdjcsj, every jcsj row with the KuW rows of its storehouse and, under
// each, the tabwencomp rows of that line key, in the order they were stored.
#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "platform/db/connection.h"
#include "print/engine/band_layout.h"
#include "print/engine/row_tree.h"

namespace compare {

enum class ComparisonDesign { DataRComp10, DataRcomp12, DataRWComp };

// The most positions a line can print (KuL1..KuL16).
inline constexpr int kMostPositions = 16;

// The design for N positions per line (RowCount of a flat storehouse,
// LayerCount of a silo): 3, 5, 10 → DataRComp10; 6, 9, 11, 12 →
// DataRcomp12; any other → DataRWComp. Nothing for N above 16.
std::optional<ComparisonDesign> designFor(int n);
QString designName(ComparisonDesign d);
int designColumns(ComparisonDesign d);  // 10, 12, 16
bool designModal(ComparisonDesign d);   // DataRcomp12's preview is modeless

print::BandedLayout makeComparisonLayout(ComparisonDesign d);

// cmdjcsj over the work tables of `conn` as they stand.
std::vector<print::DataRow> cmdJcsjRows(db::Connection& conn);

}  // namespace compare
