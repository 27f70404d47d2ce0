// However a round ends after storehouses could not be stored (another program
// holds the database while unit 1's rows are written), the keeper is told
// them once: the message and its "orva:" line, never twice, never lost, never
// in the next round's list. What ends a round stops all that shows it running,
// and a step of an ended round leaves the next round alone.
#include <gtest/gtest.h>

#include <QPointer>
#include <QTimer>
#include <map>
#include <memory>
#include <string>

#include "platform/db/db_failure.h"
#include "platform/settings.h"
#include "tests/measure/windows/round_window_fixture.h"
#include "tests/support/stderr_capture.h"
#include "zeda/zeda_interface.h"

using namespace roundwindow;

namespace {

// How the round ends, and when.
enum class Ending {
    ItsEnd,                 // the round runs to its end
    ExitAfterLaterUnit,     // 退出 once unit 2's rows are in
    ExitInErrorWait,        // 退出 during unit 4's 3-second error wait
    AutoCloseInRetryPass,   // automatic mode closes the window while silent unit 2 is asked again
    ClearAfterUnitData,     // 清除 right after unit 1's data, its query tick pending
    ClearInErrorWait,       // 清除 during unit 4's 3-second error wait
    ClearInRetryPass,       // 清除 as unit 4, its frame refused, is asked again
    RestartInErrorWait,     // 清除, 全选, 开始检测 during unit 4's 3-second error wait
    RestartInHostLostWait,  // the same during the lost host's 3-second wait
    HostLost,               // the host unit falls silent after unit 1's data; nobody acts
    PortLost,               // the port's other end goes after unit 1's data; nobody acts
    Babble,                 // unit 2's data request answered without end; nobody acts
};

bool endsByExit(Ending e) {
    return e == Ending::ExitAfterLaterUnit || e == Ending::ExitInErrorWait ||
           e == Ending::AutoCloseInRetryPass;
}
bool endsByRestart(Ending e) {
    return e == Ending::RestartInErrorWait || e == Ending::RestartInHostLostWait;
}
// The endings that run into the lost host's 3-second wait with nobody acting.
bool endsByHostLost(Ending e) {
    return e == Ending::HostLost || e == Ending::PortLost || e == Ending::Babble;
}
bool errorWaitOfUnit4(Ending e) {
    return e == Ending::ExitInErrorWait || e == Ending::ClearInErrorWait ||
           e == Ending::RestartInErrorWait;
}

// The moment the ending's action comes (the turn of the loop after the
// window has handled `event` of `unit`, which the control raised for the
// `n`th time); never for the endings that need none.
bool actsAt(Ending e, int event, int unit, int n) {
    switch (e) {
        case Ending::ExitAfterLaterUnit:
            return event == zeda::ceDataReceived && unit == 2;
        case Ending::ClearAfterUnitData:
            return event == zeda::ceDataReceived && unit == 1;
        case Ending::ExitInErrorWait:
        case Ending::ClearInErrorWait:
        case Ending::RestartInErrorWait:
            return event == zeda::ceDataError;
        case Ending::RestartInHostLostWait:
            return event == zeda::ceTimeout;
        case Ending::ClearInRetryPass:
            return event == zeda::ceQuerying && unit == 4 && n == 2;
        case Ending::ItsEnd:
        case Ending::AutoCloseInRetryPass:
        case Ending::HostLost:
        case Ending::PortLost:
        case Ending::Babble:
            break;
    }
    return false;
}

// What still shows a round running; empty when nothing does.
std::string stillRunning(Formjc& w) {
    std::string out;
    if (w.TimerQuery.isActive()) out += " TimerQuery";
    if (w.TimerProcess.isActive()) out += " TimerProcess";
    if (w.Timersd.isActive()) out += " Timersd";
    if (!w.Probar->isHidden()) out += " the bar";
    if (w.statusPanel1->text().contains(QStringLiteral("正在检测")))
        out += " status " + w.statusPanel1->text().toStdString();
    return out;
}

// Pumps until the window has gone (the guard lets it go once its steps have run).
bool gone(const QPointer<Formjc>& w) {
    return pumpUntil([&] {
        testsupport::flushDeletes();
        return w.isNull();
    });
}

class RoundEndingsTest : public RoundWindowTest {
protected:
    void TearDown() override {
        if (holding_) st.exec("ROLLBACK");
        core::shared().AutoMeasure = false;
        RoundWindowTest::TearDown();
    }

