// The serial link to the host unit: a thin layer over QSerialPort at
// "9600,n,8,1" with the receive threshold of the original serial control.
//
// A reply arrives on Linux in pieces as its bytes come in. The link therefore
// makes "one read" of all bytes received until the line has been quiet for
// kQuietGapMs (a few character times at 9600 baud; never scaled; bytes the
// driver holds unread mean it was not), and hands that to onReply. When the first byte of a reply
// arrives, onArrival decides: true collects the reply; false leaves the bytes waiting in the port,
// for the data-frame path that polls the input count itself.
//
// A line that never stops sending costs bounded memory: no read goes past the
// longest frame (frames::kLongestFrame) nor lasts longer than longestReadMs();
// one that does is dropped and told through onOverrun. The port keeps at most
// one byte more than the longest frame waiting; past that Qt stops reading it
// until the link reads or discards.
//
// A port that hangs up (the adapter pulled, the pty's other end closed) stays
// readable with nothing to read, and Qt would poll it for ever; a port error
// leaves Qt's writer polling likewise. Either closes the port at once (at the
// next turn of the event loop) and is told through onLost.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QSerialPort>
#include <QSocketNotifier>
#include <QString>
#include <QTimer>
#include <functional>
#include <memory>

namespace zeda {

// Milliseconds that `bytes` bytes take on the 9600-baud line (10 bits a byte);
// real line time, never scaled.
inline qint64 lineMs(qint64 bytes) {
    return (bytes * 10 * 1000 + 9599) / 9600;
}

// How long one read of a reply may go on: the longest frame's time on the
// line, on the protocol's scaled clock like every wait of an exchange, and
// never less than the real line time of the `frameBytes` the frame in hand
// announces.
qint64 longestReadMs(qint64 frameBytes = 0);

class Link : public QObject {
    Q_OBJECT
public:
    explicit Link(QObject* parent = nullptr);
    ~Link() override;

    static constexpr int kQuietGapMs = 5;

    enum class Opened { Yes, InUse, Failed };
    // InUse: a lock name Qt would read is not a lock file, or the lock of
    // another program that still runs (platform/serial_lock_name.h); nothing
    // was opened.
    Opened open(const QString& device, QString* error);
    void close();
    bool isOpen() const { return port_.isOpen(); }

    // One write; handed to the port at once, whatever its length.
    void write(const QByteArray& bytes);
    // Drops waiting input and output, and any reply being collected.
    void discardBuffers();
    void setReceiveThreshold(bool on) { threshold_ = on; }
    bool receiveThreshold() const { return threshold_; }
    qint64 inputCount() const { return port_.isOpen() ? port_.bytesAvailable() : 0; }
    // The first `n` waiting bytes, left waiting.
    QByteArray peekInput(qint64 n) { return port_.isOpen() ? port_.peek(n) : QByteArray(); }
    QByteArray readAll();

    // The most bytes the link has held at once since the port was opened: a
    // reply being collected and the input waiting in the port.
    qint64 mostKept() const { return mostKept_; }

    std::function<bool()> onArrival;
    std::function<void(const QByteArray&)> onReply;
    // A read that went on too long; its bytes (at most one more than the
    // longest frame) are handed over and the rest of the input is dropped.
    std::function<void(const QByteArray&)> onOverrun;
    // The port hung up or failed; it has been closed.
    std::function<void()> onLost;

private:
    void handleReadyRead();
    void collect();
    void finishReply();
    void overrun();
    qint64 unreadInDriver() const;
    void dropInput();
    void noteKept();
    void portInTrouble();
    void closeLostPort();

    QSerialPort port_;
    QTimer quiet_;
    QByteArray pending_;
    qint64 collectBegan_ = 0;
    bool threshold_ = false;
    bool collecting_ = false;
    qint64 mostKept_ = 0;
    // Watches the port for a hang-up or an error condition.
    std::unique_ptr<QSocketNotifier> trouble_;
    bool lost_ = false;  // trouble seen; the port closes at the next turn
};

}  // namespace zeda
