// The serial link to the host unit: a thin layer over QSerialPort at
// "9600,n,8,1" with the receive threshold of the original serial control.
//
// A reply arrives on Linux in pieces as its bytes come in. The link therefore
// makes "one read" of all bytes received until the line has been quiet for
// kQuietGapMs (a few character times at 9600 baud; never scaled), and hands
// that to onReply. When the first byte of a reply arrives, onArrival decides:
// true collects the reply; false leaves the bytes waiting in the port, for the
// data-frame path that polls the input count itself.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QSerialPort>
#include <QString>
#include <QTimer>
#include <functional>

namespace zeda {

class Link : public QObject {
    Q_OBJECT
public:
    explicit Link(QObject* parent = nullptr);

    static constexpr int kQuietGapMs = 5;

    bool open(const QString& device, QString* error);
    void close();
    bool isOpen() const { return port_.isOpen(); }

    // One write; handed to the port at once, whatever its length.
    void write(const QByteArray& bytes);
    // Drops waiting input and output, and any reply being collected.
    void discardBuffers();
    void setReceiveThreshold(bool on) { threshold_ = on; }
    bool receiveThreshold() const { return threshold_; }
    qint64 inputCount() const { return port_.isOpen() ? port_.bytesAvailable() : 0; }
    QByteArray readAll();

    std::function<bool()> onArrival;
    std::function<void(const QByteArray&)> onReply;

private:
    void handleReadyRead();
    void finishReply();

    QSerialPort port_;
    QTimer quiet_;
    QByteArray pending_;
    bool threshold_ = false;
    bool collecting_ = false;
};

}  // namespace zeda
