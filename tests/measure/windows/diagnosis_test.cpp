// System diagnosis: the log lines per test and event, the decoded reports,
// and the window running the real control's self-tests against the
// host-unit simulator, with its saved log.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "measure/doctor/diagnosis_log.h"
#include "measure/measure_windows.h"
#include "measure/windows/FormDoctor.h"
#include "platform/dialogs.h"
#include "platform/gbk.h"
#include "platform/settings.h"
#include "tests/support/event_pump.h"
#include "tests/support/simulated_station.h"
#include "tests/support/test_files.h"
#include "tools/zedasim/host_unit_sim.h"
#include "zeda/zeda_interface.h"

using namespace testsupport;
using namespace measure::doctor;
namespace forms = measure::forms;

namespace {

QStringList texts(const std::vector<DiagnosisLine>& lines) {
    QStringList out;
    for (const auto& l : lines) out << logText(l);
    return out;
}

TEST(DiagnosisLines, PerTestAndEvent) {
    const QString noHost = QStringLiteral("！！！主机无响应");
    const QString advice = QStringLiteral(
        "请确认主机已经打开，和本机的串口连接正常。如果重新检测仍无响应，可能主机已经损坏");
    const QString port = QStringLiteral("无法打开串口，可能是串口号不对或者别的程序占用串口。");
    const struct {
        int kind, event;
        QStringList lines;
    } cases[] = {
        {SerialTest,
         zeda::ceTimeout,
         {QStringLiteral("！！！串口无响应"),
          QStringLiteral(
              "检测串口时应该短接主机内的2、3脚。如果已经短接，那么可能串口已经损坏。")}},
        {SerialTest, zeda::ceDeviceOk, {QStringLiteral("串口工作正常")}},
        {SerialTest,
         zeda::ceDeviceError,
         {QStringLiteral("！！！串口工作不正常，发送和回应数据不相符")}},
        {SerialTest, zeda::ceDataError, {}},
        {HostTest, zeda::ceTimeout, {noHost, advice}},
        {HostTest, zeda::ceDeviceOk, {QStringLiteral("主机工作正常")}},
        {HostTest, zeda::ceDeviceError, {QStringLiteral("！！！主机工作不正常")}},
        {UnitTest, zeda::ceFJError, {QStringLiteral("！！！分机号错误，没有找到7号分机")}},
        {UnitTest, zeda::ceTimeout, {noHost, advice}},
        {UnitTest, zeda::ceDataError, {QStringLiteral("！！！7分机工作不正常，诊断结果紊乱")}},
        {UnitTest, zeda::ceSumError, {QStringLiteral("！！！7分机工作不正常，诊断结果紊乱")}},
        {UnitTest, zeda::ceDeviceOk, {QStringLiteral("7号分机工作正常")}},
        {UnitTest, zeda::ceDeviceError, {QStringLiteral("！！！7分机工作不正常")}},
        {HostTest, zeda::cePortError, {port}},
        {UnitTest, zeda::cePortBusy, {port}},
        {NoTest, zeda::cePortError, {port}},
        {NoTest, zeda::ceDeviceOk, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(texts(eventLines(c.kind, c.event, 7)), c.lines) << c.kind << " " << c.event;
    EXPECT_TRUE(wantsHostDetail(HostTest, zeda::ceDeviceError));
    EXPECT_FALSE(wantsHostDetail(SerialTest, zeda::ceDeviceOk));
    EXPECT_TRUE(wantsUnitDetail(UnitTest, zeda::ceDeviceOk));
    EXPECT_FALSE(wantsUnitDetail(UnitTest, zeda::ceFJError));
}

TEST(DiagnosisLines, HostAnswer) {
    EXPECT_EQ(logText(hostDetailLine(QByteArray("\x5A", 1))), QStringLiteral("RAM,573工作正常"));
    EXPECT_EQ(logText(hostDetailLine(QByteArray("\x01", 1))), QStringLiteral("RAM,573工作正常"));
    EXPECT_EQ(logText(hostDetailLine(QByteArray("\x00", 1))),
              QStringLiteral("！！！RAM或573有错误"));
    EXPECT_EQ(logText(hostDetailLine({})), QStringLiteral("！！！RAM或573有错误"));
}

TEST(DiagnosisLines, UnitReport) {
    QStringList lines = texts(unitDetailLines(QByteArray::fromHex("FFFFFFFFFF050300"), 3));
    ASSERT_EQ(lines.size(), 38);
    EXPECT_EQ(lines.mid(0, 4), (QStringList{"244正常", "485正常", "RAM正常", "EEPROM正常"}));
    EXPECT_EQ(lines[4], QStringLiteral("1通道1分线器2409正常"));
    EXPECT_EQ(lines[19], QStringLiteral("1通道16分线器2409正常"));
    EXPECT_EQ(lines[20], QStringLiteral("2通道1分线器2409正常"));
    EXPECT_EQ(lines[35], QStringLiteral("2通道16分线器2409正常"));
    EXPECT_EQ(lines[36], QStringLiteral("通道1检测到温度点个数5"));
    EXPECT_EQ(lines[37], QStringLiteral("通道2检测到温度点个数3"));
    for (const QString& l : lines) EXPECT_FALSE(l.startsWith(QStringLiteral("！！！")));

    // b0 = F5: 244 and RAM sound, 485 and EEPROM faulty. b2 bit 1: channel 1
    // splitter 10; b3 bit 7: channel 2 splitter 8.
    lines = texts(unitDetailLines(QByteArray::fromHex("F5FFFD7FFF00FF00"), 3));
    EXPECT_EQ(lines.mid(0, 4),
              (QStringList{"244正常", "！！！485故障", "RAM正常", "！！！EEPROM故障"}));
    EXPECT_EQ(lines[4 + 9], QStringLiteral("！！！1通道10分线器2409故障"));
    EXPECT_EQ(lines[20 + 7], QStringLiteral("！！！2通道8分线器2409故障"));
    EXPECT_EQ(lines.filter(QStringLiteral("故障")).size(), 4);
    EXPECT_EQ(lines[37], QStringLiteral("通道2检测到温度点个数255"));

    EXPECT_EQ(texts(unitDetailLines(QByteArray::fromHex("FFFF"), 3)),
              QStringList{QStringLiteral("！！！3分机工作不正常，诊断结果紊乱")});
}

class DoctorWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        st.addHouse(1, QStringLiteral("东仓"), 3);
        st.addHouse(2, QStringLiteral("西仓"), 7);
        // Over the radio link, whose reply time-outs stay ahead of a loaded
        // machine's scheduling at the test's time scale.
        st.exec("UPDATE CanShuA SET Comm = 1, WaitTime = 4, wireless = 1");
        ASSERT_TRUE(env.start());
    }
    void TearDown() override {
        forms::unloadFormDoctor();
        flushDeletes();
        env.stop();
    }
    QStringList log() { return forms::FormDoctor().edText->toPlainText().split('\n'); }
    // Runs a test by its button and waits for the buttons to come back.
    QStringList run(QPushButton* button) {
        measure::FormDoctor& w = forms::FormDoctor();
        const int before = int(log().size()) - 1;
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_TRUE(pumpUntil([&] { return w.cmdComm->isEnabled(); }, 60000));
        QStringList l = log();
        l.removeLast();  // after the last line end
        return l.mid(before);
    }

    SimulatedStation env;
    Station& st = env.station;
    zedasim::HostUnitSim& sim = env.units;
    platform::ScopedScriptedDialogs dialogs;
};

TEST_F(DoctorWindowTest, SerialLoopBackWithAndWithoutThePlug) {
    measure::FormDoctor& w = forms::FormDoctor();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("系统诊断"));
    sim.faults().loopBackPlug = true;
    EXPECT_EQ(run(w.cmdComm), (QStringList{"", "开始检测串口......", "串口工作正常"}));
    EXPECT_EQ(w.zeda()->AppPath(), st.folder());
    EXPECT_EQ(w.zeda()->WaitAnswerTime(), 4);

