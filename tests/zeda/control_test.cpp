// The control as a host sees it: defaults, the property bag, the port
// number, the trace lines and file, and hosting by ProgID.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <functional>

#include "platform/controlhost.h"
#include "tests/support/test_files.h"
#include "zeda/control.h"
#include "zeda/trace.h"

using namespace zeda;

TEST(Control, NewInstanceHasTheDefaultsAndSavesNothing) {
    ZedaControl c;
    EXPECT_EQ(c.FenJiNo(), "1");
    EXPECT_EQ(c.ComPort(), 1);
    EXPECT_EQ(c.WaitAnswerTime(), 60);
    EXPECT_EQ(c.NextFjTime(), 7);
    EXPECT_FALSE(c.Wireless());
    EXPECT_EQ(c.WorkFJ(), 0);
    EXPECT_EQ(c.Orders(), 0);
    EXPECT_EQ(c.SysParameter(), "0");
    EXPECT_TRUE(c.FannerSet().isEmpty());
    EXPECT_TRUE(c.AppPath().isEmpty());
    EXPECT_TRUE(c.saveProperties().isEmpty());
    common::ByteArray data;
    c.GetData(data);
    EXPECT_FALSE(data.dimensioned());  // nothing received yet
    EXPECT_EQ(ZedaControl::extentTwips(), QSize(1035, 915));
}

TEST(Control, PropertyBagKeepsOnlyChangedValuesAndRoundTrips) {
    ZedaControl c;
    c.setFenJiNo("1,2");
    c.setComPort(3);
    c.setWireless(true);
    c.setWaitAnswerTime(60);  // the default: not stored
    c.setAppPath("/tmp");     // never stored
    const QVariantMap bag = c.saveProperties();
    EXPECT_EQ(QSet<QString>(bag.keyBegin(), bag.keyEnd()),
              QSet<QString>({"FenJiNo", "ComPort", "Wireless"}));

    ZedaControl d;
    QVariantMap more = bag;
    more.insert("Zjlx", 5);  // read and dropped
    more.insert("Orders", 9);
    d.loadProperties(more);
    EXPECT_EQ(d.FenJiNo(), "1,2");
    EXPECT_EQ(d.ComPort(), 3);
    EXPECT_TRUE(d.Wireless());
    EXPECT_EQ(d.Orders(), 9);
    EXPECT_EQ(d.NextFjTime(), 7);
    EXPECT_FALSE(d.saveProperties().contains("Zjlx"));
}

TEST(Control, PutsNotifyExceptWirelessAndAppPath) {
    ZedaControl c;
    QStringList names;
    QObject::connect(&c, &ZedaControl::PropertyChanged, [&](const QString& n) { names << n; });
    c.setFenJiNo("2");
    c.setWorkFJ(4);
    c.setWireless(true);
    c.setAppPath("/tmp");
    c.setComPort(2);
    EXPECT_EQ(names, QStringList({"FenJiNo", "WorkFJ", "ComPort"}));
}

TEST(Control, RefusedPortNumberRaisesPortBusyOnce) {
    ZedaControl c;
    QList<int> events;
    c.connectOnComm(&c, [&](int e) { events << e; });
    c.setComPort(0);
    EXPECT_EQ(events, QList<int>({cePortBusy}));
    EXPECT_EQ(c.ComPort(), 1);
    EXPECT_FALSE(c.engine().portOpen());
}

TEST(Trace, HeaderAndBytesLines) {
    EXPECT_EQ(Trace::headerLine(QTime(9, 5, 7), true), QString("9:05:070  发送:"));
    EXPECT_EQ(Trace::headerLine(QTime(9, 5, 7, 250), false), QString("9:05:070.25  接收:"));
    // Single precision: 9:05:07.32 is not exact.
    const QString h = Trace::headerLine(QTime(9, 5, 7, 320), true);
    EXPECT_TRUE(QRegularExpression("^9:05:070\\.3[0-9]{0,5}  发送:$").match(h).hasMatch())
        << h.toStdString();
    EXPECT_EQ(Trace::bytesLine(QByteArray::fromHex("510A")), QString("51 0A "));
    EXPECT_EQ(Trace::bytesLine(QByteArray(1, 0)), QString("00 "));
}

// Entries the trace file did not take are dropped, not kept for a later
// file: the file refused them (a second name makes it another file's too)
// or was gone (the trace switched off). A file that takes the name next
// starts empty, and the other file keeps its bytes.
TEST(Trace, EntriesTheFileDidNotTakeAreDropped) {
    const struct {
        const char* name;
        // What becomes of `path` between the entries and the flush.
        std::function<void(const QString& path, const QString& other)> meanwhile;
    } rows[] = {
        {"a second name of another file",
         [](const QString& path, const QString& other) {
             QFile::remove(path);
             ::link(QFile::encodeName(other).constData(), QFile::encodeName(path).constData());
         }},
        {"removed", [](const QString& path, const QString&) { QFile::remove(path); }},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        QTemporaryDir dir;
        const QString other = dir.filePath("other");
        ASSERT_TRUE(testsupport::writeBytes(other, "other"));
        Trace trace;
        trace.setFolder(dir.path());
        const QString path = trace.filePath();
        ASSERT_TRUE(testsupport::writeBytes(path, ""));
        trace.start();
        trace.logSent("\x51");
        r.meanwhile(path, other);
        trace.flush();
        EXPECT_EQ(testsupport::fileBytes(other).toStdString(), "other");

        QFile::remove(path);
        ASSERT_TRUE(testsupport::writeBytes(path, ""));
        trace.flush();
        EXPECT_EQ(testsupport::fileBytes(path).toStdString(), "")
            << "earlier entries written later";
    }
}

TEST(Hosting, CreatesTheControlByProgIdAndRefusesUnknownOnes) {
    QString error;
    QObject* o = platform::createControl("velk.ZEDA", nullptr, &error);
    ASSERT_NE(o, nullptr) << error.toStdString();
    ZedaInterface* z = asZeda(o);
    ASSERT_NE(z, nullptr);
    EXPECT_EQ(z->FenJiNo(), "1");
    EXPECT_EQ(o->property("WaitAnswerTime").toInt(), 60);  // the meta-object view
    o->setProperty("FenJiNo", "3,4");
    EXPECT_EQ(z->FenJiNo(), "3,4");
    delete o;

    EXPECT_EQ(platform::createControl("velk.NOPE", nullptr, &error), nullptr);
    EXPECT_TRUE(error.contains("velk.NOPE"));
}
