// The month's passage through the work file cwsj.mdb (plain SQLite, table
// TestData with the main table's columns): the backup copies a month into it
// and the writer turns it into the month backup file; the reader turns a
// month backup file into its rows and the restore merges them into the main
// table. Every step that writes runs in one transaction.
#pragma once

#include <QString>
#include <vector>

#include "backup/sbf/month_record.h"

namespace db {
class Connection;
}

namespace backup::month {

inline constexpr const char* kWorkFileName = "cwsj.mdb";
// A measured row's point blob: 512 readings, unused slots 32767.
inline constexpr int kBlobBytes = 1024;

// Replaces the work table's rows by the main table's rows of `monthText`,
// every storehouse, in time order; each blob cut (or filled with 32767) to
// 2 × unitPoints bytes. Returns the number of rows.
int copyMonthToWork(db::Connection& main, db::Connection& work, const QString& monthText,
                    int unitPoints);

// The work table's rows in table order, as the month backup file holds them.
std::vector<sbf::MonthRow> readWorkRows(db::Connection& work, int unitPoints);
int workRowCount(db::Connection& work);

// Replaces the work table's rows by `rows`.
void replaceWorkRows(db::Connection& work, const std::vector<sbf::MonthRow>& rows);
// Appends one row, in the caller's transaction.
void appendWorkRow(db::Connection& work, const sbf::MonthRow& row);

// Appends to the main table every work row whose HouseNo and TestDate (to
// the second) are not there yet; a row already present is never changed.
// Blobs become 1024 bytes: the row's 2 × unitPoints bytes, then 32767.
// Returns the number of rows appended.
int mergeWorkIntoMain(db::Connection& work, db::Connection& main, int unitPoints);

// Deletes the rows of one storehouse in one month; returns how many.
int deleteMonth(db::Connection& main, int houseNo, const QString& monthText);

}  // namespace backup::month
