// Every program's command line, run with no display and no platform asked
// for: --help prints the usage on standard output with status 0; a usage
// error says why and prints the usage, in Chinese, on standard error with
// status 2; a settings file a tool cannot use is one line naming the file
// and the key, status 2 (the station's own refusal, status 1). None of them
// starts anything or writes a file, and none ends on Qt's display error.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "tests/support/keepers_words.h"
#include "tests/support/test_files.h"

namespace {

struct Answer {
    bool finished = false;
    int status = -1;
    QString out, err;
};

// The program with no display, its home and settings folders in `home`.
Answer run(const QString& program, const QStringList& args, const QString& home) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) env.remove(name);
    env.insert("HOME", home);
    env.insert("XDG_CONFIG_HOME", home + "/config");
    env.insert("XDG_DATA_HOME", home + "/data");
    QProcess p;
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(home);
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
    a.err = QString::fromUtf8(p.readAllStandardError());
    return a;
}

// Every file and folder under `dir`.
QStringList contents(const QString& dir) {
    QStringList all;
    QDirIterator it(dir, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) all << it.next();
    all.sort();
    return all;
}

TEST(ToolsHelp, EveryProgramPrintsItsUsageAndEnds) {
    const char* programs[] = {"orva",          "orva-bigstation", "calllinecli", "orva-demo",
                              "orva-demo-run", "orva-initdb",     "modemsim",    "orva-report",
                              "zedacli",       "zedasim"};
    for (const char* program : programs) {
        for (const QStringList& args : {QStringList{"--help"}, QStringList{"call", "--help"}}) {
            if (args.size() > 1 && QString::fromLatin1(program) != "calllinecli") continue;
            SCOPED_TRACE(std::string(program) + " " + args.join(' ').toStdString());
            QTemporaryDir home;
            const Answer a = run(QString::fromLatin1(program), args, home.path());
            ASSERT_TRUE(a.finished) << "still running after 30 s";
            EXPECT_EQ(a.status, 0) << a.err.toStdString();
            EXPECT_TRUE(a.out.startsWith(QStringLiteral("用法: %1 ").arg(program)))
                << a.out.toStdString();
            EXPECT_TRUE(a.err.isEmpty()) << a.err.toStdString();
            // Nothing was written where it ran.
            EXPECT_TRUE(contents(home.path()).isEmpty());
        }
    }
}

// Where the settings file a row gives lies; Missing: named, and not there.
enum class Bad { None, Default, Named, Missing };

