// orva with a settings file that is not there: an error naming the file, and
// no station created anywhere.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

namespace {

TEST(CommandLine, AMissingSettingsFileIsAnErrorAndCreatesNothing) {
    QTemporaryDir home;
    const QString missing = home.filePath("typo/orva.ini");
    QProcess orva;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", home.path());
    env.insert("XDG_CONFIG_HOME", home.filePath("config"));
    env.insert("XDG_DATA_HOME", home.filePath("data"));
    env.insert("QT_QPA_PLATFORM", "offscreen");
    orva.setProcessEnvironment(env);
    orva.start(QStringLiteral(ORVA_BINARY_DIR "/bin/orva"), {"--settings", missing});
    ASSERT_TRUE(orva.waitForStarted());
    // The message names the file; the program then waits on its message box.
    QByteArray err;
    // Qt's own warnings may come first: read until the message or 10 s.
    for (int i = 0; i < 100 && !QString::fromUtf8(err).contains(missing); ++i) {
        orva.waitForReadyRead(100);
        err += orva.readAllStandardError();
    }
    orva.kill();
    orva.waitForFinished();
    EXPECT_TRUE(QString::fromUtf8(err).contains(missing)) << err.toStdString();
    // No station folder, no settings file, no backup folder was made.
    for (const char* place : {"data", "config", "HLAN", "typo"})
        EXPECT_FALSE(QFileInfo::exists(home.filePath(place))) << place;
}

}  // namespace