    // The units and the mode for `e`, over a database with no readings.
    void prepare(Ending e) {
        if (simClosed_) {
            // A fresh line after the row that took the old one away.
            ASSERT_TRUE(sim.open());
            platform::Settings::instance().setOverride(platform::Settings::portKey(1),
                                                       sim.devicePath());
            simClosed_ = false;
        }
        st.exec("DELETE FROM TestData");
        sim.clearLog();
        sim.resetCounts();
        sim.faults() = zedasim::Faults{};
        sim.unit(2).silentRequests = 0;
        sim.unit(4).corruptRequests = 99;  // a bad checksum: the round goes on at once
        sim.unit(4).emptyFrameRequests = 0;
        if (errorWaitOfUnit4(e)) {
            // Frames too short to be data: the handler waits 3 s.
            sim.unit(4).corruptRequests = 0;
            sim.unit(4).emptyFrameRequests = 9999;
        }
        core::SharedState& s = core::shared();
        s.AutoMeasure = e == Ending::AutoCloseInRetryPass;
        s.AutoRunCount = 0;
        s.AutoStopped = 0;
        if (e == Ending::AutoCloseInRetryPass) {
            // Unit 4 delivers and starts the close; unit 2 keeps the round
            // asking it again well past the close.
            sim.unit(4).corruptRequests = 0;
            sim.unit(2).silentRequests = 9999;
        }
    }

    // Another program holds the database until unit 1's rows have failed.
    void holdDatabase() {
        st.exec("BEGIN IMMEDIATE");
        holding_ = true;
    }
    void releaseDatabase() {
        if (!holding_) return;
        st.exec("COMMIT");
        holding_ = false;
    }

