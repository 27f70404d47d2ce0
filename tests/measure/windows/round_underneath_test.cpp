// A round goes on underneath whatever the keeper opens, at whatever moment it
// is opened: a modal window, a message box or a question opened during the
// control's pause before its first command byte, during a handler's 3-second
// wait, or between two units stays open while the round stores every unit
// that delivers and ends. The keeper's window is opened from a timer, as a
// click is delivered: by whichever event loop is running at that moment.
#include <gtest/gtest.h>

#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMessageBox>
#include <QTimer>
#include <functional>
#include <optional>

#include "core/compaction/compaction.h"
#include "core/windows/guarded_application.h"
#include "core/windows/window_openers.h"
#include "tests/measure/windows/round_window_fixture.h"

using namespace roundwindow;
using core::windows::WindowId;

namespace {

// Longer than any round here takes on a slow machine; a window held longer
// than this is closed and the case fails.
constexpr int kHoldLimitMs = 90000;

// Shows `box` modally until `met` holds, then closes it; true when `met`
// closed it, false when the limit did.
bool holdOpenUntil(QDialog& box, const std::function<bool()>& met) {
    bool closedByIt = false;
    QElapsedTimer open;
    open.start();
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, &box, [&] {
        if (met()) {
            closedByIt = true;
            box.done(0);
        } else if (open.elapsed() > kHoldLimitMs) {
            box.done(0);
        }
    });
    poll.start();
    box.exec();
    return closedByIt;
}

enum class Opened { ModalWindow, MessageBox, Question };
enum class Moment { FirstCommandPause, HandlersWait, BetweenUnits };

class RoundUnderneathTest : public RoundWindowTest {
protected:
    void SetUp() override {
        RoundWindowTest::SetUp();
        // Unit 4 answers with frames too short to be data: its last pass
        // raises ceDataError, whose handler waits 3 s before the round goes on.
        sim.unit(4).corruptRequests = 0;
        sim.unit(4).emptyFrameRequests = 9999;
    }
    void TearDown() override {
        core::windows::openers().unregisterWindow(WindowId::FrmTQ);
        RoundWindowTest::TearDown();
    }

    // The round has ended and every storehouse of a delivering unit is stored
    // (units 3 and 4 store nothing, so the status does not say done).
    bool roundDone(Formjc& w) {
        return w.statusPanel1->text() == QStringLiteral("状态:  有未能存储的仓房") &&
               !storedBlobs(1).empty() && !storedBlobs(2).empty() && !storedBlobs(3).empty();
    }

    bool isMoment(Formjc& w, Moment m) {
        const QString status = w.statusPanel1->text();
        switch (m) {
            case Moment::FirstCommandPause:
                return status == QStringLiteral("状态：  正在联络通信主机") &&
                       sim.received().isEmpty();
            case Moment::HandlersWait:
                return status == QStringLiteral("状态:  数据采集不完全,可能是通讯干挠");
            case Moment::BetweenUnits:
                // Unit 1 stored, unit 2 (the silo) asked for next.
                return status == QStringLiteral("状态:  正在检测2号分机...") &&
                       !storedBlobs(1).empty() && storedBlobs(3).empty();
        }
        return false;
    }

    // Opens `o` and holds it open until the round is done; true when the
    // round finished while it stayed open.
    bool openUntilDone(Opened o, Formjc& w) {
        const auto done = [&] { return roundDone(w); };
        switch (o) {
            case Opened::ModalWindow: {
                bool met = false;
                core::windows::openers().registerWindow(
                    WindowId::FrmTQ, {[&] {
                                          QDialog d;
                                          d.setWindowTitle(QStringLiteral("天气情况"));
                                          met = holdOpenUntil(d, done);
                                      },
                                      {},
                                      {}});
                core::windows::openers().showModal(WindowId::FrmTQ);
                return met;
            }
            case Opened::MessageBox: {
                QMessageBox box(QMessageBox::NoIcon, QStringLiteral("zedida"),
                                QStringLiteral("数据库压缩完毕！"), QMessageBox::Ok);
                return holdOpenUntil(box, done);
            }
            case Opened::Question: {
                QMessageBox box(QMessageBox::NoIcon, QStringLiteral("zedida"),
                                QStringLiteral("是否备份数据库"),
                                QMessageBox::Yes | QMessageBox::No);
                return holdOpenUntil(box, done);
            }
        }
        return false;
    }
};

