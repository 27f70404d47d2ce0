// End to end: the measurement window offscreen, the real control loaded by
// its ProgID, the host-unit simulator on a pty and a real station database.
// The keeper selects, presses "开始检测", and every storehouse's stored row
// decodes to exactly the readings the simulator sent.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPointer>
#include <QPushButton>

#include "core/core_windows.h"
#include "core/windows/automatic_tick.h"
#include "core/windows/elided_button.h"
#include "platform/db/connection.h"
#include "platform/db/database_files.h"
#include "platform/settings.h"
#include "tests/measure/windows/round_window_fixture.h"
#include "tests/support/serial_lock_names.h"
#include "tests/support/stderr_capture.h"
#include "tests/support/time_limit.h"
#include "zeda/zeda_interface.h"

using namespace roundwindow;
using RoundTest = RoundWindowTest;

// A copy of the database taken as soon as a round has ended holds its rows:
// every commit goes into the file itself, and no journal is left beside it.
TEST_F(RoundTest, AtTheEndOfARoundItsRowsAreInTheFileAndNothingBesideIt) {
    Formjc& w = forms::Formjc();
    ASSERT_NE(w.zeda(), nullptr) << w.controlError().toStdString();
    const QString copy = st.folder() + "/copy.mdb";
    bool checked = false;
    // Looked at inside the round's end message, before any later turn of the loop.
    dialogs.dialogs.onMessage = [&](const platform::MessageRequest& r) {
        if (!endOfRound(r.text) || checked) return;
        checked = true;
        for (const QString& c : db::companionFiles(st.databasePath()))
            EXPECT_FALSE(QFileInfo::exists(c)) << c.toStdString();
        ASSERT_TRUE(QFile::copy(st.databasePath(), copy));
        auto c = db::Connection::open(copy, testsupport::kKey);
        EXPECT_EQ(c->scalar("SELECT count(DISTINCT HouseNo) FROM TestData").toInt(), 3);
    };
    Run();
    EXPECT_TRUE(checked);
}

TEST_F(RoundTest, SelectStartAndEveryStorehouseStoresWhatItsUnitSent) {
    Formjc& w = forms::Formjc();
    ASSERT_NE(w.zeda(), nullptr) << w.controlError().toStdString();
    ASSERT_EQ(w.ButtonCount, 5);
    EXPECT_EQ(w.cangTag(1).left(4), QStringLiteral("01fj"));
    // The two whose units delivered nothing are named in place of "检测完毕！".
    EXPECT_EQ(Run(), notStoredList({kChecksumUnit4, kAbsentUnit3}));

    expectStoredAsSent(1, 1);
    expectStoredAsSent(2, 1);
    expectStoredAsSent(3, 2);
    EXPECT_TRUE(storedBlobs(4).empty());  // absent unit
    EXPECT_TRUE(storedBlobs(5).empty());  // corrupt frames
    auto air = st.connect()->query(
        "SELECT HouseNo, InTemperature, OutTemperature, InHumidity, OutHumidity FROM TestData "
        "ORDER BY HouseNo");
    ASSERT_EQ(air.size(), 3);
    // Unit 1's channels 1, 2, 3: outside 11/50, 东仓 12/51, 西仓 13/52.
    EXPECT_FLOAT_EQ(air[0][1].toFloat(), 12.0f);
    EXPECT_FLOAT_EQ(air[0][2].toFloat(), 11.0f);
    EXPECT_FLOAT_EQ(air[1][1].toFloat(), 13.0f);
    EXPECT_FLOAT_EQ(air[1][4].toFloat(), 50.0f);
    EXPECT_FLOAT_EQ(air[2][1].toFloat(), 12.0f);  // the silo, channel 1 of unit 2
    EXPECT_FLOAT_EQ(air[2][2].toFloat(), 11.0f);  // unit 1's outside pair

    // Colours: data red, absent unit white, corrupt frames cyan; all disabled.
    EXPECT_EQ(w.cangBackColor(1), plan::kRed);
    for (int i = 1; i <= w.ButtonCount; ++i) {
        const QString unit = w.cangTag(i).left(2);
        const QColor expected = unit == "03"   ? plan::kWhite
                                : unit == "04" ? plan::kCyan
                                               : plan::kRed;
        EXPECT_EQ(w.cangBackColor(i), expected) << w.cangTag(i).toStdString();
        EXPECT_FALSE(w.cang[i]->isEnabled());
    }
    EXPECT_FALSE(w.Testcom->isEnabled());
    // Nor does the status say done over them.
    EXPECT_EQ(w.statusPanel1->text(), QStringLiteral("状态:  有未能存储的仓房"));
}

