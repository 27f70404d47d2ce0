// A settings file named by the user must exist; the default one may be absent.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/settings.h"

namespace {

TEST(NamedSettingsFile, MissingOrUnreadableIsAnErrorThatChangesNothing) {
    QTemporaryDir dir;
    auto& s = platform::Settings::instance();
    const QString before = s.filePath();
    const QString missing = dir.filePath("no-such-folder/orva.ini");
    const struct { QString path; } cases[] = {{missing}, {dir.path()} /* a folder, not a file */};
    for (const auto& c : cases) {
        QString error;
        EXPECT_FALSE(s.loadNamed(c.path, &error)) << c.path.toStdString();
        EXPECT_TRUE(error.contains(QFileInfo(c.path).absoluteFilePath())) << error.toStdString();
        EXPECT_EQ(s.filePath(), before);
    }
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("no-such-folder")));  // nothing created
}

TEST(NamedSettingsFile, AnExistingFileIsRead) {
    QTemporaryDir dir;
    const QString ini = dir.filePath("orva.ini");
    {
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[station]\nfolder=depot\n");
    }
    auto& s = platform::Settings::instance();
    QString error;
    ASSERT_TRUE(s.loadNamed(ini, &error)) << error.toStdString();
    EXPECT_EQ(s.stationFolder(), QDir(dir.path()).filePath("depot"));
    s.load();  // back to the default file for the other tests
}

}  // namespace
