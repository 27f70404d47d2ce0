#include "measure/modem/modem_line.h"

#include "platform/serial_lock_name.h"
#include "platform/settings.h"

namespace measure::modem {

ModemLine::ModemLine(QObject* parent) : QObject(parent) {
    connect(&port_, &QSerialPort::readyRead, this, &ModemLine::readyRead);
}

bool ModemLine::setPortNumber(int n, QString* error) {
    if (port_.isOpen()) {
        if (error) *error = QStringLiteral("端口已经打开");
        return false;
    }
    if (n < 1 || n > kMaxPortNumber) {
        if (error) *error = QStringLiteral("无效的端口号");
        return false;
    }
    portNumber_ = n;
    return true;
}

bool ModemLine::setSettings(const QString& text, QString* error) {
    const auto s = parseLineSettings(text);
    if (!s) {
        if (error) *error = QStringLiteral("无效的端口设置：%1").arg(text);
        return false;
    }
    if (port_.isOpen()) {
        const bool ok = port_.setBaudRate(s->baud) && port_.setParity(s->parity) &&
                        port_.setDataBits(s->dataBits) && port_.setStopBits(s->stopBits);
        if (!ok) {
            if (error) *error = port_.errorString();
            port_.clearError();
            // Put back what the port had.
            port_.setBaudRate(line_.baud);
            port_.setParity(line_.parity);
            port_.setDataBits(line_.dataBits);
            port_.setStopBits(line_.stopBits);
            port_.clearError();
            return false;
        }
    }
    line_ = *s;
    return true;
}

bool ModemLine::setHandshaking(int mode, QString* error) {
    const auto flow = flowControlForHandshake(mode);
    if (!flow) {
        if (error) *error = QStringLiteral("无效的握手方式：%1").arg(mode);
        return false;
    }
    if (port_.isOpen() && !port_.setFlowControl(*flow)) {
        if (error) *error = port_.errorString();
        port_.clearError();
        return false;
    }
    handshake_ = mode;
    return true;
}

bool ModemLine::open(QString* error) {
    if (port_.isOpen()) return true;
    const QString device = platform::Settings::instance().portDevice(portNumber_);
    const auto inUse = [&](const QString& why) {
        if (error)
            *error = QStringLiteral("无法打开端口 Com%1 (%2)：端口按正被使用处理，%3")
                         .arg(portNumber_)
                         .arg(device, why);
        return false;
    };
    // What stands at the port's lock names would hold Qt's open up, or is
    // the lock of another program that still runs. The port is opened by the
    // device its name leads to: Qt's lock is the device's own.
    if (const std::optional<QString> inTheWay = platform::serialLockNameInTheWay(device))
        return inUse(*inTheWay);
    port_.setPortName(platform::serialDevicePath(device));
    if (!port_.open(QIODevice::ReadWrite)) {
        const bool refused = port_.error() == QSerialPort::PermissionError;
        const QString why = port_.errorString();
        port_.clearError();
        // Qt refuses a lock of this process it takes for live as another
        // program's: the port is open here already (the measurement round's).
        if (refused)
            if (const std::optional<QString> own = platform::serialLockOfThisProcess(device))
                return inUse(*own);
        if (error)
            *error =
                QStringLiteral("无法打开端口 Com%1 (%2): %3").arg(portNumber_).arg(device, why);
        return false;
    }
    const bool ok = port_.setBaudRate(line_.baud) && port_.setParity(line_.parity) &&
                    port_.setDataBits(line_.dataBits) && port_.setStopBits(line_.stopBits) &&
                    port_.setFlowControl(*flowControlForHandshake(handshake_));
    if (!ok) {
        if (error) *error = port_.errorString();
        port_.clearError();
        port_.close();
        return false;
    }
    return true;
}

void ModemLine::close() {
    if (port_.isOpen()) port_.close();
}

bool ModemLine::write(const QByteArray& bytes, QString* error) {
    if (!port_.isOpen()) {
        if (error) *error = QStringLiteral("端口没有打开!");
        return false;
    }
    if (port_.write(bytes) != bytes.size()) {
        if (error) *error = port_.errorString();
        port_.clearError();
        return false;
    }
    return true;
}

void ModemLine::pulseDtr() {
    if (!port_.isOpen()) return;
    const bool was = port_.isDataTerminalReady();
    port_.setDataTerminalReady(true);
    port_.setDataTerminalReady(false);
    port_.setDataTerminalReady(was);
    // A line without modem control refuses these; the hang-up command has
    // already been sent, so nothing is lost.
    port_.clearError();
}

}  // namespace measure::modem
