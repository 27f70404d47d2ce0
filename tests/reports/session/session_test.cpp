// The report session on a real station file: emptied tables, kept rows, the
// air differences of two compared measurements, and work tables a report
// connection keeps to itself.
#include <gtest/gtest.h>

#include "core/data/report_connection.h"
#include "reports/layouts/report_layouts.h"
#include "reports/rows/grain_report_row.h"
#include "reports/session/report_session.h"
#include "tests/print/qt_print.h"
#include "tests/reports/report_station.h"

namespace {

using core::windows::WindowId;
using reporttest::ReportStation;

const QStringList kTables{"jcsj", "tabwencomp", "FengRTable", "KuW", "LiangQTable", "WenDuTable"};

// A row of 1号仓 in each work table, as a report the station showed leaves them.
void fillWorkTables(ReportStation& st) {
    st.station.insert("jcsj", {{"housename", "1号仓"}});
    st.station.insert("tabwencomp", {{"kuwh", "1"}});
    st.station.insert("FengRTable", {{"KuWH", "1"}});
    st.station.insert("KuW", {{"HouseName", "1号仓"}, {"KuWH", "1"}});
    st.station.insert("LiangQTable", {{"HouseName", "1号仓"}});
    st.station.insert("WenDuTable", {{"HouseName", "1号仓"}, {"DianLanNo", "1"}});
}

TEST(ReportSession, OpenEmptiesTheWorkTablesCloseKeepsTheRowsAndASecondOpenReplacesTheFirst) {
    ReportStation st;
    fillWorkTables(st);
    st.open();

    reports::OpenReportTables(st.s);
    for (const QString& t : kTables) EXPECT_EQ(st.count(t), 0) << t.toStdString();
    auto first = st.s.ReportDataEnv;
    reports::appendRow(*first->RsLiangQTable, {QStringLiteral("2号仓")});
    reports::appendRow(*first->RsKuW, {QStringLiteral("2号仓"), QStringLiteral("1")});

    reports::OpenReportTables(st.s);  // replaces the open session
    EXPECT_NE(st.s.ReportDataEnv, first);
    EXPECT_EQ(first->RsLiangQTable, nullptr);
    EXPECT_EQ(st.count("LiangQTable"), 0);
    reports::appendRow(*st.s.ReportDataEnv->RsLiangQTable, {QStringLiteral("3号仓")});

    reports::CloseReportTables(st.s);
    EXPECT_EQ(st.s.ReportDataEnv, nullptr);
    EXPECT_EQ(st.column("LiangQTable", "HouseName"), QStringList{"3号仓"});
    EXPECT_NO_THROW(reports::CloseReportTables(st.s));
    EXPECT_THROW(reports::reportSession(st.s), db::DbError);
}

// orva-report's work tables: its rows stay in its report connection, the
// station's rows in the file stay as they are, its writes take no lock the
// station's writers would wait for, and its layout reads its own rows even
// after the session is closed.
TEST(ReportSession, PrivateWorkTablesLeaveTheStationsOwnRowsAlone) {
    ReportStation st;
    fillWorkTables(st);
    st.open();
    core::usePrivateWorkTables(st.s);

    const auto privateCount = [&](const QString& table) {
        return reports::reportSession(st.s)
            .conn->scalar(QStringLiteral("select count(*) from %1").arg(table))
            .toInt();
    };
    reports::OpenReportTables(st.s);
    for (const QString& t : kTables) EXPECT_EQ(privateCount(t), 0) << t.toStdString();
    {
        core::ReportDataEnvironment& env = reports::reportSession(st.s);
        reports::WorkTablesTransaction rows(env);
        reports::appendRow(*env.RsLiangQTable, {QStringLiteral("2号仓")});
        reports::appendRow(*env.RsWenDuTable, {QStringLiteral("2号仓"), QStringLiteral("7")});
        // The station may store a measurement meanwhile.
        auto writer = db::Connection::open(st.station.databasePath(), testsupport::kKey, false, 0);
        EXPECT_NO_THROW(writer->exec(QStringLiteral("BEGIN IMMEDIATE")));
        writer->rollback();
        rows.commit();
    }
    EXPECT_EQ(privateCount("WenDuTable"), 1);
    for (const QString& t : kTables) EXPECT_EQ(st.count(t), 1) << t.toStdString();
    EXPECT_EQ(st.column("LiangQTable", "HouseName"), QStringList{"1号仓"});
    reports::CloseReportTables(st.s);

    QString texts;
    for (const print::Page& p : reports::loadLayout(WindowId::DataRC4, st.s, {}).pages)
        for (const print::PageItem& i : p.items) texts += i.text + QLatin1Char('|');
    EXPECT_TRUE(texts.contains(QStringLiteral("2号仓"))) << texts.toStdString();
    EXPECT_FALSE(texts.contains(QStringLiteral("1号仓"))) << texts.toStdString();

    reports::OpenReportTables(st.s);  // the next report starts empty again
    EXPECT_EQ(privateCount("LiangQTable"), 0);
    EXPECT_EQ(st.column("WenDuTable", "DianLanNo"), QStringList{"1"});
    reports::CloseReportTables(st.s);
}

TEST(ReportSession, ReportsOfOneMainSessionShareOneConnectionThatSeesNewRows) {
    ReportStation st;
    st.measurement(1, "2024-05-01 08:00:00", {}, {20.0f, 20.0f, 60.0f, 60.0f});
    st.open();
    st.s.CurHouseNo = 1;
    st.s.CompareMode = true;
    st.s.CompareTime1 = QStringLiteral("2024年05月01日 08:00:00");
    st.s.CompareTime2 = QStringLiteral("2024年05月02日 08:00:00");

    reports::OpenReportTables(st.s);
    const auto conn = st.s.ReportDataEnv->conn;
    sqlite3* const handle = conn->handle();
    EXPECT_EQ(st.s.AmbientDiffs[0], QStringLiteral("20"));  // no second measurement yet
    reports::CloseReportTables(st.s);
    EXPECT_TRUE(conn->isOpen());

    // Another connection commits between the two reports.
    st.measurement(1, "2024-05-02 08:00:00", {}, {21.5f, 20.0f, 60.0f, 60.0f});
    reports::OpenReportTables(st.s);
    EXPECT_EQ(st.s.ReportDataEnv->conn, conn);
    EXPECT_EQ(st.s.ReportDataEnv->conn->handle(), handle);
    EXPECT_EQ(st.s.AmbientDiffs[0], QStringLiteral("-1.5"));
    reports::CloseReportTables(st.s);

    // A new main session gets a connection of its own; the old one is closed.
    st.open();
    reports::OpenReportTables(st.s);
    EXPECT_NE(st.s.ReportDataEnv->conn, conn);
    EXPECT_FALSE(conn->isOpen());
    core::closeReportConnection(st.s);
    EXPECT_THROW(reports::reportSession(st.s), db::DbError);
}

TEST(ReportSession, AmbientDiffsMatchTheComparedStorehouseAndTime) {
    ReportStation st;
    // One round stores one time for several storehouses.
    st.measurement(1, "2024-05-01 08:00:00", {}, {30.0f, 30.0f, 30.0f, 30.0f});
    st.measurement(2, "2024-05-01 08:00:00", {}, {25.3f, 20.1f, 65.0f, 3276.6f});
    st.measurement(2, "2024-05-03 08:00:00", {}, {20.1f, 25.3f, 60.5f, 40.0f});
    st.measurement(2, "2024-05-04 08:00:00", {}, {3276.7f, 25.3f, 60.5f, 40.0f});
    st.open();
    st.s.CurHouseNo = 2;
    using Texts = std::array<QString, 4>;
    const struct {
        const char* time1;
        const char* time2;
        Texts diffs;
    } cases[] = {
        {"2024年05月01日 08:00:00", "2024年05月03日 08:00:00", {"5.2", "-5.2", "4.5", " "}},
        {"2024年05月03日 08:00:00", "2024年05月03日 08:00:00", {"0", "0", "0", "0"}},
        {"2024年05月03日 08:00:00", "2024年05月09日 08:00:00", {"20.1", "25.3", "60.5", "40"}},
        {"2024年05月04日 08:00:00", "2024年05月03日 08:00:00", {"无效", "0", "0", "0"}},
    };
    for (const auto& c : cases) {
        st.s.CompareMode = true;
        st.s.CompareTime1 = QString::fromUtf8(c.time1);
        st.s.CompareTime2 = QString::fromUtf8(c.time2);
        reports::OpenReportTables(st.s);
        EXPECT_EQ(st.s.AmbientDiffs, c.diffs) << c.time1 << " - " << c.time2;
    }
    // Outside a comparison the texts of the last one stay.
    st.s.CompareMode = false;
    st.s.CompareTime1 = QStringLiteral("2024年05月01日 08:00:00");
    reports::OpenReportTables(st.s);
    EXPECT_EQ(st.s.AmbientDiffs, cases[3].diffs);
    reports::CloseReportTables(st.s);
}

}  // namespace
