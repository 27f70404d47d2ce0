// Appending to a file of the station's own (the control's trace): only the
// file the name itself bears takes the bytes. A link there, one whose
// target is gone, a second name of the station's database, a FIFO, a
// folder: each refused at once, nothing written anywhere, nothing made. No
// call leaves a descriptor open: the trace appends every 100 ms all through
// a round.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>

#include "platform/append_file.h"
#include "tests/support/test_files.h"

namespace {

using testsupport::fileBytes;
using testsupport::openDescriptors;
using testsupport::writeBytes;

const QByteArray kDatabase = "the station's database";

TEST(AppendFile, OnlyTheFileTheNameBearsTakesTheBytes) {
    const struct {
        const char* name;
        // Puts what the row finds at dir/trace.
        std::function<void(const QString& dir)> setUp;
        const char* cause;  // "" when appended
    } rows[] = {
        {"a file of its own", [](const QString& dir) { writeBytes(dir + "/trace", "old "); }, ""},
        {"nothing there", [](const QString&) {}, "文件或文件夹不存在"},
        {"a link to the database",
         [](const QString& dir) { QFile::link(dir + "/database", dir + "/trace"); },
         "这是一个链接，不是文件本身"},
        {"a link whose target is gone",
         [](const QString& dir) { QFile::link(dir + "/made", dir + "/trace"); },
         "这是一个链接，不是文件本身"},
        {"a second name of the database",
         [](const QString& dir) {
             ::link(QFile::encodeName(dir + "/database").constData(),
                    QFile::encodeName(dir + "/trace").constData());
         },
         "这个文件还有别的名字"},
        {"a FIFO nobody reads",
         [](const QString& dir) { ::mkfifo(QFile::encodeName(dir + "/trace").constData(), 0600); },
         "这不是普通文件"},
        {"a folder", [](const QString& dir) { QDir().mkpath(dir + "/trace"); }, "这不是普通文件"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        QTemporaryDir dir;
        const QString folder = dir.path();
        ASSERT_TRUE(writeBytes(folder + "/database", kDatabase));
        r.setUp(folder);
        const QStringList before = QDir(folder).entryList(QDir::AllEntries | QDir::System |
                                                          QDir::NoDotAndDotDot | QDir::Hidden);
        const std::string descriptors = openDescriptors().join(' ').toStdString();
        platform::WholeFileFailure failure;
        const bool written = platform::appendToOwnFile(folder + "/trace", "new", &failure);
        EXPECT_EQ(openDescriptors().join(' ').toStdString(), descriptors)
            << "a descriptor left open";
        EXPECT_EQ(written, QString::fromUtf8(r.cause).isEmpty());
        EXPECT_EQ(failure.cause, QString::fromUtf8(r.cause));
        EXPECT_EQ(fileBytes(folder + "/database"), kDatabase);
        EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot |
                                         QDir::Hidden),
                  before);
        if (written) {
            EXPECT_EQ(fileBytes(folder + "/trace"), "old new");
        }
    }
}

}  // namespace
