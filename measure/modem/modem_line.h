// The modem terminal's own serial port: a port number (a device through the
// station's port settings), a settings text and a handshaking mode, kept
// while the port is closed and applied when it opens. Failures come back as
// the description the keeper is shown.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QSerialPort>
#include <QString>

#include "measure/modem/modem_settings.h"

namespace measure::modem {

class ModemLine : public QObject {
    Q_OBJECT
public:
    explicit ModemLine(QObject* parent = nullptr);

    static constexpr int kMaxPortNumber = 255;

    int portNumber() const { return portNumber_; }
    // Refused when out of range or while the port is open.
    bool setPortNumber(int n, QString* error = nullptr);
    QString settings() const { return lineSettingsText(line_); }
    bool setSettings(const QString& text, QString* error = nullptr);
    int handshaking() const { return handshake_; }
    bool setHandshaking(int mode, QString* error = nullptr);

    bool isOpen() const { return port_.isOpen(); }
    bool open(QString* error = nullptr);
    void close();

    bool write(const QByteArray& bytes, QString* error = nullptr);
    QByteArray readAll() { return port_.readAll(); }

    // DTR on and off, then back as it was. A device without modem lines (a
    // pseudo-terminal, some adapters) has no DTR to pulse; that is no error.
    void pulseDtr();

    QSerialPort& port() { return port_; }

signals:
    void readyRead();

private:
    QSerialPort port_;
    int portNumber_ = 1;
    LineSettings line_;
    int handshake_ = 0;
};

}  // namespace measure::modem
