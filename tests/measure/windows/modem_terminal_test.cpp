// The modem terminal against the modem simulator on a pty: the initialisation
// commands, dialling, the result codes' messages, hang-up, the port dialog
// and the settings section "属性".
#include <gtest/gtest.h>
#include <unistd.h>

#include <QFile>
#include <QSerialPort>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>

#include "core/windows/window_openers.h"
#include "measure/measure_windows.h"
#include "measure/modem/modem_settings.h"
#include "measure/windows/frmProperties.h"
#include "measure/windows/frmTerminal.h"
#include "platform/dialogs.h"
#include "platform/settings.h"
#include "tests/support/event_pump.h"
#include "tests/support/serial_lock_names.h"
#include "tests/support/time_limit.h"
#include "tools/modemsim/modem_sim.h"

using namespace testsupport;
using measure::frmTerminal;
namespace forms = measure::forms;

namespace {

// Drives the terminal window against the modem simulator on a pty. SetUp points the station folder
// at a temporary directory, points port 1 at the pty, and puts the modem settings file inside that
// directory. TearDown undoes these in reverse and closes the simulator last, after the window and
// its port have gone.
class ModemTerminalTest : public ::testing::Test {
protected:
    void SetUp() override {
        QString error;
        // sim.open creates the pty; its error text is printed if that fails.
        ASSERT_TRUE(sim.open(&error)) << error.toStdString();
        auto& s = platform::Settings::instance();
        s.setOverride(platform::Settings::kStationFolder, station.path());
        s.setOverride(platform::Settings::portKey(1), sim.devicePath());
        iniPath = station.filePath("zedida.ini");
        // The modem settings are read from and written to zedida.ini in the temporary folder, so
        // each test starts without one.
        measure::modem::ModemSettingsStore::useFile(iniPath);
        // Registers the measure windows' openers; TearDown clears them again.
        measure::registerMeasureWindows();
    }
    void TearDown() override {
        forms::unloadfrmTerminal();
        flushDeletes();
        core::windows::openers().clear();
        measure::modem::ModemSettingsStore::useFile({});
        platform::Settings::instance().clearOverrides();
        sim.close();
    }

    QString box() { return forms::frmTerminal().txtTerm->toPlainText(); }
    // Matches a whole line, so "成功" is not satisfied by "连接成功,波特率 9600". Waits up to 20000 ms.
    bool boxShows(const QString& line) {
        return pumpUntil([&] { return box().split('\n').contains(line); }, 20000);
    }
    // Writes a key under the 属性 section. QSettings writes the file when it is destroyed at the end
    // of this scope, so the value is on disk before the next loading reads it.
    void storeValue(const QString& name, const QString& value) {
        QSettings ini(iniPath, QSettings::IniFormat);
        ini.setValue(QStringLiteral("属性/") + name, value);
    }

    QTemporaryDir station;
    QString iniPath;
    modemsim::ModemSim sim;
    platform::ScopedScriptedDialogs dialogs;
};

// The first press of Command2 opens the port and sends two initialisation commands, each ended by
// CR LF. The test then dials, hangs up and exits, and checks the number left in PHON.DAT.
TEST_F(ModemTerminalTest, OpenDialConnectAndHangUp) {
    frmTerminal& w = forms::frmTerminal();
    w.show();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("远程测量"));

    QTest::mouseClick(w.Command2, Qt::LeftButton);
    ASSERT_TRUE(w.MSComm1.isOpen());
    ASSERT_TRUE(pumpUntil([&] { return sim.commands().size() >= 2; }));
    EXPECT_EQ(sim.commands(), (QStringList{"ATz", "AT&F&C1&K3&Q5E0S7=60S46=2S48=7"}));
    EXPECT_TRUE(sim.received().startsWith("ATz\r\nAT&F&C1&K3&Q5E0S7=60S46=2S48=7\r\n"));
    EXPECT_TRUE(box().split('\n').contains(QStringLiteral("端口打开初始化")));
    EXPECT_TRUE(boxShows(QStringLiteral("成功")));
    EXPECT_FALSE(sim.echo()) << "the modem was told not to echo";