TEST_F(RoundTest, MultiSaveKeepsEveryRunOfTheDayOtherwiseTheLastOne) {
    Run();
    Formjc& w = forms::Formjc();
    QTest::mouseClick(w.Command3, Qt::LeftButton);  // 清除
    QTest::mouseClick(w.Command2, Qt::LeftButton);  // 全选
    Run();
    EXPECT_EQ(storedBlobs(1).size(), 1u);
    EXPECT_EQ(storedBlobs(3).size(), 1u);

    QTest::mouseClick(w.cmdbc, Qt::LeftButton);
    EXPECT_EQ(w.cmdbc->text(), QStringLiteral("取消多次保存"));
    EXPECT_EQ(core::shared().MultiSave, 1);
    QTest::mouseClick(w.Command3, Qt::LeftButton);
    QTest::mouseClick(w.Command2, Qt::LeftButton);
    Run();
    EXPECT_EQ(storedBlobs(1).size(), 2u);
    EXPECT_EQ(storedBlobs(3).size(), 2u);
    expectStoredAsSent(3, 2);
}

TEST_F(RoundTest, SelectionByUnitAndNothingSelected) {
    Formjc& w = forms::Formjc();
    int east = 0, west = 0;
    for (int i = 1; i <= w.ButtonCount; ++i) {
        if (w.cang[i]->text() == QStringLiteral("东仓")) east = i;
        if (w.cang[i]->text() == QStringLiteral("西仓")) west = i;
    }
    QTest::mouseClick(w.cang[east], Qt::LeftButton);  // green → the whole unit yellow
    EXPECT_EQ(w.cangBackColor(west), plan::kYellow);
    QTest::mouseClick(w.cang[west], Qt::LeftButton);
    EXPECT_EQ(w.cangBackColor(east), plan::kGreen);

    QTest::mouseClick(w.Command3, Qt::LeftButton);  // 清除: all yellow
    QTest::mouseClick(w.Testcom, Qt::LeftButton);
    EXPECT_EQ(dialogs.dialogs.texts(), QStringList{QStringLiteral("没有选择库")});
    EXPECT_EQ(dialogs.dialogs.messages.back().title, QStringLiteral("请注意!"));
    EXPECT_FALSE(w.roundRunning());
    EXPECT_TRUE(sim.received().isEmpty());  // no DataGather

    // A selected storehouse whose name StoreHouse does not know: no unit, no round.
    st.exec("UPDATE StoreHouse SET HouseName = '改名' WHERE HouseNo = 5");
    st.open(core::shared());
    QTest::mouseClick(w.Command3, Qt::LeftButton);
    for (int i = 1; i <= w.ButtonCount; ++i)
        if (w.cang[i]->text() == QStringLiteral("中仓"))
            QTest::mouseClick(w.cang[i], Qt::LeftButton);
    QTest::mouseClick(w.Testcom, Qt::LeftButton);
    EXPECT_TRUE(dialogs.dialogs.texts().contains(QStringLiteral("没有选择库")));
    // …and the storehouse is named, with why it has no unit.
    EXPECT_TRUE(dialogs.dialogs.texts().contains(notStoredList({"中仓（无对应的仓编号）"})))
        << dialogs.dialogs.texts().join(" | ").toStdString();
    EXPECT_TRUE(sim.received().isEmpty());
}

