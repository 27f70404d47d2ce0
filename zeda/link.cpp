#include "zeda/link.h"

namespace zeda {

Link::Link(QObject* parent) : QObject(parent), port_(this) {
    quiet_.setSingleShot(true);
    quiet_.setTimerType(Qt::PreciseTimer);
    quiet_.setInterval(kQuietGapMs);
    connect(&quiet_, &QTimer::timeout, this, &Link::finishReply);
    connect(&port_, &QSerialPort::readyRead, this, &Link::handleReadyRead);
}

bool Link::open(const QString& device, QString* error) {
    port_.setPortName(device);
    if (!port_.open(QIODevice::ReadWrite)) {
        if (error) *error = QString("%1: %2").arg(device, port_.errorString());
        return false;
    }
    const bool ok =
        port_.setBaudRate(QSerialPort::Baud9600) && port_.setDataBits(QSerialPort::Data8) &&
        port_.setParity(QSerialPort::NoParity) && port_.setStopBits(QSerialPort::OneStop) &&
        port_.setFlowControl(QSerialPort::NoFlowControl);
    if (!ok) {
        if (error) *error = QString("%1: %2").arg(device, port_.errorString());
        port_.close();
        return false;
    }
    return true;
}

void Link::close() {
    quiet_.stop();
    pending_.clear();
    collecting_ = false;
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
    if (port_.isOpen()) port_.clear(QSerialPort::AllDirections);
}

QByteArray Link::readAll() {
    return port_.isOpen() ? port_.readAll() : QByteArray();
}

void Link::handleReadyRead() {
    if (collecting_) {
        pending_ += port_.readAll();
        quiet_.start();
        return;
    }
    if (!threshold_) return;  // bytes wait in the port
    if (onArrival && !onArrival()) return;
    collecting_ = true;
    pending_ = port_.readAll();
    quiet_.start();
}

void Link::finishReply() {
    if (!collecting_) return;
    pending_ += readAll();
    const QByteArray reply = pending_;
    pending_.clear();
    collecting_ = false;
    if (!reply.isEmpty() && onReply) onReply(reply);
}

}  // namespace zeda