    // Answers the phone number prompt ahead of time; the dialog records the prompt, the title and
    // the preset.
    dialogs.dialogs.inputAnswers.push_back({true, QStringLiteral("8861")});
    QTest::mouseClick(w.Command3, Qt::LeftButton);
    ASSERT_EQ(dialogs.dialogs.inputs.size(), 1u);
    EXPECT_EQ(dialogs.dialogs.inputs[0].prompt, QStringLiteral("输入电话号码:"));
    EXPECT_EQ(dialogs.dialogs.inputs[0].title, QStringLiteral("拨打电话号码"));
    // No PHON.DAT exists in the new folder, so the prompt has no preset.
    EXPECT_EQ(dialogs.dialogs.inputs[0].preset, QString()) << "PHON.DAT was missing";
    ASSERT_TRUE(pumpUntil([&] { return sim.commands().size() >= 3; }));
    EXPECT_EQ(sim.commands().last(), QStringLiteral("ATDT8861"));
    EXPECT_TRUE(sim.received().endsWith("ATDT8861\r\n"));
    EXPECT_TRUE(box().split('\n').contains(QStringLiteral("拨号8861")));
    EXPECT_TRUE(boxShows(QStringLiteral("连接成功,波特率 9600")));
    EXPECT_EQ(w.vars().LastNumber, QStringLiteral("8861"));

    // The pty has no modem lines: pulsing DTR is no error.
    QTest::mouseClick(w.Command4, Qt::LeftButton);
    // Command4 closes the port and shows "挂机"; the simulator still receives ATH0.
    EXPECT_FALSE(w.MSComm1.isOpen());
    EXPECT_TRUE(box().split('\n').contains(QStringLiteral("挂机")));
    ASSERT_TRUE(pumpUntil([&] { return sim.received().endsWith("ATH0\r\n"); }));
    EXPECT_TRUE(dialogs.dialogs.messages.empty())
        << dialogs.dialogs.texts().join('|').toStdString();

    // "退出" keeps the number and only hides the window.
    QTest::mouseClick(w.Command5, Qt::LeftButton);
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(forms::frmTerminalLoaded());
    EXPECT_EQ(dialogs.dialogs.texts(),
              QStringList{QStringLiteral("请等待半分钟后再进行测量,以保证数据能正常传送!")});
    // The number is written without a line end.
    QFile phone(station.filePath("PHON.DAT"));
    ASSERT_TRUE(phone.open(QIODevice::ReadOnly));
    EXPECT_EQ(phone.readAll(), QByteArray("8861"));
}

// A second press of Command2 closes the port and resets ReplyBuffer to a single space. A third
// press reopens it without sending anything. Only a new loading sends ATz again.
TEST_F(ModemTerminalTest, TheModemIsInitialisedOncePerLoading) {
    frmTerminal& w = forms::frmTerminal();
    QTest::mouseClick(w.Command2, Qt::LeftButton);
    ASSERT_TRUE(pumpUntil([&] { return sim.commands().size() >= 2; }));
    QTest::mouseClick(w.Command2, Qt::LeftButton);
    EXPECT_FALSE(w.MSComm1.isOpen());
    EXPECT_TRUE(box().split('\n').contains(QStringLiteral("端口已关闭 ")));
    EXPECT_EQ(w.vars().ReplyBuffer, QStringLiteral(" "));
    // Clearing the log means any byte sent on the reopening would show in received().
    sim.clearLog();
    QTest::mouseClick(w.Command2, Qt::LeftButton);
    EXPECT_TRUE(w.MSComm1.isOpen());
    EXPECT_TRUE(box().split('\n').contains(QStringLiteral("端口已打开")));
    pumpFor(200);
    EXPECT_TRUE(sim.received().isEmpty()) << "nothing is sent on a second opening";

    // A new loading initialises again.
    forms::unloadfrmTerminal();
    flushDeletes();
    frmTerminal& again = forms::frmTerminal();
    QTest::mouseClick(again.Command2, Qt::LeftButton);
    ASSERT_TRUE(pumpUntil([&] { return sim.commands().size() >= 2; }));
    EXPECT_EQ(sim.commands().first(), QStringLiteral("ATz"));
}

