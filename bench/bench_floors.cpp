// The floors the station's own figures are read against, measured on the same
// large station: what the file and the library cost with no program around
// them. Opening with the key (SQLCipher's key derivation and page 1), the
// previous measurement of one storehouse by its index, and a month of one
// storehouse's rows with their readings.
#include <benchmark/benchmark.h>
#include <sqlcipher/sqlite3.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <cstdio>
#include <functional>

#include "bench/bench_main.h"
#include "bench/big_station.h"
#include "bench/work_done.h"
#include "platform/settings.h"

namespace {

// Both are set in `main` before any benchmark runs. `g_path` is the database file inside the
// station copy, and `g_key` is the settings key as UTF-8.
QByteArray g_path, g_key;
QByteArray g_newest;  // the newest TestDate of storehouse 1
// The month the curve benchmark draws: the newest one's month a year before.
QByteArray g_monthFrom, g_monthTo;

// With SQLCipher the key is only tested when a page is read. The `count(*)` over `sqlite_master`
// therefore decides success: if it yields no row, the handle is closed and `nullptr` is returned.
sqlite3* openKeyed() {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(g_path.constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        return nullptr;
    sqlite3_key(db, g_key.constData(), int(g_key.size()));
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT count(*) FROM sqlite_master", -1, &st, nullptr);
    const bool ok = st && sqlite3_step(st) == SQLITE_ROW;
    sqlite3_finalize(st);
    if (!ok) {
        sqlite3_close(db);
        return nullptr;
    }
    return db;
}

// Steps `sql` with `bind` to the end; the bytes of every column read.
long long runAll(sqlite3* db, const char* sql, const std::function<void(sqlite3_stmt*)>& bind) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) return -1;
    bind(st);
    long long bytes = 0;
    while (sqlite3_step(st) == SQLITE_ROW)
        for (int i = 0; i < sqlite3_column_count(st); ++i) bytes += sqlite3_column_bytes(st, i);
    sqlite3_finalize(st);
    return bytes;
}

void BM_FloorOpenAndKey(benchmark::State& state) {
    for (auto _ : state) {
        // Each iteration pays the whole open, the key and the first page read. Closing a `nullptr`
        // is a no-op in SQLite, so a failed open still reaches the check.
        sqlite3* db = openKeyed();
        sqlite3_close(db);
        if (!bench::workDone(state, db != nullptr, "cannot open")) break;
    }
}
BENCHMARK(BM_FloorOpenAndKey)->Unit(benchmark::kMillisecond);

void BM_FloorPreviousRow(benchmark::State& state) {
    // The connection is opened once, but `runAll` prepares the statement anew on each call, so
    // prepare cost is included.
    sqlite3* db = openKeyed();
    for (auto _ : state) {
        const long long bytes = runAll(db,
                                       "SELECT TestDate, InTemperature, OutTemperature, "
                                       "InHumidity, OutHumidity, TemperatureSet FROM TestData "
                                       "WHERE HouseNo = 1 AND TestDate < ? "
                                       "ORDER BY TestDate DESC LIMIT 1",
                                       [](sqlite3_stmt* st) {
                                           // `SQLITE_STATIC` is enough here because `g_newest`
                                           // lives until the program ends.
                                           sqlite3_bind_text(st, 1, g_newest.constData(),
                                                             int(g_newest.size()), SQLITE_STATIC);
                                       });
        if (!bench::workDone(state, bytes > 0, "no previous row")) break;
    }
    sqlite3_close(db);
}
BENCHMARK(BM_FloorPreviousRow)->Unit(benchmark::kMillisecond);

void BM_FloorMonthRows(benchmark::State& state) {
    sqlite3* db = openKeyed();
    long long bytes = 0;
    for (auto _ : state) {
        bytes = runAll(db,
                       "SELECT TestDate, InTemperature, OutTemperature, InHumidity, OutHumidity, "
                       "TemperatureSet FROM TestData WHERE HouseNo = 1 AND TestDate >= ? "
                       "AND TestDate < ? ORDER BY TestDate",
                       [&](sqlite3_stmt* st) {
                           sqlite3_bind_text(st, 1, g_monthFrom.constData(),
                                             int(g_monthFrom.size()), SQLITE_STATIC);
                           sqlite3_bind_text(st, 2, g_monthTo.constData(), int(g_monthTo.size()),
                                             SQLITE_STATIC);
                       });
    }
    // Only the last iteration's byte total is reported, converted to KB.
    state.counters["KB"] = double(bytes) / 1024;
    sqlite3_close(db);
    bench::workDone(state, bytes > 0, "no row of the month");
}
BENCHMARK(BM_FloorMonthRows)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    bench::Program<> p(argc, argv);
    if (!p.openStationCopy()) return 1;
    g_path = QFile::encodeName(QDir(p.copyFolder()).filePath(QStringLiteral("GrainInfor.mdb")));
    g_key = platform::Settings::instance().databaseKey().toUtf8();
    sqlite3* db = openKeyed();
    if (!db) {
        std::fprintf(stderr, "cannot open the station's database\n");
        return 1;
    }
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT MAX(TestDate) FROM TestData WHERE HouseNo = 1", -1, &st,
                       nullptr);
    // If storehouse 1 has no row, `g_newest` stays empty and the month computed below is not a
    // valid date.
    if (sqlite3_step(st) == SQLITE_ROW)
        g_newest = QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    sqlite3_close(db);
    // The first ten characters are read as an ISO date. A newest stamp in month 7 of year Y gives
    // the range from the first of month 7 to the first of month 8 of year Y-1. The upper bound is
    // exclusive in the query. `addMonths` carries a December into January of the next year.
    const QDate newest = QDate::fromString(QString::fromLatin1(g_newest.left(10)), Qt::ISODate);
    const QDate month(newest.year() - 1, newest.month(), 1);
    g_monthFrom = month.toString(Qt::ISODate).toLatin1();
    g_monthTo = month.addMonths(1).toString(Qt::ISODate).toLatin1();
    return p.run();
}