// A port or a wait 检测设置 would not take starts no exchange: the keeper
// is told which and the chosen storehouses turn blue, nothing is sent.
TEST_F(RoundTest, APortOrWaitNoWindowTakesStartsNoRound) {
    Formjc& w = forms::Formjc();
    const struct {
        const char* set;
        const char* says;
    } cases[] = {
        {"Comm = 9",
         "检测设置中的“串口选择”（表CanShuA的Comm列）的值“9”不是1到4的整数，不能开始检测。"},
        {"WaitTime = 32767",
         "检测设置中的“等待时间”（表CanShuA的WaitTime列）的值“32767”不是4到50的整数，不能开始检测"
         "。"},
        {"WaitTime = NULL",
         "检测设置中的“等待时间”（表CanShuA的WaitTime列）没有值，应是4到50的整数，不能开始检测。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.set);
        st.exec(QStringLiteral("UPDATE CanShuA SET %1").arg(QString::fromLatin1(c.set)));
        st.open(core::shared());
        dialogs.dialogs.messages.clear();
        QTest::mouseClick(w.Command3, Qt::LeftButton);  // 清除
        QTest::mouseClick(w.Command2, Qt::LeftButton);  // 全选
        QTest::mouseClick(w.Testcom, Qt::LeftButton);
        EXPECT_EQ(dialogs.dialogs.texts(), QStringList{QString::fromUtf8(c.says)});
        EXPECT_EQ(w.statusPanel1->text(), QStringLiteral("状态:  检测设置有误"));
        for (int i = 1; i <= w.ButtonCount; ++i) EXPECT_EQ(w.cangBackColor(i), plan::kBlue);
        EXPECT_FALSE(w.roundRunning());
        EXPECT_TRUE(sim.received().isEmpty());
        st.exec("UPDATE CanShuA SET Comm = 1, WaitTime = 4");  // the fixture's own
    }
    st.open(core::shared());
}

TEST_F(RoundTest, FanCommandDuringARoundEndsItFirst) {
    Formjc& w = forms::Formjc();
    w.show();
    QTest::mouseClick(w.Testcom, Qt::LeftButton);
    ASSERT_TRUE(w.roundRunning());
    w.Testcom_Click();   // refused while the round runs
    w.Command3_Click();  // as the fan windows do
    EXPECT_FALSE(w.roundRunning());
    EXPECT_TRUE(w.Testcom->isEnabled());
    for (int i = 1; i <= w.ButtonCount; ++i) EXPECT_EQ(w.cangBackColor(i), plan::kYellow);
}

TEST_F(RoundTest, AutomaticMeasurementRunsTwoCycles) {
    // A run counts as done when its highest unit (4) has delivered.
    sim.unit(4).corruptRequests = 0;
    core::SharedState& s = core::shared();
    s.MultiSave = 1;
    s.AutoMeasure = true;
    s.AutoStopped = 0;
    // The main window's 5-second timer, as it reopens the window.
    QTimer timerzd;
    timerzd.setInterval(200);
    QObject::connect(&timerzd, &QTimer::timeout, [&] {
        if (s.AutoStopped == 0)
            core::windows::openers().showModeless(core::windows::WindowId::Formjc);
    });
    timerzd.start();
    ASSERT_TRUE(
        pumpUntil([&] { return s.AutoRunCount >= 2 && storedBlobs(3).size() >= 2; }, 240000))
        << "runs " << s.AutoRunCount << "; " << dialogs.dialogs.texts().join(" | ").toStdString();
    timerzd.stop();
    EXPECT_FALSE(dialogs.dialogs.texts().contains(QStringLiteral("检测完毕！")));
    expectStoredAsSent(1, 1);
    expectStoredAsSent(3, 2);
    // "停止" ends the cycle.
    Formjc& w = forms::Formjc();
    w.Label3_Click();
    EXPECT_FALSE(s.AutoMeasure);
    EXPECT_EQ(s.AutoRunCount, 0);
}

// Automatic measurement over a depot with an absent unit while the keeper is
// away: the first cycle's list, left unanswered, holds the cycles up no more
// than it gets a later cycle's box stacked on it; every cycle names the
// unit's storehouse on its "orva:" line.
TEST_F(RoundTest, AutomaticCyclesStackNoListOnAnUnansweredOne) {
    sim.unit(4).corruptRequests = 0;  // the highest unit delivers and starts the close
    core::SharedState& s = core::shared();
    s.AutoMeasure = true;
    s.AutoStopped = 0;
    const QString list = notStoredList({kAbsentUnit3});
    QObject watch;
    int ended = 0;  // rounds ended, in every window the cycle opened
    // The main window's 5-second timer, as it reopens the window.
    QTimer timerzd;
    timerzd.setInterval(200);
    QObject::connect(&timerzd, &QTimer::timeout, &watch, [&] {
        if (core::windows::automaticTickWaits(s)) return;
        if (s.AutoStopped == 0)
            core::windows::openers().showModeless(core::windows::WindowId::Formjc);
        if (!forms::FormjcLoaded()) return;
        Formjc& w = forms::Formjc();
        if (w.property("watched").toBool()) return;
        w.setProperty("watched", true);
        QObject::connect(&w, &Formjc::roundEnded, &watch, [&] { ++ended; });
    });
    int mostUp = 0;
    bool held = false, answered = false;
    dialogs.dialogs.onMessage = [&](const platform::MessageRequest& r) {
        mostUp = std::max(mostUp, platform::openModalDialogs());
        if (r.text != list || held) return;
        held = true;
        // Unanswered while two more cycles run; then the cycle is stopped.
        EXPECT_TRUE(pumpUntil([&] { return ended >= 3; }, 240000)) << "rounds " << ended;
        timerzd.stop();
        s.AutoMeasure = false;
        answered = true;
    };
    testsupport::StderrCapture err;
    timerzd.start();
    ASSERT_TRUE(pumpUntil([&] { return answered; }, 240000))
        << dialogs.dialogs.texts().join(" | ").toStdString();
    EXPECT_TRUE(pumpUntil([&] {
        testsupport::flushDeletes();
        return !forms::FormjcLoaded();
    }));
    dialogs.dialogs.onMessage = nullptr;

    EXPECT_EQ(mostUp, 1);
    const QStringList texts = dialogs.dialogs.texts();
    EXPECT_EQ(texts.count(list), 1) << texts.join(" | ").toStdString();
    EXPECT_FALSE(texts.contains(QStringLiteral("检测完毕！")));
    const QStringList lines = err.stationLines();
    EXPECT_GE(lines.count("orva: " + list.simplified()), 3) << lines.join('\n').toStdString();
    EXPECT_EQ(lines.count("orva: " + list.simplified()), lines.size())
        << lines.join('\n').toStdString();
}

// The control's events as the window handles them: status texts, the colours
// and enabled states of the unit's buttons, the timers and the messages.
TEST_F(RoundTest, EachEventWritesItsStatusAndColoursItsUnit) {
    Formjc& w = forms::Formjc();
    w.show();
    ASSERT_NE(w.zeda(), nullptr);
    auto unitButtons = [&](int unit) {
        std::vector<int> out;
        for (int i = 1; i <= w.ButtonCount; ++i)
            if (w.cang[i]->toolTip() == QString::number(unit)) out.push_back(i);
        return out;
    };
    auto event = [&](int unit, int ev) {
        w.zeda()->setWorkFJ(quint8(unit));
        w.OnComm(ev);
    };
    struct Row {
        int unit, ev;
        QString status;
        QColor colour;  // of the unit's buttons, now disabled
        bool query;     // TimerQuery started
    };
    const Row rows[] = {
        {3, zeda::ceFJError, "状态:  3号分机不可用", plan::kWhite, true},
        {4, zeda::ceSumError, "状态:  接收数据校验错", plan::kCyan, true},
        {2, zeda::ceDataError, "状态:  数据采集不完全,可能是通讯干挠", plan::kOrange, false},
    };
    for (const Row& r : rows) {
        w.TimerQuery.stop();
        event(r.unit, r.ev);
        EXPECT_EQ(w.statusPanel1->text(), r.status);
        EXPECT_EQ(w.TimerQuery.isActive(), r.query) << r.ev;
        ASSERT_FALSE(unitButtons(r.unit).empty());
        for (int i : unitButtons(r.unit)) {
            EXPECT_EQ(w.cangBackColor(i), r.colour) << r.ev;
            EXPECT_FALSE(w.cang[i]->isEnabled());
        }
    }
    EXPECT_EQ(w.cangBackColor(unitButtons(1).front()), plan::kGreen);  // others untouched

    event(0, zeda::ceQuerying);  // no unit yet: the text stays
    EXPECT_EQ(w.statusPanel1->text(), QStringLiteral("状态:  数据采集不完全,可能是通讯干挠"));
    EXPECT_FALSE(w.Probar->isHidden());
    event(1, zeda::ceQuerying);
    EXPECT_EQ(w.statusPanel1->text(), QStringLiteral("状态:  正在检测1号分机..."));
    event(1, zeda::ceSented);
    EXPECT_EQ(w.statusPanel1->text(), QStringLiteral("状态:  主机已回应"));
    EXPECT_EQ(w.Probar->value(), w.Probar->maximum());

    // A lost host: the selected buttons turn blue, the blink stops, the keeper is told.
    w.Timersd.start();
    event(1, zeda::ceTimeout);
    EXPECT_EQ(w.statusPanel1->text(), QStringLiteral("状态:  通讯主机失去回应"));
    for (int i : unitButtons(1)) EXPECT_EQ(w.cangBackColor(i), plan::kBlue);
    EXPECT_EQ(w.cangBackColor(unitButtons(3).front()), plan::kWhite);
    EXPECT_FALSE(w.Timersd.isActive());
    EXPECT_TRUE(w.Probar->isHidden());
    EXPECT_EQ(dialogs.dialogs.texts(), QStringList{QStringLiteral("通讯主机失去回应！")});
    EXPECT_EQ(dialogs.dialogs.messages.back().title, QStringLiteral("zedida"));

    event(2, zeda::cePortBusy);
    EXPECT_EQ(w.statusPanel1->text(), QStringLiteral("状态:  端口超出范围或端口已打开"));
    w.Command3_Click();  // 清除: yellow and enabled again
    w.Command2_Click();  // 全选
    event(2, zeda::cePortError);
    EXPECT_EQ(w.statusPanel1->text(), QStringLiteral("状态:  端口不可用"));
    for (int i = 1; i <= w.ButtonCount; ++i) EXPECT_EQ(w.cangBackColor(i), plan::kBlue);
    for (int i : unitButtons(2)) EXPECT_FALSE(w.cang[i]->isEnabled());
    EXPECT_TRUE(w.cang[unitButtons(1).front()]->isEnabled());
}

// An automatic run starts inside the load, before the window is shown: the
// progress bar must stop and reset there too, and its step follows WaitTime.
TEST_F(RoundTest, ProgressBarOfAWindowNotShownYet) {
    st.exec("UPDATE CanShuA SET wireless = 0");  // first a wired line
    st.open(core::shared());
    Formjc& w = forms::Formjc();
    ASSERT_FALSE(w.isVisible());
    w.StartProgress();
    EXPECT_TRUE(w.TimerProcess.isActive());
    EXPECT_EQ(w.TimerProcess.interval(), 36);  // 1000 × (4 + 10) / 400 + 1
    w.FillProgress();
    EXPECT_FALSE(w.TimerProcess.isActive());
    EXPECT_EQ(w.Probar->value(), w.Probar->maximum());
    w.ResetProgress();
    EXPECT_TRUE(w.Probar->isHidden());
    EXPECT_EQ(w.Probar->value(), 0);

    st.exec("UPDATE CanShuA SET wireless = 1");
    st.open(core::shared());
    w.StartProgress();
    EXPECT_EQ(w.TimerProcess.interval(), 72);  // doubled over a radio link
    w.ResetProgress();
    EXPECT_FALSE(w.TimerProcess.isActive());
}

// "退出" (or the automatic close) while the round pauses or a handler's wait
// has its step still to run: the window goes at once. A pause of the control
// goes with it (its command byte never leaves); a handler's step still runs,
// and the window and its control are destroyed only after it.
TEST_F(RoundTest, UnloadWhileTheRoundWaitsEndsItSafely) {
    {
        Formjc& w = forms::Formjc();
        w.show();
        QPointer<Formjc> alive(&w);
        QTest::mouseClick(w.Testcom, Qt::LeftButton);  // returns during the 5 s pause
        ASSERT_TRUE(w.roundRunning());
        w.exit_Click();
        EXPECT_FALSE(forms::FormjcLoaded());
        testsupport::flushDeletes();
        EXPECT_TRUE(alive.isNull()) << "kept, though nothing of it waits";
        testsupport::pumpFor(int(8000 * 0.08));  // well past the pause
        EXPECT_TRUE(sim.received().isEmpty()) << "a command byte of a closed window went out";
    }
    {
        Formjc& w = forms::Formjc();
        w.show();
        QPointer<Formjc> alive(&w);
        w.StartProgress();
        w.zeda()->setWorkFJ(2);
        w.OnComm(zeda::ceDataError);  // waits 3 s before its step hides the bar
        EXPECT_FALSE(w.Probar->isHidden());
        w.Unload();
        EXPECT_FALSE(forms::FormjcLoaded());
        testsupport::flushDeletes();
        EXPECT_FALSE(alive.isNull()) << "destroyed before its handler's step ran";
        ASSERT_TRUE(pumpUntil([&] { return !alive || alive->Probar->isHidden(); }, 10000));
        EXPECT_FALSE(alive.isNull()) << "destroyed before its handler's step ran";
        ASSERT_TRUE(pumpUntil([&] { return alive.isNull(); }, 10000));
    }
    // The next touch loads a fresh window that measures as before.
    Run();
    expectStoredAsSent(1, 1);
}

// The buttons of every storehouse in the run, as the keeper sees them.
std::vector<QColor> planColours(Formjc& w) {
    std::vector<QColor> out;
    for (int i = 1; i <= w.ButtonCount; ++i) out.push_back(w.cangBackColor(i));
    return out;
}

// A host that stops answering while the round contacts it: the blink stops
// before the message, so the buttons are blue while "通讯主机失去回应！" is up
// and stay blue after it; no "检测完毕！" follows, but every storehouse,
// never asked for its data, is named with the lost host.
TEST_F(RoundTest, ALostHostLeavesTheButtonsBlueDuringAndAfterItsMessage) {
    sim.faults().nakUnitLists = 99;
    Formjc& w = forms::Formjc();
    w.show();
    std::vector<QColor> inside;
    bool blinkInside = true;
    dialogs.dialogs.onMessage = [&](const platform::MessageRequest& m) {
        if (m.text != QStringLiteral("通讯主机失去回应！")) return;
        blinkInside = w.Timersd.isActive();
        // Let the blink's ticks come, as they would while the keeper reads.
        testsupport::pumpFor(1200);
        inside = planColours(w);
    };
    QTest::mouseClick(w.Testcom, Qt::LeftButton);
    ASSERT_TRUE(pumpUntil([&] { return !inside.empty(); }))
        << dialogs.dialogs.texts().join(" | ").toStdString();
    EXPECT_FALSE(blinkInside);
    for (const QColor& c : inside) EXPECT_EQ(c, plan::kBlue);
    testsupport::pumpFor(4500);  // the handler's wait, and then some
    for (const QColor& c : planColours(w)) EXPECT_EQ(c, plan::kBlue);
    QStringList all;
    for (int i = 1; i <= w.ButtonCount; ++i)
        all << w.cang[i]->text() + QStringLiteral("（通讯主机失去回应）");
    EXPECT_EQ(dialogs.dialogs.texts(),
              (QStringList{QStringLiteral("通讯主机失去回应！"), notStoredList(all)}));
    EXPECT_EQ(w.statusPanel1->text(), QStringLiteral("状态:  通讯主机失去回应"));
}

// A box raised while a unit's readings are stored (西仓's grain record has
// no moisture) stays up across several ticks of the blink, the control
// still on that unit: its storehouses, their data in, stay red ("测量完毕")
// at every tick and after the round, as every stored storehouse does.
TEST_F(RoundTest, StoredStorehousesStayRedWhileABoxOfTheirStoreIsUp) {
    st.exec("UPDATE GrainInfoHS SET Moisture = NULL WHERE HouseNo = 2");
    st.open(core::shared());
    Formjc& w = forms::Formjc();
    w.show();
    int ticks = 0;
    std::vector<std::vector<QColor>> atTicks;  // the plan after each tick inside the box
    bool boxUp = false;
    // Connected after the window's own blink: it sees what each tick left.
    QObject::connect(&w.Timersd, &QTimer::timeout, &w, [&] {
        if (!boxUp) return;
        ++ticks;
        atTicks.push_back(planColours(w));
    });
    dialogs.dialogs.onMessage = [&](const platform::MessageRequest& m) {
        if (m.text != QStringLiteral("取当前水分出错")) return;
        boxUp = true;
        // However slow the machine, at least three ticks come while it is up.
        EXPECT_TRUE(pumpUntil([&] { return ticks >= 3; }));
        boxUp = false;
    };
    EXPECT_EQ(Run(), notStoredList({kChecksumUnit4, kAbsentUnit3}));
    dialogs.dialogs.onMessage = nullptr;
    EXPECT_GE(ticks, 3);
    expectStoredAsSent(1, 1);
    expectStoredAsSent(2, 1);
    for (int i = 1; i <= w.ButtonCount; ++i) {
        const QString unit = w.cangTag(i).left(2);
        if (unit != "01" && unit != "02") continue;
        EXPECT_EQ(w.cangBackColor(i), plan::kRed) << w.cangTag(i).toStdString();
        if (unit != "01") continue;
        for (std::size_t t = 0; t < atTicks.size(); ++t)
            EXPECT_EQ(atTicks[t][i - 1], plan::kRed)
                << "tick " << t << ", " << w.cangTag(i).toStdString();
    }
}

// A port the round cannot have as it opens it: one that is not there, or
// one found in use (a name at its lock file that is no lock file: another
// user's FIFO there would hold Qt's open up). The round is over at once, its
// storehouses blue, with the port's status, and nothing is sent; after the
// handler's wait every chosen storehouse is named with that status, never
// "检测完毕！". After 清除 the next round measures.
TEST_F(RoundTest, APortTheRoundCannotHaveEndsItAtOnce) {
    enum class Port { Missing, InUse };
    const struct {
        const char* name;
        Port port;
        QString status;
    } rows[] = {
        {"not there", Port::Missing, QStringLiteral("端口不可用")},
        // Last: it may be skipped.
        {"found in use", Port::InUse, QStringLiteral("端口超出范围或端口已打开")},
    };
    platform::Settings& settings = platform::Settings::instance();
    Formjc& w = forms::Formjc();
    w.show();
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        std::unique_ptr<testsupport::PlantedNames> planted;
        if (r.port == Port::InUse) {
            if (testsupport::qtSerialLockFolder().isEmpty())
                GTEST_SKIP() << "no lock folder Qt could use";
            if (!testsupport::serialLockNamesFree(sim.devicePath()))
                GTEST_SKIP() << "a lock file of an earlier holder of this pty is still there";
            planted = std::make_unique<testsupport::PlantedNames>();
            ASSERT_TRUE(planted->fifo(testsupport::qtSerialLockPath(sim.devicePath())));
        } else {
            settings.setOverride(platform::Settings::portKey(1), st.folder() + "/no-such-port");
        }
        QTest::mouseClick(w.Command3, Qt::LeftButton);  // 清除
        QTest::mouseClick(w.Command2, Qt::LeftButton);  // 全选
        dialogs.dialogs.messages.clear();
        sim.clearLog();
        testsupport::StderrCapture err;
        {
            testsupport::EndWithin limit(60);
            QTest::mouseClick(w.Testcom, Qt::LeftButton);
        }
        EXPECT_EQ(w.statusPanel1->text(), QStringLiteral("状态:  ") + r.status);
        EXPECT_FALSE(w.roundRunning());
        for (const QColor& c : planColours(w)) EXPECT_EQ(c, plan::kBlue);
        testsupport::pumpFor(4000);  // the handler's wait, and then some
        EXPECT_FALSE(w.Timersd.isActive());
        EXPECT_TRUE(w.Probar->isHidden());
        QStringList all;
        for (int i = 1; i <= w.ButtonCount; ++i)
            all << w.cang[i]->text() + QStringLiteral("（%1）").arg(r.status);
        EXPECT_EQ(dialogs.dialogs.texts(), QStringList{notStoredList(all)});
        EXPECT_EQ(err.stationLines(), QStringList{"orva: " + notStoredList(all)});
        EXPECT_TRUE(sim.received().isEmpty());

        planted.reset();
        settings.setOverride(platform::Settings::portKey(1), sim.devicePath());
        QTest::mouseClick(w.Command3, Qt::LeftButton);  // 清除
        QTest::mouseClick(w.Command2, Qt::LeftButton);  // 全选
        Run();
        expectStoredAsSent(1, 1);
    }
}

