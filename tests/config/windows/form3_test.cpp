// The storehouse layout editor and the layout-file import, driven offscreen
// through their widgets on real keyed stations.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <deque>
#include <functional>

#include "config/storehouse/storehouse_tables.h"
#include "config/windows/Form3.h"
#include "core/dialogs/Form9.h"
#include "platform/db/db_failure.h"
#include "platform/dialogs.h"
#include "tests/config/config_station.h"
#include "tools/demo/layout_files.h"

namespace {

using config::Form3;

// A layout file with these fields (the title inside the file is unused).
QByteArray layoutFile(int length, int width, int height, int unit, int direction,
                      const std::vector<demo::LayoutSplitter>& splitters) {
    // Packs the fields with a fixed title through demo::layoutFileBytes; each splitter triple is
    // passed on as given, and the import test shows what the window stores from them.
    return demo::layoutFileBytes(
        {QStringLiteral("布点"), length, width, height, unit, direction, splitters});
}

// Answers every rename dialog that comes up with the next name ("" = 取消).
class RenameAnswers : public QObject {
public:
    // The timer polls every 10 ms from construction; timer_ is a member, so destroying a
    // RenameAnswers at the end of the braces that hold it stops the polling and the lambda's use
    // of this with it.
    explicit RenameAnswers(std::deque<QString> answers) : answers_(std::move(answers)) {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] { poll(); });
        timer_.start();
    }
    // Text1 of each answered dialog, in the order the dialogs came up.
    QStringList shown;  // the name each dialog showed

private:
    // Acts only when a visible Form9 is the active modal widget. Each dialog takes the next
    // answer: an empty one, or none left, clicks Command2; otherwise the answer replaces Text1 and
    // Command1 is clicked.
    void poll() {
        auto* d = qobject_cast<core::Form9*>(QApplication::activeModalWidget());
        if (!d || !d->isVisible()) return;
        shown << d->Text1->text();
        const QString a = answers_.empty() ? QString() : answers_.front();
        if (!answers_.empty()) answers_.pop_front();
        if (a.isEmpty()) {
            d->Command2->click();
        } else {
            d->Text1->setText(a);
            d->Command1->click();
        }
    }
    std::deque<QString> answers_;
    QTimer timer_;
};

// Fresh station, shared state and scripted dialogs per test; message texts, file answers and
// message answers all go through dialogs.dialogs.
struct Editor : ::testing::Test {
    config::testing::ConfigStation st;
    core::SharedState s;
    platform::ScopedScriptedDialogs dialogs;

