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
// over `into` (its first UnitPoints slots; the rest keep what they hold).
// False, `into` untouched, when the text is no time or no row has it.
// Throws db::DbError when the database fails.
bool readComparedRow(const QString& datastr, core::SharedState& s, core::Readings& into);

// openmonth(datastr, shuju): the row decoded into PointTemps, copied into
// CompareTemps1 (shuju 1) or CompareTemps2 (2), DiffTemps recomputed over
// the first UnitPoints points. Without a row nothing changes and it is false.
bool openmonth(const QString& datastr, int shuju, core::SharedState& s);

enum class ConfirmResult { Accepted, NoRow };

// The picker's 确定 once its texts are accepted: both rows are looked up
// first, and only when both exist the shown readings are kept aside,
// CompareTime1/2 set and openmonth run for each. The main window is not
// asked to redraw: it would draw the compared readings under its header.
ConfirmResult confirmComparison(const QString& time1, const QString& time2, core::SharedState& s,
                                CompareState& c);

// The comparison is over (退出, printed): PointTemps holds the shown
// measurement's readings again (unless another one has been chosen since)
// and MainViewState is 1, so the main window redraws them with their
// statistics and alarm count.
void endComparison(core::SharedState& s, CompareState& c);

}  // namespace compare
