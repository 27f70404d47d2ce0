// The tables of the station's database files and the code that creates them.
//
// Column order is part of the contract: most code reads and writes columns by
// position, and backup/restore copies rows between files by position.
//
// Declared column types, and what a Recordset field gives back:
//   SMALLINT  16-bit integer          → int
//   INTEGER   32-bit integer (long)   → int
//   TINYINT   byte                    → int
//   BOOLEAN   yes/no, stored -1 / 0   → bool
//   SINGLE    single precision, stored as the float's exact double → float
//   DOUBLE    double precision        → double
//   DATETIME  text "yyyy-MM-dd hh:mm:ss" (sorts by time) → QDateTime
//   TEXT      UTF-8 text              → QString; at most kTextColumnSize
//             characters, as the station's text columns were Jet text columns
//   BLOB      binary                  → QByteArray
// A value its column's type cannot hold as stored (a fraction in a whole-
// number column, a text that is no number, binary data) comes back as stored.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace db {
class Connection;
}

namespace core {

// The most characters a TEXT column holds: a Jet text column's largest size.
// SQLite does not enforce it; a value from outside (a configuration copy)
// is checked against it.
inline constexpr int kTextColumnSize = 255;

struct ColumnDef {
    const char* name;
    const char* type;
};

struct TableDef {
    const char* name;
    std::vector<ColumnDef> columns;
};

// Every table of the main database GrainInfor.mdb, in creation order.
const std::vector<TableDef>& mainTables();
// The definition of one table by name (case-insensitive); nullptr when none.
const TableDef* tableDef(const QString& name);

// Index that keeps per-storehouse, per-date lookups of TestData off the
// overflow pages of its point blobs.
inline constexpr const char* kTestDataIndex = "idx_TestData_HouseNo_TestDate";

// Creates every table (and index) that is not there yet. No rows.
void createMainSchema(db::Connection& c);
// Month-backup work file cwsj.mdb: TestData only.
void createMonthBackupSchema(db::Connection& c);
// Configuration backup file CwPz.mdb: BuildInfor, BuildType, StoreHouse,
// StoreName, CanShuA, CanShuB, WenSWz and ZZjyTable.
void createConfigBackupSchema(db::Connection& c);

// CREATE TABLE statement of a definition.
QString createTableSql(const TableDef& t);
// The same as a table of one connection only (CREATE TEMP TABLE): it lives
// outside the file and is found before the file's table of the same name.
QString createTempTableSql(const TableDef& t);

// The report work tables: emptied and filled again for every report, read by
// its layout; each holds only the rows of the report being made.
inline constexpr const char* kReportWorkTables[] = {"jcsj", "tabwencomp",  "FengRTable",
                                                    "KuW",  "LiangQTable", "WenDuTable"};

}  // namespace core