    // Stores the names in order on one unit, each with splitters = 2 and the third argument
    // counting from 0; the session is not opened here, so open() must follow.
    void addHouses(std::initializer_list<const char*> names, int unit = 1) {
        int t = 0;
        for (const char* n : names) {
            config::StorehouseInput in;
            in.name = QString::fromUtf8(n);
            in.unit = unit;
            in.splitters = 2;
            ASSERT_TRUE(config::addStorehouse(*st.conn, in, t++).ok);
        }
    }
    // Opens the session only now, after any addHouses, builds Form3 on it and shows it; the caller
    // owns the window through the unique_ptr.
    std::unique_ptr<Form3> open() {
        st.openSession(s);
        auto w = std::make_unique<Form3>(s);
        w->show();
        return w;
    }
    // Fills kszT[0] to kszT[5] in order; the refusal messages show box 0 holds the name and box 1
    // the unit number.
    void type(Form3& w, const std::array<QString, 6>& boxes) {
        for (int i = 0; i < 6; ++i) w.kszT[i]->setText(boxes[i]);
    }
    QStringList messages() const { return dialogs.dialogs.texts(); }
    // Writes bytes to name inside the station folder and returns the path; a failed open is only
    // reported by EXPECT_TRUE, and the file closes when f leaves scope.
    QString gct(const QString& name, const QByteArray& bytes) {
        const QString path = st.folder() + QStringLiteral("/") + name;
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
};

struct BrowseState {
    bool up, down, save;
};
// Up, down and save enabled states; operator== below lets the tests compare whole states inside
// EXPECT_TRUE.
BrowseState stateOf(const Form3& w) {
    return {w.CommUP->isEnabled(), w.CommDOWN->isEnabled(), w.CommSAVE->isEnabled()};
}
bool operator==(const BrowseState& a, const BrowseState& b) {
    return a.up == b.up && a.down == b.down && a.save == b.save;
}

TEST_F(Editor, BrowsingThreeStorehousesAndOne) {
    addHouses({"一仓", "二仓", "三仓"});
    auto w = open();
    // Three rows: HouseTotal counts them and BrowsePos starts at 1, with only down open and save
    // off while browsing; the name box stays disabled until an edit begins.
    EXPECT_EQ(w->HouseTotal, 3);
    EXPECT_EQ(w->BrowsePos, 1);
    EXPECT_TRUE(stateOf(*w) == (BrowseState{false, true, false}));
    EXPECT_FALSE(w->kszT[0]->isEnabled());
    const QString first = w->kszT[0]->text();
    QStringList seen{first};
    QTest::mouseClick(w->CommDOWN, Qt::LeftButton);
    EXPECT_TRUE(stateOf(*w) == (BrowseState{true, true, false}));
    seen << w->kszT[0]->text();
    QTest::mouseClick(w->CommDOWN, Qt::LeftButton);
    EXPECT_TRUE(stateOf(*w) == (BrowseState{true, false, false}));
    EXPECT_EQ(w->BrowsePos, 3);
    seen << w->kszT[0]->text();
    // The display order is not asserted, only that each of the three is seen once; sorting by code
    // point puts 一 (U+4E00), 三 (U+4E09) and 二 (U+4E8C) in that order.
    seen.sort();
    EXPECT_EQ(seen, (QStringList{QStringLiteral("一仓"), QStringLiteral("三仓"),
                                 QStringLiteral("二仓")}));
    QTest::mouseClick(w->CommUP, Qt::LeftButton);
    QTest::mouseClick(w->CommUP, Qt::LeftButton);
    EXPECT_TRUE(stateOf(*w) == (BrowseState{false, true, false}));
    EXPECT_EQ(w->kszT[0]->text(), first);
    // The first window is destroyed before the second station is set up.
    w.reset();

    config::testing::ConfigStation one;
    config::StorehouseInput in;
    in.name = QStringLiteral("独仓");
    // One storehouse with correction 12 switched on and outside position 2, to check how a single
    // row and its correction load.
    in.correctOn = true;
    in.correction = 12;
    in.waiWS = 2;
    ASSERT_TRUE(config::addStorehouse(*one.conn, in, 0).ok);
    core::SharedState s1;
    one.openSession(s1);
    Form3 w1(s1);
    EXPECT_TRUE(stateOf(w1) == (BrowseState{false, false, false}));
    EXPECT_EQ(w1.kszT[0]->text(), QStringLiteral("独仓"));
    EXPECT_EQ(w1.kszT1->text(), QStringLiteral("1"));
    EXPECT_EQ(w1.WaiWS->text(), QStringLiteral("2"));
    // A correction that is on shows as the greyed state.
    EXPECT_EQ(w1.Check1->checkState(), Qt::PartiallyChecked);
    EXPECT_TRUE(w1.Text1->isEnabled());
    EXPECT_EQ(w1.Text1->text(), QStringLiteral("12"));
    w1.show();
    // Whatever state the click leaves Check1 in, Text1 must be enabled exactly when it is not
    // Unchecked.
    QTest::mouseClick(w1.Check1, Qt::LeftButton);
    EXPECT_EQ(w1.Text1->isEnabled(), w1.Check1->checkState() != Qt::Unchecked);
}

TEST_F(Editor, AddingInAnEmptyDepotStoresNumberOne) {
    auto w = open();
    // With no storehouse the kind list already holds three entries, 平房仓 selected.
    EXPECT_EQ(w->TypeCode->count(), 3);
    EXPECT_EQ(w->TypeCode->currentText(), QStringLiteral("平房仓"));
    QTest::mouseClick(w->CommADD, Qt::LeftButton);
    EXPECT_EQ(w->kszT1->text(), QStringLiteral("1"));
    EXPECT_TRUE(w->Command1->isEnabled());
    // 添加 starts the positions at values their checks take, without a word.
    EXPECT_EQ(messages(), QStringList{});
    EXPECT_EQ(w->WaiWS->text(), QStringLiteral("0"));
    EXPECT_EQ(w->NeiWS->text(), QStringLiteral("1"));
    type(*w, {QStringLiteral("新仓"), "4", "3", "3", "4", "4"});
    // Index 1 of TypeCode is expected as HouseKind 1, and the 4 typed into box 1 as FenjiNo 4.
    w->TypeCode->setCurrentIndex(1);
    QTest::mouseClick(w->CommSAVE, Qt::LeftButton);
    EXPECT_EQ(st.count(QStringLiteral("BuildInfor"),
                       QStringLiteral("WHERE HouseNu = 1 AND FenjiNo = 4 AND HouseKind = 1")),
              1);
    EXPECT_EQ(st.count(QStringLiteral("Coordinate")), 32);
    // A save ends the edit: save and import go off and the name box is disabled again.
    EXPECT_FALSE(w->CommSAVE->isEnabled());
    EXPECT_FALSE(w->Command1->isEnabled());
    EXPECT_FALSE(w->kszT[0]->isEnabled());
    EXPECT_EQ(w->HouseTotal, 1);
    // The shared recordsets know the storehouse at once, sorted by number.
    EXPECT_EQ(s.data.RsBuildInfor->recordCount(), 1);
    EXPECT_EQ(s.data.RsBuildInfor->sort(), QStringLiteral("HouseNu"));
}

TEST_F(Editor, RefusedSavesWriteNothingAndKeepTheTyping) {
    addHouses({"东仓"});
    auto w = open();
    struct Case {
        std::array<QString, 6> boxes;
        QString message;
        // Every case types 0 into WaiWS unless it gives its own text.
        QString waiWS = QStringLiteral("0");
    };
    const Case cases[] = {
        {{"", "1", "1", "1", "1", "1"}, QStringLiteral("您的输入为空,请认真核对!")},
        {{QStringLiteral("西仓"), "1 or 1=1", "1", "1", "1", "1"},
         QStringLiteral("分机号必须是1到32的整数")},
        {{QString(256, QChar(0x4ed3)), "1", "1", "1", "1", "1"},
         QStringLiteral("仓名称不能超过255个字符")},
        {{QStringLiteral("西仓"), "1", "1", "-5", "1", "1"},
         QStringLiteral("长/圈数必须是1到512的整数")},
        {{QStringLiteral("西仓"), "1", "1", "2.5", "1", "1"},
         QStringLiteral("长/圈数必须是1到512的整数")},
        // An emptied outside position stays empty (its check waits for a
        // digit) and the save refuses it: no 0 is stored in its place.
        {{QStringLiteral("西仓"), "1", "1", "1", "1", "1"},
         QStringLiteral("外温/湿位置必须是0到4的整数"),
         QString()},
        {{QStringLiteral("西仓"), "40", "1", "1", "1", "1"},
         QStringLiteral("分机号必须是1到32的整数")},
        {{QStringLiteral("东仓"), "1", "1", "1", "1", "1"},
         QStringLiteral("已有同名仓房请更改仓房名称")},
    };
    // One 添加 serves all cases, each typing over the previous case's boxes.
    QTest::mouseClick(w->CommADD, Qt::LeftButton);
    ASSERT_TRUE(w->Command1->isEnabled());
    // Snapshot of the whole station, compared after every refused save to show nothing was
    // written.
    const QString before = st.snapshot();
    for (const Case& k : cases) {
        dialogs.dialogs.messages.clear();
        type(*w, k.boxes);
        w->WaiWS->setText(k.waiWS);
        QTest::mouseClick(w->CommSAVE, Qt::LeftButton);
        EXPECT_EQ(messages(), QStringList{k.message});
        EXPECT_EQ(st.snapshot(), before);
        // The typed unit and outside position are left in their boxes for correcting.
        EXPECT_EQ(w->kszT[1]->text(), k.boxes[1]);
        EXPECT_EQ(w->WaiWS->text(), k.waiWS);
        // An empty box disables 保存 until a key is typed into a box; 导入
        // stays disabled after any save.
        EXPECT_EQ(w->CommSAVE->isEnabled(), k.message != config::kEmptyBoxMessage);
        EXPECT_FALSE(w->Command1->isEnabled());
        // A key press in the name box counts as typing, which turns save back on for the next
        // case.
        QTest::keyClick(w->kszT[0], Qt::Key_End);
        EXPECT_TRUE(w->CommSAVE->isEnabled());
    }
    // A correction out of range: the check's message on typing, and the save refuses it.
    dialogs.dialogs.messages.clear();
    type(*w, {QStringLiteral("西仓"), "1", "1", "1", "1", "1"});
    w->WaiWS->setText(QStringLiteral("0"));
    // Setting 25 raises the correction check's message at once but leaves 25 in the box, so the
    // save has to refuse it separately.
    w->Text1->setText(QStringLiteral("25"));
    EXPECT_EQ(messages(), QStringList{QStringLiteral("温度修正值必须大于0小于21")});
    EXPECT_EQ(w->Text1->text(), QStringLiteral("25"));
    QTest::mouseClick(w->CommSAVE, Qt::LeftButton);
    EXPECT_EQ(st.snapshot(), before);
    // With 5 the same boxes save, giving a second BuildInfor row beside 东仓.
    w->Text1->setText(QStringLiteral("5"));
    QTest::mouseClick(w->CommSAVE, Qt::LeftButton);
    EXPECT_EQ(st.count(QStringLiteral("BuildInfor")), 2);
}

// A unit's data is decoded into 11 storehouses at most, and a configuration
// restore takes no more: the 11th is taken, a 12th is refused whichever way
// it comes (添加, 修改 to the full unit, 导入), naming the unit and the
// limit, and nothing is written; so is a storehouse beyond the depot's limit.
TEST_F(Editor, AUnitTakesElevenStorehousesAndTheDepotItsLimit) {
    // 东仓 is on unit 1 and ten more go on unit 3, so the window's save of 十一仓 brings unit 3 to
    // eleven without a message.
    addHouses({"东仓"});
    for (int k = 1; k <= 10; ++k) {
        config::StorehouseInput in;
        in.name = QStringLiteral("三号分机仓%1").arg(k);
        in.unit = 3;
        ASSERT_TRUE(config::addStorehouse(*st.conn, in, k).ok);
    }
    auto w = open();
    QTest::mouseClick(w->CommADD, Qt::LeftButton);
    type(*w, {QStringLiteral("十一仓"), "3", "1", "1", "1", "1"});
    QTest::mouseClick(w->CommSAVE, Qt::LeftButton);
    EXPECT_EQ(messages(), QStringList{});
    ASSERT_EQ(st.count(QStringLiteral("BuildInfor"), QStringLiteral("WHERE FenjiNo = 3")), 11);

    const QString full =
        QStringLiteral("分机3已带11个仓房，一个分机最多带11个仓房，请选择其他分机");
    // The layout file names unit 3, so importing it is the third way to reach the full unit.
    const QString file = gct(QStringLiteral("十三仓.Gct"), layoutFile(2, 2, 2, 3, 0, {{1, 0, 2}}));
    struct Way {
        const char* name;
        std::function<void()> act;
    };
    const Way ways[] = {
        {"添加",
         [&] {
             QTest::mouseClick(w->CommADD, Qt::LeftButton);
             type(*w, {QStringLiteral("十二仓"), "3", "1", "1", "1", "1"});
             QTest::mouseClick(w->CommSAVE, Qt::LeftButton);
         }},
        {"修改",
         [&] {
             // Steps up until 东仓 shows, then tries to move it from unit 1 to the full unit 3;
             // ASSERT_EQ inside the lambda returns only from the lambda.
             while (w->kszT[0]->text() != QStringLiteral("东仓") && w->CommUP->isEnabled())
                 QTest::mouseClick(w->CommUP, Qt::LeftButton);
             ASSERT_EQ(w->kszT[0]->text(), QStringLiteral("东仓"));
             QTest::mouseClick(w->CommUPDATE, Qt::LeftButton);
             w->kszT[1]->setText(QStringLiteral("3"));
             QTest::mouseClick(w->CommSAVE, Qt::LeftButton);
         }},
        {"导入",
         [&] {
             QTest::mouseClick(w->CommADD, Qt::LeftButton);
             // The scripted file dialog hands the unit-3 layout file to Command1's import.
             dialogs.dialogs.fileAnswers = {file};
             QTest::mouseClick(w->Command1, Qt::LeftButton);
         }},
    };
    const QString before = st.snapshot();
    for (const Way& way : ways) {
        // SCOPED_TRACE tags each failure with the way being tried.
        SCOPED_TRACE(way.name);
        dialogs.dialogs.messages.clear();
        way.act();
        EXPECT_EQ(messages(), QStringList{full});
        // Each way is checked against the snapshot taken before the first, so none of the three
        // may leave any row behind.
        EXPECT_EQ(st.snapshot(), before);
    }

    // Another program left the depot at its limit on units no window takes:
    // no storehouse is added to it.
    st.conn->exec(QStringLiteral(
        "WITH RECURSIVE n(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM n WHERE k < 340) "
        "INSERT INTO BuildInfor (HouseNo, FenjiNo, HouseNu) SELECT '外仓' || k, 0, 100 + k FROM "
        "n"));
    // The recursive query inserts 340 rows, 外仓1 to 外仓340 on unit 0 with numbers 101 to 440; with
    // the 12 already stored the table holds 352.
    ASSERT_EQ(st.count(QStringLiteral("BuildInfor")), 352);
    const QString atLimit = st.snapshot();
    dialogs.dialogs.messages.clear();
    QTest::mouseClick(w->CommADD, Qt::LeftButton);
    // Unit 4 holds nothing yet, so only the depot limit can refuse this save.
    type(*w, {QStringLiteral("十二仓"), "4", "1", "1", "1", "1"});
    QTest::mouseClick(w->CommSAVE, Qt::LeftButton);
    EXPECT_EQ(messages(),
              QStringList{QStringLiteral("测温系统已有352个仓房，最多352个仓房，不能再添加仓房")});
    EXPECT_EQ(st.snapshot(), atLimit);
}

TEST_F(Editor, ChannelChecksPutTheirOwnTextBack) {
    addHouses({"东仓"});
    auto w = open();
    QTest::mouseClick(w->CommUPDATE, Qt::LeftButton);
    dialogs.dialogs.messages.clear();
    // Each bad text raises its own check's message, and the checks put 1 back in NeiWS and 0 in
    // WaiWS.
    w->NeiWS->setText(QStringLiteral("5"));
    w->WaiWS->setText(QStringLiteral("x"));
    EXPECT_EQ(messages(), (QStringList{QStringLiteral("内温湿位置只能是1到4的整数"),
                                       QStringLiteral("外温湿位置必须是0到4的整数")}));
    EXPECT_EQ(w->NeiWS->text(), QStringLiteral("1"));
    EXPECT_EQ(w->WaiWS->text(), QStringLiteral("0"));
    // 0 (no outside sensor here) and a box emptied to type anew say nothing.
    for (const char* text : {"3", "0", "", "4"}) w->WaiWS->setText(QString::fromLatin1(text));
    w->NeiWS->setText(QString());
    // Still two: none of the later texts raised a message, and the emptied inside box stays empty.
    EXPECT_EQ(messages().size(), 2);
    EXPECT_EQ(w->NeiWS->text(), QString());
}

TEST_F(Editor, ChangingRenamesAndMovesTheUnit) {
    addHouses({"东仓"});
    auto w = open();
    // 修改 records the unit the storehouse was on before editing, here 1.
    QTest::mouseClick(w->CommUPDATE, Qt::LeftButton);
    EXPECT_EQ(w->OldFenjiNo, 1);
    w->kszT[0]->setText(QStringLiteral("北仓"));
    w->kszT[1]->setText(QStringLiteral("6"));
    QTest::mouseClick(w->CommSAVE, Qt::LeftButton);
    EXPECT_EQ(st.count(QStringLiteral("StoreHouse"), QStringLiteral("WHERE HouseName = '北仓'")),
              1);
    // The CanShuB row follows the unit: one at FenJi 6 and none left at 1.
    EXPECT_EQ(st.count(QStringLiteral("CanShuB"), QStringLiteral("WHERE FenJi = 6")), 1);
    EXPECT_EQ(st.count(QStringLiteral("CanShuB"), QStringLiteral("WHERE FenJi = 1")), 0);
}

TEST_F(Editor, DeleteAsksFirst) {
    addHouses({"东仓", "西仓"});
    auto w = open();
    const QString before = st.snapshot();
    // The first answer is No: one Yes/No question comes up, nothing is written and the window
    // stays open.
    dialogs.dialogs.messageAnswers = {platform::MsgResult::No};
    QTest::mouseClick(w->CommDEL, Qt::LeftButton);
    ASSERT_EQ(dialogs.dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.dialogs.messages[0].buttons, platform::MsgButtons::YesNo);
    EXPECT_EQ(st.snapshot(), before);
    EXPECT_TRUE(w->isVisible());

    // With Yes the shown storehouse goes, the deletion message follows, the window closes and the
    // shared RsBuildInfor drops to one row.
    dialogs.dialogs.messageAnswers = {platform::MsgResult::Yes};
    const QString name = w->kszT[0]->text();
    QTest::mouseClick(w->CommDEL, Qt::LeftButton);
    EXPECT_EQ(messages().last(), QStringLiteral("记录已删除！"));
    EXPECT_EQ(st.count(QStringLiteral("BuildInfor"), QStringLiteral("WHERE HouseNo = ?"), {name}),
              0);
    EXPECT_EQ(st.count(QStringLiteral("BuildInfor")), 1);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(s.data.RsBuildInfor->recordCount(), 1);
}

// Another program renamed the storehouse shown in StoreHouse: 删除 writes
// nothing and says so, the window starts over from the file's rows, and the
// storehouse shown again is deleted.
TEST_F(Editor, DeleteOfAStorehouseChangedElsewhereWaitsUntilItIsShownAgain) {
    addHouses({"东仓", "西仓"});
    auto w = open();
    QTest::mouseClick(w->CommDOWN, Qt::LeftButton);
    ASSERT_EQ(w->kszT[0]->text(), QStringLiteral("西仓"));
    const int number = w->kszT1->text().toInt();
    // Renames the shown storehouse in StoreHouse without the window knowing.
    st.conn->exec(QStringLiteral("UPDATE StoreHouse SET HouseName = '西仓B' WHERE HouseNo = ?"),
                  {number});
    const QString before = st.snapshot();
    dialogs.dialogs.messageAnswers = {platform::MsgResult::Yes};
    QTest::mouseClick(w->CommDEL, Qt::LeftButton);
    EXPECT_EQ(st.snapshot(), before);
    // The refusal starts with its fixed text and carries db::kRowChangedText; the window stays
    // open and starts over at position 1.
    EXPECT_TRUE(messages().last().startsWith(QStringLiteral("仓房未能删除，数据库未作改动。")))
        << messages().last().toStdString();
    EXPECT_TRUE(messages().last().contains(db::kRowChangedText));
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->BrowsePos, 1);
    EXPECT_EQ(w->kszT[0]->text(), QStringLiteral("东仓"));