// A presence reply with a bad checksum: the round ends at once with no unit
// read. No storehouse looks measured or untouched, the failure's status stays
// readable, and every storehouse is named with it in place of "检测完毕！".
TEST_F(RoundTest, ARoundWhereNoUnitDeliveredKeepsItsFailureColourAndText) {
    sim.faults().badPresenceChecksum = true;
    const QString end = Run();
    Formjc& w = forms::Formjc();
    EXPECT_EQ(w.statusPanel1->text(), QStringLiteral("状态:  接收数据校验错"));
    for (int i = 1; i <= w.ButtonCount; ++i) {
        EXPECT_EQ(w.cangBackColor(i), plan::kCyan) << i;
        EXPECT_FALSE(w.cang[i]->isEnabled()) << i;
    }
    EXPECT_TRUE(storedBlobs(1).empty());
    QStringList all;
    for (int i = 1; i <= w.ButtonCount; ++i)
        all << w.cang[i]->text() + QStringLiteral("（接收数据校验错）");
    EXPECT_EQ(dialogs.dialogs.texts(), QStringList{notStoredList(all)});
    EXPECT_EQ(end, notStoredList(all));
}

// A resistance check stores no row, so its round owes none: it ends in
// "检测完毕！" and names no storehouse, whatever its units answered.
TEST_F(RoundTest, AResistanceCheckOwesNoRow) {
    core::shared().MeasureKind = 2;
    EXPECT_EQ(Run(), QStringLiteral("检测完毕！"));
    EXPECT_EQ(dialogs.dialogs.texts(), QStringList{QStringLiteral("检测完毕！")});
    EXPECT_EQ(forms::Formjc().statusPanel1->text(), QStringLiteral("状态:  检测完毕"));
    EXPECT_EQ(st.connect()->scalar("SELECT count(*) FROM TestData").toInt(), 0);
}

