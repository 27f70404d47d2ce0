// The grain records through their three windows: the plan chooser, the
// records window and the date window, offscreen on real stations.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>

#include "config/config_windows.h"
#include "config/widgets/depot_plan.h"
#include "config/windows/FormLChuCang.h"
#include "config/windows/FormLQXX.h"
#include "config/windows/FrmCk.h"
#include "core/windows/window_openers.h"
#include "platform/db/db_failure.h"
#include "platform/dialogs.h"
#include "platform/settings.h"
#include "print/printing/report_printer.h"
#include "tests/config/grain/grain_fixture.h"
#include "tests/support/event_pump.h"
#include "tests/support/mount_namespace.h"

namespace {

using config::FormLChuCang;
using config::FormLQXX;
using config::FrmCk;
using config::testing::kOpen;
using core::windows::WindowId;

// Fixture shared by the grain tests. Each test gets a grain station, scripted dialogs whose shown
// texts and queued answers the tests read and set, and a freshly reset shared state that `s` stays
// bound to.
struct GrainWindows : ::testing::Test {
    config::testing::GrainStation st;
    platform::ScopedScriptedDialogs dialogs;
    // A fresh shared state for each test, bound once it is made.
    core::SharedState& s = (core::resetShared(), core::shared());
    QStringList picks;  // the dates the scripted date window returns, in turn

