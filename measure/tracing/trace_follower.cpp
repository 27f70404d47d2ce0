#include "measure/tracing/trace_follower.h"

#include <sys/stat.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/files/own_file.h"
#include "platform/gbk.h"
#include "platform/whole_file.h"

namespace measure::tracing {

namespace {

// The file's inode, 0 when it is missing. A plain file only, a link at the
// name not followed: the control too ignores anything else of that name.
quint64 inodeOf(const QString& path, qint64* size) {
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode)) return 0;
    if (size) *size = st.st_size;
    return quint64(st.st_ino);
}

constexpr qsizetype kHeadBytes = 64;

}  // namespace

QString tracePath(const QString& folder) {
    return QDir(folder).filePath(QString::fromLatin1(kTraceFileName));
}

bool TraceFollower::clear(QString* error) {
    offset_ = 0;
    inode_ = 0;
    head_.clear();
    // A new file takes the name, never written through a link or into one of
    // the station's files found there.
    platform::WholeFileFailure failure;
    if (!core::files::writeOwnFile(path_, "\r\n", platform::OwnName::Replaced,
                                   QStringLiteral("通信记录"), core::files::stationPlaces(),
                                   &failure)) {
        if (error) *error = failure.cause;
        return false;
    }
    inode_ = inodeOf(path_, nullptr);
    return true;
}

TraceFollower::Update TraceFollower::poll() {
    Update u;
    qint64 size = 0;
    const quint64 inode = inodeOf(path_, &size);
    if (inode == 0) {
        // Missing: the trace is off. Keep what is shown; whatever file comes
        // next is a new one.
        inode_ = 0;
        return u;
    }
    QFile f(path_);
    if (!f.open(QIODevice::ReadOnly)) return u;
    const bool sameFile = inode == inode_ && size >= offset_ && f.read(head_.size()) == head_;
    if (!sameFile) {
        u.restart = inode_ != 0 || offset_ != 0;
        inode_ = inode;
        offset_ = 0;
        head_.clear();
    }
    if (size == offset_ || !f.seek(offset_)) return u;
    QByteArray chunk = f.read(size - offset_);
    // Take whole lines only: the rest may be a flush in progress, and a GBK
    // character must not be cut in two.
    const qsizetype end = chunk.lastIndexOf('\n');
    if (end < 0) return u;
    chunk.truncate(end + 1);
    if (head_.size() < kHeadBytes) head_ += chunk.left(kHeadBytes - head_.size());
    offset_ += chunk.size();
    chunk.replace("\r\n", "\n");
    u.text = platform::fromGbk(chunk);
    return u;
}

}  // namespace measure::tracing
