/*
 * Reports failures from window code. Each failure is written as one line on standard error and
 * then shown in a critical message box. notify() catches exceptions escaping any event delivery,
 * so the event loop keeps running.
 */
#include "core/windows/guarded_application.h"

#include <cstdio>

#include "platform/db/db_failure.h"
#include "platform/dialogs.h"
#include "platform/one_line.h"

namespace core::windows {

void showFailure(const std::exception& e) {
    showFailure(QString(), e);
}

void showFailure(const QString& what, const std::exception& e) {
    tellFailure(db::failureText(what, e));
}

void tellFailure(const QString& text) {
    printFailureLine(text);
    platform::msgBox(text, platform::MsgButtons::Ok, QStringLiteral("注意!"),
                     platform::MsgIcon::Critical);
}

void printFailureLine(const QString& text) {
    // The flush puts the line out at once rather than leaving it buffered.
    std::fprintf(stderr, "orva: %s\n", platform::oneLine(text).toUtf8().constData());
    std::fflush(stderr);
}

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        showFailure(e);
    } catch (...) {
        std::fputs("orva: 窗口操作中出现未知错误\n", stderr);
    }
    // A caught failure reports the event as not handled.
    return false;
}

}  // namespace core::windows