    // A hook on the date window stands in for its modal loop. Each time a window opens
    // FormLChuCang, PickedDate becomes the next entry of `picks`. This lets tests choose dates
    // without driving a real dialog.
    void SetUp() override {
        core::windows::WindowHooks h;
        h.showModal = [this] {
            // Once `picks` runs out, PickedDate is set to an empty string.
            // RefusalsStoreNothingAndKeepTheWindowOpen relies on this for its second window, which
            // finds the single pick already used.
            core::shared().PickedDate = picks.isEmpty() ? QString() : picks.takeFirst();
        };
        core::windows::openers().registerWindow(WindowId::FormLChuCang, h);
    }
    // Order matters here. Clearing the openers drops any real windows a test registered. Deferred
    // deletes are flushed while the shared state still exists, and only then is that state reset.
    void TearDown() override {
        core::windows::openers().clear();
        testsupport::flushDeletes();
        core::resetShared();
    }
    // An open batch of 500 checked 2021 after a closed one of 2020.
    void twoBatches() {
        st.clearGrain();
        st.grainRow("GrainInfo", QDate(2020, 6, 1), 400, QDate(2020, 1, 1));
        st.grainRow("GrainInfo", kOpen, 500, QDate(2021, 1, 1));
        st.grainRow("GrainInfoHS", {}, 500, QDate(2021, 1, 1));
    }
    // The session is opened first, and GrainHouseNo is set afterwards. The windows then load the
    // rows of storehouse `house`, which defaults to 1.
    void open(int house = 1) {
        st.openSession(core::shared());
        core::shared().GrainHouseNo = static_cast<std::int16_t>(house);
    }
    // The grain records' window, on two batches, printed into the PDF `folder`.
    void printWindowInto(const QString& folder) {
        // The PDF folder override lasts only for this one print. Command2_Click prints the records
        // window, and the overrides are cleared so later tests see the normal settings.
        platform::Settings::instance().setOverride(QString::fromLatin1(print::kPdfFolderSetting),
                                                   folder);
        twoBatches();
        open();
        FormLQXX w;
        w.Command2_Click();
        platform::Settings::instance().clearOverrides();
    }
    // Reads the current text of records box `i`. The tests below use box 2 for the out-date and
    // box 3 for the quantity.
    static QString box(const FormLQXX& w, int i) { return w.Combo2[i]->currentText(); }
    // Every row of the table with its rowid, a line each.
    QString rows(const char* table) {
        QString out;
        for (const db::Row& r :
             st.conn->query(QStringLiteral("SELECT rowid, * FROM %1 ORDER BY rowid").arg(table))) {
            for (const QVariant& v : r) out += v.toString() + QLatin1Char('|');
            out += QLatin1Char('\n');
        }
        return out;
    }
};

// The station starts with two storehouses. The first button starts green (selected) and the second
// yellow. Clicking button index 1 moves the green to it. 确定 then opens the records window once
// through the hook, with GrainHouseNo 2, which is index 1 plus one.
TEST_F(GrainWindows, TheChooserOpensTheRecordsOfTheGreenStorehouse) {
    open();
    int opened = 0;
    core::windows::WindowHooks h;
    h.showModal = [&] { ++opened; };
    core::windows::openers().registerWindow(WindowId::FormLQXX, h);
    FrmCk f;
    ASSERT_EQ(f.Picture1->buttonCount(), 2);
    EXPECT_EQ(f.Picture1->buttonColour(0), config::plan::kGreen);
    EXPECT_EQ(f.Picture1->buttonColour(1), config::plan::kYellow);
    f.XzCang_Click(1);
    EXPECT_EQ(f.Picture1->buttonColour(0), config::plan::kYellow);
    f.Image1_Click();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(s.GrainHouseNo, 2);

    // No storehouse: 确定 does nothing.
    st.exec("DELETE FROM BuildInfor");
    // The session is reopened after BuildInfor is emptied, so the new chooser sees no storehouses.
    open();
    FrmCk none;
    EXPECT_EQ(none.Picture1->buttonCount(), 0);
    // With no buttons, 确定 opens nothing, so `opened` stays at 1 from the first chooser.
    none.Image1_Click();
    EXPECT_EQ(opened, 1);
}

// Both rows of storehouse 1 are loaded, and the last one (index 1, the open batch) is shown first.
// Save and the edit frame stay disabled until an operation begins.
TEST_F(GrainWindows, LoadAndBrowse) {
    twoBatches();
    open();
    FormLQXX w;
    EXPECT_EQ(w.LoadedRows, 2);
    EXPECT_EQ(w.ShownRow, 1);
    EXPECT_EQ(box(w, 2), QString());  // the open batch shows no out-date
    EXPECT_EQ(box(w, 3), QStringLiteral("500"));
    EXPECT_EQ(box(w, 1), QStringLiteral("1号仓"));
    EXPECT_EQ(w.Combo1[1]->currentText(), QStringLiteral("F01010110"));
    EXPECT_FALSE(w.CommandBC->isEnabled());
    EXPECT_FALSE(w.Frame1->isEnabled());
    // The next-record button on the last row only reports that the end has been reached.
    w.CommandHou_Click();
    EXPECT_EQ(dialogs.dialogs.texts(), QStringList{QStringLiteral("已到尾记录,请尝试其他操作！")});
    w.CommandQian_Click();
    EXPECT_EQ(w.ShownRow, 0);
    // Dates are shown without zero padding: 2020-06-01 appears as "2020-6-1".
    EXPECT_EQ(box(w, 2), QStringLiteral("2020-6-1"));
    EXPECT_EQ(box(w, 3), QStringLiteral("400"));
    // Choosing a variety puts its code into box 5.
    ASSERT_GT(w.Combo2[6]->count(), 1);
    w.Combo2[6]->setCurrentIndex(1);
    // QComboBox emits activated only on a user choice, not on setCurrentIndex, so the test emits
    // it by hand to reach the window's handler.
    emit w.Combo2[6]->activated(1);
    EXPECT_FALSE(box(w, 5).isEmpty());
    EXPECT_NE(box(w, 5), QStringLiteral("E11010000"));
    EXPECT_TRUE(w.CommandBC->isEnabled());
}

TEST_F(GrainWindows, AnEmptyStorehouseRefusesTakingOut) {
    st.clearGrain();
    open();
    FormLQXX w;
    // An empty storehouse is reported as soon as the window loads, and box 2 then shows
    // "2098-1-1".
    EXPECT_EQ(dialogs.dialogs.texts(), QStringList{QStringLiteral("此库现在是空库，请入仓！")});
    EXPECT_EQ(box(w, 2), QStringLiteral("2098-1-1"));
    dialogs.dialogs.messages.clear();
    // With nothing in store, 出仓 is refused and no operation is started.
    w.Command1_Click();
    EXPECT_EQ(dialogs.dialogs.texts(), QStringList{QStringLiteral("没有能出仓的粮食！")});
    EXPECT_EQ(w.GrainOperation, config::grain::Operation::None);
}

TEST_F(GrainWindows, IntoOverABatchInStoreAsksFirst) {
    // Each answer gets its own fresh batches and window. "No" must leave the file exactly as the
    // snapshot recorded it; "Yes" must store the new batch.
    for (auto answer : {platform::MsgResult::No, platform::MsgResult::Yes}) {
        twoBatches();
        open();
        const QString before = st.snapshot();
        FormLQXX w;
        picks = {QStringLiteral("2024-05-01")};
        // Through the scripted hook, CommandTJ takes its date from `picks` and fills both box 7
        // and box 32 with it.
        w.CommandTJ_Click();
        EXPECT_EQ(box(w, 7), QStringLiteral("2024-05-01"));
        EXPECT_EQ(box(w, 32), QStringLiteral("2024-05-01"));
        w.Combo2[3]->setEditText(QStringLiteral("900"));
        dialogs.dialogs.messages.clear();
        dialogs.dialogs.messageAnswers = {answer};
        w.CommandBC_Click();
        // Saving over a batch that is still in store asks exactly one Yes/No question before
        // anything is written.
        ASSERT_EQ(dialogs.dialogs.messages.size(), 1u);
        EXPECT_EQ(dialogs.dialogs.messages[0].buttons, platform::MsgButtons::YesNo);
        if (answer == platform::MsgResult::No) {
            EXPECT_EQ(st.snapshot(), before);
            EXPECT_TRUE(w.CommandBC->isEnabled());
            EXPECT_NE(w.result(), QDialog::Accepted);
            continue;
        }
        // On "Yes", the open row takes the new count of 900 and the check date 2024-05-01, keeping
        // its 2158 out-date. GrainInfoHS still holds a single row.
        EXPECT_EQ(w.result(), QDialog::Accepted);
        EXPECT_EQ(st.grain(), (QList<db::Row>{{"2020-06-01", 400.0, "2020-01-01", 10.0},
                                              {"2158-01-01", 900.0, "2024-05-01", 10.0}}));
        EXPECT_EQ(st.grain("GrainInfoHS").size(), 1);
    }
}

TEST_F(GrainWindows, TakingOutAllOrPartAndChecking) {
    // Each case names the button that begins the operation, the answer to the all-out question, an
    // optional quantity to type, and the rows expected afterwards in GrainInfo and GrainInfoHS.
    struct Case {
        const char* what;
        void (FormLQXX::*button)();
        platform::MsgResult answer;  // to "粮食是否全部出仓?"
        const char* quantity;        // typed into box 3, nullptr: as the window set it
        QList<db::Row> grain;
        QList<db::Row> current;
    } cases[] = {
        {"all out",
         &FormLQXX::Command1_Click,
         platform::MsgResult::Yes,
         nullptr,
         {{"2020-06-01", 400.0, "2020-01-01", 10.0}, {"2024-05-01", 500.0, "2021-01-01", 10.0}},
         {}},
        {"part",
         &FormLQXX::Command1_Click,
         platform::MsgResult::No,
         "30",
         {{"2020-06-01", 400.0, "2020-01-01", 10.0},
          {"2158-01-01", 470.0, "2021-01-01", 10.0},
          {"2024-05-01", 30.0, "2024-05-01", 10.0}},
         {{QVariant(), 470.0, "2021-01-01", 10.0}}},
        {"plain check",
         &FormLQXX::Commandjctj_Click,
         platform::MsgResult::Yes,
         nullptr,
         {{"2020-06-01", 400.0, "2020-01-01", 10.0},
          {"2158-01-01", 500.0, "2021-01-01", 10.0},
          {"2024-05-01", 0.0, "2024-05-01", 10.0}},
         {{QVariant(), 500.0, "2021-01-01", 10.0}}},
        {"check with a loss",
         &FormLQXX::Commandjctj_Click,
         platform::MsgResult::Yes,
         "5",
         {{"2020-06-01", 400.0, "2020-01-01", 10.0},
          {"2158-01-01", 495.0, "2021-01-01", 10.0},
          {"2024-05-01", 5.0, "2024-05-01", 10.0}},
         {{QVariant(), 495.0, "2021-01-01", 10.0}}},
    };
    // Worked numbers for the cases: a part take-out of 30 leaves 500 − 30 = 470 in the open row
    // and adds a 30 row dated 2024-05-01. A check with a loss of 5 leaves 495. A plain check adds
    // a 0 row and keeps 500. "All out" closes the open row on 2024-05-01 and empties GrainInfoHS.
    for (const Case& c : cases) {
        twoBatches();
        open();
        FormLQXX w;
        picks = {QStringLiteral("2024-05-01")};
        dialogs.dialogs.messageAnswers = {c.answer};
        (w.*c.button)();
        EXPECT_TRUE(w.Frame1->isEnabled()) << c.what;
        EXPECT_TRUE(w.CommandBC->isEnabled()) << c.what;
        if (c.quantity) w.Combo2[3]->setEditText(QString::fromLatin1(c.quantity));
        w.Combo2[9]->setEditText(QStringLiteral("14"));  // typed, stored only with a row
        dialogs.dialogs.messages.clear();
        w.CommandBC_Click();
        EXPECT_TRUE(dialogs.dialogs.texts().isEmpty()) << c.what;
        EXPECT_EQ(w.result(), QDialog::Accepted) << c.what;
        auto grain = st.grain();
        // Only cases that add a third row overwrite its fourth column. Whatever the typed 14
        // stored there is therefore left out of the comparison.
        if (!grain.isEmpty() && grain.size() == 3) grain[2][3] = 10.0;  // the typed moisture
        EXPECT_EQ(grain, c.grain) << c.what;
        EXPECT_EQ(st.grain("GrainInfoHS"), c.current) << c.what;
    }
}

// One window goes through three refused saves. After each one the window stays open and the
// snapshot shows the file unchanged.
TEST_F(GrainWindows, RefusalsStoreNothingAndKeepTheWindowOpen) {
    twoBatches();
    open();
    const QString before = st.snapshot();
    FormLQXX w;
    picks = {QStringLiteral("2024-05-01")};
    dialogs.dialogs.messageAnswers = {platform::MsgResult::No};
    w.Command1_Click();
    // 501 exceeds the open batch's stock of 500. The save is refused and the save button is
    // disabled.
    w.Combo2[3]->setEditText(QStringLiteral("501"));
    dialogs.dialogs.messages.clear();
    w.CommandBC_Click();
    EXPECT_EQ(dialogs.dialogs.texts(),
              QStringList{QStringLiteral("对不起库存不足，请修改出仓数量！")});
    EXPECT_FALSE(w.CommandBC->isEnabled());
    EXPECT_NE(w.result(), QDialog::Accepted);

    // A negative take-out would raise the stock.
    w.Combo2[3]->setEditText(QStringLiteral("-50"));
    dialogs.dialogs.messages.clear();
    w.CommandBC_Click();
    EXPECT_EQ(dialogs.dialogs.texts(),
              QStringList{QStringLiteral("出仓数量必须大于0，请修改出仓数量！")});
    EXPECT_NE(w.result(), QDialog::Accepted);
    EXPECT_EQ(st.snapshot(), before);

    // A quantity made only of a blank counts as empty input.
    w.Combo2[3]->setEditText(QStringLiteral(" "));
    dialogs.dialogs.messages.clear();
    w.CommandBC_Click();
    EXPECT_EQ(dialogs.dialogs.texts(), QStringList{QStringLiteral("您的输入为空,仔细核对!")});
    EXPECT_EQ(st.snapshot(), before);

    // No date chosen: 出仓 stops before asking anything.
    FormLQXX again;
    dialogs.dialogs.messages.clear();
    again.Command1_Click();
    EXPECT_TRUE(dialogs.dialogs.messages.empty());
    EXPECT_EQ(again.GrainOperation, config::grain::Operation::None);
}

// The keeper's pick in the real date window, made from inside its own modal
// loop once the next step shows it.
void pickInDateWindow(const QDate& day) {
    // exec() of the date window blocks, so this must be called before the click that opens it. The
    // zero-delay timer runs the lambda inside that modal loop, where the date window is the active
    // modal widget. It types the day there and clicks 确定 to close the window.
    QTimer::singleShot(0, [day] {
        auto* w = qobject_cast<FormLChuCang*>(QApplication::activeModalWidget());
        // An ASSERT here returns from the lambda only, not from the test.
        ASSERT_NE(w, nullptr);
        w->Combo2[0]->setEditText(QString::number(day.year()));
        w->Combo2[1]->setEditText(QString::number(day.month()));
        w->Combo2[2]->setEditText(QString::number(day.day()));
        QTest::mouseClick(w->CommandGB, Qt::LeftButton);
    });
}

// 出仓 → 确定 → 是 → 确定 → 保存 on a batch another program changed after the
// window read it: nothing is stored in either table, the keeper is told, and
// the window stays open on the rows the file holds.
TEST_F(GrainWindows, AFullTakeOutOfARowAnotherProgramChangedStoresNothing) {
    // Each case changes the open batch's row after the window has read it. The case also gives the
    // year-less out-date and the quantity that boxes 2 and 3 must show once the window reloads.
    struct Case {
        const char* what;
        std::function<void(config::testing::GrainStation&, qint64 openRow)> change;
        QStringList boxes2and3;  // what the window shows afterwards
    } cases[] = {
        {"deleted",
         [](auto& st, qint64 row) { st.exec("DELETE FROM GrainInfo WHERE rowid = ?", {row}); },
         {QStringLiteral("2020-6-1"), QStringLiteral("400")}},
        {"its rowid given to a take-out row of the storehouse",
         [](auto& st, qint64 row) {
             // In SQLite without AUTOINCREMENT, a new row takes the largest rowid plus one. The
             // open row is the last one in GrainInfo, so deleting it lets the next insert reuse
             // its rowid, as the ASSERT confirms.
             st.exec("DELETE FROM GrainInfo WHERE rowid = ?", {row});
             st.grainRow("GrainInfo", QDate(2023, 3, 1), 60, QDate(2023, 3, 1));
             ASSERT_EQ(st.conn->lastInsertRowId(), row);
         },
         {QStringLiteral("2020-6-1"), QStringLiteral("400")}},
        {"its rowid given to another storehouse's row",
         [](auto& st, qint64 row) {
             st.exec("DELETE FROM GrainInfo WHERE rowid = ?", {row});
             // The reused rowid now belongs to an open row of storehouse 2.
             st.grainRow("GrainInfo", kOpen, 800, QDate(2023, 3, 1), 2);
             ASSERT_EQ(st.conn->lastInsertRowId(), row);
         },
         {QStringLiteral("2020-6-1"), QStringLiteral("400")}},
        {"its stock lowered",
         [](auto& st, qint64 row) {
             // The row stays in place, but its stock drops from 500 to 450. After the reload, box
             // 2 shows no out-date and box 3 shows 450.
             st.exec("UPDATE GrainInfo SET GrainCount = 450 WHERE rowid = ?", {row});
         },
         {QString(), QStringLiteral("450")}},
    };
    // This replaces the scripted hook from SetUp, so 出仓 opens the real FormLChuCang, which
    // pickInDateWindow then drives.
    config::registerConfigWindows();  // the real date window
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        twoBatches();
        // Finds the open batch of storehouse 1 by its 2158 out-date.
        const qint64 openRow =
            st.conn
                ->scalar("SELECT rowid FROM GrainInfo WHERE HouseNo = 1 AND DateOfOut LIKE '2158%'")
                .toLongLong();
        open();
        FormLQXX w;
        // Shown so that click() goes through the widgets and isVisible can be checked at the end.
        w.show();
        ASSERT_EQ(box(w, 3), QStringLiteral("500"));
        c.change(st, openRow);
        // The dumps are taken after the change, so "nothing stored" means the file still matches
        // them.
        const QString grain = rows("GrainInfo"), current = rows("GrainInfoHS");

        // Queued before the click, because the click blocks inside the date window's modal loop.
        pickInDateWindow(QDate(2024, 5, 1));
        dialogs.dialogs.messageAnswers = {platform::MsgResult::Yes};  // 粮食是否全部出仓?
        w.Command1->click();
        EXPECT_EQ(w.GrainOperation, config::grain::Operation::AllOut);
        EXPECT_EQ(box(w, 2), QStringLiteral("2024-05-01"));
        dialogs.dialogs.messages.clear();
        w.CommandBC->click();

        // Compared as std::string so that gtest prints readable text on a mismatch.
        EXPECT_EQ(rows("GrainInfo").toStdString(), grain.toStdString());
        EXPECT_EQ(rows("GrainInfoHS").toStdString(), current.toStdString());
        ASSERT_EQ(dialogs.dialogs.texts().size(), 1);
        const QString told = dialogs.dialogs.texts().first();
        EXPECT_TRUE(told.startsWith(QStringLiteral("粮情信息未能保存，数据库未作改动。")))
            << told.toStdString();
        EXPECT_TRUE(told.contains(db::kRowChangedText)) << told.toStdString();
        // Open, on the rows the file holds, the operation to be begun anew.
        EXPECT_TRUE(w.isVisible());
        EXPECT_NE(w.result(), QDialog::Accepted);
        // After the refusal, the window reloads from the file. LoadedRows, the boxes and the
        // shared recordsets must match the tables as they are now, not the rows read before.
        EXPECT_EQ(w.LoadedRows, st.count("GrainInfo", "WHERE HouseNo = 1"));
        EXPECT_EQ((QStringList{box(w, 2), box(w, 3)}), c.boxes2and3);
        EXPECT_EQ(w.GrainOperation, config::grain::Operation::None);
        EXPECT_FALSE(w.CommandBC->isEnabled());
        EXPECT_FALSE(w.Frame1->isEnabled());
        // The shared recordsets claim no row the file lacks.
        EXPECT_EQ(s.data.RsGrainInfo->recordCount(), st.count("GrainInfo"));
        EXPECT_EQ(s.data.RsGrainInfoHS->recordCount(), st.count("GrainInfoHS"));
        w.close();
    }
}