TEST_F(ModemTerminalTest, DialResultsAndRefusedNumbers) {
    // The simulator answers each of these numbers with its result code. The loop checks the
    // message each code puts in the box.
    sim.setDialResult(QStringLiteral("5551"), QStringLiteral("BUSY"));
    sim.setDialResult(QStringLiteral("5552"), QStringLiteral("NO CARRIER"));
    sim.setDialResult(QStringLiteral("5553"), QStringLiteral("NO DIALTONE"));
    frmTerminal& w = forms::frmTerminal();
    QTest::mouseClick(w.Command2, Qt::LeftButton);
    ASSERT_TRUE(boxShows(QStringLiteral("成功")));

    const struct {
        const char* number;
        const char* message;
    } dials[] = {{"5551", "线路忙"}, {"5552", "掉线"}, {"5553", "没有拨号音"}};
    for (const auto& d : dials) {
        dialogs.dialogs.inputAnswers.push_back({true, QString::fromLatin1(d.number)});
        w.Command3_Click();
        EXPECT_TRUE(boxShows(QString::fromUtf8(d.message))) << d.number;
        EXPECT_EQ(sim.lastDialled(), QString::fromLatin1(d.number));
    }

    // A number that would end the command line is refused, nothing is sent
    // and the last number stays.
    const int commands = int(sim.commands().size());
    // The first number carries a ';' and the second a CR LF; either would end the dial command.
    // Each gets a warning, and LastNumber stays 5553.
    dialogs.dialogs.inputAnswers.push_back({true, QStringLiteral("8861;H0")});
    dialogs.dialogs.inputAnswers.push_back({true, QStringLiteral("8861\r\nATZ")});
    w.Command3_Click();
    w.Command3_Click();
    ASSERT_EQ(dialogs.dialogs.messages.size(), 2u);
    EXPECT_EQ(dialogs.dialogs.messages[0].icon, platform::MsgIcon::Warning);
    EXPECT_EQ(w.vars().LastNumber, QStringLiteral("5553"));
    pumpFor(200);
    EXPECT_EQ(sim.commands().size(), commands);

    // A cancelled or empty prompt changes nothing.
    dialogs.dialogs.inputAnswers.push_back({false, QString()});
    dialogs.dialogs.inputAnswers.push_back({true, QString()});
    w.Command3_Click();
    w.Command3_Click();
    EXPECT_EQ(w.vars().LastNumber, QStringLiteral("5553"));
    EXPECT_EQ(dialogs.dialogs.messages.size(), 2u);
}

// With the port closed, the typed number is still kept as LastNumber, but only the message is
// shown and nothing reaches the simulator.
TEST_F(ModemTerminalTest, DiallingWithThePortClosedSendsNothing) {
    frmTerminal& w = forms::frmTerminal();
    dialogs.dialogs.inputAnswers.push_back({true, QStringLiteral("8861")});
    w.Command3_Click();
    EXPECT_EQ(dialogs.dialogs.texts(), QStringList{QStringLiteral("端口没有打开!")});
    EXPECT_EQ(w.vars().LastNumber, QStringLiteral("8861"));
    pumpFor(100);
    EXPECT_TRUE(sim.received().isEmpty());
}

