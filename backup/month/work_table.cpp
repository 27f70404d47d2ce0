/*
 * Moves one month's TestData rows between the main table and the work file's TestData table. The
 * backup calls copyMonthToWork and then readWorkRows to get file rows. The restore calls
 * replaceWorkRows or appendWorkRow to fill the work table, then mergeWorkIntoMain. Each function
 * that writes several rows does so inside one db::Transaction. Every row is resized to eleven
 * columns, and its point blob is resized to the length its destination expects.
 */
#include "backup/month/work_table.h"

#include "backup/month/index_walk.h"
#include "core/files/month_file_name.h"
#include "core/values/value_rule.h"
#include "platform/db/connection.h"

namespace backup::month {

namespace {

// TestData's column order: HouseNo, TestDate, the five figures at 2 to 6, the point blob at 7 and
// the three texts at 8 to 10. Resizing to this count gives a short row trailing nulls and drops
// the tail of a long one.
constexpr int kColumns = 11;
constexpr int kBlobColumn = 7;

const QString kInsert = QStringLiteral("INSERT INTO TestData VALUES (?,?,?,?,?,?,?,?,?,?,?)");

// [first, next) of a month as stored date prefixes ("yyyy-MM").
std::pair<QString, QString> monthRange(const QString& monthText) {
    // An unreadable month text throws here, before any table is touched. For 2024年12月 the range is
    // "2024-12" to "2025-01", compared as text with TestDate, so times on the month's last day
    // still sort below the next prefix.
    const QDate start = core::files::monthStart(monthText);
    if (!start.isValid())
        throw db::DbError(db::ErrorKind::Other,
                          QStringLiteral("不是有效的年月：%1").arg(monthText));
    return {start.toString(QStringLiteral("yyyy-MM")),
            start.addMonths(1).toString(QStringLiteral("yyyy-MM"))};
}

QByteArray fullBlob(const QByteArray& blob, int unitPoints) {
    // Takes two passes. First the blob is cut or filled to the station's 2 × unitPoints bytes,
    // then it is filled with 32767 up to 512 slots. With unitPoints 200, a row keeps 400 bytes and
    // gains 624 bytes of filler, so no slot past the station's points survives a restore.
    return sbf::pointBytes(sbf::pointBytes(blob, unitPoints), kBlobBytes / 2);
}

}  // namespace

int copyMonthToWork(db::Connection& main, db::Connection& work, const QString& monthText,
                    int unitPoints) {
    const auto [first, next] = monthRange(monthText);
    // Storehouse by storehouse through the index; a row without a storehouse
    // number could not be read back from the file, so it is not copied.
    QList<db::Row> rows = main.query(
        QStringLiteral("WITH RECURSIVE %1 SELECT t.* FROM h JOIN TestData t ON t.HouseNo = h.no "
                       "AND t.TestDate >= ? AND t.TestDate < ? ORDER BY t.TestDate, t.rowid")
            .arg(everyHouseTable()),
        {first, next});
    db::Transaction tx(work);
    // Clearing the table and filling it happen in one transaction, so the table ends up holding
    // exactly the rows of this query.
    work.exec(QStringLiteral("DELETE FROM TestData"));
    for (db::Row& r : rows) {
        r.resize(kColumns);
        r[kBlobColumn] = sbf::pointBytes(r.at(kBlobColumn).toByteArray(), unitPoints);
        work.exec(kInsert, r);
    }
    tx.commit();
    return static_cast<int>(rows.size());
}

int workRowCount(db::Connection& work) {
    return work.scalar(QStringLiteral("SELECT COUNT(*) FROM TestData")).toInt();
}

std::vector<sbf::MonthRow> readWorkRows(db::Connection& work, int unitPoints) {
    const QList<db::Row> rows = work.query(QStringLiteral("SELECT * FROM TestData ORDER BY rowid"));
    std::vector<sbf::MonthRow> out;
    out.reserve(static_cast<size_t>(rows.size()));
    for (db::Row r : rows) {
        r.resize(kColumns);
        sbf::MonthRow m;
        m.houseNo = r.at(0).toInt();
        m.testDate = r.at(1).toDateTime();
        // A figure as the readers read it ("　25" is 25); a missing one is
        // a blank in the file.
        for (int k = 0; k < sbf::kNumberColumns; ++k)
            if (const auto n = core::values::storedNumber(r.at(2 + k)))
                m.numbers[static_cast<size_t>(k)] = float(*n);
        // The blob is cut or filled again, so even a work row written by other means yields
        // exactly 2 × unitPoints bytes, as buildRecord expects.
        m.points = sbf::pointBytes(r.at(kBlobColumn).toByteArray(), unitPoints);
        m.tianQ = r.at(8).toString();
        m.jianCR = r.at(9).toString();
        m.jianYi = r.at(10).toString();
        out.push_back(std::move(m));
    }
    return out;
}

void replaceWorkRows(db::Connection& work, const std::vector<sbf::MonthRow>& rows) {
    db::Transaction tx(work);
    work.exec(QStringLiteral("DELETE FROM TestData"));
    for (const sbf::MonthRow& m : rows) appendWorkRow(work, m);
    tx.commit();
}

void appendWorkRow(db::Connection& work, const sbf::MonthRow& m) {
    QVariantList values{m.houseNo, m.testDate};
    // An absent figure goes in as a null QVariant, which storedNumber then reads back as absent.
    for (const auto& n : m.numbers) values << (n ? QVariant(*n) : QVariant());
    values << m.points << m.tianQ << m.jianCR << m.jianYi;
    work.exec(kInsert, values);
}

int mergeWorkIntoMain(db::Connection& work, db::Connection& main, int unitPoints) {
    const QList<db::Row> rows = work.query(QStringLiteral("SELECT * FROM TestData ORDER BY rowid"));
    const QString present =
        QStringLiteral("SELECT 1 FROM TestData WHERE HouseNo = ? AND TestDate = ? LIMIT 1");
    int appended = 0;
    db::Transaction tx(main);
    for (db::Row r : rows) {
        r.resize(kColumns);
        // Rows appended earlier in this merge count as present too.
        if (!main.query(present, {r.at(0), r.at(1)}).isEmpty()) continue;
        r[kBlobColumn] = fullBlob(r.at(kBlobColumn).toByteArray(), unitPoints);
        main.exec(kInsert, r);
        ++appended;
    }
    tx.commit();
    return appended;
}

int deleteMonth(db::Connection& main, int houseNo, const QString& monthText) {
    const auto [first, next] = monthRange(monthText);
    main.exec(QStringLiteral("DELETE FROM TestData WHERE HouseNo = ? AND TestDate >= ? "
                             "AND TestDate < ?"),
              {houseNo, first, next});
    // Gives the delete's own change count, which is 0 when the storehouse has no rows that month.
    return main.changes();
}

}  // namespace backup::month
