#include "zeda/trace.h"

#include <QDir>
#include <QFileInfo>
#include <cerrno>
#include <cmath>

#include "common/common.h"
#include "platform/append_file.h"
#include "platform/gbk.h"

namespace zeda {

Trace::Trace(QObject* parent) : QObject(parent) {
    timer_.setInterval(kFlushMs);
    connect(&timer_, &QTimer::timeout, this, &Trace::flush);
}

QString Trace::filePath() const {
    if (folder_.isEmpty()) return {};
    return QDir(folder_).filePath(kFileName);
}

void Trace::start() {
    if (!timer_.isActive()) timer_.start();
}

bool Trace::fileExists() const {
    const QString path = filePath();
    if (path.isEmpty()) return false;
    // The file itself: a link of that name is no switch.
    const QFileInfo fi(path);
    return fi.isFile() && !fi.isSymLink() && !fi.isHidden();
}

void Trace::append(const QString& line) {
    if (!running() || !fileExists()) return;
    buffer_ += line;
    buffer_ += QLatin1Char('\n');
}

QString Trace::headerLine(const QTime& now, bool sent) {
    const float secs = static_cast<float>(now.msecsSinceStartOfDay() / 1000.0);
    const double fraction = std::round((secs - std::floor(secs)) * 1e6) / 1e6;
    QString frac = QString::number(fraction, 'f', 6);
    while (frac.contains(QLatin1Char('.')) && (frac.endsWith('0') || frac.endsWith('.')))
        frac.chop(1);
    return now.toString(QStringLiteral("H:mm:ss")) + frac +
           (sent ? QStringLiteral("  发送:") : QStringLiteral("  接收:"));
}

QString Trace::bytesLine(const QByteArray& bytes) {
    QString s;
    s.reserve(bytes.size() * 3);
    for (char c : bytes) {
        s += QString::fromStdString(common::ByteToHex(static_cast<std::uint8_t>(c)));
        s += QLatin1Char(' ');
    }
    return s;
}

void Trace::entry(const QByteArray& bytes, bool sent) {
    if (!running() || !fileExists()) return;
    append(headerLine(QTime::currentTime(), sent));
    append(bytesLine(bytes));
}

void Trace::logSent(const QByteArray& bytes) {
    entry(bytes, true);
}
void Trace::logReceived(const QByteArray& bytes) {
    entry(bytes, false);
}

void Trace::flush() {
    if (buffer_.isEmpty()) return;
    const QString path = filePath();
    if (path.isEmpty()) {
        buffer_.clear();
        return;
    }
    QString text = buffer_;
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    // Only the file itself takes entries, never what a link or a second name
    // of it leads to; one that is gone has switched the trace off.
    platform::WholeFileFailure failure;
    if (platform::appendToOwnFile(path, platform::toGbk(text), &failure) || failure.refused ||
        failure.osError == ENOENT) {
        buffer_.clear();
        return;
    }
    // A file that cannot be written (locked, read-only folder) must not stop a
    // measurement: the entries stay buffered for the next tick.
}

}  // namespace zeda
