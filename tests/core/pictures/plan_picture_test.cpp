// The depot plan's picture is a file of the station folder named by the
// depot name, whatever that name holds.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/pictures/plan_picture.h"

namespace {

bool touch(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly);
}
bool link(const QString& target, const QString& path) {
    return ::symlink(QFile::encodeName(target).constData(), QFile::encodeName(path).constData()) ==
           0;
}

TEST(PlanPicture, FoundOnlyAsAFileOfTheStationFolder) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString station = dir.filePath(QStringLiteral("station"));
    const auto in = [&](const char* name) {
        return station + QLatin1Char('/') + QString::fromUtf8(name);
    };
    ASSERT_TRUE(QDir().mkpath(in("sub")));
    ASSERT_TRUE(touch(in("示范粮库.BMP")));
    ASSERT_TRUE(touch(in("sub/示范粮库.bmp")));
    ASSERT_TRUE(touch(dir.filePath(QStringLiteral("outside.bmp"))));
    ASSERT_TRUE(QDir().mkpath(in("文件夹.bmp")));
    ASSERT_EQ(::mkfifo(QFile::encodeName(in("管道.bmp")).constData(), 0600), 0);
    ASSERT_TRUE(link(dir.filePath(QStringLiteral("outside.bmp")), in("链接.bmp")));
    ASSERT_TRUE(link(in("gone.bmp"), in("断链.bmp")));

    const struct {
        const char* name;
        QString found;  // "" none
    } rows[] = {
        {"示范粮库", in("示范粮库.BMP")},    // its letter case as it lies there
        {" 示范粮库 ", in("示范粮库.BMP")},  // spaces about the name are no part of it
        {"", {}},
        {"无此库", {}},
        {"../outside", {}},
        {"sub/示范粮库", {}},
        {"sub\\示范粮库", {}},
        {"..", {}},
        {".", {}},
        {"/tmp/outside", {}},
        {"文件夹", {}},  // a folder of the name
        {"管道", {}},    // a pipe would hold the window up as it reads
        {"断链", {}},    // a link whose target is gone
        // A link the keeper put in the folder is followed, as any file there.
        {"链接", in("链接.bmp")},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(core::planPicturePath(station, QString::fromUtf8(r.name)).toStdString(),
                  r.found.toStdString());
    }
}

}  // namespace
