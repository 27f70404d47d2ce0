// Every program's command line, run with no display and no platform asked
// for (or, in a few rows, a display that cannot be reached or a platform
// that is not there): --help prints the usage on standard output with status
// 0; a usage error says why and prints the usage, in Chinese, on standard
// error with status 2; a settings file a tool cannot use is one line naming
// the file once and the key, status 2 (the station's own refusal, status 1);
// a file a tool will not write over, a screen the station cannot have, and
// a port zedacli cannot open (after the control's event), is one line saying
// why, with the tool's own status. None of them starts
// anything or writes a file, and none ends on Qt's display error. Each row
// is checked on its own: a failing row does not stop the rows after it.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <utility>
#include <vector>

#include "tests/support/keepers_words.h"
#include "tests/support/test_files.h"
#include "tools/zedacli/options.h"

namespace {

struct Answer {
    bool finished = false;
    int status = -1;
    QString out, err;
};

// A variable of a row's environment: "DISPLAY", ":99".
using Variable = std::pair<const char*, const char*>;

// The program with no display (but what `more` sets), its home and settings
// folders in `home`.
Answer run(const QString& program, const QStringList& args, const QString& home,
           const std::vector<Variable>& more = {}) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE"})
        env.remove(name);
    for (const auto& [name, value] : more) env.insert(name, value);
    env.insert("HOME", home);
    env.insert("XDG_CONFIG_HOME", home + "/config");
    env.insert("XDG_DATA_HOME", home + "/data");
    // Else a program that makes its application object notes on stderr that
    // there is none.
    env.insert("XDG_RUNTIME_DIR", home);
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

// Every file and folder under `dir`, a file with its bytes' hash.
QStringList contents(const QString& dir) {
    QStringList all;
    QDirIterator it(dir, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        const bool file = it.fileInfo().isFile() && f.open(QIODevice::ReadOnly);
        all << (file ? path + QLatin1Char(' ') +
                           QString::fromLatin1(
                               QCryptographicHash::hash(f.readAll(), QCryptographicHash::Md5)
                                   .toHex())
                     : path);
    }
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
            if (!a.finished) {
                ADD_FAILURE() << "still running after 30 s";
                continue;
            }
            EXPECT_EQ(a.status, 0) << a.err.toStdString();
            EXPECT_TRUE(a.out.startsWith(QStringLiteral("用法：%1 ").arg(program)))
                << a.out.toStdString();
            EXPECT_TRUE(a.err.isEmpty()) << a.err.toStdString();
            // Nothing was written where it ran.
            EXPECT_TRUE(contents(home.path()).isEmpty());
        }
    }
}