// Rows that cannot be stored are told once, when the round has ended, in
// place of "检测完毕！", naming the storehouses.
TEST_F(RoundTest, StoreFailuresAreToldOnceAtTheEndInPlaceOfTheEnd) {
    st.exec(
        "CREATE TRIGGER refuse BEFORE INSERT ON TestData WHEN NEW.HouseNo IN (2, 3) "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    Formjc& w = forms::Formjc();
    w.show();
    bool roundOverAtMessage = false;
    dialogs.dialogs.onMessage = [&](const platform::MessageRequest&) {
        roundOverAtMessage = !w.roundRunning();
    };
    QTest::mouseClick(w.Testcom, Qt::LeftButton);
    ASSERT_TRUE(pumpUntil([&] { return !dialogs.dialogs.messages.empty() && !w.roundRunning(); }));
    testsupport::pumpFor(500);
    EXPECT_EQ(dialogs.dialogs.texts(),
              QStringList{unwrittenList({"西仓", "筒仓", kChecksumUnit4, kAbsentUnit3})});
    EXPECT_TRUE(roundOverAtMessage);
    expectStoredAsSent(1, 1);  // the others were stored
}

// A full disk is named beside every storehouse it kept out, as a lock is.
TEST_F(RoundTest, AFullDiskIsNamedBesideEachStorehouseNotStored) {
    db::Connection& c = *core::shared().data.RsTestData->connection();
    // The file may not grow by a page: SQLite says SQLITE_FULL, as on a full disk.
    c.exec(QStringLiteral("PRAGMA max_page_count = %1")
               .arg(c.scalar(QStringLiteral("PRAGMA page_count")).toInt()));
    Formjc& w = forms::Formjc();
    w.show();
    QTest::mouseClick(w.Testcom, Qt::LeftButton);
    ASSERT_TRUE(pumpUntil([&] { return !dialogs.dialogs.messages.empty() && !w.roundRunning(); }));
    testsupport::pumpFor(500);
    EXPECT_EQ(dialogs.dialogs.texts(),
              QStringList{unwrittenList({"东仓（磁盘空间不足）", "西仓（磁盘空间不足）",
                                         "筒仓（磁盘空间不足）", kChecksumUnit4, kAbsentUnit3})});
    EXPECT_TRUE(storedBlobs(1).empty());
}

// The plan buttons paint the colour table's exact colours, and a disabled
// button's caption is grey, not the enabled black.
TEST_F(RoundTest, PlanButtonsPaintTheTablesColoursAndLookDisabled) {
    Formjc& w = forms::Formjc();
    w.show();
    QPushButton* b = w.cang[1];
    auto faceAndDarkest = [&](const QColor& c, bool enabled) {
        w.setCangBackColor(1, c);
        b->setEnabled(enabled);
        const QImage img = b->grab().toImage();
        int darkest = 255;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                darkest = std::min(darkest, qGray(img.pixel(x, y)));
        return std::make_pair(QColor(img.pixel(3, 3)), darkest);
    };
    for (const QColor& c : {plan::kRed, plan::kBlue, plan::kGreen, plan::kCyan, plan::kOrange}) {
        EXPECT_EQ(faceAndDarkest(c, true).first, c) << c.name().toStdString();
    }
    // The border is dark, so compare the captions on a white face.
    w.cang[1]->setText(QStringLiteral("东仓"));
    const int enabledDark = faceAndDarkest(plan::kWhite, true).second;
    const int disabledDark = faceAndDarkest(plan::kWhite, false).second;
    EXPECT_LT(enabledDark, 0x40);
    EXPECT_GT(disabledDark, enabledDark + 0x30);
}

// A name as long as its box takes (255 characters) shows its start on the
// plan, cut with "…", never a slice from its middle; the button keeps the
// whole name.
TEST_F(RoundTest, APlanButtonShowsALongNameFromItsStart) {
    const QString name = QStringLiteral("东区第一储备粮库") + QString(247, QChar(0x4ED3));
    st.exec("UPDATE BuildInfor SET HouseNo = ? WHERE HouseNo = '中仓'", {name});
    st.exec("UPDATE StoreHouse SET HouseName = ? WHERE HouseName = '中仓'", {name});
    st.open(core::shared());
    Formjc& w = forms::Formjc();
    w.show();
    core::windows::ElidedButton* b = nullptr;
    for (int i = 1; i <= w.ButtonCount; ++i)
        if (w.cang[i]->text() == name) b = qobject_cast<core::windows::ElidedButton*>(w.cang[i]);
    ASSERT_NE(b, nullptr);
    const QString shown = b->shownText();
    EXPECT_TRUE(shown.startsWith(QStringLiteral("东区"))) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
}

TEST_F(RoundTest, LoadAndActivationStates) {
    core::SharedState& s = core::shared();
    s.MultiSave = 1;
    s.HostVersion = 0;
    {
        Formjc& w = forms::Formjc();
        w.syssmart->setChecked(true);
        w.show();
        EXPECT_EQ(w.cmdbc->text(), QStringLiteral("取消多次保存"));
        EXPECT_FALSE(w.ComTF->isEnabled());
        EXPECT_FALSE(w.CommandTFJ->isEnabled());
        EXPECT_TRUE(w.Label2->isHidden());  // not in automatic mode
        w.exit_Click();
    }
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Formjc& w = forms::Formjc();
    EXPECT_FALSE(w.syssmart->isChecked());  // unchecked at every load

    // The legend: 0, 1 and 7 explain nothing; 2 to 6 fill the colour legend.
    for (int k : {0, 1, 7}) w.Image1_Click(k);
    EXPECT_FALSE(core::forms::FormBZLoaded());
    w.Image1_Click(4);
    ASSERT_TRUE(core::forms::FormBZLoaded());
    EXPECT_EQ(core::forms::FormBZ().Label1->text(), QStringLiteral("淡兰色代表校验值出错"));
    EXPECT_EQ(core::forms::FormBZ().Label4->text(), QStringLiteral("3.库区可能有电磁干扰。"));
    core::forms::unloadFormBZ();

    // No storehouse configured: the message at load and at every activation.
    st.exec("DELETE FROM BuildInfor");
    st.open(s);
    forms::unloadFormjc();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Formjc& empty = forms::Formjc();
    empty.show();
    empty.Form_Activate();
    int shown = 0;
    for (const auto& m : dialogs.dialogs.messages)
        if (m.text == QStringLiteral("没有建立库!!") && m.title == QStringLiteral("注意!")) ++shown;
    EXPECT_GE(shown, 2);
}