    sim.faults().loopBackPlug = false;
    EXPECT_EQ(
        run(w.cmdComm),
        (QStringList{"", "开始检测串口......", "！！！串口无响应",
                     "检测串口时应该短接主机内的2、3脚。如果已经短接，那么可能串口已经损坏。"}));
}

TEST_F(DoctorWindowTest, HostSoundAndUnsound) {
    measure::FormDoctor& w = forms::FormDoctor();
    EXPECT_EQ(run(w.cmdMain),
              (QStringList{"", "开始检测主机.......", "主机工作正常", "RAM,573工作正常"}));
    sim.faults().mainAnswer = 0x00;
    EXPECT_EQ(run(w.cmdMain), (QStringList{"", "开始检测主机.......", "！！！主机工作不正常",
                                           "！！！RAM或573有错误"}));
}

TEST_F(DoctorWindowTest, ExtensionUnitReports) {
    measure::FormDoctor& w = forms::FormDoctor();
    EXPECT_FALSE(w.cmdSub->isEnabled()) << "no unit chosen yet";
    ASSERT_EQ(w.cbFenji->count(), 2);
    w.cbFenji->setEditText(QStringLiteral("3"));
    EXPECT_TRUE(w.cmdSub->isEnabled());

    QStringList l = run(w.cmdSub);
    ASSERT_EQ(l.size(), 3 + 38);
    EXPECT_EQ(l.mid(0, 4),
              (QStringList{"", "开始检测3号分机.......", "3号分机工作正常", "244正常"}));
    EXPECT_EQ(l.last(), QStringLiteral("通道2检测到温度点个数3"));
    EXPECT_TRUE(l.filter(QStringLiteral("！！！")).isEmpty());
    EXPECT_EQ(sim.receivedStartingWith(0xA6).last(), QByteArray::fromHex("A653"));

    sim.unit(3).selfTest = QByteArray::fromHex("FFFEFFFFFF0503");
    l = run(w.cmdSub);
    EXPECT_EQ(l[2], QStringLiteral("！！！3分机工作不正常"));
    EXPECT_TRUE(l.contains(QStringLiteral("！！！1通道1分线器2409故障")));

    // Unit 7 acknowledges and never reports.
    sim.unit(7).selfTestSilent = true;
    w.cbFenji->setEditText(QStringLiteral("7"));
    l = run(w.cmdSub);
    EXPECT_EQ(l.mid(2), QStringList{QStringLiteral("！！！分机号错误，没有找到7号分机")});

    // The button follows the combo's text, also after a test.
    w.cbFenji->setEditText(QString());
    EXPECT_FALSE(w.cmdSub->isEnabled());
}