    // Down again reaches the changed storehouse, and this time the delete goes through.
    QTest::mouseClick(w->CommDOWN, Qt::LeftButton);
    dialogs.dialogs.messageAnswers = {platform::MsgResult::Yes};
    QTest::mouseClick(w->CommDEL, Qt::LeftButton);
    EXPECT_EQ(messages().last(), QStringLiteral("记录已删除！"));
    EXPECT_EQ(st.count(QStringLiteral("StoreHouse"), QStringLiteral("WHERE HouseNo = ?"), {number}),
              0);
    EXPECT_EQ(st.count(QStringLiteral("BuildInfor")), 1);
}

TEST_F(Editor, ImportOfAFreeNameNeedsNoDialog) {
    auto w = open();
    QTest::mouseClick(w->CommADD, Qt::LeftButton);
    // The file is named A01.Gct, a name no storehouse has, so the import stores it as A01 without
    // a rename dialog.
    dialogs.dialogs.fileAnswers = {gct(
        QStringLiteral("A01.Gct"), layoutFile(3, 5, 4, 2, 2, {{1, 0, 4}, {2, 1, 5}, {3, 0, 6}}))};
    QTest::mouseClick(w->Command1, Qt::LeftButton);
    ASSERT_EQ(dialogs.dialogs.files.size(), 1u);
    EXPECT_EQ(dialogs.dialogs.files[0].filter, QStringLiteral("*.Gct (*.Gct)"));
    EXPECT_EQ(dialogs.dialogs.files[0].folder, st.folder());  // no layout folder there yet
    // Three splitters give the first three rows, each third figure stored times four (4, 5, 6
    // become 16, 20, 24) and the middle figure kept; rows 4 to 16 are filled with zeros.
    QList<QVariantList> expected{{1, 1, 16, 0, 1}, {1, 2, 20, 1, 2}, {1, 3, 24, 0, 3}};
    for (int k = 4; k <= 16; ++k) expected << QVariantList{1, k, 0, 0, k};
    EXPECT_EQ(st.conn->query(QStringLiteral("SELECT * FROM BuildType ORDER BY FxqNo")), expected);
    EXPECT_EQ(st.conn->query(QStringLiteral("SELECT HouseNo, FenjiNo, FxqCount, BudianLong, "
                                            "BudianWidth, BudianHeigh FROM BuildInfor")),
              (QList<QVariantList>{{QStringLiteral("A01"), 2, 3, 3, 5, 4}}));
    // Direction 2 in the file is expected as CableDirection 4.
    EXPECT_EQ(st.conn->scalar(QStringLiteral("SELECT CableDirection FROM WenSWz")).toInt(), 4);
    // A finished import ends the add, so 导入 goes off.
    EXPECT_FALSE(w->Command1->isEnabled());

    // With the station's layout folder in place the dialog starts there.
    const QString layouts = QDir(st.folder()).filePath(QStringLiteral("布点文件"));
    ASSERT_TRUE(QDir().mkpath(layouts));
    QTest::mouseClick(w->CommADD, Qt::LeftButton);
    dialogs.dialogs.fileAnswers = {QString()};  // cancelled
    QTest::mouseClick(w->Command1, Qt::LeftButton);
    // A second 添加 and a cancelled dialog, only to see where the dialog started.
    ASSERT_EQ(dialogs.dialogs.files.size(), 2u);
    EXPECT_EQ(dialogs.dialogs.files[1].folder, layouts);
}

