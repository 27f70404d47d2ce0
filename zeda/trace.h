// The protocol trace Cwsj.Lis: every byte sequence sent and read, two lines an
// entry, appended in GBK with CR LF. The file itself is the switch: entries
// are made only while it exists in the folder (the trace viewer creates and
// clears it). Entries wait in a buffer that a 100 ms timer moves to the file,
// so file work stays out of the protocol's paths.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTime>
#include <QTimer>

namespace zeda {

class Trace : public QObject {
    Q_OBJECT
public:
    explicit Trace(QObject* parent = nullptr);

    static constexpr const char* kFileName = "Cwsj.Lis";
    static constexpr int kFlushMs = 100;

    // The folder of the file (the control's AppPath); empty means no trace.
    void setFolder(const QString& folder) { folder_ = folder; }
    QString filePath() const;

    // Starts the flush timer (once, at the first opening of the port); entries
    // are made only from then on.
    void start();
    bool running() const { return timer_.isActive(); }

    void logSent(const QByteArray& bytes);
    void logReceived(const QByteArray& bytes);
    void flush();
    QString buffered() const { return buffer_; }

    // "9:05:070.25  发送:": time of day, the fraction of the current second
    // taken from a single-precision seconds-since-midnight count, the marker.
    static QString headerLine(const QTime& now, bool sent);
    // "51 0A ": two upper-case digits and a blank per byte.
    static QString bytesLine(const QByteArray& bytes);

private:
    void entry(const QByteArray& bytes, bool sent);
    void append(const QString& line);
    bool fileExists() const;

    QTimer timer_;
    QString folder_;
    QString buffer_;
};

}  // namespace zeda
