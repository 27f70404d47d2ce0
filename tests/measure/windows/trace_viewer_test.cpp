// The trace viewer "检测报告": it switches the control's trace on by creating
// Cwsj.Lis, shows what the real control writes during a round against the
// host-unit simulator, follows the file as it grows and starts again when it
// is cut; asking whether it is shown never loads it.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "core/windows/window_openers.h"
#include "measure/measure_windows.h"
#include "measure/windows/FormDebug.h"
#include "platform/controlhost.h"
#include "platform/gbk.h"
#include "platform/settings.h"
#include "platform/twips.h"
#include "tests/support/event_pump.h"
#include "tools/zedasim/host_unit_sim.h"
#include "zeda/zeda_interface.h"

using namespace testsupport;
namespace forms = measure::forms;

namespace {

class TraceViewerTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& s = platform::Settings::instance();
        s.setOverride(platform::Settings::kStationFolder, station.path());
        s.setOverride(platform::Settings::kTimeScale, 0.08);
        tracePath = station.filePath("Cwsj.Lis");
    }
    void TearDown() override {
        forms::unloadFormDebug();
        flushDeletes();
        platform::Settings::instance().clearOverrides();
    }

    QByteArray file() {
        QFile f(tracePath);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QString fileAsShown() {
        QByteArray b = file();
        b.replace("\r\n", "\n");
        return platform::fromGbk(b);
    }
    QString shown() { return forms::FormDebug().rtText->toPlainText(); }
    void append(const QByteArray& bytes) {
        QFile f(tracePath);
        ASSERT_TRUE(f.open(QIODevice::Append));
        f.write(bytes);
    }

    QTemporaryDir station;
    QString tracePath;
};

TEST_F(TraceViewerTest, AskingWhetherItIsShownDoesNotLoadIt) {
    EXPECT_FALSE(forms::formDebugShown());
    EXPECT_FALSE(forms::FormDebugLoaded());
    EXPECT_FALSE(QFile::exists(tracePath)) << "asking must not switch the trace on";

    measure::FormDebug& w = forms::FormDebug();  // loaded hidden
    EXPECT_TRUE(QFile::exists(tracePath));
    EXPECT_FALSE(forms::formDebugShown());
    w.show();
    EXPECT_TRUE(forms::formDebugShown());
}

TEST_F(TraceViewerTest, LoadingEmptiesTheFileAndShowsOneEmptyLine) {
    append("old entries\r\n");
    measure::FormDebug& w = forms::FormDebug();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("检测报告"));
    EXPECT_EQ(file(), QByteArray("\r\n"));
    ASSERT_TRUE(pumpUntil([&] { return w.follower().shownLength() == 2; }));
    EXPECT_EQ(shown(), QStringLiteral("\n"));

    // Showing a viewer that is already loaded does not clear again.
    append("51 \r\n");
    w.show();
    EXPECT_EQ(file(), QByteArray("\r\n51 \r\n"));

    // Closing unloads it and keeps the file; the next load clears it again.
    w.close();
    flushDeletes();
    EXPECT_FALSE(forms::FormDebugLoaded());
    EXPECT_EQ(file(), QByteArray("\r\n51 \r\n"));
    forms::FormDebug();
    EXPECT_EQ(file(), QByteArray("\r\n"));
}

TEST_F(TraceViewerTest, FollowsTheFileAndStartsAgainWhenItIsCut) {
    measure::FormDebug& w = forms::FormDebug();
    w.ReloadTrace();
    append(platform::toGbk(QStringLiteral("9:05:070.25  发送:\r\n51 \r\n")));
    w.ReloadTrace();
    EXPECT_EQ(shown(), QStringLiteral("\n9:05:070.25  发送:\n51 \n"));
    append(platform::toGbk(QStringLiteral("9:05:070.5  接收:\r\n55 \r\n")));
    w.ReloadTrace();
    EXPECT_EQ(shown(), fileAsShown());

    // Cut by hand to something else: the view starts again from the top.
    {
        QFile f(tracePath);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("A5 \r\n");
    }
    w.ReloadTrace();
    EXPECT_EQ(shown(), QStringLiteral("A5 \n"));

    // Deleted: the view keeps its text; "清空" brings the file back.
    ASSERT_TRUE(QFile::remove(tracePath));
    w.ReloadTrace();
    EXPECT_EQ(shown(), QStringLiteral("A5 \n"));
    QTest::mouseClick(w.cmdFlush, Qt::LeftButton);
    EXPECT_EQ(file(), QByteArray("\r\n"));
    w.ReloadTrace();
    EXPECT_EQ(shown(), QStringLiteral("\n"));
}

