// Which days hold measurements: the year, day and storehouse lists of the
// print window and the summary's date window, each one indexed query over
// TestData instead of a walk of every row.
#pragma once

#include <QDate>
#include <set>
#include <vector>

#include "platform/db/connection.h"

namespace reports {

// The years with at least one measurement, ascending.
std::vector<int> measurementYears(db::Connection& conn);

// The days (1 to 31) of the month with at least one measurement, ascending;
// empty for a month that is no month.
std::vector<int> measurementDays(db::Connection& conn, int year, int month);

// The storehouse numbers with at least one measurement on the day.
std::set<int> housesMeasuredOn(db::Connection& conn, const QDate& day);

}  // namespace reports
