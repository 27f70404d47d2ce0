#include "core/startup/left_scratch.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <cerrno>

namespace core::startup {

namespace {

bool processAlive(qint64 pid) {
    return pid > 0 && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM);
}

// The process id in a scratch folder's name (`prefix`<pid>-<random>); 0 when
// it has none.
qint64 processOf(const QString& name, const QString& prefix) {
    const QString rest = name.mid(prefix.size());
    const int dash = rest.indexOf(QLatin1Char('-'));
    bool isPid = false;
    const qint64 pid = rest.left(dash).toLongLong(&isPid);
    return dash > 0 && isPid && pid > 0 && rest.at(0).isDigit() ? pid : 0;
}

}  // namespace

void removeLeftScratch(const QString& folder, const QString& prefix,
                       const platform::RemovalSeam& seam) {
    const QStringList names = QDir(folder).entryList(
        {prefix + QLatin1Char('*')},
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    if (names.isEmpty()) return;
    // Each judged and taken away through the folder held here, by what it is
    // when it is looked at.
    const int at = ::open(QFile::encodeName(folder).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (at < 0) return;
    for (const QString& name : names) {
        const qint64 pid = processOf(name, prefix);
        if (pid == 0 || processAlive(pid)) continue;
        platform::removeOwnFolderAt(at, QFile::encodeName(name), QDir(folder).filePath(name), seam);
    }
    ::close(at);
}

}  // namespace core::startup
