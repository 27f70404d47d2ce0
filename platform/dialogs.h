// Message boxes, input boxes and file dialogs of the station, behind one
// interface so tests can answer them. Every window calls these functions,
// never QMessageBox directly. A box the station's stop ended, or one asked
// once the stop has begun (platform/stop_begun.h), is no answer: a message
// box gives `Unanswered`, an input box false, a file box nothing. Callers
// go on only on the answer that goes on (`== Yes`, `== Ok`).
#pragma once

#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <vector>

namespace platform {

enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };
enum class MsgIcon { None, Information, Warning, Critical, Question };
// Unanswered: the box ended without a button (the station's stop). Escape or
// the close box is the box's own 否 or 取消, a real answer.
enum class MsgResult { Ok, Cancel, Yes, No, Retry, Abort, Ignore, Unanswered };

struct MessageRequest {
    QString text;
    QString title;  // already resolved: the application title when none was given
    MsgButtons buttons = MsgButtons::Ok;
    MsgIcon icon = MsgIcon::None;
};

struct InputRequest {
    QString prompt;
    QString title;
    QString preset;
};

struct FileRequest {
    QString title;
    QString folder;
    QString filter;  // Qt filter text, e.g. "布点文件 (*.Gct)"
    bool save = false;
    // Added to a name typed without one ("log"), before the dialog asks
    // whether to replace a file of that name: the name asked about is the
    // name returned.
    QString defaultSuffix;
};

class UserDialogs {
public:
    virtual ~UserDialogs() = default;
    virtual MsgResult message(const MessageRequest& r) = 0;
    // Returns false when the user cancels or nobody answered.
    virtual bool input(const InputRequest& r, QString* answer) = 0;
    // Empty when the user cancels or nobody answered.
    virtual QString file(const FileRequest& r) = 0;
};

// The title a message box shows when it names none ("zedida" once the main
// window has loaded).
void setApplicationTitle(const QString& title);
QString applicationTitle();

MsgResult msgBox(const QString& text, MsgButtons buttons = MsgButtons::Ok,
                 const QString& title = QString(), MsgIcon icon = MsgIcon::None);
bool inputBox(const QString& prompt, const QString& title, const QString& preset, QString* answer);
QString fileDialog(const FileRequest& r);

// Replaces the real dialogs (tests); nullptr restores them. Not owned.
void setUserDialogs(UserDialogs* d);

// How many modal message/input/file dialogs are open right now.
int openModalDialogs();

// Test double: answers from queues and records everything it was asked.
class ScriptedDialogs : public UserDialogs {
public:
    std::vector<MessageRequest> messages;
    std::vector<InputRequest> inputs;
    std::vector<FileRequest> files;
    std::deque<MsgResult> messageAnswers;  // empty: the first button's "yes"/"ok"
    std::deque<std::pair<bool, QString>> inputAnswers;
    std::deque<QString> fileAnswers;
    std::function<void(const MessageRequest&)> onMessage;  // runs inside the box

    MsgResult message(const MessageRequest& r) override;
    bool input(const InputRequest& r, QString* answer) override;
    QString file(const FileRequest& r) override;
    QStringList texts() const;
};

// Installs a ScriptedDialogs for a scope.
class ScopedScriptedDialogs {
public:
    ScopedScriptedDialogs() { setUserDialogs(&dialogs); }
    ~ScopedScriptedDialogs() { setUserDialogs(nullptr); }
    ScriptedDialogs dialogs;
};

}  // namespace platform
