// The function-password gate: every target asks its own password, the typed
// text is lower-cased, a wrong one offers Retry and Cancel, and "修改密码"
// stores a new salted digest only after the old password checks out.
#include <QTest>
#include <QTimer>

#include "core/passwords/function_passwords.h"
#include "platform/security/password_hash.h"
#include "tests/core/mainwin/mainwin_fixture.h"

namespace {

using core::windows::WindowId;
namespace forms = core::forms;
namespace sec = platform::security;

// One gated function: the PasswordTarget code that gate() puts into shared state, the Pass column
// holding its digest, and the plain password the tests type.
struct Target {
    int code;
    const char* column;
    const char* password;  // as seeded (lower case)
};
// The entries' order matters: the first test types kTargets[0]'s password as the wrong one for
// every target except code 1, which gets kTargets[2] instead, so each target is tried with a
// password that belongs to another function.
const Target kTargets[] = {{1, "cfbd", "layout1"},
                           {10, "fxqsz", "split10"},
                           {2, "jcsz", "settings2"},
                           {4, "sjsc", "delete4"},
                           {103, "fjcsh", "init103"}};

class PasswordGate : public mainwin::StationTest {
protected:
    // Seeds every target's column with a digest of its password, then registers openers that only
    // append "<name> modal" or "<name> modeless" to opened. A test can then see which window the
    // gate chose, and how it was opened, without any real window appearing.
    void SetUp() override {
        StationTest::SetUp();
        core::registerCoreWindows();
        auto c = connect();
        // The UPDATE has no WHERE, so it sets the column in every row of Pass; stored() reads a
        // single value back with scalar.
        for (const Target& t : kTargets)
            c->exec(QStringLiteral("UPDATE Pass SET %1 = ?").arg(QLatin1String(t.column)),
                    {sec::hashPassword(QString::fromLatin1(t.password), 50)});
        for (auto [id, name] : {std::pair{WindowId::Form3, "Form3"},
                                {WindowId::Form4, "Form4"},
                                {WindowId::CanShuSZ, "CanShuSZ"},
                                {WindowId::FrmSChuL, "FrmSChuL"},
                                {WindowId::FormInit, "FormInit"}}) {
            const QString n = QString::fromLatin1(name);
            // The third opener slot is left empty; only the modal and modeless callbacks are
            // recorded.
            core::windows::openers().registerWindow(id, {[this, n] { opened << n + " modal"; },
                                                         [this, n] { opened << n + " modeless"; },
                                                         {}});
        }
    }
    // Returns the column's raw bytes, so a test can compare the digest before and after a change,
    // byte for byte.
    QByteArray stored(const char* column) {
        return connect()
            ->scalar(QStringLiteral("SELECT %1 FROM Pass").arg(QLatin1String(column)))
            .toByteArray();
    }
    // Sets the shared PasswordTarget first and then returns the passfrm form, so the target and
    // the form a test types into come from one call.
    core::passfrm& gate(int target) {
        core::shared().PasswordTarget = static_cast<std::int16_t>(target);
        return forms::passfrm();
    }
    // Fills Form8 once it is up (inside passfrm's "修改密码") and presses a button;
    // `cancelAfter` presses "取消" after "确定" when the dialog stays open.
    void answerForm8(QString oldPw, QString newPw, QString confirm, bool cancelAfter) {
        // A zero-delay shot runs only once the event loop spins. That happens inside the modal
        // Form8 that a Command3 click starts. Everything is captured by value because the lambda
        // runs after this function has returned.
        QTimer::singleShot(0, [=] {
            ASSERT_TRUE(forms::Form8Loaded());
            auto& d = forms::Form8();
            QTest::keyClicks(d.Text1, oldPw);
            QTest::keyClicks(d.Text2, newPw);
            QTest::keyClicks(d.Text3, confirm);
            d.Command1->click();
            // If 确定 left Form8 open because the input was refused, 取消 ends its modal loop. Without
            // it, the Command3 click would never return.
            if (cancelAfter && forms::Form8Loaded()) forms::Form8().Command2->click();
        });
    }
    // Filled by the openers registered in SetUp. The first test clears it for each target.
    QStringList opened;
};

TEST_F(PasswordGate, EachTargetOpensItsWindowOnlyWithItsOwnPassword) {
    for (const Target& t : kTargets) {
        SCOPED_TRACE(t.code);
        // Another function's password is wrong here.
        const Target& other = t.code == 1 ? kTargets[2] : kTargets[0];
        opened.clear();
        dialogs().messages.clear();
        // The scripted Cancel answers the Retry/Cancel box. A later test shows that Cancel keeps
        // the typed text and Retry clears it.
        dialogs().messageAnswers = {platform::MsgResult::Cancel};
        auto& g = gate(t.code);
        QTest::keyClicks(g.Text1, QString::fromLatin1(other.password));
        g.Command1->click();
        EXPECT_TRUE(opened.isEmpty());
        EXPECT_EQ(messages(), QStringList{QString::fromUtf8("您的密码不正确,请认真核对!")});
        EXPECT_TRUE(forms::passfrmLoaded());

        g.Text1->clear();
        // Typed in capitals. "LAYOUT1" is lower-cased to "layout1" and so matches the seeded
        // digest.
        QTest::keyClicks(g.Text1, QString::fromLatin1(t.password).toUpper());
        g.Command1->click();
        EXPECT_FALSE(forms::passfrmLoaded());
        // Pending deletions are processed before the openings are counted.
        mainwin::flushDeletes();
        ASSERT_EQ(opened.size(), 1);
        // Target 103 opens FormInit modeless. Target 4 opens FrmSChuL modal and sets BackupMode to
        // 3. Every other target opens a modal window.
        if (t.code == 103) {
            EXPECT_EQ(opened[0], "FormInit modeless");
        } else if (t.code == 4) {
            EXPECT_EQ(opened[0], "FrmSChuL modal");
            EXPECT_EQ(core::shared().BackupMode, 3);
        } else {
            EXPECT_TRUE(opened[0].endsWith(" modal"));
        }
    }
}

TEST_F(PasswordGate, WrongPasswordRetryClearsAndCancelKeeps) {
    auto& g = gate(2);
    QTest::keyClicks(g.Text1, "nope");
    // Answers are used in list order: the first click gets Cancel and keeps "nope", the second
    // gets Retry and clears both the typed password and the box.
    dialogs().messageAnswers = {platform::MsgResult::Cancel, platform::MsgResult::Retry};
    g.Command1->click();
    ASSERT_EQ(dialogs().messages.size(), 1u);
    EXPECT_EQ(dialogs().messages[0].title, QString::fromUtf8("注意"));
    EXPECT_EQ(dialogs().messages[0].buttons, platform::MsgButtons::RetryCancel);
    EXPECT_EQ(g.typedPassword(), "nope");
    g.Command1->click();
    EXPECT_EQ(g.typedPassword(), "");
    EXPECT_TRUE(g.Text1->text().isEmpty());
    EXPECT_TRUE(opened.isEmpty());
}

// "ABC" is stored as "abc", while the box shows only three masked characters. Four backspaces
// remove all three; the fourth, on an empty box, leaves the typed password empty.
TEST_F(PasswordGate, CapitalsAreTypedAsSmallLettersBehindStars) {
    auto& g = gate(1);
    QTest::keyClicks(g.Text1, "ABC");
    EXPECT_EQ(g.typedPassword(), "abc");
    EXPECT_EQ(g.Text1->echoMode(), QLineEdit::Password);
    EXPECT_EQ(g.Text1->displayText().size(), 3);
    QTest::keyClick(g.Text1, Qt::Key_Backspace);
    QTest::keyClick(g.Text1, Qt::Key_Backspace);
    QTest::keyClick(g.Text1, Qt::Key_Backspace);
    QTest::keyClick(g.Text1, Qt::Key_Backspace);  // on an empty box: nothing
    EXPECT_EQ(g.typedPassword(), "");
}

TEST_F(PasswordGate, EnterPressesOk) {
    auto& g = gate(1);
    // The form is shown so the Return key reaches a visible widget.
    g.show();
    QTest::keyClicks(g.Text1, "layout1");
    QTest::keyClick(g.Text1, Qt::Key_Return);
    EXPECT_EQ(opened, QStringList{"Form3 modal"});
}

TEST_F(PasswordGate, MissingPasswordOpensNothing) {
    // A NULL digest for target 2's column: even its right password opens nothing and gives exactly
    // one message.
    connect()->exec("UPDATE Pass SET jcsz = NULL");
    auto& g = gate(2);
    QTest::keyClicks(g.Text1, "settings2");
    g.Command1->click();
    EXPECT_TRUE(opened.isEmpty());
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages()[0].contains(QString::fromUtf8("没有该功能的密码")));
}