// Counts "/Type /Page" only when followed by a newline, a carriage return or a space. This keeps
// "/Type /Pages" out of the count, so exactly one page object must be present.
TEST_F(GrainWindows, PrintingWritesAOnePagePdf) {
    QTemporaryDir out;
    const QString folder = QDir(out.path()).filePath(QStringLiteral("pdf"));
    printWindowInto(folder);
    EXPECT_TRUE(dialogs.dialogs.messages.empty());
    const QStringList files = QDir(folder).entryList(QDir::Files);
    ASSERT_EQ(files.size(), 1);
    QFile pdf(QDir(folder).filePath(files.first()));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const QByteArray bytes = pdf.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    EXPECT_EQ(
        bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") + bytes.count("/Type /Page "),
        1);
}

// A window's image into a PDF folder on a full disk: the keeper is told why,
// and no cut file is left.
TEST_F(GrainWindows, PrintingIntoAFullFolderSaysWhyAndLeavesNoCutFile) {
    QTemporaryDir out;
    const QString folder = QDir(out.path()).filePath(QStringLiteral("pdf"));
    ASSERT_TRUE(QDir().mkpath(folder));
    // An 8 KB tmpfs is mounted over the folder for this scope so that the PDF cannot fit. Where no
    // mount namespace is available, the test is skipped.
    const testsupport::ScopedTmpfs small(QFile::encodeName(folder), "size=8k");
    if (!small.mounted()) GTEST_SKIP() << "no mount namespace for a small file system";
    printWindowInto(folder);
    ASSERT_EQ(dialogs.dialogs.texts().size(), 1);
    const QString told = dialogs.dialogs.texts().first();
    EXPECT_TRUE(told.contains(folder) && told.contains(QStringLiteral("磁盘空间不足")))
        << told.toStdString();
    // Hidden files are listed too, so a partial temporary file also counts as left over.
    EXPECT_TRUE(
        QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
}

// --- the date window --------------------------------------------------------

TEST_F(GrainWindows, TheDateWindowFollowsTheMonthAndReturnsItsDate) {
    // Each case is a year and month with its number of days. 2000 and 2024 are leap years. 1900
    // and 2100 are century years that are not, and 2023 is an ordinary year; April has 30 days.
    struct Case {
        const char *year, *month;
        int days;
    } cases[] = {{"2000", "2", 29}, {"2024", "2", 29}, {"1900", "2", 28},
                 {"2100", "2", 28}, {"2023", "2", 28}, {"2023", "4", 30}};
    // The window is built with 2024-01-31 as today. Its year box lists 1949 through 2098, which is
    // 150 entries.
    FormLChuCang w(s, QDate(2024, 1, 31));
    EXPECT_EQ(w.Combo2[0]->count(), 2098 - 1949 + 1);
    EXPECT_EQ(w.Combo2[0]->currentText(), QStringLiteral("2024"));
    EXPECT_EQ(w.Combo2[2]->count(), 31);
    for (const Case& c : cases) {
        w.Combo2[0]->setEditText(QString::fromLatin1(c.year));
        w.Combo2[1]->setEditText(QString::fromLatin1(c.month));
        // Called directly after typing, so the day box is refilled for the typed year and month.
        w.yearOrMonthChosen();
        EXPECT_EQ(w.Combo2[2]->count(), c.days) << c.year << "-" << c.month;
        // Today's 31st is beyond the month: its last day.
        EXPECT_EQ(w.Combo2[2]->currentText(), QString::number(c.days));
    }
    w.Combo2[0]->setEditText(QStringLiteral("2024"));
    w.Combo2[1]->setEditText(QStringLiteral("5"));
    w.Combo2[2]->setEditText(QStringLiteral("1"));
    // The picked date comes back zero-padded as yyyy-MM-dd, and the window is accepted.
    w.CommandGB_Click();
    EXPECT_EQ(s.PickedDate, QStringLiteral("2024-05-01"));
    EXPECT_EQ(w.result(), QDialog::Accepted);

    // The close box returns no date, also after an earlier 确定.
    FormLChuCang closed(s, QDate(2024, 1, 31));
    closed.show();
    closed.close();
    EXPECT_EQ(s.PickedDate, QString());

    // Typed texts that form no date: refused, the window stays.
    FormLChuCang typed(s, QDate(2024, 1, 31));
    // The year stays at 2024, from today. February 30 does not exist, so it is refused without
    // closing the window or setting a date.
    typed.Combo2[1]->setEditText(QStringLiteral("2"));
    typed.Combo2[2]->setEditText(QStringLiteral("30"));
    typed.CommandGB_Click();
    EXPECT_EQ(dialogs.dialogs.texts(), QStringList{QStringLiteral("所选日期不存在，请重新选择！")});
    EXPECT_NE(typed.result(), QDialog::Accepted);
    EXPECT_EQ(s.PickedDate, QString());
}

}  // namespace
