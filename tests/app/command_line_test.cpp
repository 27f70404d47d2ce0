// orva with a settings file it cannot use (not there, garbled, naming no
// station, an impossible time scale): an error naming the file, and no
// station created anywhere.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include "tests/support/test_files.h"

namespace {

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
        QByteArray err;
        // Qt's own warnings may come first: read until the message or 10 s.
        for (int i = 0; i < 100 && !QString::fromUtf8(err).contains(file); ++i) {
            orva.waitForReadyRead(100);
            err += orva.readAllStandardError();
        }
        orva.kill();
        orva.waitForFinished();
        EXPECT_TRUE(QString::fromUtf8(err).contains(file)) << err.toStdString();
        // No station folder, no settings file, no backup folder was made.
        for (const char* place : {"data", "config", "HLAN", "typo", "depot"})
            EXPECT_FALSE(QFileInfo::exists(home.filePath(place))) << place;
    }
}

}  // namespace