// 修改密码 (Command3) opens Form8 modally. Each step queues its answerForm8 before the click, and each
// step checks the message and the stored digest.
TEST_F(PasswordGate, ChangePasswordFlowsAndTheirMessages) {
    auto& g = gate(103);  // 修改密码 maps 103 to fjcsh
    const QByteArray before = stored("fjcsh");

    // Wrong old password: its message, nothing written.
    answerForm8("wrong", "fresh", "fresh", true);
    g.Command3->click();
    EXPECT_EQ(messages(), QStringList{QString::fromUtf8("请检查你的旧密码是否正确!")});
    EXPECT_EQ(stored("fjcsh"), before);

    // Confirmation differs.
    dialogs().messages.clear();
    answerForm8("init103", "fresh", "fresh2", true);
    g.Command3->click();
    EXPECT_EQ(messages(), QStringList{QString::fromUtf8("确认密码错误!")});
    EXPECT_EQ(stored("fjcsh"), before);

    // An empty box: "确定" does nothing.
    dialogs().messages.clear();
    // With empty new-password boxes, 确定 shows nothing; 取消 then closes the dialog.
    answerForm8("init103", "", "", true);
    g.Command3->click();
    EXPECT_TRUE(messages().isEmpty());

    // The same password again: nothing written, nothing shown.
    answerForm8("init103", "INIT103", "init103", false);
    g.Command3->click();
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(stored("fjcsh"), before);

    // A new password typed with capitals is kept lower-cased, as a digest.
    answerForm8("INIT103", "Fresh", "FRESH", false);
    g.Command3->click();
    EXPECT_EQ(messages(), QStringList{QString::fromUtf8("密码修改通过!")});
    const QByteArray after = stored("fjcsh");
    EXPECT_TRUE(sec::isPasswordHash(after));
    EXPECT_FALSE(after.contains("fresh"));
    EXPECT_TRUE(sec::verifyPassword("fresh", after));
    EXPECT_TRUE(forms::passfrmLoaded()) << "the password window stays open";

    // And the gate opens with it.
    g.Text1->clear();
    QTest::keyClicks(g.Text1, "fresh");
    g.Command1->click();
    EXPECT_EQ(opened, QStringList{"FormInit modeless"});
}

