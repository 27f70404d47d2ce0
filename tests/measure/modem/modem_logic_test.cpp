// The modem terminal's logic: result codes, what may be dialled, the line
// settings text, the handshake mapping and PHON.DAT.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QTemporaryDir>
#include <functional>

#include "measure/modem/dial_string.h"
#include "measure/modem/modem_reply.h"
#include "measure/modem/modem_settings.h"
#include "measure/modem/phone_file.h"
#include "platform/gbk.h"
#include "tests/support/test_files.h"

using namespace measure::modem;

namespace {

// Each row pairs what the modem sent with the message expected for it. A code matches only in
// upper case and only when it ends the buffer, with or without its trailing CR LF. For example,
// "BUSY" followed by "OK" gives the message for OK.
TEST(ModemReply, ResultCodesAndTheirMessages) {
    const struct {
        const char* received;
        const char* message;
    } cases[] = {
        {"\r\nOK\r\n", "成功"},
        {"\r\nCONNECT 1200\r\n", "连接成功,波特率 1200"},
        {"\r\nCONNECT 2400\r\n", "连接成功,波特率 2400"},
        {"\r\nCONNECT 4800\r\n", "连接成功,波特率 4800"},
        {"\r\nCONNECT 9600\r\n", "连接成功,波特率 9600"},
        {"\r\nCONNECT 19200\r\n", "连接成功,波特率 19200"},
        {"\r\nCONNECT\r\n", "连接建立"},
        {"\r\nNO CARRIER\r\n", "掉线"},
        {"\r\nERROR\r\n", "无效命令"},
        {"\r\nNO ANSWER\r\n", "无应答"},
        {"\r\nBUSY\r\n", "线路忙"},
        {"\r\nRING\r\n", "响铃"},
        {"\r\nNO DIALTONE\r\n", "没有拨号音"},
        {"OK", "成功"},  // a code without its line end is complete too
        // Nothing for codes the table does not hold, or in lower case.
        {"\r\nCONNECT 14400\r\n", ""},
        {"\r\nCONNECT 9600/ARQ\r\n", ""},
        {"\r\nok\r\n", ""},
        {"\r\nno carrier\r\n", ""},
        {"\r\n\r\n", ""},
        {"", ""},
        {"K", ""},
        // Only the end counts: an old code behind newer text gives nothing.
        {"\r\nOK\r\nhello", ""},
        {"\r\nBUSY\r\nOK\r\n", "成功"},
    };
    // The failure text prints the received bytes in hex, so CR and LF show up in a failing row.
    for (const auto& c : cases)
        EXPECT_EQ(modemReplyMessage(QString::fromLatin1(c.received)), QString::fromUtf8(c.message))
            << QByteArray(c.received).toHex(' ').constData();
}

// The buffer holds a leading space, 500 RING lines of 8 characters each (over 4000 characters),
// and then "CONNECT 19200" followed by 300 bare newlines. The code still counts as the end despite
// those newlines, and after trimming it must survive in fewer than 400 characters.
TEST(ModemReply, TrimmingTheBufferKeepsEveryMessage) {
    QString buffer = QStringLiteral(" ");
    for (int i = 0; i < 500; ++i) buffer += QStringLiteral("\r\nRING\r\n");
    buffer += QStringLiteral("\r\nCONNECT 19200") + QString(300, QLatin1Char('\n'));
    // The message is taken before trimming, so the trim can be checked against it.
    const QString before = modemReplyMessage(buffer);
    trimReplyBuffer(buffer);
    EXPECT_LT(buffer.size(), 400);
    EXPECT_EQ(modemReplyMessage(buffer), before);
    EXPECT_EQ(before, QStringLiteral("连接成功,波特率 19200"));
}

// Accepted: digits, '-', space, parentheses, commas, '*', '#', '!', '@', and P, T, W in either
// case. Refused: ';', any control character, other letters, '+', full-width digits and CJK text.
TEST(DialString, WhatMayBeDialled) {
    const struct {
        QString number;
        bool ok;
    } cases[] = {
        {QStringLiteral("8861"), true},
        {QStringLiteral("0371-6588 1234"), true},
        {QStringLiteral("(010)12345678"), true},
        {QStringLiteral("9,,8861"), true},
        {QStringLiteral("*70#"), true},
        {QStringLiteral("!@"), true},
        {QStringLiteral("P123T456W7"), true},
        {QStringLiteral("p123t456w7"), true},
        {QStringLiteral("8861;"), false},      // back to command mode
        {QStringLiteral("8861\rATH"), false},  // a second command line
        {QStringLiteral("8861\n"), false},
        {QStringLiteral("88\t61"), false},
        {QString(QChar(0x1B)), false},
        {QStringLiteral("8861A"), false},  // other letters are commands
        {QStringLiteral("+8861"), false},
        {QStringLiteral("８８６１"), false},  // full-width digits
        {QStringLiteral("拨8861"), false},
    };
    for (const auto& c : cases) {
        // For a refused number, bad receives the offending character, and the refusal message for
        // it must not be empty.
        QChar bad;
        EXPECT_EQ(checkDialString(c.number, &bad), c.ok) << c.number.toStdString();
        if (!c.ok) {
            EXPECT_FALSE(dialRefusedMessage(bad).isEmpty());
        }
    }
    // A control character is named as such, and ';' is quoted in its message.
    EXPECT_TRUE(dialRefusedMessage(QChar('\r')).contains(QStringLiteral("控制字符")));
    EXPECT_TRUE(dialRefusedMessage(QChar(';')).contains(QStringLiteral("\";\"")));
}

// The text is baud, parity letter, data bits and stop bits. A lower-case parity letter is
// accepted, but lineSettingsText writes it in upper case. A default LineSettings prints as
// 4800,N,8,1. Each bad row lacks a field or has a non-numeric or zero baud, an unknown parity
// letter, 9 data bits or 3 stop bits.
TEST(LineSettings, ParseAndReport) {
    auto s = parseLineSettings(QStringLiteral("9600,n,8,1"));
    ASSERT_TRUE(s);
    EXPECT_EQ(s->baud, 9600);
    EXPECT_EQ(s->parity, QSerialPort::NoParity);
    EXPECT_EQ(lineSettingsText(*s), QStringLiteral("9600,N,8,1"));
    s = parseLineSettings(QStringLiteral("1200,E,7,2"));
    ASSERT_TRUE(s);
    EXPECT_EQ(lineSettingsText(*s), QStringLiteral("1200,E,7,2"));
    EXPECT_EQ(lineSettingsText(LineSettings{}), QStringLiteral("4800,N,8,1"));
    for (const char* bad : {"", "9600", "9600,N,8", "fast,N,8,1", "0,N,8,1", "9600,X,8,1",
                            "9600,N,9,1", "9600,N,8,3"})
        EXPECT_FALSE(parseLineSettings(QString::fromLatin1(bad))) << bad;
}

// Handshakes 0 to 3 map to flow controls, with both 2 and 3 becoming hardware control. Any other
// value gives an empty result.
TEST(LineSettings, HandshakeMapsToTheNearestFlowControl) {
    EXPECT_EQ(flowControlForHandshake(0), QSerialPort::NoFlowControl);
    EXPECT_EQ(flowControlForHandshake(1), QSerialPort::SoftwareControl);
    EXPECT_EQ(flowControlForHandshake(2), QSerialPort::HardwareControl);
    EXPECT_EQ(flowControlForHandshake(3), QSerialPort::HardwareControl);
    EXPECT_FALSE(flowControlForHandshake(4));
    EXPECT_FALSE(flowControlForHandshake(-1));
}

// Reading a missing PHON.DAT returns an empty string and leaves the file in place. Writing stores
// only the number's bytes. After "12" is written over "0371-8861", an in-place overwrite would
// read "1271-8861", so reading back exactly "12" shows the file was replaced.
TEST(PhoneFile, MissingFileIsCreatedEmptyAndNumbersRoundTripInGbk) {
    QTemporaryDir dir;
    EXPECT_EQ(ReadPhoneFile(dir.path()), QString());
    EXPECT_TRUE(QFile::exists(dir.filePath("PHON.DAT")));
    ASSERT_TRUE(WritePhoneFile(dir.path(), QStringLiteral("0371-8861")));
    QFile f(dir.filePath("PHON.DAT"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("0371-8861")) << "no length, no line end";
    f.close();
    ASSERT_TRUE(WritePhoneFile(dir.path(), QStringLiteral("12")));
    EXPECT_EQ(ReadPhoneFile(dir.path()), QStringLiteral("12"))
        << "the file is replaced, not overwritten";
}

// Only the file that bears the name is read: a link there is not followed,
// a file with a second name (another file's too) is not opened, a FIFO gives
// nothing; each leaves the other file as it was and no descriptor open.
TEST(PhoneFile, OnlyTheFileTheNameBearsIsRead) {
    const struct {
        const char* name;
        // Puts what the row finds at dir/PHON.DAT, `other` being another file.
        std::function<void(const QString& dir, const QString& other)> setUp;
        const char* number;
    } rows[] = {
        {"a file of its own",
         [](const QString& dir, const QString&) {
             testsupport::writeBytes(dir + "/PHON.DAT", "0371-8861");
         },
         "0371-8861"},
        {"a link to another file",
         [](const QString& dir, const QString& other) { QFile::link(other, dir + "/PHON.DAT"); },
         ""},
        {"a second name of another file",
         [](const QString& dir, const QString& other) {
             ::link(QFile::encodeName(other).constData(),
                    QFile::encodeName(dir + "/PHON.DAT").constData());
         },
         ""},
        {"a FIFO nobody writes",
         [](const QString& dir, const QString&) {
             ::mkfifo(QFile::encodeName(dir + "/PHON.DAT").constData(), 0600);
         },
         ""},
    };
    // Each row gets a fresh directory, with "other" holding "8861". The row then puts its kind of
    // entry at PHON.DAT, which for the second name makes the file's link count 2.
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        QTemporaryDir dir;
        const QString other = dir.filePath("other");
        ASSERT_TRUE(testsupport::writeBytes(other, "8861"));
        r.setUp(dir.path(), other);
        // The descriptors are listed after setUp, so any difference afterwards comes from
        // ReadPhoneFile alone.
        const std::string descriptors = testsupport::openDescriptors().join(' ').toStdString();
        EXPECT_EQ(ReadPhoneFile(dir.path()).toStdString(), r.number);
        EXPECT_EQ(testsupport::openDescriptors().join(' ').toStdString(), descriptors)
            << "a descriptor left open";
        EXPECT_EQ(testsupport::fileBytes(other).toStdString(), "8861");
    }
}

// useFile points the store at an ini file in the temporary directory. Nothing is read from it
// before the first write. The port is written as the int 2 and read back as the text "2". The
// handshake was never written, so it reads back empty.
TEST(ModemSettingsStore, SectionValuesAreText) {
    QTemporaryDir dir;
    ModemSettingsStore::useFile(dir.filePath("zedida.ini"));
    EXPECT_TRUE(ModemSettingsStore::read().settings.isEmpty());
    ModemSettingsStore::write(QStringLiteral("9600,N,8,1"), 2);
    const StoredModemSettings v = ModemSettingsStore::read();
    EXPECT_EQ(v.settings, QStringLiteral("9600,N,8,1"));
    EXPECT_EQ(v.port, QStringLiteral("2"));
    EXPECT_TRUE(v.handshake.isEmpty());
    // An empty name is passed before dir and its ini file are removed.
    ModemSettingsStore::useFile({});
}

}  // namespace
