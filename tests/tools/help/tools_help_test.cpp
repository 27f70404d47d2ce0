// Every program answers --help with its usage on standard output and status
// 0, and starts nothing: no window, no simulator, no file written.
#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

namespace {

struct Answer {
    bool finished = false;
    int status = -1;
    QString out;
};

Answer run(const QString& program, const QStringList& args, const QString& workDir) {
    QProcess p;
    p.setWorkingDirectory(workDir);
    p.start(QStringLiteral(ORVA_BINARY_DIR "/bin/") + program, args);
    Answer a;
    a.finished = p.waitForFinished(30000);
    if (!a.finished) {
        p.kill();
        p.waitForFinished();
        return a;
    }
    a.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    a.out = QString::fromUtf8(p.readAllStandardOutput());
    return a;
}

TEST(ToolsHelp, EveryProgramPrintsItsUsageAndEnds) {
    const char* programs[] = {"orva",          "orva-bigstation", "calllinecli", "orva-demo",
                              "orva-demo-run", "orva-initdb",     "modemsim",    "orva-report",
                              "zedacli",       "zedasim"};
    for (const char* program : programs) {
        for (const QStringList& args : {QStringList{"--help"}, QStringList{"call", "--help"}}) {
            if (args.size() > 1 && QString::fromLatin1(program) != "calllinecli") continue;
            SCOPED_TRACE(std::string(program) + " " + args.join(' ').toStdString());
            QTemporaryDir cwd;
            const Answer a = run(QString::fromLatin1(program), args, cwd.path());
            ASSERT_TRUE(a.finished) << "still running after 30 s";
            EXPECT_EQ(a.status, 0);
            // The station's own parser speaks Chinese ("用法:").
            EXPECT_TRUE(a.out.contains(QStringLiteral("usage:"), Qt::CaseInsensitive) ||
                        a.out.contains(QStringLiteral("用法")))
                << a.out.toStdString();
            EXPECT_TRUE(a.out.contains(QString::fromLatin1(program))) << a.out.toStdString();
            // Nothing was written where it ran.
            EXPECT_TRUE(QDir(cwd.path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot));
        }
    }
}

// A usage error still goes to standard error with status 2.
TEST(ToolsHelp, UsageErrorsStayOnStandardError) {
    for (const char* program : {"orva", "calllinecli", "zedacli", "modemsim", "zedasim",
                                "orva-report", "orva-demo-run"}) {
        SCOPED_TRACE(program);
        QTemporaryDir cwd;
        QProcess p;
        p.setWorkingDirectory(cwd.path());
        p.start(QStringLiteral(ORVA_BINARY_DIR "/bin/") + QString::fromLatin1(program),
                {"--no-such-option", "x", "y"});
        ASSERT_TRUE(p.waitForFinished(30000));
        EXPECT_EQ(p.exitCode(), 2);
        EXPECT_TRUE(p.readAllStandardOutput().isEmpty());
        // The station's programs speak Chinese ("用法:").
        const QString err = QString::fromUtf8(p.readAllStandardError());
        EXPECT_TRUE(err.contains(QStringLiteral("usage:")) || err.contains(QStringLiteral("用法:")))
            << err.toStdString();
    }
}

}  // namespace
