// A benchmark's step that did none of its work (refused, stored nothing,
// wrote no page, read no row) would pass as a fast figure. Each benchmark
// says what its step must have done; a step that did not fails the
// benchmark with SkipWithError, and bench::Program::run() the program's
// exit status with it.
#pragma once

#include <benchmark/benchmark.h>

#include <QString>
#include <QStringList>
#include <cstddef>

#include "platform/dialogs.h"

namespace bench {

// Fails `state` with `what` unless `done`; returns `done`.
inline bool workDone(benchmark::State& state, bool done, const QString& what) {
    if (!done) state.SkipWithError(qPrintable(what));
    return done;
}

// The boxes the program's steps show, answered by nobody (no box may wait for
// a click here) and kept: the station tells a refusal or a failure in a
// message box, and a step that asks the keeper (an input or file box) gets
// no answer, so a step that showed a box did not do its work.
class Boxes {
public:
    Boxes() { platform::setUserDialogs(&dialogs_); }
    ~Boxes() { platform::setUserDialogs(nullptr); }
    Boxes(const Boxes&) = delete;
    Boxes& operator=(const Boxes&) = delete;

    // The texts of the boxes shown since the last look, each once on one
    // line with how often it came; "" when none.
    QString takeShown() {
        QStringList texts;
        for (std::size_t i = seen_.messages; i < dialogs_.messages.size(); ++i)
            texts << dialogs_.messages[i].text;
        for (std::size_t i = seen_.inputs; i < dialogs_.inputs.size(); ++i)
            texts << dialogs_.inputs[i].prompt;
        for (std::size_t i = seen_.files; i < dialogs_.files.size(); ++i)
            texts << dialogs_.files[i].title;
        seen_ = {dialogs_.messages.size(), dialogs_.inputs.size(), dialogs_.files.size()};
        QStringList distinct, lines;
        for (const QString& t : texts) {
            if (distinct.contains(t)) continue;
            distinct << t;
            QString line = t.isEmpty() ? QStringLiteral("(a box without text)") : t;
            line.replace(QLatin1Char('\n'), QLatin1Char(' '));
            const qsizetype n = texts.count(t);
            lines << (n > 1 ? QStringLiteral("%1 (%2 times)").arg(line).arg(n) : line);
        }
        return lines.join(QStringLiteral(" | "));
    }

    // Fails `state` with the texts when its step showed a box; true when none.
    bool noneShown(benchmark::State& state) {
        const QString told = takeShown();
        return workDone(state, told.isEmpty(), told);
    }

private:
    platform::ScriptedDialogs dialogs_;
    struct Seen {
        std::size_t messages = 0, inputs = 0, files = 0;
    } seen_;
};

}  // namespace bench
