// The rows of a comparison report: the header row of jcsj, the line keys of
// KuW and one tabwencomp row per printed line (flat storehouse: a cable
// column and layer along the storehouse's length; silo: a cable by layer),
// each line's differences spread over the value columns.
#pragma once

#include <QString>
#include <QVariantList>
#include <vector>

#include "core/state/shared_state.h"

namespace compare {

// What the header takes from the main window: the weather of the shown
// measurement (cws(8)) and the depot title (Label12).
struct ReportHeader {
    QString weather;
    QString depotTitle;
};

struct ComparisonRows {
    QVariantList jcsj;                    // shijian1 … qsc
    std::vector<QVariantList> keyRows;    // KuW: HouseName, KuWH
    std::vector<QVariantList> valueRows;  // tabwencomp: kuwh, KuL1..KuL17, Kuw, HouseLabel
};

inline constexpr int kTabWenCompColumns = 20;
inline constexpr int kTabWenCompLabel = 18;
inline constexpr int kTabWenCompHouseLabel = 19;

// A difference as the report prints it: "无效" for 32767, else one decimal.
QString reportDiffText(int v);
// An air-value difference of AmbientDiffs: numbers "#0.0", markers as they are.
QString ambientText(const QString& diff);

// GetWComp's rows (flat storehouse: N = RowCount) and GetComPT's (silo:
// N = LayerCount, the weather SiloWeather), from DiffTemps and the grid.
ComparisonRows getWCompRows(const core::SharedState& s, const ReportHeader& h);
ComparisonRows getComPTRows(const core::SharedState& s, const ReportHeader& h);

// The rows into jcsj, KuW and tabwencomp of the open report session, in one
// transaction: all of them or none. Throws db::DbError.
void writeComparisonRows(core::SharedState& s, const ComparisonRows& rows);

}  // namespace compare