    bool holding_ = false;
    bool simClosed_ = false;
};

TEST_F(RoundEndingsTest, StoreFailuresAreToldOnceHoweverTheRoundEnds) {
    struct Row {
        const char* name;
        Ending ending;
        // Beside unit 1's: the storehouses of the units that had failed in
        // the exchange by the ending (unit 3 is absent from the first).
        QStringList failed;
        // The list that ends the round started anew, "" for none.
        QString next = {};
    };
    const QString silentUnit2 = QStringLiteral("筒仓（2号分机不可用）");
    // Never asked for their data once the host unit was lost.
    const QString lostUnit2 = QStringLiteral("筒仓（通讯主机失去回应）");
    const QString lostUnit4 = QStringLiteral("中仓（通讯主机失去回应）");
    const Row rows[] = {
        {"its end", Ending::ItsEnd, {kChecksumUnit4, kAbsentUnit3}},
        {"退出 after a later unit stored", Ending::ExitAfterLaterUnit, {kAbsentUnit3}},
        {"退出 during a unit's 3-second error wait",
         Ending::ExitInErrorWait,
         {kDataErrorUnit4, kAbsentUnit3}},
        {"the automatic close during a retry pass",
         Ending::AutoCloseInRetryPass,
         {kAbsentUnit3, silentUnit2}},
        {"清除 right after a unit's data", Ending::ClearAfterUnitData, {kAbsentUnit3}},
        {"清除 during a unit's 3-second error wait",
         Ending::ClearInErrorWait,
         {kDataErrorUnit4, kAbsentUnit3}},
        // Its frame is told only in the last pass.
        {"清除 as a unit whose frame was refused is asked again",
         Ending::ClearInRetryPass,
         {kChecksumUnit4, kAbsentUnit3}},
        {"清除 + 开始检测 during a unit's 3-second error wait",
         Ending::RestartInErrorWait,
         {kDataErrorUnit4, kAbsentUnit3},
         notStoredList({kDataErrorUnit4, kAbsentUnit3})},
        {"清除 + 开始检测 during the lost host's 3-second wait",
         Ending::RestartInHostLostWait,
         {lostUnit4, kAbsentUnit3, lostUnit2},
         notStoredList({kChecksumUnit4, kAbsentUnit3})},
        {"the lost host's 3-second wait, nobody acting",
         Ending::HostLost,
         {lostUnit4, kAbsentUnit3, lostUnit2}},
        {"the port's other end gone mid-round, nobody acting",
         Ending::PortLost,
         {lostUnit4, kAbsentUnit3, lostUnit2}},
        // Unit 2's frame never ends; unit 4's command byte drowns in it.
        {"a unit's data request answered without end, nobody acting",
         Ending::Babble,
         {lostUnit4, kAbsentUnit3, QStringLiteral("筒仓（数据采集不完全,可能是通讯干挠）")}},
    };
    // Unit 1's storehouses, kept out by the other program.
    const QString locked = QStringLiteral("（") + db::kLockedText + QStringLiteral("）");
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const Ending e = r.ending;
        const QString notStored =
            unwrittenList(QStringList{"东仓" + locked, "西仓" + locked} + r.failed);
        const QString orvaLine = "orva: " + notStored.simplified();
        prepare(e);
        if (HasFatalFailure()) return;
        dialogs.dialogs.messages.clear();
        testsupport::StderrCapture err;
        holdDatabase();

        Formjc& w = forms::Formjc();  // in automatic mode the load starts the round
        ASSERT_NE(w.zeda(), nullptr) << w.controlError().toStdString();
        QPointer<Formjc> alive(&w);
        w.show();
        bool acted = false, done = false, finished = false;
        bool closedByItsTimer = false, finishedBeforeClose = false;
        std::string runningAfterClear, runningLater;
        bool newBarAtFirstByte = false, firstByteSeen = false;
        bool hostLost = false, afterHostLostWait = false;
        std::map<std::pair<int, int>, int> raised;  // by event and unit
        QObject watch;
        // Runs after the window's own handler (connected later).
        w.zeda()->connectOnComm(&watch, [&](int ev) {
            const int unit = w.zeda()->WorkFJ();
            const int n = ++raised[{ev, unit}];
            if (ev == zeda::ceDataReceived && unit == 1 && holding_) {
                releaseDatabase();
                // The host unit stops answering from the next command byte on.
                if (e == Ending::RestartInHostLostWait || e == Ending::HostLost)
                    sim.faults().silentAt = sim.commandCount() + 1;
                // The cable is pulled: the simulator's end of the line closes.
                if (e == Ending::PortLost)
                    QTimer::singleShot(0, &watch, [&] {
                        sim.close();
                        simClosed_ = true;
                    });
                // Unit 2's command byte comes next, then its data request.
                if (e == Ending::Babble) {
                    sim.faults().babbleAt = sim.commandCount() + 2;
                    simClosed_ = true;  // the next row needs a quiet line
                }
            }
            if (ev == zeda::cefinished) finished = true;
            if (ev == zeda::ceTimeout && endsByHostLost(e) && !hostLost) {
                hostLost = true;
                // Queued behind the window's own wait: runs once its step has.
                w.zeda()->waitThen(0, [&] { afterHostLostWait = true; });
            }
            if (acted || !actsAt(e, ev, unit, n)) return;
            acted = true;
            // The keeper's click comes from the event loop, as clicks do.
            QTimer::singleShot(0, &w, [&] {
                switch (e) {
                    case Ending::ExitAfterLaterUnit:
                    case Ending::ExitInErrorWait:
                        w.exit->click();
                        break;
                    case Ending::ClearAfterUnitData:
                    case Ending::ClearInErrorWait:
                    case Ending::ClearInRetryPass:
                        w.Command3->click();
                        runningAfterClear = stillRunning(w);
                        break;
                    default: {
                        sim.faults().silentAt = 0;
                        sim.clearLog();
                        QObject::connect(&sim, &zedasim::HostUnitSim::messageReceived, &watch, [&] {
                            if (firstByteSeen) return;
                            firstByteSeen = true;
                            newBarAtFirstByte = !w.Probar->isHidden() && w.TimerProcess.isActive();
                        });
                        finished = false;
                        w.Command3->click();  // 清除
                        w.Command2->click();  // 全选
                        w.Testcom->click();   // 开始检测
                        break;
                    }
                }
                done = true;
            });
        });
        if (e == Ending::AutoCloseInRetryPass)
            QObject::connect(&w.Timerck, &QTimer::timeout, &watch, [&] {
                closedByItsTimer = true;
                finishedBeforeClose = finished;
            });
        else
            QTest::mouseClick(w.Testcom, Qt::LeftButton);

        switch (e) {
            case Ending::ItsEnd:
                ASSERT_TRUE(pumpUntil([&] { return finished; }));
                break;
            case Ending::ClearAfterUnitData:
            case Ending::ClearInErrorWait:
            case Ending::ClearInRetryPass:
                ASSERT_TRUE(pumpUntil([&] { return done; }));
                // Past the query tick, a bar step and a blink that must not come.
                testsupport::pumpFor(700);
                runningLater = stillRunning(w);
                break;
            case Ending::RestartInErrorWait:
            case Ending::RestartInHostLostWait:
                ASSERT_TRUE(pumpUntil([&] { return done && finished; }))
                    << dialogs.dialogs.texts().join(" | ").toStdString();
                break;
            case Ending::HostLost:
            case Ending::PortLost:
            case Ending::Babble:
                ASSERT_TRUE(pumpUntil([&] { return afterHostLostWait; }))
                    << dialogs.dialogs.texts().join(" | ").toStdString();
                EXPECT_FALSE(finished);
                EXPECT_EQ(dialogs.dialogs.texts().count(QStringLiteral("通讯主机失去回应！")), 1);
                break;
            default:  // gone once its handlers' steps have run
                ASSERT_TRUE(gone(alive)) << dialogs.dialogs.texts().join(" | ").toStdString();
                break;
        }
        ASSERT_FALSE(holding_) << "unit 1 never delivered";
        const int toldAtTheEnding = dialogs.dialogs.texts().count(notStored);

        // Whatever is left goes; nothing more may be told.
        forms::unloadFormjc();
        ASSERT_TRUE(gone(alive));
        const QStringList texts = dialogs.dialogs.texts();
        QStringList lists{notStored};
        if (!r.next.isEmpty()) lists << r.next;
        EXPECT_EQ(texts.filter(notStoredList({})).join(" | ").toStdString(),
                  lists.join(" | ").toStdString())
            << texts.join(" | ").toStdString();
        if (!endsByExit(e)) {
            EXPECT_EQ(toldAtTheEnding, 1) << "told only at the unload";
        }
        const QStringList lines = err.stationLines();
        EXPECT_EQ(lines.count(orvaLine), 1) << lines.join('\n').toStdString();

        switch (e) {
            case Ending::ExitAfterLaterUnit:
                expectStoredAsSent(3, 2);
                break;
            case Ending::AutoCloseInRetryPass:
                EXPECT_TRUE(closedByItsTimer);
                EXPECT_FALSE(finishedBeforeClose) << "the round had ended before the close";
                break;
            case Ending::ClearAfterUnitData:
            case Ending::ClearInErrorWait:
            case Ending::ClearInRetryPass:
                EXPECT_EQ(runningAfterClear, "") << "after 清除";
                EXPECT_EQ(runningLater, "") << "a while after 清除";
                break;
            default:
                break;
        }
        if (endsByRestart(e)) {
            EXPECT_TRUE(firstByteSeen);
            EXPECT_TRUE(newBarAtFirstByte) << "the old round's step hid the new round's bar";
            EXPECT_FALSE(texts.contains(QStringLiteral("检测完毕！")));
            expectStoredAsSent(1, 1);  // the new round's
        }
    }
}

}  // namespace

