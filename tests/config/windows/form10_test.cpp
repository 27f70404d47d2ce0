// The storehouse-records window, driven offscreen through its widgets.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>
#include <QTest>

#include "config/storehouse/storehouse_tables.h"
#include "config/windows/Form10.h"
#include "platform/dialogs.h"
#include "tests/config/config_station.h"

namespace {

using config::Form10;

// Fresh station, shared state and scripted dialogs per test; message boxes are recorded in
// dialogs.dialogs.messages rather than shown.
struct Records : ::testing::Test {
    config::testing::ConfigStation st;
    core::SharedState s;
    platform::ScopedScriptedDialogs dialogs;

    // Inserts n storehouses named 1号仓, 2号仓 and so on, and only then opens the session; a failing
    // ASSERT_TRUE returns only from this helper, not from the test.
    void addHouses(int n) {
        for (int i = 0; i < n; ++i) {
            config::StorehouseInput in;
            in.name = QStringLiteral("%1号仓").arg(i + 1);
            ASSERT_TRUE(config::addStorehouse(*st.conn, in, i).ok);
        }
        st.openSession(s);
    }
    // Whole StoreHouse row for HouseNo number, first result row only; box i of Combo1 is compared
    // at position i + 1 of this list.
    QVariantList row(int number) {
        return st.conn
            ->query(QStringLiteral("SELECT * FROM StoreHouse WHERE HouseNo = ?"), {number})
            .value(0);
    }
};

// Command1 steps back and Command2 forward, so the first row reads (false, true) and the last
// (true, false).
std::pair<bool, bool> browse(const Form10& w) {
    return {w.Command1->isEnabled(), w.Command2->isEnabled()};
}

TEST_F(Records, BrowseStatesWithThreeRowsAndWithOne) {
    addHouses(3);
    {
        Form10 w(s);
        EXPECT_EQ(browse(w), std::make_pair(false, true));
        EXPECT_EQ(w.Combo2[1]->currentText(), QStringLiteral("1号仓"));
        w.Command2_Click();
        EXPECT_EQ(browse(w), std::make_pair(true, true));
        w.Command2_Click();
        EXPECT_EQ(browse(w), std::make_pair(true, false));
        EXPECT_EQ(w.Combo2[0]->currentText(), QStringLiteral("3"));
        // Typed and not saved: stepping away and back shows the stored value.
        w.Combo1[2]->setEditText(QStringLiteral("99"));
        // Stepping back and forward again reloads the row, dropping the unsaved 99 for the stored
        // 11.7.
        w.Command1_Click();
        w.Command2_Click();
        EXPECT_EQ(w.Combo1[2]->currentText(), QStringLiteral("11.7"));
    }
    // A station with one row: neither direction is open yet Command3 stays enabled, and neither
    // window raised a message.
    config::testing::ConfigStation one;
    config::StorehouseInput in;
    in.name = QStringLiteral("独仓");
    ASSERT_TRUE(config::addStorehouse(*one.conn, in, 0).ok);
    core::SharedState s1;
    one.openSession(s1);
    Form10 w1(s1);
    EXPECT_EQ(browse(w1), std::make_pair(false, false));
    EXPECT_TRUE(w1.Command3->isEnabled());
    EXPECT_TRUE(dialogs.dialogs.messages.empty());
}

TEST_F(Records, TypeNameChoosesTheCodeAndATypedCodeIsStoredAsTyped) {
    addHouses(1);
    Form10 w(s);
    w.show();
    ASSERT_GT(w.Combo1[0]->count(), 1);
    EXPECT_EQ(w.Combo1[1]->currentText(), QStringLiteral("F01010110"));
    EXPECT_EQ(w.Combo1[0]->currentText(), w.TypeNameOf(QStringLiteral("F01010110")));
    const int k = w.Combo1[0]->count() - 1;
    w.Combo1[0]->setCurrentIndex(k);
    // setCurrentIndex does not emit activated, which Qt sends only for a user's choice, so it is
    // emitted by hand to run the handler that fills the code box from the chosen type name.
    emit w.Combo1[0]->activated(k);
    const QString code = w.Combo1[1]->currentText();
    EXPECT_EQ(w.TypeNameOf(code), w.Combo1[0]->itemText(k));
    w.Combo1[3]->setEditText(QStringLiteral("20.5"));
    w.Combo1[6]->setEditText(QStringLiteral("3100"));
    QTest::mouseClick(w.Command3, Qt::LeftButton);
    // Box 3 and box 6 appear at positions 4 and 7 as typed; 11.7 and the other figures stay as
    // stored.
    EXPECT_EQ(row(1),
              (QVariantList{1, QStringLiteral("1号仓"), code, 11.7, 20.5, 4.5, 0, 3100, 1}));

    // A code outside the list is stored verbatim and the type-name box keeps its earlier choice.
    w.Combo1[1]->setEditText(QStringLiteral("Z99"));
    QTest::mouseClick(w.Command3, Qt::LeftButton);
    EXPECT_EQ(row(1).value(2).toString(), QStringLiteral("Z99"));
    EXPECT_EQ(w.Combo1[0]->currentText(), w.Combo1[0]->itemText(k));
    // Reopened: an unknown code shows an empty type name and the code as stored.
    Form10 again(s);
    EXPECT_EQ(again.Combo1[0]->currentText(), QString());
    EXPECT_EQ(again.Combo1[1]->currentText(), QStringLiteral("Z99"));
}

// What no storehouse has is refused naming the box and its range; the row stays.
TEST_F(Records, FiguresOutsideTheirRangeAreRefusedAndTheRowStays) {
    addHouses(1);
    Form10 w(s);
    const QVariantList before = row(1);
    const struct {
        int box;
        const char* text;
        const char* says;
    } cases[] = {
        {2, "很多", "长必须是大于0且不超过1000的数"},
        {2, "-5", "长必须是大于0且不超过1000的数"},
        {3, "0", "宽必须是大于0且不超过1000的数"},
        {4, "99999", "高必须是大于0且不超过1000的数"},
        {6, "-2000000000", "设计容量必须是0到1000000的整数"},
        {6, "2.5", "设计容量必须是0到1000000的整数"},
    };
    for (const auto& k : cases) {
        dialogs.dialogs.messages.clear();
        // A fresh window per case, with messages cleared first, so each save sees only its own
        // typed text and the expected list holds only this case's message.
        Form10 fresh(s);
        fresh.Combo1[k.box]->setEditText(QString::fromUtf8(k.text));
        fresh.Command3_Click();
        EXPECT_EQ(dialogs.dialogs.texts(), QStringList{QString::fromUtf8(k.says)}) << k.text;
        EXPECT_EQ(row(1), before) << k.text;
    }
}

TEST_F(Records, EmptyTableSaysSoAndCannotSave) {
    st.openSession(s);
    Form10 w(s);
    // Exactly one message, titled 注意!, comes while the window is built; browsing and saving then
    // stay off and the boxes show the defaults 1号 and 2200.
    EXPECT_EQ(dialogs.dialogs.texts(), QStringList{QStringLiteral("没有建立库!!")});
    EXPECT_EQ(dialogs.dialogs.messages[0].title, QStringLiteral("注意!"));
    EXPECT_EQ(browse(w), std::make_pair(false, false));
    EXPECT_FALSE(w.Command3->isEnabled());
    EXPECT_EQ(w.Combo2[1]->currentText(), QStringLiteral("1号"));
    EXPECT_EQ(w.Combo1[6]->currentText(), QStringLiteral("2200"));
}

}  // namespace
