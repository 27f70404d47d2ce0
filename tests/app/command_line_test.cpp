// orva's command line: a settings file it cannot use (not there, garbled,
// naming no station, an impossible time scale) is an error naming the file,
// and no station is created anywhere; help and usage errors need no
// display; whether a screen is named at all.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <utility>
#include <vector>

#include "tests/support/test_files.h"

#include "app/command_line.h"

namespace {

// Reads the program's standard error until it names `file` (Qt's own warnings
// may come first; 10 s at most), then ends the program, which waits on its
// message box.
void expectNamedThenStop(QProcess& orva, const QString& file) {
    QByteArray err;
    for (int i = 0; i < 100 && !QString::fromUtf8(err).contains(file); ++i) {
        orva.waitForReadyRead(100);
        err += orva.readAllStandardError();
    }
    orva.kill();
    orva.waitForFinished();
    EXPECT_TRUE(QString::fromUtf8(err).contains(file)) << err.toStdString();
}

TEST(CommandLine, AnUnusableSettingsFileIsAnErrorAndCreatesNothing) {
    const struct {
        const char* name;
        QByteArray content;
        bool write;
    } cases[] = {
        {"typo/orva.ini", {}, false},
        {"garbled.ini", testsupport::garbageBytes(3000, 88172645u), true},
        {"nostation.ini", "[backup]\nfolder=b\n", true},
        {"infinite.ini", "[station]\nfolder=depot\n[clock]\ntimeScale=inf\n", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir home;
        const QString file = home.filePath(QString::fromLatin1(c.name));
        if (c.write) {
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.content);
        }
        QProcess orva;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", home.path());
        env.insert("XDG_CONFIG_HOME", home.filePath("config"));
        env.insert("XDG_DATA_HOME", home.filePath("data"));
        env.insert("QT_QPA_PLATFORM", "offscreen");
        orva.setProcessEnvironment(env);
        orva.start(QStringLiteral(ORVA_BINARY_DIR "/bin/orva"), {"--settings", file});
        ASSERT_TRUE(orva.waitForStarted());
        // The message names the file; the program then waits on its message box.
        expectNamedThenStop(orva, file);
        // No station folder, no settings file, no backup folder was made.
        for (const char* place : {"data", "config", "HLAN", "typo", "depot"})
            EXPECT_FALSE(QFileInfo::exists(home.filePath(place))) << place;
    }
}

// --help, --version and a usage error are answered before the program needs
// a display: none here, and no platform asked for. Qt's own window options
// pass to the application object.
TEST(CommandLine, HelpAndUsageErrorsNeedNoDisplay) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) env.remove(name);
    const struct {
        QStringList args;
        int status;
        const char* out;  // on stdout
        const char* err;  // on stderr
    } cases[] = {
        {{"--help"}, 0, "用法：orva [--settings 设置文件]", ""},
        {{"-h"}, 0, "用法：orva", ""},
        {{"--no-such-option", "--help"}, 0, "用法：orva", ""},
        {{"--version"}, 0, "orva ", ""},
        {{"--no-such-option"}, 2, "", "orva: 未知的选项：--no-such-option\n用法：orva"},
        {{"station"}, 2, "", "orva: 多余的参数：station\n用法：orva"},
        {{"--settings"}, 2, "", "orva: 选项 --settings 缺少设置文件\n用法：orva"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        QTemporaryDir home;
        env.insert("HOME", home.path());
        QProcess orva;
        orva.setProcessEnvironment(env);
        orva.setWorkingDirectory(home.path());
        orva.start(QStringLiteral(ORVA_BINARY_DIR "/bin/orva"), c.args);
        ASSERT_TRUE(orva.waitForFinished(30000));
        EXPECT_EQ(orva.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(orva.exitCode(), c.status);
        const QString out = QString::fromUtf8(orva.readAllStandardOutput());
        const QString err = QString::fromUtf8(orva.readAllStandardError());
        // Help on stdout, a usage error on stderr; nothing on the other.
        const QString& said = c.status == 0 ? out : err;
        const QString& silent = c.status == 0 ? err : out;
        EXPECT_TRUE(said.startsWith(QString::fromUtf8(c.status == 0 ? c.out : c.err)))
            << said.toStdString();
        EXPECT_TRUE(silent.isEmpty()) << silent.toStdString();
        // Nothing was made: no settings, no station.
        EXPECT_TRUE(QDir(home.path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot));
    }

    // Qt's options go on to the application object: here the platform, and
    // the program goes on to the settings file it was given.
    QTemporaryDir home;
    env.insert("HOME", home.path());
    const QString file = home.filePath(QStringLiteral("typo.ini"));
    QProcess orva;
    orva.setProcessEnvironment(env);
    orva.start(QStringLiteral(ORVA_BINARY_DIR "/bin/orva"),
               {"-platform", "offscreen", "-style=Fusion", "--settings", file});
    ASSERT_TRUE(orva.waitForStarted());
    expectNamedThenStop(orva, file);
}

// Whether a screen is named at all decides whether a refusal before the
// application object gets its box: a platform or a display named by Qt's
// own options (one dash or two, never "=VALUE") or by the environment;
// blank values and an option without its value name none.
TEST(CommandLine, ADisplayIsNamedByAPlatformOrADisplay) {
    const struct {
        QStringList args;  // after the program's name
        std::vector<std::pair<const char*, const char*>> env;
        bool named;
    } cases[] = {
        {{}, {}, false},
        {{"-platform", "offscreen"}, {}, true},
        {{"--platform", "offscreen"}, {}, true},
        {{"-display", ":0"}, {}, true},
        {{"--display", ":0"}, {}, true},
        {{"--settings", "a.ini", "-platform", "offscreen"}, {}, true},
        {{"-platform=offscreen"}, {}, false},
        {{"-platform"}, {}, false},
        {{"--settings", "a.ini", "-display"}, {}, false},
        {{"-platform", " "}, {}, false},
        {{"-style", "-platform"}, {}, false},
        {{}, {{"DISPLAY", ":0"}}, true},
        {{}, {{"WAYLAND_DISPLAY", "wayland-0"}}, true},
        {{}, {{"QT_QPA_PLATFORM", "offscreen"}}, true},
        {{}, {{"DISPLAY", " "}, {"WAYLAND_DISPLAY", ""}, {"QT_QPA_PLATFORM", "\t"}}, false},
    };
    for (const auto& c : cases) {
        QProcessEnvironment env;
        for (const auto& [name, value] : c.env) env.insert(name, value);
        EXPECT_EQ(app::hasDisplay(QStringList{"orva"} + c.args, env), c.named)
            << c.args.join(' ').toStdString() << " " << env.toStringList().join(' ').toStdString();
    }
}

}  // namespace