TEST_F(TraceViewerTest, ShowsWhatTheControlWroteDuringARound) {
    zedasim::HostUnitSim sim;
    QString error;
    ASSERT_TRUE(sim.open(&error)) << error.toStdString();
    sim.setUnits({1});
    platform::Settings::instance().setOverride(platform::Settings::portKey(1), sim.devicePath());

    measure::FormDebug& viewer = forms::FormDebug();
    viewer.show();

    QObject* o = platform::createControl(QString::fromLatin1(zeda::kProgId), nullptr, &error);
    ASSERT_NE(o, nullptr) << error.toStdString();
    std::unique_ptr<QObject> owner(o);
    zeda::ZedaInterface* z = zeda::asZeda(o);
    ASSERT_NE(z, nullptr);
    std::vector<int> events;
    z->connectOnComm(o, [&](int e) {
        events.push_back(e);
        if (e == zeda::ceDataReceived) {
            common::ByteArray d;
            z->GetData(d);
        }
        if (e == zeda::cefinished) z->clos();
    });
    z->setAppPath(station.path());
    z->setComPort(1);
    z->setWaitAnswerTime(1);
    z->setFenJiNo(QStringLiteral("1"));
    ASSERT_TRUE(z->DataGather(&error)) << error.toStdString();
    ASSERT_TRUE(pumpUntil(
        [&] {
            return std::find(events.begin(), events.end(), int(zeda::cefinished)) != events.end() ||
                   std::find(events.begin(), events.end(), int(zeda::ceTimeout)) != events.end();
        },
        60000));
    ASSERT_NE(std::find(events.begin(), events.end(), int(zeda::cefinished)), events.end());

    // Within a tick or two of the control's last flush the view holds the
    // whole file: the command byte 51 sent, its ACK 55 received, the data.
    ASSERT_TRUE(pumpUntil(
        [&] {
            const QString f = fileAsShown();
            return f.size() > 2 && shown() == f;
        },
        20000))
        << shown().toStdString();
    const QString text = shown();
    EXPECT_TRUE(text.startsWith('\n'));
    EXPECT_TRUE(text.contains(QStringLiteral("  发送:\n51 \n")));
    EXPECT_TRUE(text.contains(QStringLiteral("  接收:\n55 \n")));
}

TEST_F(TraceViewerTest, ResizingMovesTheButtonWithTheCorner) {
    measure::FormDebug& w = forms::FormDebug();
    w.show();
    const QPoint button = w.cmdFlush->pos();
    const QSize text = w.rtText->size();
    w.resize(w.width() + 60, w.height() + 40);
    EXPECT_EQ(w.cmdFlush->pos(), button + QPoint(60, 40));
    EXPECT_EQ(w.rtText->size(), text + QSize(60, 40));
    EXPECT_EQ(w.rtText->pos(), QPoint(0, platform::twipsToPx(120)));
    w.resize(10, 10);  // held at its minimum, never a negative size
    EXPECT_GT(w.rtText->width(), 0);
    EXPECT_GT(w.rtText->height(), 0);
}

TEST_F(TraceViewerTest, TheServiceWindowsOpenThroughTheWindowOpeners) {
    using core::windows::WindowId;
    auto& o = core::windows::openers();
    measure::registerMeasureWindows();
    for (WindowId id :
         {WindowId::FormInit, WindowId::FormDoctor, WindowId::frmTerminal, WindowId::FormDebug})
        EXPECT_TRUE(o.canShowModeless(id));
    // The terminal's port settings: modal over it only.
    EXPECT_TRUE(o.canShowModal(WindowId::frmProperties));
    EXPECT_FALSE(o.canShowModeless(WindowId::frmProperties));
    o.showModeless(WindowId::FormDebug);
    EXPECT_TRUE(forms::formDebugShown());
    o.unload(WindowId::FormDebug);
    flushDeletes();
    EXPECT_FALSE(forms::FormDebugLoaded());
    for (WindowId id : {WindowId::FormInit, WindowId::FormDoctor, WindowId::frmTerminal,
                        WindowId::frmProperties, WindowId::FormDebug})
        o.unregisterWindow(id);
}

}  // namespace