TEST_F(DoctorWindowTest, PortTroubleAndRefusals) {
    platform::Settings::instance().setOverride(platform::Settings::portKey(1),
                                               st.folder() + "/no-such-port");
    measure::FormDoctor& w = forms::FormDoctor();
    EXPECT_EQ(run(w.cmdMain),
              (QStringList{"", "开始检测主机.......",
                           "无法打开串口，可能是串口号不对或者别的程序占用串口。"}));

    w.cbFenji->setEditText(QStringLiteral("40"));
    w.cmdSub_Click();
    EXPECT_EQ(dialogs.dialogs.messages.size(), 1u) << "a unit outside 1 to 32 is refused";
    EXPECT_TRUE(w.cmdComm->isEnabled());

    // A port 检测设置 would not take opens no device of its number.
    st.exec("UPDATE CanShuA SET Comm = 9");
    st.open(core::shared());
    w.cmdComm_Click();
    ASSERT_EQ(dialogs.dialogs.messages.size(), 2u);
    EXPECT_EQ(
        dialogs.dialogs.texts().last(),
        QStringLiteral(
            "检测设置中的“串口选择”（表CanShuA的Comm列）的值“9”不是1到4的整数，不能进行诊断。"));

    st.exec("DELETE FROM CanShuA");
    st.open(core::shared());
    w.cmdComm_Click();
    EXPECT_EQ(dialogs.dialogs.messages.size(), 3u) << "no settings row: no test";
    EXPECT_TRUE(sim.received().isEmpty());
}

