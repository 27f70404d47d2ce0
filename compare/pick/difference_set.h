// The difference set of a comparison: the two chosen measurements of the
// current storehouse decoded into CompareTemps1/2 and, per point, the first
// minus the second in DiffTemps. The decoding goes through PointTemps, which
// holds the second measurement while the comparison runs; the shown
// measurement's readings are kept aside and put back when it ends.
#pragma once

#include <QString>
#include <cstdint>

#include "compare/state/compare_state.h"
#include "core/state/shared_state.h"

namespace compare {

// First minus second in tenths: 32767 when either is 32767; a difference
// outside -32768..32766 (extreme blobs written by other means) is 32767 too.
std::int16_t diffOf(int first, int second);

// CompareTemps1/2 and DiffTemps with their 601 slots (0 to 600) at least.
void sizeComparisonSets(core::SharedState& s);

// The readings of CurHouseNo's row at `datastr` ("yyyy年MM月dd日 hh:mm:ss")
// over `into` (its first UnitPoints slots; the rest keep what they hold),
// its record read with the grid in force. `into` stays untouched when the
// text is no time, no row has it (NoRow) or the row's readings record holds
// none (Refused, `refusal` naming the storehouse, the measurement and the
// column). Throws db::DbError when the database fails.
struct ComparedRow {
    enum Status { Read, NoRow, Refused } status = NoRow;
    QString refusal;
};
ComparedRow readComparedRow(const QString& datastr, core::SharedState& s, core::Readings& into);

// openmonth(datastr, shuju): the row decoded into PointTemps, copied into
// CompareTemps1 (shuju 1) or CompareTemps2 (2), DiffTemps recomputed over
// the first UnitPoints points. Without a row nothing changes and it is false.
bool openmonth(const QString& datastr, int shuju, core::SharedState& s);

enum class ConfirmResult { Accepted, NoRow, Refused };

// The picker's 确定 once its texts are accepted: both rows are looked up
// first, and only when both exist with readings the shown readings are kept
// aside, CompareTime1/2 set and openmonth run for each. A readings record
// that holds none is Refused, told in `refusal`. The main window is not
// asked to redraw: it would draw the compared readings under its header.
ConfirmResult confirmComparison(const QString& time1, const QString& time2, core::SharedState& s,
                                CompareState& c, QString* refusal = nullptr);

// The comparison is over (退出, printed): PointTemps holds the shown
// measurement's readings again (unless another one has been chosen since)
// and MainViewState is 1, so the main window redraws them with their
// statistics and alarm count.
void endComparison(core::SharedState& s, CompareState& c);

}  // namespace compare
