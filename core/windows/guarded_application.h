// The station's application object. A failure that escapes a window's handler
// (a database that another program locks, a damaged page, a write the disk
// refuses) is shown to the keeper instead of ending the program; the handler
// stops where it failed and the station goes on.
#pragma once

#include <QApplication>
#include <exception>

namespace core::windows {

// Shows a failure that a window action could not complete: the keeper's
// text for a database failure, the failure's own description otherwise.
void showFailure(const std::exception& e);
// The same, led by what the action did not do ("粮情信息未能保存，数据库未作改动。").
void showFailure(const QString& what, const std::exception& e);
// A failure a logic function has already put into the keeper's words
// (db::failureText(notDone, e)). Every window refusal of a database write is
// told through here: the message box, and the same text as one line
// "orva: …" on standard error, where a keeper's report can be found again.
void tellFailure(const QString& text);
// That line alone, for a failure told in a box of its own kind (the print
// run's end) or in none: once the station's stop has begun no box shows.
void printFailureLine(const QString& text);

// Runs `action` and shows any failure that escapes it. True when it ran through.
template <class F>
bool guarded(F&& action) {
    try {
        action();
        return true;
    } catch (const std::exception& e) {
        showFailure(e);
        return false;
    }
}

class GuardedApplication : public QApplication {
public:
    GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}
    bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace core::windows
