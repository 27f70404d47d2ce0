#include "print/preview/print_to_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <cerrno>

namespace print {

namespace {

// Qt's own words for its checks, as its Chinese catalogue gives them.
QString folderNamed(const QString& typed) {
    return QStringLiteral("%1 是一个目录。\n请选择一个不同的文件名。").arg(typed);
}

QString notWritable(const QString& typed) {
    return QStringLiteral("文件 %1 不可写入。\n请选择一个不同的文件名。").arg(typed);
}

// Qt's words with the writer's own cause where it has one (a socket, a pipe
// someone else could have put there), not an error of the system's.
QString notWritable(const QString& typed, const platform::WholeFileFailure& why) {
    if (why.osError != 0 || why.cause.isEmpty()) return notWritable(typed);
    return QStringLiteral("文件 %1 不可写入：%2。\n请选择一个不同的文件名。").arg(typed, why.cause);
}

QString replaceIt(const QString& typed) {
    return QStringLiteral("%1 已存在。\n您想要覆盖它吗？").arg(typed);
}

// Whether this user may write the bound name: the file there, or a new one
// in its folder (a link there is replaced as an entry, not followed). Asked
// of the system by the held folder, opening nothing.
bool writable(const platform::BoundTarget& target) {
    if (target.direct()) return true;  // the writer tells a pipe or device it cannot write
    const bool file = target.existed() && S_ISREG(target.found().st_mode);
    const QByteArray name = file ? target.name() : QByteArray(".");
    return ::faccessat(target.folder(), name.constData(), file ? W_OK : W_OK | X_OK, 0) == 0;
}

}  // namespace

QString printFilePath(const QString& typed) {
    // As Qt's dialog sets the printer's name, to the character.
    return QDir::isRelativePath(typed) ? QDir::homePath() + QDir::separator() + typed : typed;
}

PrintFileCheck checkPrintFile(const QString& typed, const PrintFileRefusal& refusal) {
    PrintFileCheck out;
    platform::WholeFileFailure unbound;
    auto target = std::make_unique<platform::BoundTarget>(printFilePath(typed), &unbound);
    if (!target->valid()) {
        out.refusal = unbound.osError == EISDIR ? folderNamed(typed) : notWritable(typed, unbound);
        return out;
    }
    if (refusal) out.refusal = refusal(*target);
    if (out.refusal.isEmpty() && !writable(*target)) out.refusal = notWritable(typed);
    if (!out.refusal.isEmpty()) return out;
    if (target->existed() && !target->direct()) out.question = replaceIt(typed);
    out.target = std::move(target);
    return out;
}

}  // namespace print