// While the port is open, keys typed in the box are sent to the modem. The box keeps its earlier
// text unchanged and does not show what the modem received. Once the port is closed, the keys go
// into the box itself.
TEST_F(ModemTerminalTest, TypedKeysGoToTheModemNotIntoTheBox) {
    frmTerminal& w = forms::frmTerminal();
    w.show();
    QTest::mouseClick(w.Command2, Qt::LeftButton);
    ASSERT_TRUE(boxShows(QStringLiteral("成功")));
    const QString before = box();
    sim.clearLog();
    QTest::keyClicks(w.txtTerm, QStringLiteral("ATI"));
    QTest::keyClick(w.txtTerm, Qt::Key_Return);
    ASSERT_TRUE(pumpUntil([&] { return sim.commands().contains(QStringLiteral("ATI")); }));
    EXPECT_EQ(box().left(before.size()), before);
    EXPECT_FALSE(box().contains(QStringLiteral("ATI"))) << "received text itself is never shown";

    // With the port closed the keys are the box's own.
    QTest::mouseClick(w.Command2, Qt::LeftButton);
    QTest::keyClicks(w.txtTerm, QStringLiteral("xyz"));
    EXPECT_TRUE(box().contains(QStringLiteral("xyz")));
}

TEST_F(ModemTerminalTest, RepliesInChunksAndALongBox) {
    frmTerminal& w = forms::frmTerminal();
    w.txtTerm->clear();
    // The reply arrives in two chunks. After the second one, "成功" appears a second time.
    w.ShowReceived(QStringLiteral("\r\nOK"));
    w.ShowReceived(QStringLiteral("\r\n"));
    EXPECT_EQ(box().count(QStringLiteral("成功")), 2) << "the last code shows again";

    // With 16001 characters in the box, showing RING drops the first 4096 characters: 11905 x's
    // remain, followed by "响铃" on its own line.
    w.txtTerm->setPlainText(QString(16001, QLatin1Char('x')));
    w.ShowReceived(QStringLiteral("\r\nRING\r\n"));
    EXPECT_EQ(box(), QString(16001 - 4096, QLatin1Char('x')) + QStringLiteral("响铃\n"));
}

TEST_F(ModemTerminalTest, PortButtonShowsTheDialogModallyOverTheTerminalAndLetsItGo) {
    frmTerminal& w = forms::frmTerminal();
    QString title;
    QWidget* over = nullptr;
    // Queued before the click, because the dialog is modal. The click blocks in the dialog's own
    // loop, where this lambda runs, reads the dialog's state and presses cancel.
    QTimer::singleShot(0, [&] {
        if (!forms::frmPropertiesLoaded()) return;
        measure::frmProperties& p = forms::frmProperties();
        title = p.isModal() && p.isVisible() ? p.windowTitle() : QString();
        over = p.parentWidget();
        p.cmdCancel->click();
    });
    w.Command1->click();
    EXPECT_EQ(title, QStringLiteral("通信端口属性"));
    EXPECT_EQ(over, &w);
    // Cancelling unloads the dialog as well as closing it.
    EXPECT_FALSE(forms::frmPropertiesLoaded());
    testsupport::flushDeletes();
}

