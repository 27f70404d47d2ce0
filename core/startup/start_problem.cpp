#include "core/startup/start_problem.h"

#include <QDir>
#include <cstdio>

#include "platform/one_line.h"

namespace core::startup {

QString startProblemLine(const QString& file, const QString& message) {
    const QString shown = QDir::toNativeSeparators(file);
    // The message names the file on a line of its own after its headline
    // ("…：\n<file>\n\n…"): the line names it once, first, and the headline
    // ends as a sentence.
    QStringList parts;
    for (const QString& raw : message.split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        if (line.isEmpty()) continue;
        if (!shown.isEmpty() && line == shown) {
            if (!parts.isEmpty() &&
                (parts.last().endsWith(QChar(0xff1a)) || parts.last().endsWith(QLatin1Char(':'))))
                parts.last().chop(1);
            if (!parts.isEmpty()) parts.last().append(QChar(0x3002));
            continue;
        }
        parts << line;
    }
    const QString cause = platform::oneLine(parts.join(QLatin1Char('\n')));
    if (shown.isEmpty()) return QStringLiteral("orva: ") + cause;
    return QStringLiteral("orva: %1: %2").arg(shown, cause);
}

void printStartProblem(const QString& file, const QString& message) {
    std::fprintf(stderr, "%s\n", startProblemLine(file, message).toUtf8().constData());
    std::fflush(stderr);
}

void showStartProblem(const QString& message, platform::MsgIcon icon) {
    platform::msgBox(message, platform::MsgButtons::Ok, QString(), icon);
}

void tellStartProblem(const QString& file, const QString& message, platform::MsgIcon icon) {
    printStartProblem(file, message);
    showStartProblem(message, icon);
}

}  // namespace core::startup