TEST_F(DoctorWindowTest, ClearAndSaveTheLog) {
    measure::FormDoctor& w = forms::FormDoctor();
    sim.faults().loopBackPlug = true;
    run(w.cmdComm);

    // The box adds ".log" to a name typed without it (the real box below).
    const QString path = st.folder() + "/记录";
    dialogs.dialogs.fileAnswers.push_back(path + ".log");
    w.cmdSave_Click();
    ASSERT_EQ(dialogs.dialogs.files.size(), 1u);
    EXPECT_EQ(dialogs.dialogs.files[0].title, QStringLiteral("另存为..."));
    EXPECT_TRUE(dialogs.dialogs.files[0].folder.endsWith(QStringLiteral("诊断记录.log")));
    EXPECT_TRUE(dialogs.dialogs.files[0].save);
    EXPECT_EQ(dialogs.dialogs.files[0].defaultSuffix, QStringLiteral("log"));
    QFile f(path + ".log");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(platform::fromGbk(f.readAll()),
              QStringLiteral("\r\n开始检测串口......\r\n串口工作正常\r\n"));
    f.close();

    // A cancelled box saves nothing; after "清空" the file is empty.
    dialogs.dialogs.fileAnswers.push_back(QString());
    w.cmdSave_Click();
    QTest::mouseClick(w.cmdflush, Qt::LeftButton);
    dialogs.dialogs.fileAnswers.push_back(path + ".log");
    w.cmdSave_Click();
    EXPECT_EQ(QFileInfo(path + ".log").size(), 0);

    // A save that fails is told with the file and the cause (every cause in
    // the log file's own test).
    const size_t messages = dialogs.dialogs.messages.size();
    const QString nowhere = st.folder() + "/无此目录/记录.log";
    dialogs.dialogs.fileAnswers.push_back(nowhere);
    w.cmdSave_Click();
    EXPECT_FALSE(QFileInfo::exists(nowhere));
    ASSERT_EQ(dialogs.dialogs.messages.size(), messages + 1);
    EXPECT_EQ(dialogs.dialogs.messages.back().text,
              QStringLiteral("文件或文件夹不存在，诊断记录不能保存到：\n") + nowhere);

    // The running station's database is refused (the file box's "替换" asked
    // nothing of the station) and stays as it is.
    const QString database = st.databasePath();
    QFile db(database);
    ASSERT_TRUE(db.open(QIODevice::ReadOnly));
    const QByteArray kept = db.readAll();
    db.close();
    dialogs.dialogs.fileAnswers.push_back(database);
    w.cmdSave_Click();
    ASSERT_EQ(dialogs.dialogs.messages.size(), messages + 2);
    EXPECT_EQ(
        dialogs.dialogs.messages.back().text,
        QStringLiteral("不能把诊断记录写到 %1：那是站点的数据库，什么都没有写入").arg(database));
    ASSERT_TRUE(db.open(QIODevice::ReadOnly));
    EXPECT_TRUE(db.readAll() == kept);
}

