// Address files: the path from the storehouse name, reading the serial lines
// and writing one line per serial as GBK text with CR LF.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "config/splitters/address_file.h"
#include "platform/gbk.h"

namespace {

using namespace config::splitters;

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeAll(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

TEST(AddressPath, TheNameLessItsLastCharacterAndTheSplitterInsideTheFolder) {
    QTemporaryDir dir;
    const QString folder = QDir(dir.path()).filePath(QStringLiteral("地址"));
    struct Case {
        const char* name;
        int k;
        const char* file;  // "" when refused
    } cases[] = {
        {"12仓", 3, "12.3.txt"}, {"1号仓", 1, "1号.1.txt"}, {"仓", 2, ".2.txt"},
        {"a/b仓", 1, ""},        {"..\\仓", 1, ""},         {"../仓", 1, ""},
    };
    for (const Case& c : cases) {
        const AddressPath p = AddressFilePath(dir.path(), QString::fromUtf8(c.name), c.k);
        if (*c.file == 0) {
            EXPECT_TRUE(p.path.isEmpty()) << c.name;
            EXPECT_FALSE(p.message.isEmpty()) << c.name;
        } else {
            EXPECT_EQ(p.path, QDir(folder).filePath(QString::fromUtf8(c.file))) << c.name;
        }
    }
}

TEST(AddressLines, KeepsSensorAndCouplerLinesUpToThirtyFour) {
    const QString text = QStringLiteral(
        "28 号仓地址\r\n"  // a title that begins with 28 once its blanks are gone
        "\r\n"
        "1f aa bb cc dd ee ff 00\r\n"
        "   \r\n"
        "注释行\r\n"
        "28 01 02 03 04 05 06 07\r\n"
        "29 00 00 00 00 00 00 00\r\n");
    EXPECT_EQ(addressLines(text),
              (QStringList{QStringLiteral("28号仓地址"), QStringLiteral("1FAABBCCDDEEFF00"),
                           QStringLiteral("2801020304050607")}));
    QString forty;
    for (int i = 0; i < 40; ++i)
        forty += QStringLiteral("28 00 00 00 00 00 00 %1\r\n").arg(i, 2, 10, QLatin1Char('0'));
    const QStringList lines = addressLines(forty);
    ASSERT_EQ(lines.size(), 34);
    EXPECT_EQ(lines.last(), QStringLiteral("2800000000000033"));
}

TEST(AddressFile, OneLinePerSerialInPairsWithCrLf) {
    SerialSet set;
    set[0] = QStringLiteral("1FAABBCCDDEEFF00");
    set[1] = QStringLiteral("2801020304050607");
    set[3] = QStringLiteral("28010203040506");  // 14 characters keep their own line
    set[5] = QStringLiteral("281");             // a lone last character has no pair
    EXPECT_EQ(addressFileBytes(set), QByteArray("1F AA BB CC DD EE FF 00\r\n"
                                                "28 01 02 03 04 05 06 07\r\n"
                                                "28 01 02 03 04 05 06\r\n"
                                                "28\r\n"));
    SerialSet nine;
    for (int i = 0; i < 9; ++i) nine[i] = QStringLiteral("28%1").arg(i, 14, 10, QLatin1Char('0'));
    const QList<QByteArray> lines = addressFileBytes(nine).split('\n');
    ASSERT_EQ(lines.size(), 10);  // nine lines and the empty rest after the last
    for (int i = 0; i < 9; ++i) EXPECT_EQ(lines[i].size(), 24) << i;  // 23 + CR
}

TEST(AddressFile, WrittenWholeIntoANewFolderAndReadBack) {
    QTemporaryDir dir;
    const QString path = AddressFilePath(dir.path(), QStringLiteral("1号仓"), 1).path;
    SerialSet set;
    set[0] = QStringLiteral("1FAABBCCDDEEFF00");
    set[1] = QStringLiteral("2801020304050607");
    set[3] = QStringLiteral("2803020304050607");
    const FileResult w = writeAddressFile(path, set);
    ASSERT_TRUE(w.ok) << w.message.toStdString();
    const FileResult r = readAddressFile(path);
    ASSERT_TRUE(r.ok);
    // Point 3's serial comes back as the second point: the file keeps no gaps.
    EXPECT_EQ(r.lines, (QStringList{set[0], set[1], set[3]}));

    // A title in GBK, as the station's files carry, is read as text.
    writeAll(path, platform::toGbk(QStringLiteral("一号仓\r\n28 01 02 03 04 05 06 07\r\n")));
    EXPECT_EQ(readAddressFile(path).lines, QStringList{QStringLiteral("2801020304050607")});

    // Nothing to write: refused, the old file stays as it was.
    const QByteArray before = readAll(path);
    const FileResult empty = writeAddressFile(path, SerialSet{});
    EXPECT_FALSE(empty.ok);
    EXPECT_FALSE(empty.message.isEmpty());
    EXPECT_EQ(readAll(path), before);
}

TEST(AddressFile, FailuresNameTheFile) {
    QTemporaryDir dir;
    const QString missing = QDir(dir.path()).filePath(QStringLiteral("地址/9.1.txt"));
    const FileResult r = readAddressFile(missing);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.message.contains(QStringLiteral("9.1.txt")));
    // A file where the folder should be: the folder cannot be made.
    writeAll(QDir(dir.path()).filePath(QStringLiteral("x")), "x");
    SerialSet set;
    set[0] = QStringLiteral("28");
    const FileResult w =
        writeAddressFile(QDir(dir.path()).filePath(QStringLiteral("x/1.1.txt")), set);
    EXPECT_FALSE(w.ok);
    EXPECT_TRUE(w.message.contains(QStringLiteral("1.1.txt")));
}

}  // namespace
