// bench/side_by_side.sh uses a station it finds in its cache as it is: a
// cache that is a link, another user's folder or one others may write is
// refused before anything is generated, and what a link leads to stays.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "tests/support/test_files.h"

namespace {

TEST(SideBySide, TheStationCacheMustBeTheKeepersOwn) {
    enum class Cache { LinkToKeepers, OtherUsers, OthersMayWrite, Own };
    const struct {
        const char* name;
        Cache cache;
    } cases[] = {
        {"a link to a folder of the keeper's", Cache::LinkToKeepers},
        {"another user's folder", Cache::OtherUsers},
        {"a folder others may write", Cache::OthersMayWrite},
        {"a folder of the keeper's own", Cache::Own},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.cache == Cache::OtherUsers && ::geteuid() != 0) {
            std::printf("[ SKIPPED  ] %s: not root, no other user's folder to make\n", c.name);
            continue;
        }
        QTemporaryDir tmp, keepers;
        ASSERT_TRUE(testsupport::writeBytes(keepers.filePath("notes.txt"), "the keeper's"));
        const QStringList before = testsupport::treeOf(keepers.path());
        const QString cache = tmp.filePath("stations");
        if (c.cache == Cache::LinkToKeepers) {
            ASSERT_TRUE(QFile::link(keepers.path(), cache));
        } else {
            ASSERT_TRUE(QDir().mkpath(cache));
            ASSERT_EQ(::chmod(QFile::encodeName(cache).constData(),
                              c.cache == Cache::OthersMayWrite ? 0777 : 0755),
                      0);
            if (c.cache == Cache::OtherUsers) {
                ASSERT_EQ(::chown(QFile::encodeName(cache).constData(), 65534, 65534), 0);
            }
        }
        // A build without the benchmarks: the script gets no further than its checks.
        QProcess p;
        p.start(QStringLiteral("bash"), {QStringLiteral(ORVA_SOURCE_DIR "/bench/side_by_side.sh"),
                                         "--build", tmp.filePath("build"), "--cache", cache});
        ASSERT_TRUE(p.waitForFinished(30000));
        const QString err = QString::fromUtf8(p.readAllStandardError());
        EXPECT_EQ(p.exitCode(), 1) << err.toStdString();
        EXPECT_EQ(err.contains("station cache " + cache), c.cache != Cache::Own)
            << err.toStdString();
        EXPECT_EQ(err.contains("missing "), c.cache == Cache::Own) << err.toStdString();
        EXPECT_EQ(testsupport::treeOf(keepers.path()), before);
    }
}

}  // namespace