TEST_F(Editor, ATakenNameIsAskedForAgainAndCancelWritesNothing) {
    addHouses({"A01", "A02"});
    auto w = open();
    const QString file = gct(QStringLiteral("A01.Gct"), layoutFile(3, 5, 4, 2, 0, {{1, 0, 4}}));
    QTest::mouseClick(w->CommADD, Qt::LeftButton);
    const QString before = st.snapshot();
    {
        // A01 is taken, so the rename dialog shows A01; the answer A02 is taken too, so it comes
        // back showing A02, and the empty second answer cancels.
        RenameAnswers answers({QStringLiteral("A02"), QString()});
        dialogs.dialogs.fileAnswers = {file};
        QTest::mouseClick(w->Command1, Qt::LeftButton);
        EXPECT_EQ(answers.shown, (QStringList{QStringLiteral("A01"), QStringLiteral("A02")}));
    }
    EXPECT_EQ(st.snapshot(), before);
    EXPECT_TRUE(w->Command1->isEnabled());  // still in its begun add
    {
        // This time A03 is free and is stored with number 3.
        RenameAnswers answers({QStringLiteral("A02"), QStringLiteral("A03")});
        dialogs.dialogs.fileAnswers = {file};
        QTest::mouseClick(w->Command1, Qt::LeftButton);
    }
    EXPECT_EQ(st.count(QStringLiteral("BuildInfor"),
                       QStringLiteral("WHERE HouseNo = 'A03' AND HouseNu = 3")),
              1);
}

