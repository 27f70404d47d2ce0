// The rows a new station database is delivered with: the depot name, the
// weather texts, the function passwords (salted digests), the version, the
// lookup lists of the grain records and a complete settings row. The program
// itself never creates these rows; the installer (orva-initdb) and the
// station's first start write them into a new file.
#pragma once

#include <QString>

#include "platform/db/connection.h"
#include "platform/security/password_hash.h"

namespace core {

// The five function passwords in the column order of the Pass table.
struct PasswordSeeds {
    QString cfbd = QStringLiteral("1234");   // storehouse layout
    QString fxqsz = QStringLiteral("1234");  // splitter settings
    QString jcsz = QStringLiteral("1234");   // measuring settings
    QString sjsc = QStringLiteral("1234");   // data deletion
    QString fjcsh = QStringLiteral("1234");  // extension-unit initialisation
    // Work factor of the digests; tests lower it to stay quick.
    int iterations = platform::security::kDefaultIterations;
};

// Settings keys of the seeds; each falls back to kDefaultPassword.
inline constexpr const char* kPasswordKeys[5] = {
    "passwords/cfbd", "passwords/fxqsz", "passwords/jcsz", "passwords/sjsc", "passwords/fjcsh"};
inline constexpr const char* kDefaultPassword = "1234";

// The seeds from the settings (file or overrides), defaults where unset.
PasswordSeeds passwordSeedsFromSettings();

inline constexpr const char* kDefaultDepotName = "示范粮库";
inline constexpr double kDeliveredVersion = 1.9;

struct DeliveredOptions {
    PasswordSeeds passwords;
    QString depotName = QString::fromUtf8(kDefaultDepotName);
    QString depotCode = QStringLiteral("0001");
    QString operatorName = QStringLiteral("保管员");
};

// Writes the delivered rows into an empty main database (its schema already
// created). Runs in the caller's transaction, if any.
void writeDeliveredRows(db::Connection& c, const PasswordSeeds& seeds);
void writeDeliveredRows(db::Connection& c, const DeliveredOptions& options);

// Creates the keyed main database at `path`: every table and the delivered
// rows, all or nothing. The file is built under a temporary name and renamed
// into place, so a failure never leaves a half-made database behind; its
// error names `path`, never the temporary file. Refuses (DbError, kind Other)
// when `path` already exists, and an empty key before anything is written.
void createDeliveredDatabase(const QString& path, const QString& key,
                             const DeliveredOptions& options = {});
void createDeliveredDatabase(const QString& path, const QString& key, const PasswordSeeds& seeds);

// The companion files, plain (no key): the month-backup work file cwsj.mdb and
// the configuration backup file CwPz.mdb, with their tables and no rows.
// Each refuses an existing path like createDeliveredDatabase.
void createMonthBackupFile(const QString& path);
void createConfigBackupFile(const QString& path);
// Both companion files in `folder`, each unless a file of its name (any
// letter case) is there already.
void createCompanionFiles(const QString& folder);

// Appends one row to `table`, the values in column order, each converted as
// the column's declared type asks (booleans -1/0, singles at single
// precision, dates as sortable text).
void insertRow(db::Connection& c, const QString& table, const QVariantList& values);

}  // namespace core