TEST_F(ModemTerminalTest, PortDialogSavesAndTheNextLoadingUsesIt) {
    // Only port 2 leads to the pty; port 1 leads nowhere. The dialog therefore has to switch ports
    // for the reloaded window to open.
    platform::Settings::instance().setOverride(platform::Settings::portKey(2), sim.devicePath());
    platform::Settings::instance().setOverride(platform::Settings::portKey(1),
                                               station.filePath("nothing"));
    {
        frmTerminal& w = forms::frmTerminal();
        // The dialog is built on the stack over the terminal's port, so it is destroyed at the end
        // of this block.
        measure::frmProperties p(w.MSComm1, &w);
        EXPECT_EQ(p.windowTitle(), QStringLiteral("通信端口属性"));
        EXPECT_EQ(p.cboPort->count(), 16);
        EXPECT_EQ(p.cboPort->currentText(), QStringLiteral("Com1"));
        EXPECT_EQ(p.cboSpeed->count(), 16);
        EXPECT_EQ(p.cboSpeed->currentText(), QStringLiteral("4800")) << "the port as designed";
        // Index 1 is Com2, which the ini file stores as "2".
        p.cboPort->setCurrentIndex(1);
        p.cboSpeed->setCurrentText(QStringLiteral("9600"));
        p.cmdOK_Click();
        EXPECT_EQ(p.result(), QDialog::Accepted);
        EXPECT_EQ(w.MSComm1.settings(), QStringLiteral("9600,N,8,1"));
    }
    QSettings ini(iniPath, QSettings::IniFormat);
    EXPECT_EQ(ini.value(QStringLiteral("属性/设置")).toString(), QStringLiteral("9600,N,8,1"));
    EXPECT_EQ(ini.value(QStringLiteral("属性/通信端口")).toString(), QStringLiteral("2"));

    forms::unloadfrmTerminal();
    flushDeletes();
    frmTerminal& w = forms::frmTerminal();
    // The reloaded window reads port 2 and 9600 back from the ini file and opens the pty with
    // them.
    EXPECT_EQ(w.MSComm1.portNumber(), 2);
    QTest::mouseClick(w.Command2, Qt::LeftButton);
    ASSERT_TRUE(w.MSComm1.isOpen());
    EXPECT_EQ(w.MSComm1.port().baudRate(), 9600);
    EXPECT_TRUE(pumpUntil([&] { return sim.commands().size() >= 2; }));
}

TEST_F(ModemTerminalTest, PortDialogKeepsTheOldPortWhenTheNewOneFails) {
    // Port 3 leads to a missing file, so choosing Com3 at index 2 fails to open.
    platform::Settings::instance().setOverride(platform::Settings::portKey(3),
                                               station.filePath("nothing"));
    frmTerminal& w = forms::frmTerminal();
    QTest::mouseClick(w.Command2, Qt::LeftButton);
    ASSERT_TRUE(w.MSComm1.isOpen());
    measure::frmProperties p(w.MSComm1, &w);
    p.cboPort->setCurrentIndex(2);
    p.cmdOK_Click();
    EXPECT_NE(p.result(), QDialog::Accepted) << "the dialog stays open";
    EXPECT_EQ(w.MSComm1.portNumber(), 1);
    ASSERT_EQ(dialogs.dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.dialogs.messages[0].icon, platform::MsgIcon::Warning);
    // Either the ini file was never created or it holds no 设置 key: a failed choice writes nothing.
    EXPECT_FALSE(QFile::exists(iniPath) &&
                 QSettings(iniPath, QSettings::IniFormat).contains(QStringLiteral("属性/设置")));
}