// "@depot" in a row's arguments is a station folder holding the named file
// (orva.ini), "@ini" that file.
TEST(ToolsHelp, UsageErrorsAndUnusableSettingsNeedNoDisplay) {
    const struct {
        const char* tool;
        QStringList args;
        Bad settings;
        int status = 2;
    } cases[] = {
        {"orva-initdb", {"--bogus"}, Bad::None},
        {"orva-initdb", {"--depot"}, Bad::None},
        {"orva-initdb", {}, Bad::None},
        {"orva-initdb", {"a.mdb", "b.mdb"}, Bad::None},
        {"orva-initdb", {"--depot", " ", "a.mdb"}, Bad::None},
        {"orva-initdb", {"--settings=@ini", "a.mdb"}, Bad::Named},
        {"orva-initdb", {"a.mdb"}, Bad::Default},
        {"orva-demo", {"--bogus"}, Bad::None},
        {"orva-demo", {"--days", "0", "sample"}, Bad::None},
        {"orva-demo", {"--force=yes", "sample"}, Bad::None},
        {"orva-demo", {"sample"}, Bad::Default},
        {"orva-bigstation", {"--bogus", "x"}, Bad::None},
        {"orva-bigstation", {"big", "--houses", "161"}, Bad::None},
        {"orva-bigstation", {"big"}, Bad::Default},
        {"orva-demo-run", {"--bogus"}, Bad::None},
        {"orva-demo-run", {"one", "two"}, Bad::None},
        {"orva-demo-run", {"@depot"}, Bad::Named},
        {"orva-demo-run", {"sample"}, Bad::Default},
        {"orva-report", {"--pdf", "a.pdf", "--bogus", "management"}, Bad::None},
        {"orva-report", {"--pdf", "a.pdf", "management"}, Bad::Default},
        {"zedasim", {"--bogus"}, Bad::None},
        {"zedasim", {"--delay", "soon"}, Bad::None},
        {"zedasim", {"--station", "@depot"}, Bad::Named},
        {"zedacli", {"--device", "/dev/null", "--bogus", "gather"}, Bad::None},
        {"zedacli", {"--device", "/dev/null", "frobnicate"}, Bad::None},
        {"calllinecli", {"--bogus", "wait"}, Bad::None},
        {"calllinecli", {"--port", "0", "wait"}, Bad::None},
        {"calllinecli", {"--settings", "@ini", "wait"}, Bad::Named},
        {"calllinecli", {"wait"}, Bad::Default},
        {"modemsim", {"--bogus"}, Bad::None},
        {"modemsim", {"--dial", "110"}, Bad::None},
        // The station itself refuses before it needs a display; an empty value is no file.
        {"orva", {"--settings="}, Bad::None},
        {"orva", {"--settings=@ini"}, Bad::Missing, 1},
        {"orva", {"--settings", "@ini"}, Bad::Named, 1},
        {"orva", {}, Bad::Default, 1},
        {"orva-report", {"--pdf=", "management"}, Bad::None},
    };
    for (const auto& c : cases) {
        QTemporaryDir home;
        const QString depot = home.filePath(QStringLiteral("depot"));
        const QString file = c.settings == Bad::Default
                                 ? home.filePath(QStringLiteral("config/orva/orva.ini"))
                                 : QDir(depot).filePath(QStringLiteral("orva.ini"));
        QStringList args;
        for (QString a : c.args) args << a.replace("@depot", depot).replace("@ini", file);
        SCOPED_TRACE(std::string(c.tool) + " " + args.join(' ').toStdString());
        if (c.settings != Bad::None && c.settings != Bad::Missing) {
            ASSERT_TRUE(QDir().mkpath(QFileInfo(file).path()));
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("[station]\nfolder=station\n[clock]\ntimeScale=0\n");
        }
        const QStringList before = contents(home.path());

        const Answer a = run(QString::fromLatin1(c.tool), args, home.path());
        ASSERT_TRUE(a.finished) << "still running after 30 s";
        EXPECT_EQ(a.status, c.status) << a.err.toStdString();
        EXPECT_FALSE(a.err.contains(QStringLiteral("qt.qpa")) ||
                     a.err.contains(QStringLiteral("platform plugin")))
            << a.err.toStdString();
        EXPECT_TRUE(a.out.isEmpty()) << a.out.toStdString();
        const QString own = QStringLiteral("%1: ").arg(c.tool);
        const QStringList lines = a.err.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        ASSERT_FALSE(lines.isEmpty());
        EXPECT_TRUE(lines.first().startsWith(own)) << a.err.toStdString();
        if (c.settings == Bad::None) {
            // Why, in the keeper's words (options and what was typed aside),
            // then the usage in Chinese.
            QString why = lines.first().mid(own.size());
            why.remove(QRegularExpression(QStringLiteral("--?[a-z][a-z0-9-]*")));
            EXPECT_TRUE(testsupport::inKeepersWords(why, args)) << a.err.toStdString();
            EXPECT_TRUE(lines.value(1).startsWith(QStringLiteral("用法: %1 ").arg(c.tool)))
                << a.err.toStdString();
        } else {
            // One line naming the file and the key of the bad value; no usage.
            EXPECT_EQ(lines.size(), 1) << a.err.toStdString();
            EXPECT_TRUE(a.err.contains(file)) << a.err.toStdString();
            EXPECT_TRUE(c.settings == Bad::Missing ||
                        a.err.contains(QStringLiteral("clock/timeScale")))
                << a.err.toStdString();
        }
        // Nothing was written: no database, no sample, no settings.
        EXPECT_EQ(contents(home.path()), before);
    }
}

}  // namespace
