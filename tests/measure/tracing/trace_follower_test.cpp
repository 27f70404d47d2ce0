// The trace viewer's reading of Cwsj.Lis: from the last offset while the file
// grows, from the top again when it shrank or was created anew; a link at
// its name is no trace.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "measure/tracing/trace_follower.h"
#include "platform/gbk.h"

using measure::tracing::TraceFollower;

namespace {

void append(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::Append));
    f.write(bytes);
}

class TraceFollowerTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path = measure::tracing::tracePath(dir.path());
    TraceFollower f{path};
};

TEST_F(TraceFollowerTest, ClearLeavesOneEmptyLineAndShowsIt) {
    append(path, "old entries\r\n");
    ASSERT_TRUE(f.clear());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("\r\n"));
    const auto u = f.poll();
    EXPECT_FALSE(u.restart);
    EXPECT_EQ(u.text, "\n");
    EXPECT_EQ(f.shownLength(), 2);
    EXPECT_TRUE(f.poll().text.isEmpty()) << "an unchanged file is not read again";
}

TEST_F(TraceFollowerTest, ReadsOnlyWhatWasAppended) {
    ASSERT_TRUE(f.clear());
    f.poll();
    append(path, platform::toGbk(QStringLiteral("9:05:070.25  发送:\r\n51 \r\n")));
    auto u = f.poll();
    EXPECT_FALSE(u.restart);
    EXPECT_EQ(u.text, QStringLiteral("9:05:070.25  发送:\n51 \n"));
    append(path, platform::toGbk(QStringLiteral("9:05:070.5  接收:\r\n55 \r\n")));
    u = f.poll();
    EXPECT_FALSE(u.restart);
    EXPECT_EQ(u.text, QStringLiteral("9:05:070.5  接收:\n55 \n"));
}

TEST_F(TraceFollowerTest, WaitsForTheEndOfALineBeingWritten) {
    ASSERT_TRUE(f.clear());
    f.poll();
    // "接收" in GBK cut inside its second character.
    const QByteArray line = platform::toGbk(QStringLiteral("1:00:00  接收:\r\n"));
    append(path, line.left(line.size() - 5));
    EXPECT_TRUE(f.poll().text.isEmpty());
    append(path, line.mid(line.size() - 5));
    EXPECT_EQ(f.poll().text, QStringLiteral("1:00:00  接收:\n"));
}

TEST_F(TraceFollowerTest, StartsAgainWhenTheFileShrankOrWasRecreated) {
    ASSERT_TRUE(f.clear());
    append(path, "51 \r\n55 \r\n");
    f.poll();

    // Cut by someone else (another viewer's "清空").
    {
        QFile c(path);
        ASSERT_TRUE(c.open(QIODevice::WriteOnly | QIODevice::Truncate));
        c.write("A5 \r\n");
    }
    auto u = f.poll();
    EXPECT_TRUE(u.restart);
    EXPECT_EQ(u.text, "A5 \n");

    // Deleted and written anew, longer than before: a new file all the same.
    ASSERT_TRUE(QFile::remove(path));
    EXPECT_TRUE(f.poll().text.isEmpty()) << "a missing file changes nothing";
    {
        QFile c(path);
        ASSERT_TRUE(c.open(QIODevice::WriteOnly));
        c.write("81 \r\n95 53 \r\n55 \r\n");
    }
    u = f.poll();
    EXPECT_TRUE(u.restart);
    EXPECT_EQ(u.text, "81 \n95 53 \n55 \n");
}

// The control ignores a link of the trace's name, and so does the viewer:
// what it leads to (another program's file) is never shown.
TEST_F(TraceFollowerTest, ALinkAtTheNameShowsNothing) {
    const QString other = dir.filePath("other");
    append(other, "not the trace\r\n");
    ASSERT_TRUE(QFile::link(other, path));
    EXPECT_EQ(f.poll().text.toStdString(), "");
}

TEST_F(TraceFollowerTest, AFolderThatCannotBeWrittenIsReported) {
    TraceFollower g(measure::tracing::tracePath(dir.filePath("missing/folder")));
    QString error;
    EXPECT_FALSE(g.clear(&error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(g.poll().text.isEmpty());
}

}  // namespace
