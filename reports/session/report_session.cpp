/*
 * Holds the report session in SharedState::ReportDataEnv. OpenReportTables builds it, empties the
 * work tables inside one WorkTablesTransaction and opens the recordsets, and CloseReportTables
 * closes the recordsets and drops the environment. reportSession hands the open environment to the
 * builders and throws otherwise, so OpenReportTables must run before any builder uses it. In
 * compare mode the ambient query also yields the header's air-value differences.
 */
#include "reports/session/report_session.h"

#include "core/data/report_connection.h"
#include "core/data/schema.h"
#include "core/lookups/test_time.h"
#include "platform/db/sql_names.h"
#include "platform/settings.h"
#include "reports/session/ambient_diffs.h"

namespace reports {

namespace {

using core::RecordsetPtr;

RecordsetPtr openTable(const QString& table, const std::shared_ptr<db::Connection>& conn) {
    auto rs = std::make_shared<db::Recordset>();
    rs->open(table, conn, db::CursorType::Dynamic);
    return rs;
}

// The air values of the compared measurements of one storehouse, through the
// (HouseNo, TestDate) index: a round stores one time for many storehouses.
std::optional<AirValues> airValuesAt(db::Recordset& rs, const QString& dbTime) {
    // An empty time stands for no compared measurement. The scan starts from the first row on
    // every call and takes the first row whose date matches, either as a database date or as
    // stored text. Fields 1 to 4 are the four air values.
    if (dbTime.isEmpty()) return std::nullopt;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        if (db::toDbDate(rs.field(0).toDateTime()) != dbTime && rs.field(0).toString() != dbTime)
            continue;
        AirValues v{};
        for (int i = 0; i < 4; ++i) v[static_cast<size_t>(i)] = rs.field(i + 1).toFloat();
        return v;
    }
    return std::nullopt;
}

QString dbTimeOf(const QString& testTime) {
    const QDateTime t = core::parseTestTime(testTime);
    // An unreadable time gives an empty text, which airValuesAt reads as a missing measurement, so
    // its values count as 0 in the differences.
    return t.isValid() ? db::toDbDate(t) : QString();
}

}  // namespace

void OpenReportTables(core::SharedState& s) {
    if (!s.data.MainDataEnv || !s.data.MainDataEnv->conn)
        throw db::DbError(db::ErrorKind::Other, QStringLiteral("数据库没有打开"));
    CloseReportTables(s);  // a session left open (monthly summary, silo print) ends here
    auto env = std::make_shared<core::ReportDataEnvironment>();
    env->conn = core::reportConnectionFor(s, platform::Settings::instance().databaseKey());
    env->privateTables = s.section<core::ReportConnection>().privateWorkTables;
    // The new environment is in the state before the tables are emptied, so an error from here on
    // leaves a session open with only the recordsets it got so far.
    s.ReportDataEnv = env;

    {
        WorkTablesTransaction emptying(*env);
        for (const char* table : core::kReportWorkTables)
            env->conn->exec(
                QStringLiteral("DELETE FROM %1").arg(db::quoteIdent(QString::fromLatin1(table))));
        emptying.commit();
    }

    env->RsJcsj = openTable(QStringLiteral("jcsj"), env->conn);
    // Outside compare mode both times are empty, and the ambient query is still opened, binding
    // two empty texts.
    const QString time1 = s.CompareMode ? dbTimeOf(s.CompareTime1) : QString();
    const QString time2 = s.CompareMode ? dbTimeOf(s.CompareTime2) : QString();
    env->RsAmbientQuery = std::make_shared<db::Recordset>();
    env->RsAmbientQuery->openQuery(
        QStringLiteral("select testdate,intemperature, outtemperature ,inhumidity ,outhumidity"
                       " from testdata where HouseNo = ? and TestDate in (?, ?)"
                       " order by TestDate, rowid"),
        {int(s.CurHouseNo), time1, time2}, env->conn);
    if (s.CompareMode) {
        const auto first = airValuesAt(*env->RsAmbientQuery, time1);
        const auto second = airValuesAt(*env->RsAmbientQuery, time2);
        s.AmbientValues1 = {};
        s.AmbientValues2 = {};
        s.AmbientDiffs = ambientDiffTexts(first, second);
    }
    env->RsTabWenComp = openTable(QStringLiteral("tabwencomp"), env->conn);
    env->RsWenDuTable = openTable(QStringLiteral("WenDuTable"), env->conn);
    env->RsLiangQTable = openTable(QStringLiteral("LiangQTable"), env->conn);
    env->RsFengRTable = openTable(QStringLiteral("FengRTable"), env->conn);
    env->RsKuW = openTable(QStringLiteral("KuW"), env->conn);
}

void CloseReportTables(core::SharedState& s) {
    // Moving the pointer out empties ReportDataEnv even when a close below throws.
    auto env = std::move(s.ReportDataEnv);
    if (!env) return;
    for (RecordsetPtr* rs : {&env->RsAmbientQuery, &env->RsTabWenComp, &env->RsJcsj, &env->RsKuW,
                             &env->RsWenDuTable, &env->RsLiangQTable, &env->RsFengRTable}) {
        if (*rs && (*rs)->isOpen()) (*rs)->close();
        rs->reset();
    }
    // The connection stays open for the next report of the session.
}

WorkTablesTransaction::WorkTablesTransaction(const core::ReportDataEnvironment& env)
    : c_(*env.conn) {
    if (env.privateTables)
        c_.exec(QStringLiteral("BEGIN"));
    else
        c_.begin();
}

WorkTablesTransaction::~WorkTablesTransaction() {
    // Rollback errors are swallowed because a destructor that runs during an exception's unwinding
    // must not throw.
    if (!done_) try {
            c_.rollback();
        } catch (...) {
        }
}

void WorkTablesTransaction::commit() {
    c_.commit();
    // done_ is set only after a successful commit, so a commit that throws leaves the rollback to
    // the destructor.
    done_ = true;
}

core::ReportDataEnvironment& reportSession(core::SharedState& s) {
    if (!s.ReportDataEnv || !s.ReportDataEnv->conn || !s.ReportDataEnv->conn->isOpen())
        throw db::DbError(db::ErrorKind::Other, QStringLiteral("报表数据没有打开"));
    return *s.ReportDataEnv;
}

}  // namespace reports