// Changing target 4's password writes the sjsc column; cfbd keeps its bytes.
TEST_F(PasswordGate, ChangeMapsDeletionToItsOwnColumn) {
    auto& g = gate(4);
    const QByteArray layout = stored("cfbd");
    answerForm8("delete4", "gone", "gone", false);
    g.Command3->click();
    EXPECT_TRUE(sec::verifyPassword("gone", stored("sjsc")));
    EXPECT_EQ(stored("cfbd"), layout);
}

TEST_F(PasswordGate, CancellingTheChangeWritesNothing) {
    auto& g = gate(1);
    const QByteArray before = stored("cfbd");
    // Form8 is cancelled at once, so Command3 returns with nothing written and no message.
    QTimer::singleShot(0, [] { forms::Form8().Command2->click(); });
    g.Command3->click();
    EXPECT_EQ(stored("cfbd"), before);
    EXPECT_TRUE(messages().isEmpty());
}

// sys34_Click opens passfrm modally. The queued lambda types target 4's password into it, and
// afterwards the target, BackupMode 3 and the modal FrmSChuL opening are all checked.
TEST_F(PasswordGate, DeletionMenuAsksItsPasswordFirst) {
    auto& f = forms::Form1();
    QTimer::singleShot(0, [] {
        ASSERT_TRUE(forms::passfrmLoaded());
        auto& g = forms::passfrm();
        QTest::keyClicks(g.Text1, "delete4");
        g.Command1->click();
    });
    f.sys34_Click();
    EXPECT_EQ(core::shared().PasswordTarget, 4);
    EXPECT_EQ(core::shared().BackupMode, 3);
    EXPECT_EQ(opened, QStringList{"FrmSChuL modal"});
}

}  // namespace