TEST_F(Editor, ImportRefusesLowerCaseExtensionsAndNamelessFiles) {
    auto w = open();
    QTest::mouseClick(w->CommADD, Qt::LeftButton);
    const QString before = st.snapshot();
    const QByteArray bytes = layoutFile(3, 5, 4, 2, 0, {{1, 0, 4}});
    dialogs.dialogs.fileAnswers = {gct(QStringLiteral("a01.gct"), bytes),
                                   gct(QStringLiteral(".Gct"), bytes)};
    dialogs.dialogs.messages.clear();
    // The lower-case extension is refused with a message; the nameless .Gct file on the second
    // click is checked only by the unchanged snapshot.
    QTest::mouseClick(w->Command1, Qt::LeftButton);
    EXPECT_EQ(messages(), QStringList{QStringLiteral("不支持此格式的文件！")});
    QTest::mouseClick(w->Command1, Qt::LeftButton);
    EXPECT_EQ(st.snapshot(), before);
}

TEST_F(Editor, BrowsingEndsABegunAddSoImportCannotReuseANumber) {
    addHouses({"一仓", "二仓", "四仓"});
    // Moving 四仓 to number 4 in both tables leaves three rows, and 添加 then offers 3.
    st.conn->exec(QStringLiteral("UPDATE BuildInfor SET HouseNu = 4 WHERE HouseNo = '四仓'"));
    st.conn->exec(QStringLiteral("UPDATE StoreHouse SET HouseNo = 4 WHERE HouseName = '四仓'"));
    auto w = open();
    QTest::mouseClick(w->CommADD, Qt::LeftButton);
    EXPECT_EQ(w->kszT1->text(), QStringLiteral("3"));
    EXPECT_EQ(w->BrowsePos, 3);
    // Browsing away from the begun add ends it: import and save both go off.
    QTest::mouseClick(w->CommUP, Qt::LeftButton);
    EXPECT_FALSE(w->Command1->isEnabled());
    EXPECT_FALSE(w->CommSAVE->isEnabled());
    // Another 添加 and the import take the free number.
    QTest::mouseClick(w->CommADD, Qt::LeftButton);
    dialogs.dialogs.fileAnswers = {
        gct(QStringLiteral("五仓.Gct"), layoutFile(2, 2, 2, 3, 1, {{1, 0, 2}}))};
    QTest::mouseClick(w->Command1, Qt::LeftButton);
    EXPECT_EQ(st.count(QStringLiteral("BuildInfor"),
                       QStringLiteral("WHERE HouseNo = '五仓' AND HouseNu = 3")),
              1);
    // The import took number 3 in both BuildInfor and StoreHouse.
    EXPECT_EQ(st.count(QStringLiteral("StoreHouse"), QStringLiteral("WHERE HouseNo = 3")), 1);
}

}  // namespace