TEST_F(RoundUnderneathTest, WhatTheKeeperOpensHoldsNothingUp) {
    const std::pair<Moment, const char*> moments[] = {
        {Moment::FirstCommandPause, "the pause before the first command byte"},
        {Moment::HandlersWait, "a handler's 3-second wait"},
        {Moment::BetweenUnits, "between two units"}};
    const std::pair<Opened, const char*> opened[] = {{Opened::ModalWindow, "a modal window"},
                                                     {Opened::MessageBox, "a message box"},
                                                     {Opened::Question, "a question"}};
    for (const auto& [m, when] : moments)
        for (const auto& [o, what] : opened) {
            SCOPED_TRACE(std::string(what) + " opened at " + when);
            st.exec("DELETE FROM TestData");
            sim.clearLog();
            Formjc& w = forms::Formjc();
            w.show();
            bool opening = false, doneWhileOpen = false;
            QTimer watch;
            watch.setInterval(10);
            QObject::connect(&watch, &QTimer::timeout, [&] {
                if (opening || !isMoment(w, m)) return;
                opening = true;
                watch.stop();
                doneWhileOpen = openUntilDone(o, w);
            });
            watch.start();
            QTest::mouseClick(w.Testcom, Qt::LeftButton);
            ASSERT_TRUE(pumpUntil([&] { return opening && roundDone(w); }))
                << "opened: " << opening << "; " << w.statusPanel1->text().toStdString();
            EXPECT_TRUE(doneWhileOpen) << "the round waited for the keeper's window";
            EXPECT_EQ(dialogs.dialogs.texts().count(notStoredList({kDataErrorUnit4, kAbsentUnit3})),
                      1);
            dialogs.dialogs.messages.clear();
            forms::unloadFormjc();
            testsupport::flushDeletes();
        }
}

// 压缩数据库 between two units of a round, on a station opened as the
// station's start opens it: whichever box the compaction ends with (压缩完毕,
// the refusal after the question while a window's own connection is open, a
// failure's) stays on screen while the round stores every unit that delivers
// and ends, naming only the storehouses of the two units that never deliver.
TEST_F(RoundUnderneathTest, TheCompactionsBoxesHoldNothingUp) {
    enum class End { Compacted, RefusedAfterTheQuestion, Failed };
    const struct {
        const char* name;
        End end;
        core::CompactionOutcome outcome;
    } rows[] = {
        {"压缩完毕", End::Compacted, core::CompactionOutcome::Compacted},
        {"the refusal after the question", End::RefusedAfterTheQuestion,
         core::CompactionOutcome::Refused},
        {"a failure (the backup folder cannot be made)", End::Failed,
         core::CompactionOutcome::Failed},
    };
    const QString backupFolder = QDir(st.folder()).filePath(QStringLiteral("HLAN"));
    const core::CompactionPlaces places{st.folder(), testsupport::kKey, backupFolder};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        st.exec("DELETE FROM TestData");
        sim.clearLog();
        dialogs.dialogs.messages.clear();
        st.openAtStart(core::shared(), backupFolder);
        if (r.end == End::Failed) {
            QFile blocker(backupFolder);  // a file where the folder should be
            ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
        }
        std::shared_ptr<db::Connection> windowsOwn;  // as the silo display's
        QString endBox;
        bool doneWhileOpen = false;
        dialogs.dialogs.onMessage = [&](const platform::MessageRequest& m) {
            if (m.text == QStringLiteral("是否备份数据库")) {
                if (r.end == End::RefusedAfterTheQuestion)
                    windowsOwn = db::Connection::open(st.databasePath(), testsupport::kKey);
                return;
            }
            if (!endBox.isEmpty()) return;  // the round's own, inside the end's box
            endBox = m.text;
            Formjc& w = forms::Formjc();
            doneWhileOpen = pumpUntil([&] { return roundDone(w); }, kHoldLimitMs);
        };
        Formjc& w = forms::Formjc();
        w.show();
        bool opening = false;
        std::optional<core::CompactionOutcome> outcome;
        QTimer watch;
        watch.setInterval(10);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (opening || !isMoment(w, Moment::BetweenUnits)) return;
            opening = true;
            watch.stop();
            st.release();  // the test's own look at the rows is no holder
            dialogs.dialogs.messageAnswers = {platform::MsgResult::Ok};
            outcome = core::compactMainDatabase(places, core::shared(), core::windows::tellFailure);
        });
        watch.start();
        QTest::mouseClick(w.Testcom, Qt::LeftButton);
        ASSERT_TRUE(pumpUntil([&] { return outcome && roundDone(w); }))
            << "opened: " << opening << "; " << w.statusPanel1->text().toStdString() << "; "
            << dialogs.dialogs.texts().join(" | ").toStdString();
        dialogs.dialogs.onMessage = nullptr;
        windowsOwn.reset();
        EXPECT_EQ(*outcome, r.outcome) << dialogs.dialogs.texts().join(" | ").toStdString();
        EXPECT_TRUE(doneWhileOpen) << "the round waited for the box " << endBox.toStdString();
        const QStringList texts = dialogs.dialogs.texts();
        // Its end names only the two units that never deliver.
        EXPECT_EQ(texts.filter(notStoredList({})),
                  QStringList{notStoredList({kDataErrorUnit4, kAbsentUnit3})})
            << texts.join(" | ").toStdString();
        EXPECT_TRUE(texts.filter(QStringLiteral("未设置分机的仓温个数")).isEmpty());
        expectStoredAsSent(1, 1);
        expectStoredAsSent(2, 1);
        expectStoredAsSent(3, 2);
        forms::unloadFormjc();
        testsupport::flushDeletes();
        QFile::remove(backupFolder);
        QDir(backupFolder).removeRecursively();
    }
}

}  // namespace
