// The Run key as the control reads it: one line per value, the multi-string
// split, and the exact search for the dial-up server.
#include <gtest/gtest.h>

#include "CallLine/run_key.h"
#include "platform/gbk.h"

using namespace tarvisol;

namespace {

// Builds a byte array of exactly n bytes, so embedded and trailing NULs stay in the data; a plain
// const char* stops at the first NUL, so "x\0y\0" would hold only "x".
QByteArray bytes(const char* s, int n) {
    return QByteArray(s, n);
}

// The environment lookup handed to RunKeyListing: an unknown name gives a null string, while EMPTY
// gives a set but empty one. The expandable cases rely on that split: %NOPE% stays as written,
// %EMPTY% becomes nothing, so "%NOPE%\\%EMPTY%x%" lists as "%NOPE%\\x%".
QString env(const QString& name) {
    if (name == "WINDIR") return QStringLiteral("C:\\WINDOWS");
    if (name == "EMPTY") return QStringLiteral("");
    return QString();
}

// Worked values: REG_DWORD bytes 01 02 00 00 read little-endian give 0x0201 = 513, all FF gives -1
// as a signed value, and the big-endian bytes 00 00 01 02 read the same way give 0x02010000 =
// 33619968. Binary bytes list as unpadded upper-case hex, each followed by a space, so 00 0a ff 10
// gives "0 A FF 10 ".
TEST(RunKeyListing, OneLinePerValueByType) {
    const struct {
        const char* what;
        RegistryValue value;
        const char* listing;
    } cases[] = {
        {"string",
         {"Remote Access", REG_SZ, bytes("rnaapp.exe\0", 11)},
         "Remote Access = rnaapp.exe\r\n"},
        {"string cut at its first NUL", {"A\0junk", REG_SZ, bytes("x\0y\0", 4)}, "A = x\r\n"},
        {"string without NUL", {"A", REG_SZ, "whole"}, "A = whole\r\n"},
        {"the default value", {"", REG_SZ, bytes("prog.exe\0", 9)}, "(预设值) = prog.exe\r\n"},
        {"an empty expandable name stays empty", {"", REG_EXPAND_SZ, bytes("x\0", 2)}, " = x\r\n"},
        {"expandable",
         {"Tray", REG_EXPAND_SZ, bytes("%WINDIR%\\tray.exe\0", 18)},
         "Tray = C:\\WINDOWS\\tray.exe\r\n"},
        {"expandable, unknown and empty variables",
         {"T", REG_EXPAND_SZ, "%NOPE%\\%EMPTY%x%"},
         "T = %NOPE%\\x%\r\n"},
        {"binary", {"Bin", REG_BINARY, bytes("\x00\x0a\xff\x10", 4)}, "Bin = 0 A FF 10 \r\n"},
        {"binary, empty", {"Bin", REG_BINARY, ""}, "Bin = \r\n"},
        {"32-bit", {"N", REG_DWORD, bytes("\x01\x02\x00\x00", 4)}, "N = 513\r\n"},
        {"32-bit negative", {"N", REG_DWORD, bytes("\xff\xff\xff\xff", 4)}, "N = -1\r\n"},
        {"32-bit big-endian read little-endian",
         {"N", REG_DWORD_BIG_ENDIAN, bytes("\x00\x00\x01\x02", 4)},
         "N = 33619968\r\n"},
        {"multi-string, one string", {"M", REG_MULTI_SZ, bytes("only\0\0", 6)}, "M(0) = only\r\n"},
        {"multi-string, two strings",
         {"M", REG_MULTI_SZ, bytes("a\0bc\0\0", 6)},
         "M(0) = a\r\nM(1) = bc\r\n"},
        {"multi-string, none", {"M", REG_MULTI_SZ, bytes("\0", 1)}, ""},
        {"multi-string without any NUL", {"M", REG_MULTI_SZ, "abc"}, ""},
        {"link", {"L", REG_LINK, "x"}, ""},
        {"none", {"N", REG_NONE, "x"}, ""},
        {"unknown type", {"U", 11, "x"}, ""},
    };
    // Each value is listed on its own; the expected text is decoded as UTF-8 because the default
    // value's label is Chinese.
    for (const auto& c : cases)
        EXPECT_EQ(RunKeyListing({c.value}, env), QString::fromUtf8(c.listing)) << c.what;
}

// The name and data are GBK bytes that the listing decodes, and the lines keep the order in which
// the values are given rather than a sorted one.
TEST(RunKeyListing, KeepsEnumerationOrderAndGbkNames) {
    const QList<RegistryValue> values = {
        {platform::toGbk(QStringLiteral("拨号")), REG_SZ, platform::toGbk(QStringLiteral("网络"))},
        {"", REG_SZ, "d"},
        {"Z", REG_DWORD, bytes("\x07\x00\x00\x00", 4)},
    };
    EXPECT_EQ(RunKeyListing(values, env),
              QStringLiteral("拨号 = 网络\r\n(预设值) = d\r\nZ = 7\r\n"));
}

TEST(RunKeyListing, DialUpServerIsFoundOnlyExactly) {
    const struct {
        RegistryValue value;
        bool found;
    } cases[] = {
        {{"Remote Access", REG_SZ, "rnaapp.exe"}, true},
        {{"Remote Access", REG_SZ, "RNAAPP.EXE"}, false},
        {{"remote access", REG_SZ, "rnaapp.exe"}, false},
        {{"Remote Access", REG_EXPAND_SZ, "rnaapp.exe"}, true},
        {{"Remote Access", REG_SZ, "rnaapp.exe -x"}, true},  // a line that holds the text
        {{"Remote Access", REG_MULTI_SZ, bytes("rnaapp.exe\0\0", 12)}, false},  // "(0) = "
        {{"Remote Access", REG_BINARY, "rnaapp.exe"}, false},
    };
    for (const auto& c : cases) {
        // An unrelated value is listed first, so the match must be found on a later line and not
        // only at the start of the listing. The multi-string case fails because its line reads
        // "Remote Access(0) = rnaapp.exe".
        const QString listing = RunKeyListing({{"Other", REG_SZ, "x"}, c.value}, env);
        EXPECT_EQ(listsDialUpServer(listing), c.found) << listing.toStdString();
    }
    EXPECT_FALSE(listsDialUpServer(QString()));
}

// Each NUL ends one string, the string ended by the last NUL is dropped, and text after it is
// ignored, so n NULs give n - 1 strings and never fewer than none: "a\0b\0tail" has two NULs and
// yields only "a".
TEST(SplitNulString, StringsBetweenNuls) {
    const QChar nul(0);
    const struct {
        QString text;
        QStringList strings;
    } cases[] = {
        {QString("a") + nul + "bc" + nul + nul, {"a", "bc"}},
        {QString("one") + nul + nul, {"one"}},
        {QString(nul), {}},
        {QString(nul) + nul, {""}},
        {QString("abc"), {}},  // no NUL at all: no string, not a negative count
        {QString(), {}},
        {QString("a") + nul + "b", {}},  // one NUL: it ends the list
        {QString("a") + nul + "b" + nul + "tail", {"a"}},
    };
    // The size is printed because the text itself holds NULs.
    for (const auto& c : cases) EXPECT_EQ(SplitNulString(c.text), c.strings) << c.text.size();
}

}  // namespace
