#include "trace_follower.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>

#include "platform/gbk.h"

namespace measure::tracing {

namespace {

// The file's inode, 0 when it is missing. A plain file only: the control too
// ignores anything else of that name.
quint64 inodeOf(const QString& path, qint64* size) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode)) return 0;
    if (size) *size = st.st_size;
    return quint64(st.st_ino);
}

}  // namespace

QString tracePath(const QString& folder) { return QDir(folder).filePath(QString::fromLatin1(kTraceFileName)); }

bool TraceFollower::clear(QString* error) {
    offset_ = 0;
    inode_ = 0;
    QFile f(path_);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write("\r\n", 2) != 2) {
        if (error) *error = f.errorString();
        return false;
    }
    f.close();
    inode_ = inodeOf(path_, nullptr);
    return true;
}

TraceFollower::Update TraceFollower::poll() {
    Update u;
    qint64 size = 0;
    const quint64 inode = inodeOf(path_, &size);
    if (inode == 0) return u;  // missing: the trace is off, keep what is shown
    if (inode != inode_ || size < offset_) {
        u.restart = true;
        inode_ = inode;
        offset_ = 0;
    }
    if (size == offset_) return u;

    QFile f(path_);
    if (!f.open(QIODevice::ReadOnly) || !f.seek(offset_)) return u;
    QByteArray chunk = f.read(size - offset_);
    // Take whole lines only: the rest may be a flush in progress, and a GBK
    // character must not be cut in two.
    const qsizetype end = chunk.lastIndexOf('\n');
    if (end < 0) return u;
    chunk.truncate(end + 1);
    offset_ += chunk.size();
    chunk.replace("\r\n", "\n");
    u.text = platform::fromGbk(chunk);
    return u;
}

}  // namespace measure::tracing
