// The modem port's line settings and the per-user settings section "属性"
// that remembers them.
//
// Stand-in for the user's registry: a user-scope QSettings of organisation
// "orva" and application "zedida" (on Linux ~/.config/orva/zedida.conf),
// group "属性", text values "设置" (the settings text, e.g. "9600,N,8,1"),
// "通信端口" (the port number) and "握手" (the handshaking mode as a number).
#pragma once

#include <QSerialPort>
#include <QSettings>
#include <QString>
#include <memory>
#include <optional>

namespace measure::modem {

// Speed, parity, data bits and stop bits as the settings text gives them:
// "speed,parity,data,stop" with parity N, E, O, M or S (either case), data
// bits 5 to 8 and stop bits 1, 1.5 or 2.
struct LineSettings {
    qint32 baud = 4800;
    QSerialPort::Parity parity = QSerialPort::NoParity;
    QSerialPort::DataBits dataBits = QSerialPort::Data8;
    QSerialPort::StopBits stopBits = QSerialPort::OneStop;
};

// Nothing when the text is not a settings text.
std::optional<LineSettings> parseLineSettings(const QString& text);
// The text as the port reports it: "9600,N,8,1".
QString lineSettingsText(const LineSettings& s);

// The stored handshaking mode of the station's serial-port control, mapped to
// the nearest flow control that QSerialPort offers:
//   0 none              → NoFlowControl
//   1 XON/XOFF          → SoftwareControl
//   2 RTS/CTS           → HardwareControl
//   3 RTS/CTS + XON/XOFF→ HardwareControl (QSerialPort cannot combine the two;
//                         RTS/CTS is the one that keeps binary data intact)
// Nothing for any other value.
std::optional<QSerialPort::FlowControl> flowControlForHandshake(int mode);

// The section's values; "" for a value that is not stored.
struct StoredModemSettings {
    QString settings;   // "设置"
    QString port;       // "通信端口"
    QString handshake;  // "握手"
};

class ModemSettingsStore {
public:
    static StoredModemSettings read();
    // "设置" and "通信端口", as "确定" of the port dialog saves them.
    static void write(const QString& settingsText, int portNumber);

    // Tests: keep the section in this ini file instead of the user's
    // settings; an empty path restores the user's settings.
    static void useFile(const QString& iniPath);

private:
    static std::unique_ptr<QSettings> open();
};

}  // namespace measure::modem
