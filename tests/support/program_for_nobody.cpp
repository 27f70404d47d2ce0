/*
 * Places the build's program and the plain files of its lib and plugins folders in a folder
 * everyone can enter, then has a QProcess start it from there as uid and gid 65534.
 */
#include "tests/support/program_for_nobody.h"

#include <grp.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace testsupport {

namespace {
constexpr QFile::Permissions kEveryoneEnters = QFile::Permissions(0x7755);
}

ProgramForNobody::ProgramForNobody(const QString& program) {
    QFile::setPermissions(dir_.path(), kEveryoneEnters);
    // The build folder is the program's folder's parent: /b/bin/station gives /b/bin/.., and
    // /b/lib/x.so is placed at lib/x.so.
    const QDir build = QFileInfo(program).dir().absolutePath() + QStringLiteral("/..");
    program_ = dir_.filePath(QStringLiteral("bin/") + QFileInfo(program).fileName());
    place(program, program_);
    for (const char* folder : {"lib", "plugins"}) {
        const QDir from(build.filePath(QString::fromLatin1(folder)));
        for (const QString& name : from.entryList(QDir::Files))
            place(from.filePath(name), dir_.filePath(folder + QLatin1Char('/') + name));
    }
}

void ProgramForNobody::prepare(QProcess& p) const {
    QProcessEnvironment env = p.processEnvironment();
    if (env.isEmpty()) env = QProcessEnvironment::systemEnvironment();
    const QString libraries = env.value(QStringLiteral("LD_LIBRARY_PATH"));
    // An empty LD_LIBRARY_PATH gives just the placed lib folder; "/x" gives that folder, then
    // ":/x".
    env.insert(QStringLiteral("LD_LIBRARY_PATH"),
               dir_.filePath(QStringLiteral("lib")) +
                   (libraries.isEmpty() ? QString() : QLatin1Char(':') + libraries));
    env.insert(QStringLiteral("ORVA_PLUGIN_PATH"), dir_.filePath(QStringLiteral("plugins")));
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(dir_.path());
    p.setChildProcessModifier([] {
        // Runs in the child before exec; the groups and gid go first, as they cannot change once
        // the uid has been given up.
        if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0)
            _exit(kCannotSetUp);
    });
}

void ProgramForNobody::place(const QString& from, const QString& to) {
    const QString folder = QFileInfo(to).path();
    QDir().mkpath(folder);
    QFile::setPermissions(folder, kEveryoneEnters);
    // A hard link is tried first, a copy second; when both fail the source is recorded.
    if (::link(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0 &&
        !QFile::copy(from, to))
        failed_ << from;
}

}  // namespace testsupport
