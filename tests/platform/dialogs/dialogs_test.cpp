// The station's boxes: a real message box left without a button (as the
// station's stop leaves it) is no answer, while Escape is the box's own 否 or
// 取消; once the stop has begun no box is shown and nothing is answered.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <functional>

#include "platform/dialogs.h"
#include "platform/stop_begun.h"

namespace {

using platform::MsgButtons;
using platform::MsgResult;

TEST(Dialogs, ARealBoxLeftWithoutAButtonIsNoAnswer) {
    const auto escape = [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Escape); };
    // Its loop left with no button clicked, as the stop leaves it.
    const auto leave = [](QMessageBox& box) { box.hide(); };
    const struct {
        const char* name;
        MsgButtons buttons;
        std::function<void(QMessageBox&)> end;
        MsgResult expected;
    } rows[] = {
        {"是/否, Escape", MsgButtons::YesNo, escape, MsgResult::No},
        {"确定/取消, Escape", MsgButtons::OkCancel, escape, MsgResult::Cancel},
        {"是/否, left", MsgButtons::YesNo, leave, MsgResult::Unanswered},
        {"确定/取消, left", MsgButtons::OkCancel, leave, MsgResult::Unanswered},
        {"重试/取消, left", MsgButtons::RetryCancel, leave, MsgResult::Unanswered},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible()) return;
            poll.stop();
            r.end(*box);
        });
        poll.start(10);
        EXPECT_EQ(platform::msgBox(QStringLiteral("?"), r.buttons), r.expected);
    }
}

TEST(Dialogs, OnceTheStopHasBegunNoBoxShowsAndNothingIsAnswered) {
    platform::ScopedScriptedDialogs scripted;
    scripted.dialogs.messageAnswers = {MsgResult::Yes};
    scripted.dialogs.inputAnswers = {{true, QStringLiteral("7")}};
    scripted.dialogs.fileAnswers = {QStringLiteral("/tmp/诊断记录.log")};
    platform::beginStop();
    QString answer = QStringLiteral("as it was");
    EXPECT_EQ(platform::msgBox(QStringLiteral("是否?"), MsgButtons::YesNo), MsgResult::Unanswered);
    EXPECT_FALSE(platform::inputBox(QStringLiteral("?"), {}, {}, &answer));
    EXPECT_EQ(answer, QStringLiteral("as it was"));
    EXPECT_TRUE(platform::fileDialog({}).isEmpty());
    EXPECT_TRUE(scripted.dialogs.messages.empty());
    EXPECT_TRUE(scripted.dialogs.inputs.empty());
    EXPECT_TRUE(scripted.dialogs.files.empty());
    platform::forgetStop();
    EXPECT_EQ(platform::msgBox(QStringLiteral("是否?"), MsgButtons::YesNo), MsgResult::Yes);
}

}  // namespace