// Another user's FIFO at the port's lock name would hold Qt's open up; the
// port open in this program already (a round's) has Qt's lock of this
// process there, which Qt refuses. Either way the port is refused at once as
// in use, naming what is at the lock name, and stays closed.
TEST_F(ModemTerminalTest, APortInUseIsRefusedAtOnceNamingItsLock) {
    // take places something at the lock name and reports whether that succeeded; said is the text
    // expected after the lock path in the message.
    struct Case {
        const char* name;
        std::function<bool(const QString& lock, PlantedNames& planted, QSerialPort& other)> take;
        QString said;  // after the lock name
    };
    const QList<Case> cases = {
        {"FIFO at the lock name",
         [](const QString& lock, PlantedNames& planted, QSerialPort&) {
             return planted.fifo(lock);
         },
         QStringLiteral(" 是命名管道")},
        {"the port open in this program already",
         [this](const QString&, PlantedNames&, QSerialPort& other) {
             other.setPortName(sim.devicePath());
             return other.open(QIODevice::ReadWrite);
         },
         QStringLiteral(" 是仍在运行的进程 %1").arg(::getpid())},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The pty is opened again on each pass, and the window is unloaded at the end of each
        // pass, so every case starts from a fresh loading.
        ASSERT_TRUE(sim.open());
        // A lock name left by an earlier run would make the case meaningless, so the test is
        // skipped.
        if (!serialLockNamesFree(sim.devicePath())) GTEST_SKIP() << "an earlier lock of this pty";
        platform::Settings::instance().setOverride(platform::Settings::portKey(1),
                                                   sim.devicePath());
        PlantedNames planted;
        QSerialPort other;
        const QString lock = qtSerialLockPath(sim.devicePath());
        ASSERT_TRUE(c.take(lock, planted, other));
        dialogs.dialogs.messages.clear();
        frmTerminal& w = forms::frmTerminal();
        {
            // limit bounds the press, so a port open that hangs fails the case instead of
            // blocking.
            EndWithin limit(60);
            QTest::mouseClick(w.Command2, Qt::LeftButton);
        }
        EXPECT_FALSE(w.MSComm1.isOpen());
        ASSERT_EQ(dialogs.dialogs.messages.size(), 1u);
        const QString told = dialogs.dialogs.messages[0].text;
        EXPECT_TRUE(told.contains(QStringLiteral("端口按正被使用处理，") + lock + c.said))
            << told.toStdString();
        // After the refusal the port is closed, and the box shows the closed-port line.
        EXPECT_TRUE(box().split('\n').contains(QStringLiteral("端口已关闭 ")));
        forms::unloadfrmTerminal();
        flushDeletes();
    }
}

// Handshake 2 gives hardware flow control once the port opens. PHON.DAT's number becomes
// LastNumber at load.
TEST_F(ModemTerminalTest, StoredHandshakeIsAppliedAndABadOneStopsTheLoading) {
    storeValue(QStringLiteral("握手"), QStringLiteral("2"));
    {
        QFile f(station.filePath("PHON.DAT"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("7788");
    }
    {
        frmTerminal& w = forms::frmTerminal();
        EXPECT_EQ(w.MSComm1.handshaking(), 2);
        EXPECT_EQ(w.vars().LastNumber, QStringLiteral("7788"));
        QTest::mouseClick(w.Command2, Qt::LeftButton);
        ASSERT_TRUE(w.MSComm1.isOpen());
        EXPECT_EQ(w.MSComm1.port().flowControl(), QSerialPort::HardwareControl);
    }
    forms::unloadfrmTerminal();
    flushDeletes();

    // Handshake 7 is refused at the next loading with one warning. The 2400 settings are already
    // applied, and PHON.DAT's new 1234 is not read, so the last number stays 7788.
    storeValue(QStringLiteral("握手"), QStringLiteral("7"));
    storeValue(QStringLiteral("设置"), QStringLiteral("2400,N,8,1"));
    {
        QFile f(station.filePath("PHON.DAT"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("1234");
    }
    frmTerminal& w = forms::frmTerminal();
    ASSERT_EQ(dialogs.dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.dialogs.messages[0].icon, platform::MsgIcon::Warning);
    EXPECT_EQ(w.MSComm1.settings(), QStringLiteral("2400,N,8,1"));
    EXPECT_EQ(w.vars().LastNumber, QStringLiteral("7788"))
        << "PHON.DAT is not read after the error";
}

// The port does not take a rate of "fast". After one message, the port keeps its 4800,N,8,1
// settings.
TEST_F(ModemTerminalTest, StoredSettingsThatThePortRefusesStopTheLoading) {
    storeValue(QStringLiteral("设置"), QStringLiteral("fast,N,8,1"));
    frmTerminal& w = forms::frmTerminal();
    ASSERT_EQ(dialogs.dialogs.messages.size(), 1u);
    EXPECT_EQ(w.MSComm1.settings(), QStringLiteral("4800,N,8,1"));
}

}  // namespace
