// orva-report as a keeper runs it: the layout's name, the PDF, and why it
// cannot print.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "platform/db/connection.h"
#include "platform/db/db_failure.h"
#include "tests/print/qt_print.h"
#include "tests/reports/report_station.h"

namespace {

using reporttest::ReportStation;

// The tool, run as a keeper would.
struct ReportTool : ::testing::Test {
    ReportStation st;
    QTemporaryDir out;
    QString ini;
    void writeIni() {
        ini = out.filePath(QStringLiteral("orva.ini"));
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("[station]\nfolder=%1\n[database]\nkey=%2\n")
                    .arg(st.station.folder(), testsupport::kKey)
                    .toUtf8());
    }
    int run(const QStringList& args, QString* stdOut = nullptr, QString* stdErr = nullptr) {
        QProcess p;
        p.start(QStringLiteral(ORVA_BINARY_DIR "/bin/orva-report"), args);
        p.waitForFinished(60000);
        if (stdOut) *stdOut = QString::fromUtf8(p.readAllStandardOutput());
        if (stdErr) *stdErr = QString::fromUtf8(p.readAllStandardError());
        return p.exitCode();
    }
};

TEST_F(ReportTool, PrintsTheLayoutNameAndTellsWhyItCannot) {
    st.house(1, 13, 2, 4);
    st.addHouses();
    std::map<int, int> r;
    for (int i = 0; i < 104; ++i) r[i] = 150 + i % 50;
    st.measurement(1, "2024-05-01 08:30:00", r);
    writeIni();
    const QString pdf = out.filePath(QStringLiteral("a.pdf"));
    QString o, e;
    EXPECT_EQ(run({"--settings", ini, "--pdf", pdf, "storehouse", "--house", "1号仓", "--date",
                   "2024-05-01"},
                  &o),
              0);
    EXPECT_EQ(o.trimmed(), QStringLiteral("DataRlen16"));
    EXPECT_TRUE(QFile::exists(pdf));
    EXPECT_EQ(
        run({"--settings", ini, "--pdf", pdf, "cable", "--house", "1号仓", "--date", "2024-05-01"},
            &o),
        0);
    EXPECT_EQ(o.trimmed(), QStringLiteral("DataRC4"));
    EXPECT_EQ(run({"--settings", ini, "--pdf", pdf, "management"}, &o), 0);
    EXPECT_EQ(o.trimmed(), QStringLiteral("DataRnew"));

    EXPECT_EQ(run({"--settings", ini, "--pdf", out.filePath("b.pdf"), "cable", "--house", "1号仓",
                   "--date", "2024-05-02"},
                  &o, &e),
              1);
    EXPECT_TRUE(e.contains(QStringLiteral("没有检测数据"))) << e.toStdString();
    EXPECT_FALSE(QFile::exists(out.filePath("b.pdf")));
    EXPECT_EQ(
        run({"--settings", ini, "--pdf", pdf, "cable", "--house", "9号仓", "--date", "2024-05-01"}),
        1);

    const QStringList usage[] = {
        {"--settings", ini, "management"},
        {"--settings", ini, "--pdf", pdf, "cable", "--house", "1号仓"},
        {"--settings", ini, "--pdf", pdf, "cable", "--house", "1号仓", "--date", "2024-13-01"},
        {"--settings", ini, "--pdf", pdf, "silo"},
        {"--settings", ini, "--pdf", pdf, "--bogus", "management"},
    };
    for (const QStringList& args : usage) EXPECT_EQ(run(args), 2) << args.join(' ').toStdString();
}

TEST_F(ReportTool, ComparesTwoMeasurements) {
    st.house(1, 6, 2, 3);
    st.addHouses();
    st.measurement(1, "2024-05-03 08:30:00", {{0, 253}});
    st.measurement(1, "2024-05-01 08:30:00", {{0, 248}});
    writeIni();
    const QString pdf = out.filePath(QStringLiteral("c.pdf"));
    QString o, e;
    EXPECT_EQ(run({"--settings", ini, "--pdf", pdf, "compare", "--house", "1号仓", "--time1",
                   "2024-05-03 08:30:00", "--time2", "2024年05月01日 08:30:00"},
                  &o, &e),
              0)
        << e.toStdString();
    EXPECT_EQ(o.trimmed(), QStringLiteral("DataRcomp12"));  // six rows per line
    EXPECT_TRUE(QFile::exists(pdf));

    EXPECT_EQ(run({"--settings", ini, "--pdf", out.filePath("d.pdf"), "compare", "--house", "1号仓",
                   "--time1", "2024-05-03 08:30:00", "--time2", "2024-05-02 08:30:00"},
                  &o, &e),
              1);
    EXPECT_FALSE(QFile::exists(out.filePath("d.pdf")));
    const QStringList usage[] = {
        {"--settings", ini, "--pdf", pdf, "compare", "--house", "1号仓", "--time1",
         "2024-05-03 08:30:00"},
        {"--settings", ini, "--pdf", pdf, "compare", "--house", "1号仓", "--time1", "昨天",
         "--time2", "2024-05-01 08:30:00"},
        {"--settings", ini, "--pdf", pdf, "management", "--time1", "2024-05-03 08:30:00"},
    };
    for (const QStringList& args : usage) EXPECT_EQ(run(args), 2) << args.join(' ').toStdString();
}

