// The diagnosis log's file: written whole under the chosen name, or the
// keeper told why not, with any earlier file as it was and nothing cut left.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "measure/doctor/log_file.h"
#include "platform/gbk.h"
#include "tests/support/mount_namespace.h"
#include "tests/support/program_for_nobody.h"
#include "tests/support/test_files.h"

namespace {

using measure::doctor::saveLog;

const QString kLog = QStringLiteral("\n开始检测串口......\n串口工作正常\n");

using testsupport::fileBytes;
using testsupport::writeBytes;
QStringList entries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                  QDir::NoDotAndDotDot);
}
// Every name in `folder` with a file's bytes.
QStringList snapshot(const QString& folder) {
    QStringList all;
    for (const QString& name : entries(folder))
        all << name + QLatin1Char(' ') +
                   QString::fromLatin1(fileBytes(folder + "/" + name).toHex());
    return all;
}
// A station kept in `folder`.
core::files::StationPlaces stationIn(const QString& folder) {
    return {folder, folder + "/orva.ini", folder + "/backup", {}};
}

TEST(DiagnosisLogFile, WrittenWholeInGbkOverAnEarlierFileKeepingItsPermissions) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("诊断记录.log"));
    const auto station = stationIn(dir.filePath(QStringLiteral("station")));
    EXPECT_EQ(saveLog(path, kLog, station), QString());
    const QByteArray saved =
        platform::toGbk(QStringLiteral("\r\n开始检测串口......\r\n串口工作正常\r\n"));
    EXPECT_EQ(fileBytes(path), saved);
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0640), 0);
    EXPECT_EQ(saveLog(path, QString(), station), QString());
    EXPECT_EQ(fileBytes(path), QByteArray());
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(entries(dir.path()), QStringList{QStringLiteral("诊断记录.log")});
}

// Each way the file cannot be written names the cause and the file as the
// keeper chose it; an earlier file stays, nothing else is left in its folder.
// The folder is the station's: a name of one of its files is refused, the
// file as it was.
TEST(DiagnosisLogFile, AFailureIsToldAndLeavesNothingCut) {
    enum class Mount { None, ReadOnly, Full };
    const struct {
        const char* name;
        const char* file;  // in the folder
        Mount mount;
        const char* cause;
        const char* stationFile = nullptr;  // refused as this file of the station
    } rows[] = {
        {"the station's database", "GrainInfor.mdb", Mount::None, nullptr, "站点的数据库"},
        {"a folder that is not there", "无此目录/记录.log", Mount::None, "文件或文件夹不存在"},
        {"a folder of the name", "文件夹.log", Mount::None, "这是一个文件夹，不是文件"},
        {"a file where a folder should be", "earlier.log/记录.log", Mount::None,
         "路径中有一部分不是文件夹"},
        {"a name too long", nullptr, Mount::None, "文件名太长"},
        {"a read-only disk", "earlier.log", Mount::ReadOnly, "磁盘是只读的"},
        {"a full disk", "earlier.log", Mount::Full, "磁盘空间不足"},
    };
    const QByteArray earlier = "an earlier log";
    QString big;
    for (int i = 0; i < 4000; ++i) big += QStringLiteral("！！！1通道10分线器2409故障\n");
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        QTemporaryDir dir;
        const QString folder = dir.path();
        ASSERT_TRUE(writeBytes(folder + "/earlier.log", earlier));
        ASSERT_TRUE(writeBytes(folder + "/GrainInfor.mdb", "the station's database"));
        ASSERT_TRUE(QDir().mkpath(folder + "/文件夹.log"));
        const QString path = r.file ? folder + "/" + QString::fromUtf8(r.file)
                                    : folder + "/" + QString(90, QChar(0x8BB0)) + ".log";
        const QStringList before = snapshot(folder);
        const QString told =
            r.stationFile
                ? QStringLiteral("不能把诊断记录写到 %1：那是%2，什么都没有写入")
                      .arg(path, QString::fromUtf8(r.stationFile))
                : QString::fromUtf8(r.cause) + QStringLiteral("，诊断记录不能保存到：\n") + path;
        const auto check = [&] {
            const QString message =
                saveLog(path, r.mount == Mount::Full ? big : kLog, stationIn(folder));
            if (message != told) {
                std::fprintf(stderr, "%s\n", message.toUtf8().constData());
                return 1;
            }
            if (fileBytes(folder + "/earlier.log") != earlier) return 2;
            if (snapshot(folder) != before) return 3;
            return 0;
        };
        if (r.mount == Mount::None) {
            EXPECT_EQ(check(), 0)
                << "1: other words, 2: the earlier file changed, 3: files changed";
            continue;
        }
        const int status = testsupport::exitStatusOfChild([&] {
            const QByteArray mountPoint = QFile::encodeName(folder);
            if (!testsupport::ownMountNamespace()) return testsupport::kCannotSetUp;
            if (r.mount == Mount::ReadOnly) {
                if (!testsupport::mountReadOnly(mountPoint)) return testsupport::kCannotSetUp;
            } else {
                // Room for the earlier file and little more.
                if (!testsupport::mountTmpfs(mountPoint, "size=16k") ||
                    !writeBytes(folder + "/earlier.log", earlier) ||
                    !writeBytes(folder + "/GrainInfor.mdb", "the station's database") ||
                    !QDir().mkpath(folder + "/文件夹.log"))
                    return testsupport::kCannotSetUp;
            }
            return check();
        });
        if (status == testsupport::kCannotSetUp) {
            std::fprintf(stderr, "no mount namespace: %s skipped\n", r.name);
            continue;
        }
        EXPECT_EQ(status, 0) << "1: other words, 2: the earlier file changed, 3: files changed";
    }
}

// The name is judged again just before the log takes it: the station's
// database moved there while the log was written stays the database.
TEST(DiagnosisLogFile, TheDatabaseMovedIntoTheNameMeanwhileIsRefused) {
    QTemporaryDir dir;
    const QString folder = dir.path();
    const QString database = folder + "/GrainInfor.mdb";
    ASSERT_TRUE(writeBytes(database, "the station's database"));
    const QString path = folder + QStringLiteral("/诊断记录.log");
    const QString told =
        saveLog(path, kLog, core::files::stationPlaces(folder, QString(), QString()),
                [&] { QFile::rename(database, path); });
    EXPECT_EQ(told, QStringLiteral("不能把诊断记录写到 %1：那就是站点的数据库 %2，什么都没有写入")
                        .arg(path, database));
    EXPECT_EQ(fileBytes(path), "the station's database");
}

}  // namespace
