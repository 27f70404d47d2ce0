#include "zeda/link.h"

#include <sys/ioctl.h>

#include <algorithm>
#include <utility>

#include "platform/clock.h"
#include "platform/serial_lock_name.h"
#include "zeda/frames.h"

namespace zeda {

namespace {

constexpr qint64 kMostWaiting = frames::kLongestFrame + 1;

}  // namespace

qint64 longestReadMs(qint64 frameBytes) {
    return std::max(platform::scaledMs(lineMs(frames::kLongestFrame) / 1000.0), lineMs(frameBytes));
}

Link::Link(QObject* parent) : QObject(parent), port_(this) {
    quiet_.setSingleShot(true);
    quiet_.setTimerType(Qt::PreciseTimer);
    quiet_.setInterval(kQuietGapMs);
    connect(&quiet_, &QTimer::timeout, this, &Link::finishReply);
    connect(&port_, &QSerialPort::readyRead, this, &Link::handleReadyRead);
    connect(&port_, &QSerialPort::errorOccurred, this, [this](QSerialPort::SerialPortError e) {
        if (port_.isOpen() && (e == QSerialPort::ResourceError || e == QSerialPort::ReadError ||
                               e == QSerialPort::WriteError))
            portInTrouble();
    });
}

Link::~Link() {
    trouble_.reset();
}

Link::Opened Link::open(const QString& device, QString* error) {
    // Qt's open reads whatever stands at the port's lock names; one that
    // would hold it up, or the lock of another program that still runs, is
    // looked at first. The port is opened by the device its name leads to,
    // so that Qt's lock is the one every program of the device sees.
    if (const std::optional<QString> inTheWay = platform::serialLockNameInTheWay(device)) {
        if (error) *error = *inTheWay;
        return Opened::InUse;
    }
    port_.setPortName(platform::serialDevicePath(device));
    port_.setReadBufferSize(kMostWaiting);
    if (!port_.open(QIODevice::ReadWrite)) {
        // Qt refuses a lock of this process it takes for live as another
        // program's: the port is open here already.
        if (port_.error() == QSerialPort::PermissionError)
            if (const std::optional<QString> own = platform::serialLockOfThisProcess(device)) {
                if (error) *error = *own;
                return Opened::InUse;
            }
        if (error) *error = QString("%1: %2").arg(device, port_.errorString());
        return Opened::Failed;
    }
    const bool ok =
        port_.setBaudRate(QSerialPort::Baud9600) && port_.setDataBits(QSerialPort::Data8) &&
        port_.setParity(QSerialPort::NoParity) && port_.setStopBits(QSerialPort::OneStop) &&
        port_.setFlowControl(QSerialPort::NoFlowControl);
    if (!ok) {
        if (error) *error = QString("%1: %2").arg(device, port_.errorString());
        port_.close();
        return Opened::Failed;
    }
    // A hung-up terminal reports an error condition besides being readable;
    // the event loop's poll tells an exception notifier of it.
    lost_ = false;
    mostKept_ = 0;
    trouble_ = std::make_unique<QSocketNotifier>(port_.handle(), QSocketNotifier::Exception, this);
    connect(trouble_.get(), &QSocketNotifier::activated, this, &Link::portInTrouble);
    return Opened::Yes;
}

void Link::close() {
    quiet_.stop();
    pending_.clear();
    collecting_ = false;
    port_.setReadBufferSize(kMostWaiting);
    lost_ = false;
    trouble_.reset();
    if (port_.isOpen()) port_.close();
}

void Link::write(const QByteArray& bytes) {
    if (!port_.isOpen()) return;
    port_.write(bytes);
    port_.flush();  // out now, not at the next turn of the event loop
}

void Link::discardBuffers() {
    quiet_.stop();
    pending_.clear();
    collecting_ = false;
    port_.setReadBufferSize(kMostWaiting);
    if (!port_.isOpen()) return;
    port_.clear(QSerialPort::AllDirections);
    // A full input stopped Qt's reading; a read lets it go on.
    port_.readAll();
}

QByteArray Link::readAll() {
    return port_.isOpen() ? port_.readAll() : QByteArray();
}

void Link::dropInput() {
    port_.clear(QSerialPort::Input);
    port_.readAll();
}

void Link::noteKept() {
    mostKept_ = std::max(mostKept_, qint64(pending_.size()) + inputCount());
}

void Link::handleReadyRead() {
    noteKept();
    if (collecting_) {
        collect();
        return;
    }
    if (!threshold_) return;  // bytes wait in the port
    if (onArrival && !onArrival()) return;
    collecting_ = true;
    collectBegan_ = platform::monotonicMs();
    pending_.clear();
    collect();
}

// Takes what has come, up to one byte past the longest frame; the port
// then keeps waiting no more than that reply still has room for.
void Link::collect() {
    pending_ += port_.read(kMostWaiting - pending_.size());
    noteKept();
    if (pending_.size() > frames::kLongestFrame ||
        platform::monotonicMs() - collectBegan_ > longestReadMs()) {
        overrun();
        return;
    }
    port_.setReadBufferSize(kMostWaiting - pending_.size());
    quiet_.start();
}

void Link::finishReply() {
    if (!collecting_) return;
    pending_ += port_.read(kMostWaiting - pending_.size());
    noteKept();
    if (pending_.size() > frames::kLongestFrame) {
        overrun();
        return;
    }
    // Bytes still in the driver mean the line went on; this process was
    // only late to look (a loaded machine), and the reply goes on too.
    if (unreadInDriver() > 0) {
        quiet_.start();
        return;
    }
    const QByteArray reply = pending_;
    pending_.clear();
    collecting_ = false;
    port_.setReadBufferSize(kMostWaiting);
    if (!reply.isEmpty() && onReply) onReply(reply);
}

qint64 Link::unreadInDriver() const {
    int n = 0;
    return port_.isOpen() && ::ioctl(port_.handle(), FIONREAD, &n) == 0 ? n : 0;
}

void Link::overrun() {
    quiet_.stop();
    collecting_ = false;
    const QByteArray bytes = std::exchange(pending_, QByteArray());
    port_.setReadBufferSize(kMostWaiting);
    dropInput();
    if (onOverrun) onOverrun(bytes);
}

// Called where Qt reports the trouble, possibly inside one of its own calls:
// the port is closed at the next turn of the event loop, when none runs.
void Link::portInTrouble() {
    if (lost_ || !port_.isOpen()) return;
    lost_ = true;
    if (trouble_) trouble_->setEnabled(false);
    QMetaObject::invokeMethod(this, &Link::closeLostPort, Qt::QueuedConnection);
}

void Link::closeLostPort() {
    if (!lost_) return;  // closed meanwhile, maybe opened again
    close();
    if (onLost) onLost();
}

}  // namespace zeda