// A number option's range, as its line of the usage states it, is the range
// the tool takes: the one its refusal of a value outside names.
TEST(ToolsHelp, TheUsageStatesTheRangeANumberOptionTakes) {
    const struct {
        const char* tool;
        const char* option;
        QStringList outside;
    } cases[] = {
        {"orva-bigstation", "--houses", {"big", "--houses", "0"}},
        {"orva-bigstation", "--years", {"big", "--years", "0"}},
        {"orva-demo", "--days", {"sample", "--days", "0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.tool) + " " + c.option);
        QTemporaryDir home;
        const Answer refused = run(QString::fromLatin1(c.tool), c.outside, home.path());
        ASSERT_TRUE(refused.finished);
        EXPECT_EQ(refused.status, 2) << refused.err.toStdString();
        const QRegularExpressionMatch range =
            QRegularExpression(QStringLiteral("要用 (\\d+ 到 \\d+) 的整数")).match(refused.err);
        ASSERT_TRUE(range.hasMatch()) << refused.err.toStdString();
        const Answer help = run(QString::fromLatin1(c.tool), {"--help"}, home.path());
        const QStringList lines =
            help.out.split(QLatin1Char('\n'))
                .filter(QRegularExpression(QStringLiteral("^\\s+%1 ").arg(c.option)));
        ASSERT_EQ(lines.size(), 1) << help.out.toStdString();
        EXPECT_TRUE(lines.first().contains(range.captured(1)))
            << lines.first().toStdString() << " / " << range.captured(1).toStdString();
    }
}

// Where the settings file a row gives lies; Missing: named, and not there.
enum class Bad { None, Default, Named, Missing };

// A setting a row's file holds that the tools take.
constexpr const char* kUsableKey = "database/key=5807";

// How a row's station lies: its database where orva-initdb wrote it, or
// moved to "@target" with a link of its name in the station folder, or in
// place with a folder at its journal's name (the start-up check refuses it),
// or gone with a folder at its name, or cut to no bytes.
enum class Database { InPlace, Linked, JournalFolder, Folder, Empty };

// A row of the table below. "@depot" in its arguments is a station folder
// holding the named file (orva.ini), "@ini" that file, "@made" a file there
// before the tool runs. "@station" is the station's own folder, holding a
// database orva-initdb wrote (with its companions cwsj.mdb and CwPz.mdb) when
// the row asks for a station, and "@link" a link to that database. With a
// station come "@x", a folder holding empty folders "station" and "backup"
// and a link "sdir" to the station's folder, "@jlink", a link to the database's journal
// (not there), and "@depot/backup", a folder holding a month backup
// (2025年12月cwsj.sbf), the backup folder when the row's setting names it.
// "@table.fifo", "@empty.bin" and "@big.bin" name, from the folder the tool
// runs in, a FIFO nobody writes, a file of no bytes and one a byte longer
// than the longest table the control takes.
struct Row {
    const char* tool;
    QStringList args;
    Bad settings;
    const char* badSetting = "clock/timeScale=0";  // what the settings file holds
    bool namesValue = false;  // the refusal names the option and value given first
    // 2 but for the station's refusal of its settings (1), a file a tool
    // will not write over ("@made", a station's file) and a refusal that is
    // no usage error.
    int status = 2;
    std::vector<Variable> env = {};  // set for the run: a display, a platform
    bool station = false;            // a station, and the file after --pdf kept
    // A refusal of the screen: it names the display or platform `env` gives
    // (“:99”, “nosuch”), or DISPLAY as not set when it gives none.
    bool screen = false;
    Database database = Database::InPlace;
    const char* printed = "";        // what it prints on standard output (zedacli's events)
    const char* says = nullptr;      // words its first line on standard error holds
    mode_t settingsMode = 0;         // the settings file's mode when set
    bool settingsOfAnother = false;  // the settings file another user's: root only
    mode_t depotMode = 0;            // "@depot" made with this mode when set
};

// Every path in `line` (a word beginning with "/"), for the check of its words.
QStringList pathsIn(const QString& line) {
    QStringList paths;
    for (const QString& w : line.split(QRegularExpression(QStringLiteral("[\\s“”：，（）]+"))))
        if (w.startsWith(QLatin1Char('/'))) paths << w;
    return paths;
}

// One row, told as a failure of its own: the rows after it still run.
void checkRow(const Row& c) {
    QTemporaryDir home;
    const QString depot = home.filePath(QStringLiteral("depot"));
    const QString file = c.settings == Bad::Default
                             ? home.filePath(QStringLiteral("config/orva/orva.ini"))
                             : QDir(depot).filePath(QStringLiteral("orva.ini"));
    const QString made = home.filePath(QStringLiteral("made.mdb"));
    const QString station = QDir(depot).filePath(QStringLiteral("station"));
    const QString link = home.filePath(QStringLiteral("link.pdf"));
    const QString x = home.filePath(QStringLiteral("x"));
    const QString journalLink = home.filePath(QStringLiteral("journal.pdf"));
    const QString target = home.filePath(QStringLiteral("real/data.mdb"));
    QStringList args;
    for (QString a : c.args)
        args << a.replace("@depot", depot)
                    .replace("@ini", file)
                    .replace("@made", made)
                    .replace("@station", station)
                    .replace("@link", link)
                    .replace("@x", x)
                    .replace("@jlink", journalLink)
                    .replace("@target", target);
    QStringList envText;
    for (const auto& [name, value] : c.env) envText << QStringLiteral("%1=%2").arg(name, value);
    SCOPED_TRACE(envText.join(' ').toStdString() + " " + c.tool + " " +
                 args.join(' ').toStdString());
    // "section/key=value"
    const QString setting = QString::fromUtf8(c.badSetting);
    const QString key = setting.section(QLatin1Char('='), 0, 0);
    if (c.settingsOfAnother && ::geteuid() != 0) {
        std::printf("[ SKIPPED  ] not root: no settings file of another user's\n");
        return;
    }
    if (c.depotMode) {
        ASSERT_TRUE(QDir().mkpath(depot));
        ASSERT_EQ(::chmod(QFile::encodeName(depot).constData(), c.depotMode), 0);
    }
    if (c.settings != Bad::None && c.settings != Bad::Missing) {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(file).path()));
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("[station]\nfolder=station\n[%1]\n%2=%3\n")
                    .arg(key.section(QLatin1Char('/'), 0, 0), key.section(QLatin1Char('/'), 1),
                         setting.section(QLatin1Char('='), 1))
                    .toUtf8());
        f.close();
        if (c.settingsMode) {
            ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), c.settingsMode), 0);
        }
        if (c.settingsOfAnother) {
            ASSERT_EQ(::chown(QFile::encodeName(file).constData(), 65534, 65534), 0);
        }
    }
    if (c.args.contains(QStringLiteral("@table.fifo"))) {
        ASSERT_EQ(::mkfifo(QFile::encodeName(home.filePath("table.fifo")).constData(), 0600), 0);
    }
    if (c.args.contains(QStringLiteral("@empty.bin"))) {
        QFile f(home.filePath(QStringLiteral("empty.bin")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    if (c.args.contains(QStringLiteral("@big.bin"))) {
        ASSERT_TRUE(testsupport::writeBytes(home.filePath(QStringLiteral("big.bin")),
                                            QByteArray(zedacli::kMaxTableBytes + 1, '\x28')));
    }
    if (c.args.contains(QStringLiteral("@made"))) {
        QFile f(made);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("kept");
    }
    const QString database = QDir(station).filePath(QStringLiteral("GrainInfor.mdb"));
    if (c.station) {
        ASSERT_TRUE(QDir().mkpath(station));
        const Answer initdb =
            run(QStringLiteral("orva-initdb"), {"--settings", file, database}, home.path());
        ASSERT_EQ(initdb.status, 0) << initdb.err.toStdString();
        if (c.database == Database::Linked) {
            ASSERT_TRUE(QDir().mkpath(QFileInfo(target).path()));
            ASSERT_TRUE(QFile::rename(database, target));
            ASSERT_TRUE(QFile::link(target, database));
        }
        if (c.database == Database::JournalFolder) {
            ASSERT_TRUE(QDir().mkpath(database + "-journal"));
        }
        if (c.database == Database::Folder) {
            ASSERT_TRUE(QFile::remove(database));
            ASSERT_TRUE(QDir().mkpath(database));
        }
        if (c.database == Database::Empty) {
            ASSERT_TRUE(QFile::resize(database, 0));
        }
        ASSERT_TRUE(QFile::link(database, link));
        ASSERT_TRUE(QDir().mkpath(x + "/station"));
        ASSERT_TRUE(QDir().mkpath(x + "/backup"));
        ASSERT_TRUE(QFile::link(station, x + "/sdir"));
        ASSERT_TRUE(QFile::link(database + "-journal", journalLink));
        ASSERT_TRUE(QDir().mkpath(depot + "/backup"));
        QFile month(depot + QStringLiteral("/backup/2025年12月cwsj.sbf"));
        ASSERT_TRUE(month.open(QIODevice::WriteOnly));
        month.write("a month's measurements");
    }
    const QStringList before = contents(home.path());

    const Answer a = run(QString::fromLatin1(c.tool), args, home.path(), c.env);
    ASSERT_TRUE(a.finished) << "still running after 30 s";
    EXPECT_EQ(a.status, c.status) << a.err.toStdString();
    EXPECT_FALSE(a.err.contains(QStringLiteral("qt.qpa")) ||
                 a.err.contains(QStringLiteral("platform plugin")))
        << a.err.toStdString();
    EXPECT_EQ(a.out.toStdString(), c.printed);
    const QString own = QStringLiteral("%1: ").arg(c.tool);
    const QStringList lines = a.err.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_TRUE(lines.first().startsWith(own)) << a.err.toStdString();
    if (c.says) {
        EXPECT_TRUE(lines.first().contains(QString::fromUtf8(c.says))) << a.err.toStdString();
    }
    if (c.namesValue) {
        EXPECT_TRUE(lines.first().contains(args[0]) &&
                    lines.first().contains(QStringLiteral("“%1”").arg(args[1])))
            << a.err.toStdString();
    }
    const QString kept = c.station && c.status == 4 && args.contains(QStringLiteral("--pdf"))
                             ? args.value(args.indexOf(QStringLiteral("--pdf")) + 1)
                         : c.args.contains(QStringLiteral("@made")) ? made
                                                                    : QString();
    if (!kept.isEmpty()) {
        // Not written over: one line naming the file, in the keeper's words.
        EXPECT_EQ(lines.size(), 1) << a.err.toStdString();
        EXPECT_TRUE(lines.first().contains(kept)) << a.err.toStdString();
        EXPECT_TRUE(testsupport::inKeepersWords(lines.first().mid(own.size()),
                                                QStringList{kept} + pathsIn(lines.first())))
            << a.err.toStdString();
    } else if (c.settings != Bad::None && !c.station) {
        // One line naming the file, once, and the key of the bad value; no usage.
        EXPECT_EQ(lines.size(), 1) << a.err.toStdString();
        EXPECT_EQ(a.err.count(file), 1) << a.err.toStdString();
        EXPECT_TRUE(c.settings == Bad::Missing || c.says || a.err.contains(key))
            << a.err.toStdString();
    } else if (c.status == 2) {
        // Why, in the keeper's words (options, each left as a dash so the
        // marks around it keep their spacing, and what was typed aside),
        // then the usage in Chinese.
        QString why = lines.first().mid(own.size());
        why.replace(QRegularExpression(QStringLiteral("--?[a-z][a-z0-9-]*")), QStringLiteral("-"));
        EXPECT_TRUE(testsupport::inKeepersWords(why, args)) << a.err.toStdString();
        EXPECT_TRUE(lines.value(1).startsWith(QStringLiteral("用法：%1 ").arg(c.tool)))
            << a.err.toStdString();
    } else {
        // A refusal that is no usage error: one line in the keeper's words,
        // naming what it could not use (a path, the display, the platform).
        EXPECT_EQ(lines.size(), 1) << a.err.toStdString();
        QStringList names = args + pathsIn(lines.first()) + QStringList{QStringLiteral("DISPLAY")};
        if (c.database == Database::JournalFolder)
            names << QStringLiteral("GrainInfor.mdb-journal");
        // A platform asked with arguments is named without them.
        for (const auto& [name, value] : c.env)
            names << QString::fromUtf8(value) << QString::fromUtf8(value).section(':', 0, 0);
        EXPECT_TRUE(testsupport::inKeepersWords(lines.first().mid(own.size()), names))
            << a.err.toStdString();
        if (c.screen && c.env.empty()) {
            EXPECT_TRUE(lines.first().contains(QStringLiteral("未设置 DISPLAY")))
                << a.err.toStdString();
        }
        for (const auto& [name, value] : c.env) {
            if (c.screen) {
                EXPECT_TRUE(lines.first().contains(QStringLiteral("“%1”").arg(value)))
                    << a.err.toStdString();
            }
        }
    }
    // Nothing was written: no database, no sample, no settings.
    EXPECT_EQ(contents(home.path()), before);
}

TEST(ToolsHelp, UsageErrorsAndUnusableSettingsNeedNoDisplay) {
    const std::vector<Variable> unreachable = {{"DISPLAY", ":99"}};
    const std::vector<Variable> otherUnreachable = {{"DISPLAY", ":98"}};
    const std::vector<Variable> noPlatform = {{"QT_QPA_PLATFORM", "nosuch"}};
    const std::vector<Variable> offscreen = {{"QT_QPA_PLATFORM", "offscreen"}};
    // A platform that starts, but without a screen: no framebuffer there.
    const std::vector<Variable> noFramebuffer = {
        {"QT_QPA_PLATFORM", "linuxfb:fb=/nonexistent/fb9"}};
    const char* const noFramebufferSaid =
        "图形平台“linuxfb”没有屏幕：无法打开帧缓冲设备 /nonexistent/fb9（文件或文件夹不存在）";
    const Row cases[] = {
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
        // An empty word names no file or folder (it would be the current one).
        {"orva-initdb", {""}, Bad::None},
        {"orva-demo", {""}, Bad::None},
        {"orva-bigstation", {""}, Bad::None},
        {"orva-demo-run", {""}, Bad::None},
        // An empty value of an option that names something is no name: it
        // would be the current folder, or nothing.
        {"orva-initdb", {"--settings", "", "a.mdb"}, Bad::None},
        {"orva-report", {"--settings=", "--pdf", "a.pdf", "management"}, Bad::None},
        {"orva-report",
         {"--pdf", "a.pdf", "storehouse", "--house", "", "--date", "2024-05-01"},
         Bad::None},
        {"calllinecli", {"--settings", " ", "wait"}, Bad::None},
        {"zedacli", {"--app-path", "", "--device", "/dev/null", "gather"}, Bad::None},
        {"modemsim", {"--default", ""}, Bad::None},
        // Values that would set nothing, or something else than they say.
        {"zedasim", {"--units", "1,,2"}, Bad::None, {}, true},
        {"zedasim", {"--units", "1,1"}, Bad::None, {}, true},
        {"zedasim", {"--units", "0"}, Bad::None, {}, true},
        {"zedasim", {"--units", "1,33"}, Bad::None, {}, true},
        {"zedasim", {"--words", "1="}, Bad::None, {}, true},
        {"zedasim", {"--words", "1=5,,6"}, Bad::None, {}, true},
        {"zedasim", {"--words", "2=70000"}, Bad::None, {}, true},
        {"zedasim", {"--payload", "3="}, Bad::None, {}, true},
        {"zedasim", {"--delay", "-5"}, Bad::None, {}, true},
        {"zedasim", {"--split-ack", "0"}, Bad::None, {}, true},
        {"zedasim", {"--wrong-ack", "0"}, Bad::None, {}, true},
        {"zedasim", {"--wrong-ack", "3="}, Bad::None, {}, true},
        {"zedasim", {"--silent", "1=0"}, Bad::None, {}, true},
        {"zedasim", {"--corrupt", "0=1"}, Bad::None, {}, true},
        {"zedasim", {"--present-from", "1="}, Bad::None, {}, true},
        {"zedasim", {"--nak-init", "0"}, Bad::None, {}, true},
        {"zedasim", {"--verify-byte", "100"}, Bad::None, {}, true},
        {"zedasim", {"--self-test", "1="}, Bad::None, {}, true},
        {"zedasim", {"--self-test-silent", "33"}, Bad::None, {}, true},
        {"zedasim", {"--link", ""}, Bad::None, {}, true},
        {"zedacli", {"--units", "1,1", "--device", "/dev/null", "gather"}, Bad::None, {}, true},
        {"zedacli",
         {"--time-scale", "1001", "--device", "/dev/null", "gather"},
         Bad::None,
         {},
         true},
        {"modemsim", {"--dial", "110="}, Bad::None, {}, true},
        {"zedacli",
         {"--hang-after", "inf", "--device", "/dev/null", "gather"},
         Bad::None,
         {},
         true},
        {"zedacli",
         {"--table", "@", "--device", "/dev/null", "init", "--unit", "1"},
         Bad::None,
         {},
         true},
        // Refused at once: a FIFO would wait for a writer, and an empty file
        // is an empty table.
        {.tool = "zedacli",
         .args = {"--table", "@table.fifo", "--device", "/dev/null", "init", "--unit", "1"},
         .settings = Bad::None,
         .namesValue = true,
         .says = "这不是普通文件"},
        {.tool = "zedacli",
         .args = {"--table", "@empty.bin", "--device", "/dev/null", "init", "--unit", "1"},
         .settings = Bad::None,
         .namesValue = true,
         .says = "文件是空的"},
        // A file it cannot read or too long a one, in the words of the
        // option's other refusals: the value named, then why.
        {.tool = "zedacli",
         .args = {"--table", "@big.bin", "--device", "/dev/null", "init", "--unit", "1"},
         .settings = Bad::None,
         .namesValue = true,
         .says = "文件大于 32763 字节"},
        {.tool = "zedacli",
         .args = {"--table", "@nosuch.bin", "--device", "/dev/null", "init", "--unit", "1"},
         .settings = Bad::None,
         .namesValue = true,
         .says = "无法读取该文件"},
        {"calllinecli", {"--accept-from", "garbage", "wait"}, Bad::None, {}, true},
        {"calllinecli", {"--accept-from", "300.1.1.1", "wait"}, Bad::None, {}, true},
        {"calllinecli", {"--accept-from", "10.0.0.0/8,/8", "wait"}, Bad::None},
        {"calllinecli", {"--line", "a;b", "call"}, Bad::None, {}, true},
        {"calllinecli", {"--exit-after", "3000000", "wait"}, Bad::None, {}, true},
        {"calllinecli", {"--reset-after", "3000000", "wait"}, Bad::None, {}, true},
        {"calllinecli", {"--server", "10", "call"}, Bad::None, {}, true},
        {"calllinecli", {"--server", "010.1.1.1", "call"}, Bad::None, {}, true},
        {"calllinecli",
         {"--settings", "@ini", "wait"},
         Bad::Named,
         "callline/acceptFrom=10.45.0.0/16, 300.1.1.1"},
        {"calllinecli", {"--settings", "@ini", "wait"}, Bad::Named, "callline/serverAddress=10"},
        {"calllinecli", {"call"}, Bad::None},  // no number, and no display to ask for one
        {"orva-initdb", {"@made"}, Bad::None, {}, false, 3},
        // A link it cannot place, said with its cause.
        {"zedasim", {"--link", "@depot/none/ttyHOST"}, Bad::None, {}, false, 1},
        // The station itself refuses before it needs a display; an empty value is no file.
        {"orva", {"--settings="}, Bad::None},
        {"orva", {"--settings=@ini"}, Bad::Missing, {}, false, 1},
        {"orva", {"--settings", "@ini"}, Bad::Named, "clock/timeScale=0", false, 1},
        {"orva", {"--settings", "@ini"}, Bad::Named, "callline/serverAddress=010.1.1.1", false, 1},
        // A text setting the ini format would read as another than the one
        // written (the key a list, cut short, no value at all, or empty: the
        // database in the clear; the station folder a list or cut short: a
        // new depot elsewhere), refused naming the key before anything is
        // written.
        {"orva-initdb", {"a.mdb"}, Bad::Default, "database/key=ab,cd"},
        {"orva-initdb", {"--settings", "@ini", "a.mdb"}, Bad::Named, "database/key="},
        {"orva-demo", {"sample"}, Bad::Default, "database/key=;x"},
        {"orva-bigstation", {"big"}, Bad::Default, "database/key=@Invalid()"},
        {"orva", {}, Bad::Default, "station/folder=/srv/depot,2026/station", false, 1},
        {"orva", {"--settings", "@ini"}, Bad::Named, "station/folder=/srv/a;b/station", false, 1},
        {"orva", {"--settings", "@ini"}, Bad::Named, "database/key=", false, 1},
        {"calllinecli", {"wait"}, Bad::Default, "callline/dialup=none,pppd"},
        {"orva", {}, Bad::Default, "clock/timeScale=0", false, 1},
        {"orva-report", {"--pdf=", "management"}, Bad::None},
        // A report never goes over the station it reads: its database, by
        // any letter case or through a link, a journal's name, a companion,
        // the settings file.
        {"orva-report",
         {"--settings", "@ini", "--pdf", "@station/GrainInfor.mdb", "management"},
         Bad::Named,
         kUsableKey,
         false,
         4,
         {},
         true},
        {"orva-report",
         {"--settings", "@ini", "--pdf", "@station/GRAININFOR.MDB", "management"},
         Bad::Named,
         kUsableKey,
         false,
         4,
         {},
         true},
        {"orva-report",
         {"--settings", "@ini", "--pdf", "@link", "management"},
         Bad::Named,
         kUsableKey,
         false,
         4,
         {},
         true},
        {"orva-report",
         {"--settings", "@ini", "--pdf", "@station/GrainInfor.mdb-journal", "management"},
         Bad::Named,
         kUsableKey,
         false,
         4,
         {},
         true},
        {"orva-report",
         {"--settings", "@ini", "--pdf", "@station/CwPz.mdb", "management"},
         Bad::Named,
         kUsableKey,
         false,
         4,
         {},
         true},
        {"orva-report",
         {"--settings", "@ini", "--pdf", "@ini", "management"},
         Bad::Named,
         kUsableKey,
         false,
         4,
         {},
         true},
        // The name as the system resolves it: x/sdir/.. is the station's
        // parent, though a folder x/station is there.
        {"orva-report",
         {"--settings", "@ini", "--pdf", "@x/sdir/../station/GrainInfor.mdb", "management"},
         Bad::Named,
         kUsableKey,
         false,
         4,
         {},
         true},
        {"orva-report",
         {"--settings", "@ini", "--pdf", "@x/sdir/../station/CwPz.mdb", "management"},
         Bad::Named,
         kUsableKey,
         false,
         4,
         {},
         true},
        {"orva-report",
         {"--settings", "@ini", "--pdf", "@x/sdir/../station/GrainInfor.mdb-journal", "management"},
         Bad::Named,
         kUsableKey,
         false,
         4,
         {},
         true},
        // A link to a journal not there yet would plant one beside the database.
        {"orva-report",
         {"--settings", "@ini", "--pdf", "@jlink", "management"},
         Bad::Named,
         kUsableKey,
         false,
         4,
         {},
         true},
        // A database that is a link keeps its journal and logs beside its target.
        {"orva-report",
         {"--settings", "@ini", "--pdf", "@target-journal", "management"},
         Bad::Named,
         kUsableKey,
         false,
         4,
         {},
         true,
         false,
         Database::Linked},
        {"orva-report",
         {"--settings", "@ini", "--pdf", "@target-wal", "management"},
         Bad::Named,
         kUsableKey,
         false,
         4,
         {},
         true,
         false,
         Database::Linked},
        // The compaction's copy beside the database; in the backup folder the
        // copy it keeps, the part it writes first and the month backups, any
        // month's name in any letter case.
        {"orva-report",
         {"--settings", "@ini", "--pdf", "@station/GrainInforN.mdb", "management"},
         Bad::Named,
         kUsableKey,
         false,
         4,
         {},
         true},
        {"orva-report",
         {"--settings", "@ini", "--pdf", "@depot/backup/GrainInfor.mdb", "management"},
         Bad::Named,
         "backup/folder=backup",
         false,
         4,
         {},
         true},
        {"orva-report",
         {"--settings", "@ini", "--pdf", "@depot/backup/GrainInfor.mdb.part", "management"},
         Bad::Named,
         "backup/folder=backup",
         false,
         4,
         {},
         true},
        {"orva-report",
         {"--settings", "@ini", "--pdf", "@depot/backup/2025年12月cwsj.sbf", "management"},
         Bad::Named,
         "backup/folder=backup",
         false,
         4,
         {},
         true},
        {"orva-report",
         {"--settings", "@ini", "--pdf", "@x/sdir/../backup/2026年01月CWSJ.SBF", "management"},
         Bad::Named,
         "backup/folder=backup",
         false,
         4,
         {},
         true},
        // The words a keeper needs to put it right: the range, the options
        // missing, the value and why, a file's name and not a folder's.
        {.tool = "zedacli",
         .args = {"--wait", "-1", "--device", "/dev/null", "gather"},
         .settings = Bad::None,
         .says = "0 到 2000000"},
        {.tool = "orva-report",
         .args = {"--pdf", "a.pdf", "compare", "--house", "1号仓", "--time1",
                  "2024-05-03 08:30:00"},
         .settings = Bad::None,
         .says = "缺少 --time2"},
        {.tool = "calllinecli",
         .args = {"--number", "x", "call"},
         .settings = Bad::None,
         .namesValue = true,
         .says = "号码中的“x”不能拨出；只能有数字、空格和 - ( ) * # , ! @ P T W（大小写均可）"},
        // A control character shown, never written out: the line stays one.
        {.tool = "calllinecli",
         .args = {"--number", "12\n3", "call"},
         .settings = Bad::None,
         .says = "--number 的值“12\\n3”不对：号码中的“\\n”不能拨出"},
        {.tool = "calllinecli",
         .args = {"--number", QStringLiteral("12\u20283"), "call"},
         .settings = Bad::None,
         .says = "--number 的值“12\\u20283”不对：号码中的“\\u2028”不能拨出"},
        {.tool = "orva-initdb", .args = {"fresh1/"}, .settings = Bad::None, .says = "文件夹的名字"},
        {.tool = "orva-initdb",
         .args = {"fresh1/.."},
         .settings = Bad::None,
         .says = "文件夹的名字"},
        {.tool = "orva-demo",
         .args = {"/proc/demo"},
         .settings = Bad::None,
         .status = 1,
         .says = "无法创建文件夹 /proc/demo："},
        // A folder below one it made cannot be: the one made goes again.
        {.tool = "orva-demo",
         .args = {"@depot/" + QString(256, QLatin1Char('d'))},
         .settings = Bad::None,
         .status = 1,
         .says = "文件名太长"},
        // The longest table the control takes, in hex on the command line
        // (lower case, the top digit), is taken (it goes on to the port); one
        // byte more is refused with the limit.
        {.tool = "zedacli",
         .args = {"--device", "/dev/nosuch-port", "init", "--unit", "1", "--table",
                  QString(2 * zedacli::kMaxTableBytes, QLatin1Char('f'))},
         .settings = Bad::None,
         .status = 3,
         .printed = "event 3 cePortError unit=1\n",
         .says = "没有这个设备"},
        {.tool = "zedacli",
         .args = {"--table", QString(2 * zedacli::kMaxTableBytes + 2, QLatin1Char('a')), "--device",
                  "/dev/null", "init", "--unit", "1"},
         .settings = Bad::None,
         .says = "最多 32763 字节"},
        // A port it cannot open: the control's event, then why, naming the device.
        {.tool = "zedacli",
         .args = {"--device", "/dev/nosuch-port", "gather"},
         .settings = Bad::None,
         .status = 3,
         .printed = "event 3 cePortError unit=0\n",
         .says = "无法打开串口 /dev/nosuch-port：没有这个设备"},
        // The largest time scale is taken: the run goes on to the port.
        {.tool = "zedacli",
         .args = {"--time-scale", "1000", "--device", "/dev/nosuch-port", "gather"},
         .settings = Bad::None,
         .status = 3,
         .printed = "event 3 cePortError unit=0\n",
         .says = "无法打开串口 /dev/nosuch-port"},
        {.tool = "zedacli",
         .args = {"--device", "/dev", "check-main"},
         .settings = Bad::None,
         .status = 3,
         .printed = "event 3 cePortError unit=0\n",
         .says = "/dev：这是文件夹，不是串口"},
        {.tool = "zedacli",
         .args = {"--device", "/dev/null", "gather"},
         .settings = Bad::None,
         .status = 3,
         .printed = "event 3 cePortError unit=0\n",
         .says = "/dev/null：不是串口设备"},
        // No screen to be had: a reason and status 1, never Qt's abort.
        {"orva", {}, Bad::None, {}, false, 1, {}, false, true},
        {"orva", {}, Bad::None, {}, false, 1, unreachable, false, true},
        {"orva", {}, Bad::None, {}, false, 1, noPlatform, false, true},
        {"orva", {}, Bad::None, {}, false, 1, otherUnreachable, false, true},
        {"orva", {}, Bad::Default, "clock/timeScale=0", false, 1, unreachable},
        {"orva-demo-run", {"sample"}, Bad::None, {}, false, 1, unreachable, false, true},
        {"orva-demo-run", {"sample"}, Bad::None, {}, false, 1, noPlatform, false, true},
        {"orva-demo-run", {"sample"}, Bad::None, {}, false, 1, {}, false, true},
        // A platform without a screen: told before a window aborts the
        // station, and before the demo is written.
        {.tool = "orva",
         .args = {},
         .settings = Bad::None,
         .status = 1,
         .env = noFramebuffer,
         .says = noFramebufferSaid},
        {.tool = "orva-demo-run",
         .args = {"sample"},
         .settings = Bad::None,
         .status = 1,
         .env = noFramebuffer,
         .says = noFramebufferSaid},
        // An empty platform name is none: Qt would try no plugin at all.
        {.tool = "orva",
         .args = {"-platform", ""},
         .settings = Bad::None,
         .status = 1,
         .says = "没有图形界面（图形平台的名称是空的）"},
        // A file where the demo would go: refused before a word of writing it,
        // whatever the screen.
        {"orva-demo-run", {"@made"}, Bad::None, {}, false, 1, offscreen},
        // A station the start-up check refuses: the refusal's box text made
        // one line, by the simulator and the demo run alike.
        {.tool = "zedasim",
         .args = {"--station", "@depot"},
         .settings = Bad::Named,
         .badSetting = kUsableKey,
         .status = 1,
         .station = true,
         .database = Database::JournalFolder,
         .says = "不是文件的 GrainInfor.mdb-journal，程序没有打开数据库：/"},
        {.tool = "orva-demo-run",
         .args = {"@depot"},
         .settings = Bad::Named,
         .badSetting = kUsableKey,
         .status = 1,
         .env = offscreen,
         .station = true,
         .database = Database::JournalFolder,
         .says = "不是文件的 GrainInfor.mdb-journal，程序没有打开数据库：/"},
        // A settings file someone else could have written names the
        // program that opens files and where the readings go: refused by
        // the station's start and by every tool, one line naming it.
        {.tool = "orva",
         .args = {"--settings", "@ini"},
         .settings = Bad::Named,
         .badSetting = kUsableKey,
         .status = 1,
         .says = "属于其他用户 nobody，不能使用：它决定用哪个程序打开文件、检测数据存放在哪里。",
         .settingsOfAnother = true},
        {.tool = "orva",
         .args = {},
         .settings = Bad::Default,
         .badSetting = kUsableKey,
         .status = 1,
         .says = "其他用户也可以修改（权限 0666）",
         .settingsMode = 0666},
        {.tool = "orva-report",
         .args = {"--pdf", "a.pdf", "management"},
         .settings = Bad::Default,
         .badSetting = kUsableKey,
         .says = "属于其他用户 nobody",
         .settingsOfAnother = true},
        // A folder all may write is neither written into nor run from.
        {.tool = "orva-demo-run",
         .args = {"@depot"},
         .settings = Bad::None,
         .status = 1,
         .says = "其他用户也可以修改（权限 0777）",
         .depotMode = 0777},
        // The platform's plugin found, then its display not reached (asked
        // with plugin arguments, nothing asks the display first): Qt's cause,
        // never a platform "not found".
        {.tool = "orva",
         .args = {},
         .settings = Bad::None,
         .status = 1,
         .env = {{"QT_QPA_PLATFORM", "xcb:nosuchoption"}, {"DISPLAY", ":99"}},
         .says = "无法启动图形界面：无法连接显示器“:99”"},
    };
    for (const Row& c : cases) checkRow(c);
    // A folder at the database's name, and a database of no bytes: told in
    // the station's words by the simulator and the report alike.
    for (const auto& [database, says] :
         {std::pair{Database::Folder, "数据库名被文件夹占用：/"},
          std::pair{Database::Empty, "数据库文件是空的（0 字节）：/"}}) {
        checkRow({.tool = "zedasim",
                  .args = {"--station", "@depot"},
                  .settings = Bad::Named,
                  .badSetting = kUsableKey,
                  .status = 1,
                  .station = true,
                  .database = database,
                  .says = says});
        checkRow({.tool = "orva-report",
                  .args = {"--settings", "@ini", "--pdf", "@depot/r.pdf", "management"},
                  .settings = Bad::Named,
                  .badSetting = kUsableKey,
                  .status = 3,
                  .station = true,
                  .database = database,
                  .says = says});
    }
}

// The station's database is always encrypted: whatever the settings' key
// line holds, a tool that writes one writes it under the key, never in the
// clear ("SQLite format 3"), or refuses the settings and writes nothing.
TEST(ToolsHelp, NoToolWritesADatabaseThatOpensWithoutTheKey) {
    const struct {
        const char* line;  // the key's line in the default settings file
        bool taken;
    } keys[] = {
        {"key=ab,cd", false}, {"key=;x", false},       {"key=@Invalid()", false},
        {"key=", false},      {"key=\"ab,cd\"", true}, {"key=\"@@Invalid()\"", true},
    };
    const struct {
        const char* tool;
        QStringList args;
    } tools[] = {
        {"orva-initdb", {"out/GrainInfor.mdb"}},
        {"orva-demo", {"--days", "1", "out"}},
        {"orva-bigstation", {"out", "--houses", "1", "--years", "1"}},
    };
    for (const auto& t : tools) {
        for (const auto& k : keys) {
            SCOPED_TRACE(std::string(t.tool) + " with " + k.line);
            QTemporaryDir home;
            const QString ini = home.filePath(QStringLiteral("config/orva/orva.ini"));
            ASSERT_TRUE(QDir().mkpath(QFileInfo(ini).path()));
            ASSERT_TRUE(testsupport::writeBytes(ini, QByteArray("[database]\n") + k.line + '\n'));
            const QStringList before = contents(home.path());
            const Answer a = run(QString::fromLatin1(t.tool), t.args, home.path());
            ASSERT_TRUE(a.finished) << "still running after 30 s";
            if (!k.taken) {
                EXPECT_EQ(a.status, 2) << a.err.toStdString();
                EXPECT_TRUE(a.err.contains(QStringLiteral("database/key"))) << a.err.toStdString();
                EXPECT_EQ(contents(home.path()), before);
                continue;
            }
            EXPECT_EQ(a.status, 0) << a.err.toStdString();
            int databases = 0;
            QDirIterator it(home.path(), {QStringLiteral("GrainInfor.mdb")}, QDir::Files,
                            QDirIterator::Subdirectories);
            while (it.hasNext()) {
                QFile f(it.next());
                ASSERT_TRUE(f.open(QIODevice::ReadOnly));
                EXPECT_FALSE(f.read(16).startsWith("SQLite format 3"))
                    << f.fileName().toStdString();
                ++databases;
            }
            EXPECT_EQ(databases, 1);
        }
    }
}

// setup.sh without its command (or with another word) names its two
// commands in Chinese, status 2, and starts nothing.
TEST(ToolsHelp, SetupNamesItsCommandsInChinese) {
    for (const QStringList& args : {QStringList{}, QStringList{"bogus"}}) {
        SCOPED_TRACE(args.join(' ').toStdString());
        QProcess p;
        p.start(QStringLiteral("bash"),
                QStringList{QStringLiteral(ORVA_SOURCE_DIR "/setup.sh")} + args);
        ASSERT_TRUE(p.waitForFinished(30000));
        EXPECT_EQ(p.exitCode(), 2);
        EXPECT_TRUE(p.readAllStandardOutput().isEmpty());
        const QString err = QString::fromUtf8(p.readAllStandardError());
        const QStringList lines = err.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        const QString usage =
            lines.filter(QRegularExpression(QStringLiteral("^用法："))).join('\n');
        EXPECT_TRUE(usage.contains(QStringLiteral("setup.sh run")) &&
                    err.contains(QStringLiteral("setup.sh test")))
            << err.toStdString();
        for (const QString& line : lines)
            EXPECT_TRUE(testsupport::inKeepersWords(
                line, {QStringLiteral(ORVA_SOURCE_DIR "/setup.sh"), QStringLiteral("run"),
                       QStringLiteral("test"), QStringLiteral("apt-get"), QStringLiteral("build/"),
                       QStringLiteral("bogus")}))
                << err.toStdString();
    }
}

}  // namespace
