// What the demo depot shows in the analysis windows: on its newest day one
// storehouse in alarm, one with a few high points under its allowed count and
// one saved twice; over the weeks a few keepers' opinions and air values
// without a reading.
#pragma once

#include <QDate>

#include "platform/db/connection.h"

namespace demo {

// Rewrites rows of a generated demo depot (alarm limits of 1号仓 and 3号仓 for
// the newest day's quarter, a second save of 2号仓, opinions and air values).
void addAnalysisExamples(db::Connection& c, QDate lastDay);

}  // namespace demo