// The name the box returns is the name written, never that name with ".log"
// added after the box asked whether to replace it; only a regular file takes
// the log: a FIFO would hold the window until a reader came, a device is no
// log's place. Each is refused as nothing opened for writing.
TEST_F(DoctorWindowTest, SavesUnderTheNameChosenAndOnlyIntoAFile) {
    measure::FormDoctor& w = forms::FormDoctor();
    w.edText->setPlainText(QStringLiteral("串口工作正常\n"));
    const QString earlier = st.folder() + "/记录.log";
    const QString fifo = st.folder() + "/fifo";
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // A reader waits: a write into the pipe would not block but be taken.
    const int reader = ::open(QFile::encodeName(fifo).constData(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    const QString notAFile = QStringLiteral("这不是普通文件，诊断记录不能保存到：\n");
    const struct {
        const char* name;
        QString answer;
        QString told;  // "" saved under the answer
    } rows[] = {
        {"a name without .log", st.folder() + "/记录", QString()},
        {"a FIFO with its reader waiting", fifo, notAFile + fifo},
        {"a device", QStringLiteral("/dev/full"), notAFile + QStringLiteral("/dev/full")},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        ASSERT_TRUE(testsupport::writeBytes(earlier, "earlier"));
        const size_t messages = dialogs.dialogs.messages.size();
        dialogs.dialogs.fileAnswers.push_back(r.answer);
        w.cmdSave_Click();
        EXPECT_EQ(testsupport::fileBytes(earlier), QByteArray("earlier"));
        if (r.told.isEmpty()) {
            EXPECT_EQ(dialogs.dialogs.messages.size(), messages);
            EXPECT_EQ(testsupport::fileBytes(r.answer), platform::toGbk("串口工作正常\r\n"));
            continue;
        }
        ASSERT_EQ(dialogs.dialogs.messages.size(), messages + 1);
        EXPECT_EQ(dialogs.dialogs.messages.back().text, r.told);
    }
    char got[64];
    EXPECT_LE(::read(reader, got, sizeof got), 0) << "the pipe took the log";
    ::close(reader);
}

// The station's real file box adds ".log" to a name typed without it before
// it asks whether to replace a file: an earlier 记录.log is asked about, and
// kept when the keeper says no.
TEST_F(DoctorWindowTest, TheFileBoxAsksAboutTheNameWithItsLog) {
    measure::FormDoctor& w = forms::FormDoctor();
    const QString earlier = st.folder() + "/记录.log";
    ASSERT_TRUE(testsupport::writeBytes(earlier, "earlier"));
    QStringList asked;
    int shown = 0;
    QTimer keeper;
    keeper.setInterval(10);
    QObject::connect(&keeper, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            asked << box->text();
            if (auto* no = box->button(QMessageBox::No))
                no->click();
            else
                box->reject();
            return;
        }
        auto* files = qobject_cast<QFileDialog*>(modal);
        if (!files) return;
        if (shown++ > 0) {  // still open after the question: the keeper gives up
            files->reject();
            return;
        }
        auto* name = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (!name) {
            ADD_FAILURE() << "not Qt's file box as known";
            files->reject();
            return;
        }
        name->setText(QStringLiteral("记录"));
        QMetaObject::invokeMethod(files, "accept", Qt::QueuedConnection);  // from the loop
    });
    platform::setUserDialogs(nullptr);
    keeper.start();
    w.cmdSave_Click();
    keeper.stop();
    platform::setUserDialogs(&dialogs.dialogs);
    ASSERT_EQ(asked.size(), 1) << asked.join('\n').toStdString();
    EXPECT_TRUE(asked.first().contains(QStringLiteral("记录.log"))) << asked.first().toStdString();
    EXPECT_EQ(testsupport::fileBytes(earlier), QByteArray("earlier"));
    EXPECT_FALSE(QFile::exists(st.folder() + "/记录"));
}

TEST_F(DoctorWindowTest, ClosingTheWindowWhileTheControlPausesSendsNothingMore) {
    // Closed while the self-test's command pause still runs: the window and
    // its control go at once, the command byte never leaves, and a new window
    // starts with an empty log.
    measure::FormDoctor& w = forms::FormDoctor();
    QPointer<measure::FormDoctor> gone(&w);
    w.cmdMain_Click();  // returns at once, the pause runs on a timer
    w.close();
    EXPECT_FALSE(forms::FormDoctorLoaded());
    flushDeletes();
    EXPECT_TRUE(gone.isNull());
    pumpFor(800);  // past the scaled pause
    EXPECT_TRUE(sim.received().isEmpty());
    EXPECT_TRUE(forms::FormDoctor().edText->toPlainText().isEmpty());
}

TEST_F(DoctorWindowTest, UnloadClosesThePort) {
    measure::FormDoctor& w = forms::FormDoctor();
    sim.faults().loopBackPlug = true;
    run(w.cmdComm);
    QPointer<QObject> control = w.ZEDA;
    w.close();
    flushDeletes();
    EXPECT_FALSE(forms::FormDoctorLoaded());
    EXPECT_TRUE(control.isNull());
    EXPECT_EQ(forms::FormDoctor().vars().TestKind, SerialTest)
        << "the last test outlives the window";
}

}  // namespace