// However a storehouse chosen for a round comes to have no row of it, it is
// in the round's list at its end, with the cause, and no "检测完毕！" is shown
// over rows that were not stored: the session closed when the unit delivers
// (its wiring cannot be read), the wiring unread because another program
// holds the file alone (every storehouse of each unit, the plan's first
// among them; held at 开始检测 already, no unit is looked up and no round
// runs), a storehouse moved off its unit once the round has begun, a unit
// with no environment channel set, a unit that sent too
// little, a unit whose wiring holds a value no window takes (every storehouse
// of it, the value named, nothing stored, not under a number no window takes
// either), whether or not the unit answers; a storehouse on a unit no round
// reaches, one whose unit has no point wired (it sends its air pair alone,
// the "no data" frame), and units that fail in the exchange. The list is
// headed as a failed write only where a row was refused as it was written
// (its own wiring's value, the database's refusal).
TEST_F(RoundEndingsTest, EveryStorehouseNotStoredIsInTheRoundsList) {
    enum class Lost {
        WiringUnread,
        WiringLocked,
        LockedAtStart,  // no round: not one chosen storehouse's unit could be looked up
        Moved,          // 西仓 moved to unit 3 once the round has begun
        NoChannels,
        TooShort,
        WiringRefused,
        RowRefused,
        NoUnit,
        NoPoints,
        DataError,  // unit 4 answers every request with the "no data" frame
        Exchange,   // unit 4's frames fail their checksum, unit 3 is absent
    };
    const QString locked = db::kLockedText;
    const struct {
        const char* name;
        Lost lost;
        QString box;    // told when the unit's data comes, "" for none
        QString cause;  // beside each storehouse in the list; "" where `houses` name theirs
        QStringList houses;
        const char* spoil = "";  // SQL that makes the case, and that mends it
        const char* mend = "";
        std::vector<int> noRow;            // storehouse numbers with no row
        std::vector<int> storedAsSentOf1;  // unit 1's storehouses stored as sent
        QStringList chosenToo = {};        // chosen beside 东仓, 西仓 and 筒仓
        // A row of the list was refused as it was written: the list is
        // headed as the failed write. Otherwise the storehouses are named alone.
        bool failedWrite = false;
    } rows[] = {
        {"the session closed as unit 2 delivers",
         Lost::WiringUnread,
         QString(),
         QStringLiteral("数据库未打开"),
         {QStringLiteral("筒仓")},
         "",
         "",
         {3},
         {1}},
        {"another program holds the file alone, the wiring not read yet",
         Lost::WiringLocked,
         QString(),
         locked,
         {QStringLiteral("东仓"), QStringLiteral("西仓"), QStringLiteral("筒仓")},
         "",
         "",
         {1, 3},
         {}},
        {"another program holds the file alone at 开始检测",
         Lost::LockedAtStart,
         QStringLiteral("没有选择库"),
         locked,
         {QStringLiteral("东仓"), QStringLiteral("筒仓"), QStringLiteral("西仓")},
         "",
         "",
         {1, 2, 3},
         {}},
        {"西仓 moved off unit 1 before it delivered",
         Lost::Moved,
         QString(),
         QStringLiteral("1号分机的数据中没有该仓"),
         {QStringLiteral("西仓")},
         "",
         "UPDATE BuildInfor SET FenjiNo = 1 WHERE HouseNo = '西仓'",
         {2},
         {}},
        {"unit 2 with no environment channel set",
         Lost::NoChannels,
         QStringLiteral("未设置分机的仓温个数"),
         QStringLiteral("未设置分机的仓温个数"),
         {QStringLiteral("筒仓")},
         "UPDATE BuildInfor SET NeiWS = 0 WHERE HouseNo = '筒仓'",
         "UPDATE BuildInfor SET NeiWS = 1 WHERE HouseNo = '筒仓'",
         {3},
         {1}},
        {"unit 2 sends too little",
         Lost::TooShort,
         QStringLiteral("需要"),
         QStringLiteral("收到的数据不完整"),
         {QStringLiteral("筒仓")},
         "",
         "",
         {3},
         {1}},
        {"a splitter of unit 1 with 32767 points",
         Lost::WiringRefused,
         QString(),
         QStringLiteral("分线器设置中仓房“东仓”第1号分线器的“点数”（表BuildType的FxqDs列）的值“3276"
                        "7”不是0到512的整数"),
         {QStringLiteral("东仓"), QStringLiteral("西仓")},
         "UPDATE BuildType SET FxqDs = 32767 WHERE HouseNo = 1 AND FxqNo = 1",
         "UPDATE BuildType SET FxqDs = (SELECT FxqDs FROM BuildType WHERE HouseNo = 1 AND "
         "FxqNo = 2) WHERE HouseNo = 1 AND FxqNo = 1",
         {1, 2},
         {}},
        {"the silo's in-store position 7",
         Lost::WiringRefused,
         QString(),
         QStringLiteral(
             "仓房布点中仓房“筒仓”的“仓温/湿位置”（表BuildInfor的NeiWS列）的值“7”不是1到4的整数"),
         {QStringLiteral("筒仓")},
         "UPDATE BuildInfor SET NeiWS = 7 WHERE HouseNo = '筒仓'",
         "UPDATE BuildInfor SET NeiWS = 1 WHERE HouseNo = '筒仓'",
         {3},
         {1}},
        // A value of one storehouse's own row: the unit's others are stored.
        {"西仓's correction 99",
         Lost::WiringRefused,
         QString(),
         QStringLiteral("仓房布点中仓房“西仓”的“温度修正值”（表BuildInfor的TempCorrection列）的值“9"
                        "9”不是0到20之间的数"),
         {QStringLiteral("西仓")},
         "UPDATE BuildInfor SET TempCorrect = 1, TempCorrection = 99 WHERE HouseNo = '西仓'",
         "UPDATE BuildInfor SET TempCorrect = 0, TempCorrection = 0 WHERE HouseNo = '西仓'",
         {2},
         {1},
         {},
         true},
        {"the database refuses 西仓's row",
         Lost::RowRefused,
         QString(),
         QString(),
         {QStringLiteral("西仓")},
         "CREATE TRIGGER refuse BEFORE INSERT ON TestData WHEN NEW.HouseNo = 2 "
         "BEGIN SELECT RAISE(ABORT, 'refused'); END",
         "DROP TRIGGER refuse",
         {2},
         {1},
         {},
         true},
        {"the silo numbered -1 in StoreHouse",
         Lost::WiringRefused,
         QString(),
         QStringLiteral("仓房信息中仓房“筒仓”的“仓库编号”（表StoreHouse的HouseNo列）的值“-"
                        "1”不是1到32767的整数"),
         {QStringLiteral("筒仓")},
         "UPDATE StoreHouse SET HouseNo = -1 WHERE HouseName = '筒仓'",
         "UPDATE StoreHouse SET HouseNo = 3 WHERE HouseName = '筒仓'",
         {3, -1},
         {1}},
        // Written by another program or an old file: no round reaches it.
        {"the silo on unit 33",
         Lost::NoUnit,
         QString(),
         QStringLiteral(
             "仓房布点中仓房“筒仓”的“分机号”（表BuildInfor的FenjiNo列）的值“33”不是1到32的整数"),
         {QStringLiteral("筒仓")},
         "UPDATE BuildInfor SET FenjiNo = 33 WHERE HouseNo = '筒仓'",
         "UPDATE BuildInfor SET FenjiNo = 2 WHERE HouseNo = '筒仓'",
         {3},
         {1}},
        {"the silo on unit 32.5",
         Lost::NoUnit,
         QString(),
         QStringLiteral("仓房布点中仓房“筒仓”的“分机号”（表BuildInfor的FenjiNo列）的值“32."
                        "5”不是1到32的整数"),
         {QStringLiteral("筒仓")},
         "UPDATE BuildInfor SET FenjiNo = 32.5 WHERE HouseNo = '筒仓'",
         "UPDATE BuildInfor SET FenjiNo = 2 WHERE HouseNo = '筒仓'",
         {3},
         {1}},
        {"unit 4 sends no data three times",
         Lost::DataError,
         QString(),
         QString(),
         {kDataErrorUnit4},
         "",
         "",
         {5},
         {1},
         {QStringLiteral("中仓")}},
        {"unit 4's checksums wrong, unit 3 absent",
         Lost::Exchange,
         QString(),
         QString(),
         {kChecksumUnit4, kAbsentUnit3},
         "",
         "",
         {4, 5},
         {1},
         {QStringLiteral("中仓"), QStringLiteral("北仓")}},
        // As 仓房布点 adds it: 长/圈数 1, 宽/电缆数 2, 高/层数 255, 中继器个数 0.
        // Its points would reach the unit only through splitters. Last: it
        // stays in the depot.
        {"新仓 on unit 32 with no splitter",
         Lost::NoPoints,
         QString(),
         QStringLiteral("没有测温点：仓房布点的中继器个数或分线器设置的点数为0"),
         {QStringLiteral("新仓")},
         "",
         "",
         {6},
         {1},
         {QStringLiteral("新仓")}},
    };
    core::SharedState& s = core::shared();
    const auto words = unitPayloadWords(loadDepotWiring(s, 2), 2, sent[2]);
    const QVector<quint16> full(words.begin(), words.end());
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        prepare(Ending::ItsEnd);
        if (*r.spoil) {
            st.exec(QString::fromUtf8(r.spoil));
            st.open(s);
        }
        if (r.lost == Lost::TooShort) sim.setUnitWords(2, full.mid(0, 4));
        if (r.lost == Lost::DataError) {
            sim.unit(4).corruptRequests = 0;
            sim.unit(4).emptyFrameRequests = 9999;
        }
        if (r.lost == Lost::NoPoints) {
            st.addHouse(6, QStringLiteral("新仓"), 32, 0, 1);
            st.exec(
                "UPDATE BuildInfor SET FxqCount = 0, BudianLong = 1, BudianWidth = 2, "
                "BudianHeigh = 255, PlanLeft = 9200, PlanTop = 2700 WHERE HouseNo = '新仓'");
            st.open(s);
            UnitReadings air;
            air.env = {{15.0f, 60.0f}};
            const auto words = unitPayloadWords(loadDepotWiring(s, 32), 32, air);
            ASSERT_EQ(words.size(), 2u) << "not the air pair alone";
            sim.setUnits({1, 2, 4, 32});
            sim.setUnitWords(32, QVector<quint16>(words.begin(), words.end()));
        }
        dialogs.dialogs.messages.clear();
        testsupport::StderrCapture err;

        Formjc& w = forms::Formjc();
        ASSERT_NE(w.zeda(), nullptr) << w.controlError().toStdString();
        w.show();
        // The round measures 东仓, 西仓 and 筒仓 (units 1 and 2) and the row's own.
        const QStringList chosen =
            QStringList{QStringLiteral("东仓"), QStringLiteral("西仓"), QStringLiteral("筒仓")} +
            r.chosenToo;
        for (int i = 1; i <= w.ButtonCount; ++i)
            if (!chosen.contains(w.cang[i]->text())) w.setCangBackColor(i, plan::kYellow);
        std::shared_ptr<db::Connection> alone;
        if (r.lost == Lost::LockedAtStart) {
            // The storehouse rows the lookups read are not in either.
            alone = st.connect();
            alone->exec("BEGIN EXCLUSIVE");
            EXPECT_THROW(s.data.RsStoreHouse->requery(), db::DbError);
        }
        bool finished = false;
        QObject watch;
        w.zeda()->connectOnComm(&watch, [&](int ev) {
            // Once the round has begun, nobody may read the file; the
            // storehouse rows the session would read again (a requery that
            // met the lock) are not in.
            if (ev == zeda::ceQuerying && w.zeda()->WorkFJ() == 1 && r.lost == Lost::WiringLocked &&
                !alone) {
                alone = st.connect();
                alone->exec("BEGIN EXCLUSIVE");
                EXPECT_THROW(s.data.RsBuildInfor->requery(), db::DbError);
            }
            // After the window's own handler: unit 1's rows are in.
            if (ev == zeda::ceDataReceived && w.zeda()->WorkFJ() == 1 &&
                r.lost == Lost::WiringUnread)
                core::CloseDatabase(s.data);
            // As 仓房布点 would move it while the round goes on underneath.
            if (ev == zeda::ceQuerying && w.zeda()->WorkFJ() == 1 && r.lost == Lost::Moved) {
                st.exec("UPDATE BuildInfor SET FenjiNo = 3 WHERE HouseNo = '西仓'");
                s.data.RsBuildInfor->requery();
            }
            if (ev == zeda::cefinished) finished = true;
        });
        QTest::mouseClick(w.Testcom, Qt::LeftButton);
        if (r.lost == Lost::LockedAtStart) {
            EXPECT_FALSE(w.roundRunning());
        } else {
            ASSERT_TRUE(pumpUntil([&] { return finished; }))
                << dialogs.dialogs.texts().join(" | ").toStdString();
        }
        if (alone) alone->rollback();
        if (r.lost == Lost::WiringUnread) st.open(s);

        QStringList names;
        for (const QString& h : r.houses)
            names << (r.cause.isEmpty() ? h : h + QStringLiteral("（%1）").arg(r.cause));
        const QString list = r.failedWrite ? unwrittenList(names) : notStoredList(names);
        const QStringList texts = dialogs.dialogs.texts();
        EXPECT_EQ(texts.count(list), 1) << texts.join(" | ").toStdString();
        EXPECT_FALSE(texts.contains(QStringLiteral("检测完毕！")));
        EXPECT_EQ(texts.filter(QStringLiteral("未设置分机的仓温个数")).size(),
                  r.lost == Lost::NoChannels ? 2 : 0);
        if (!r.box.isEmpty()) {
            EXPECT_TRUE(texts.first().startsWith(r.box)) << texts.join(" | ").toStdString();
        } else if (r.lost != Lost::WiringUnread && r.lost != Lost::WiringLocked) {
            EXPECT_EQ(texts.size(), 1) << texts.join(" | ").toStdString();
        }
        EXPECT_EQ(err.stationLines().count("orva: " + list.simplified()), 1);
        for (int house : r.noRow) EXPECT_TRUE(storedBlobs(house).empty()) << house;
        for (int house : r.storedAsSentOf1) expectStoredAsSent(house, 1);

        forms::unloadFormjc();
        testsupport::flushDeletes();
        if (*r.mend) {
            st.exec(QString::fromUtf8(r.mend));
            st.open(s);
        }
        if (r.lost == Lost::TooShort) sim.setUnitWords(2, full);
    }
}
