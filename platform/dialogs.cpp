/*
 * Routes every message, input and file box through one UserDialogs: the one set by setUserDialogs,
 * else a Qt-backed one built on first use. Each public function first refuses once the stop has
 * begun, then counts itself as an open modal for its whole run; msgBox and inputBox also resolve
 * an empty title to the application title. ScriptedDialogs answers from queues instead and records
 * each request.
 */
#include "platform/dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

#include "platform/file_list_texts.h"
#include "platform/stop_begun.h"

namespace platform {

namespace {

QString g_title = QStringLiteral("zedida");
UserDialogs* g_custom = nullptr;
// Calls now inside a dialog; a box opened while another is up makes it 2.
int g_modal = 0;

// Counting by scope keeps g_modal right even when the dialog call throws.
struct ModalCount {
    ModalCount() { ++g_modal; }
    ~ModalCount() { --g_modal; }
};

class QtDialogs : public UserDialogs {
public:
    MsgResult message(const MessageRequest& r) override {
        QMessageBox box;
        box.setWindowTitle(r.title);
        box.setText(r.text);
        switch (r.icon) {
            case MsgIcon::Information:
                box.setIcon(QMessageBox::Information);
                break;
            case MsgIcon::Warning:
                box.setIcon(QMessageBox::Warning);
                break;
            case MsgIcon::Critical:
                box.setIcon(QMessageBox::Critical);
                break;
            case MsgIcon::Question:
                box.setIcon(QMessageBox::Question);
                break;
            case MsgIcon::None:
                break;
        }
        using B = QMessageBox::StandardButton;
        switch (r.buttons) {
            case MsgButtons::Ok:
                box.setStandardButtons(B::Ok);
                break;
            case MsgButtons::OkCancel:
                box.setStandardButtons(B::Ok | B::Cancel);
                break;
            case MsgButtons::YesNo:
                box.setStandardButtons(B::Yes | B::No);
                break;
            case MsgButtons::YesNoCancel:
                box.setStandardButtons(B::Yes | B::No | B::Cancel);
                break;
            case MsgButtons::RetryCancel:
                box.setStandardButtons(B::Retry | B::Cancel);
                break;
            case MsgButtons::AbortRetryIgnore:
                box.setStandardButtons(B::Abort | B::Retry | B::Ignore);
                break;
        }
        box.exec();
        // The stop leaves the box's loop with no button clicked.
        if (!box.clickedButton()) return MsgResult::Unanswered;
        switch (box.standardButton(box.clickedButton())) {
            case B::Ok:
                return MsgResult::Ok;
            case B::Yes:
                return MsgResult::Yes;
            case B::No:
                return MsgResult::No;
            case B::Retry:
                return MsgResult::Retry;
            case B::Abort:
                return MsgResult::Abort;
            case B::Ignore:
                return MsgResult::Ignore;
            // Cancel, and any button not listed above, ends as Cancel.
            default:
                return MsgResult::Cancel;
        }
    }
    bool input(const InputRequest& r, QString* answer) override {
        bool ok = false;
        QString a =
            QInputDialog::getText(nullptr, r.title, r.prompt, QLineEdit::Normal, r.preset, &ok);
        // On cancel *answer is left as it was.
        if (ok && answer) *answer = a;
        return ok;
    }
    QString file(const FileRequest& r) override {
        QFileDialog d(nullptr, r.title, r.folder, r.filter);
        d.setAcceptMode(r.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        d.setFileMode(r.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
        d.setDefaultSuffix(r.defaultSuffix);
        d.setOption(QFileDialog::DontUseNativeDialog);  // our list's texts, below
        // The proxy model has the dialog as its parent and is deleted with it.
        d.setProxyModel(new FileListTexts(&d));
        return d.exec() == QDialog::Accepted ? d.selectedFiles().value(0) : QString();
    }
};

UserDialogs& active() {
    // Built on the first call and kept for the program's life; g_custom is not owned, so it has to
    // outlive its installation.
    static QtDialogs real;
    return g_custom ? *g_custom : real;
}

// The answer ScriptedDialogs gives with nothing queued: the first button of the set, so OkCancel
// gives Ok and YesNoCancel Yes.
MsgResult firstButton(MsgButtons b) {
    switch (b) {
        case MsgButtons::YesNo:
        case MsgButtons::YesNoCancel:
            return MsgResult::Yes;
        case MsgButtons::RetryCancel:
            return MsgResult::Retry;
        case MsgButtons::AbortRetryIgnore:
            return MsgResult::Abort;
        default:
            return MsgResult::Ok;
    }
}

}  // namespace

void setApplicationTitle(const QString& title) {
    g_title = title;
}
QString applicationTitle() {
    return g_title;
}
void setUserDialogs(UserDialogs* d) {
    g_custom = d;
}
int openModalDialogs() {
    return g_modal;
}

MsgResult msgBox(const QString& text, MsgButtons buttons, const QString& title, MsgIcon icon) {
    // Checked before ModalCount, so a refused box is never counted.
    if (stopBegun()) return MsgResult::Unanswered;
    ModalCount c;
    return active().message({text, title.isEmpty() ? g_title : title, buttons, icon});
}

bool inputBox(const QString& prompt, const QString& title, const QString& preset, QString* answer) {
    if (stopBegun()) return false;
    ModalCount c;
    return active().input({prompt, title.isEmpty() ? g_title : title, preset}, answer);
}

QString fileDialog(const FileRequest& r) {
    if (stopBegun()) return {};
    ModalCount c;
    return active().file(r);
}

MsgResult ScriptedDialogs::message(const MessageRequest& r) {
    // Recorded before onMessage runs, so a hook reading messages already finds this request.
    messages.push_back(r);
    if (onMessage) onMessage(r);
    if (messageAnswers.empty()) return firstButton(r.buttons);
    MsgResult a = messageAnswers.front();
    messageAnswers.pop_front();
    return a;
}

bool ScriptedDialogs::input(const InputRequest& r, QString* answer) {
    inputs.push_back(r);
    // An empty queue reads as a cancel; a queued pair is (accepted, text), and the text reaches
    // *answer only when accepted.
    if (inputAnswers.empty()) return false;
    auto a = inputAnswers.front();
    inputAnswers.pop_front();
    if (a.first && answer) *answer = a.second;
    return a.first;
}

QString ScriptedDialogs::file(const FileRequest& r) {
    files.push_back(r);
    // An empty queue gives an empty path, read as a cancel.
    if (fileAnswers.empty()) return {};
    QString a = fileAnswers.front();
    fileAnswers.pop_front();
    return a;
}

// The texts of the messages asked, in the order asked.
QStringList ScriptedDialogs::texts() const {
    QStringList out;
    for (const auto& m : messages) out << m.text;
    return out;
}

}  // namespace platform
