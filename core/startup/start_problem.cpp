#include "core/startup/start_problem.h"

#include <QDir>
#include <cstdio>

namespace core::startup {

QString startProblemLine(const QString& file, const QString& message) {
    const QString shown = QDir::toNativeSeparators(file);
    const QString text = message.simplified();
    if (shown.isEmpty() || text.contains(shown)) return QStringLiteral("orva: ") + text;
    return QStringLiteral("orva: %1: %2").arg(shown, text);
}

void tellStartProblem(const QString& file, const QString& message, platform::MsgIcon icon) {
    std::fprintf(stderr, "%s\n", startProblemLine(file, message).toUtf8().constData());
    std::fflush(stderr);
    platform::msgBox(message, platform::MsgButtons::Ok, QString(), icon);
}

}  // namespace core::startup
