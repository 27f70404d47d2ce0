// The pictures of the station folder: the depot plan's is a file there named
// by the depot name, whatever that name holds; every picture is read from a
// regular file only, and a pipe, folder or device in its place is no picture
// and no wait.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "core/pictures/station_picture.h"
#include "tests/support/time_limit.h"

namespace {

bool touch(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly);
}
bool link(const QString& target, const QString& path) {
    return ::symlink(QFile::encodeName(target).constData(), QFile::encodeName(path).constData()) ==
           0;
}

bool picture(const QString& path) {
    QImage img(4, 3, QImage::Format_RGB32);
    img.fill(Qt::darkGreen);
    return img.save(path, "BMP");
}

// Exits with 1 when `read` gives a picture, 0 when none; a read that waits on
// a pipe is ended after its time.
[[noreturn]] void readAndExit(const std::function<QImage()>& read) {
    testsupport::exitWithin(30, [&] { return read().isNull() ? 0 : 1; });
}

// A station folder with a folder "sub" in it, beside which other files lie.
struct StationFolder : ::testing::Test {
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(QDir().mkpath(in("sub")));
    }
    QString in(const char* name) const {
        return station + QLatin1Char('/') + QString::fromUtf8(name);
    }
    QTemporaryDir dir;
    const QString station = dir.filePath(QStringLiteral("station"));
};

using PlanPicture = StationFolder;
using StationPicture = StationFolder;

TEST_F(PlanPicture, FoundOnlyAsAFileOfTheStationFolder) {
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

// orva.bmp, hlan.bmp and the plan: one lookup and one reader for all.
TEST_F(StationPicture, ReadOnlyFromARegularFileOfTheStationFolder) {
    ASSERT_TRUE(picture(in("orva.bmp")));
    ASSERT_TRUE(picture(in("HLAN.BMP")));
    ASSERT_TRUE(picture(in("sub/inner.bmp")));
    ASSERT_TRUE(picture(dir.filePath(QStringLiteral("outside.bmp"))));
    ASSERT_TRUE(link(dir.filePath(QStringLiteral("outside.bmp")), in("链接.bmp")));
    ASSERT_EQ(::mkfifo(QFile::encodeName(in("管道.bmp")).constData(), 0600), 0);
    ASSERT_TRUE(QDir().mkpath(in("文件夹.bmp")));
    ASSERT_TRUE(link(in("gone.bmp"), in("断链.bmp")));
    ASSERT_TRUE(link(QStringLiteral("/dev/null"), in("设备.bmp")));
    {
        QFile bad(in("坏图.bmp"));
        ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
        ASSERT_EQ(bad.write("no picture here"), 15);
    }

    const struct {
        const char* name;
        int read;  // 1 a picture, 0 none
    } rows[] = {
        {"orva.bmp", 1},        // a picture
        {"hlan.bmp", 1},        // as it lies there, in capitals
        {"链接.bmp", 1},        // a link in the folder is followed
        {"管道.bmp", 0},        // a pipe: no writer ever comes
        {"文件夹.bmp", 0},      // a folder
        {"断链.bmp", 0},        // a link whose target is gone
        {"设备.bmp", 0},        // a link to a device
        {"坏图.bmp", 0},        // bytes that are no picture
        {"无此图.bmp", 0},      // nothing of the name
        {"../outside.bmp", 0},  // a path, not a name of the folder
        {"sub/inner.bmp", 0},   // a path below it
        {"sub\\inner.bmp", 0},  // the other separator
        {"", 0},                // no name
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        const QString name = QString::fromUtf8(r.name);
        EXPECT_EXIT(readAndExit([&] { return core::stationPicture(station, name); }),
                    ::testing::ExitedWithCode(r.read), "");
    }

    // The reader itself checks what it opened, so a pipe or device that took
    // the picture's place after the lookup is not waited on either.
    const struct {
        QString path;
        int read;
    } files[] = {
        {in("orva.bmp"), 1},               // a picture
        {in("管道.bmp"), 0},               // a pipe
        {in("文件夹.bmp"), 0},             // a folder
        {QStringLiteral("/dev/null"), 0},  // a device
        {QString(), 0},
    };
    for (const auto& f : files) {
        SCOPED_TRACE(f.path.toStdString());
        EXPECT_EXIT(readAndExit([&] { return core::readPictureFile(f.path); }),
                    ::testing::ExitedWithCode(f.read), "");
    }
}

}  // namespace