// A script tells "nothing to print" apart from a database the tool cannot
// read: another program's lock and a damaged file have a status of their own.
TEST_F(ReportTool, ADatabaseItCannotReadHasAnExitStatusOfItsOwn) {
    st.house(1, 13, 2, 4);
    st.addHouses();
    st.measurement(1, "2024-05-01 08:30:00", {{0, 150}});
    writeIni();
    {
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::Append));
        f.write("[clock]\ntimeScale=0.02\n");  // a lock shows within a tenth of a second
    }
    const QString pdf = out.filePath(QStringLiteral("e.pdf"));
    const auto report = [&](const char* date, QString* err) {
        return run(
            {"--settings", ini, "--pdf", pdf, "storehouse", "--house", "1号仓", "--date", date},
            nullptr, err);
    };
    QString e;
    EXPECT_EQ(report("2024-05-02", &e), 1) << e.toStdString();  // no measurement that day

    const QString path = st.station.databasePath();
    auto holder = db::Connection::open(path, testsupport::kKey);
    holder->exec(QStringLiteral("BEGIN EXCLUSIVE"));
    holder->exec(QStringLiteral("UPDATE StoreName SET StoreName = StoreName"));
    EXPECT_EQ(report("2024-05-01", &e), 3);
    EXPECT_TRUE(e.contains(db::kLockedText)) << e.toStdString();
    holder->rollback();
    holder.reset();
    EXPECT_EQ(report("2024-05-01", &e), 0) << e.toStdString();

    st.station.release();
    testsupport::damageTablePage(path, QStringLiteral("TestData"));
    EXPECT_EQ(report("2024-05-01", &e), 3);
    EXPECT_TRUE(e.contains(db::kDamagedText)) << e.toStdString();

    QString o;
    EXPECT_EQ(run({"--help"}, &o), 0);
    for (const char* status : {"0  the PDF is written", "1  nothing to print", "2  usage error",
                               "3  the database cannot be read"})
        EXPECT_TRUE(o.contains(QLatin1String(status))) << status;
}

// The tool may be the first to open the database after a crash: a journal
// left beside an older copy of the file is not rolled back into it. The tool
// refuses as for any database it cannot read, naming both files, and leaves
// them as they were.
TEST_F(ReportTool, ALogThatIsNotItsFilesIsRefusedAndBothFilesStay) {
    st.house(1, 13, 2, 4);
    st.addHouses();
    // Rows over many pages, and a killed run that changed only the newest:
    // its journal holds a few pages past the older copy's end (rolled back,
    // they would even read back whole).
    for (int i = 0; i < 200; ++i)
        st.measurement(1,
                       QStringLiteral("2024-05-01 %1:%2:00")
                           .arg(i / 60, 2, 10, QChar('0'))
                           .arg(i % 60, 2, 10, QChar('0')),
                       {{0, 150}});
    writeIni();
    const QString path = st.station.databasePath();
    st.station.release();
    testsupport::leaveForeignLog(path,
                                 {QStringLiteral("UPDATE TestData SET JianYi = 'x' WHERE rowid > "
                                                 "(SELECT MAX(rowid) FROM TestData) - 3")},
                                 testsupport::KilledIn::Transaction);
    const QString journal = path + "-journal";
    const auto bytes = [](const QString& p) {
        QFile f(p);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QByteArray file = bytes(path), log = bytes(journal);

    QString e;
    EXPECT_EQ(run({"--settings", ini, "--pdf", out.filePath(QStringLiteral("f.pdf")), "storehouse",
                   "--house", "1号仓", "--date", "2024-05-01"},
                  nullptr, &e),
              3);
    EXPECT_TRUE(e.contains(path) && e.contains(journal)) << e.toStdString();
    EXPECT_EQ(bytes(path), file);
    EXPECT_EQ(bytes(journal), log);
}

}  // namespace
