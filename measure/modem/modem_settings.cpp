/*
 * Converts the modem port's settings text to and from LineSettings, maps a handshaking mode to a
 * QSerialPort flow control, and reads and writes the "属性" section. Every read and write opens a
 * fresh QSettings: either the ini file named by useFile or the user's settings. The path set by
 * useFile therefore applies to every later call until an empty path clears it.
 */
#include "measure/modem/modem_settings.h"

#include <QStringList>

namespace measure::modem {

namespace {

const QString kSection = QStringLiteral("属性");

QString& fileOverride() {
    // Empty means the user's settings; only useFile changes it.
    static QString path;
    return path;
}

}  // namespace

std::optional<LineSettings> parseLineSettings(const QString& text) {
    const QStringList f = text.split(QLatin1Char(','));
    // Exactly four comma-separated fields are needed: "9600,N,8" and "9600,N,8,1,x" both give
    // nothing.
    if (f.size() != 4) return std::nullopt;
    LineSettings s;
    bool ok = false;
    // The speed must be a positive integer; "0" or "fast" refuse the whole text.
    s.baud = f[0].trimmed().toInt(&ok);
    if (!ok || s.baud <= 0) return std::nullopt;

    // Fields are trimmed and parity is upper-cased, so " 9600 , e , 7 , 1 " parses as 9600, even
    // parity, 7 data bits, one stop bit.
    const QString p = f[1].trimmed().toUpper();
    if (p == QLatin1String("N"))
        s.parity = QSerialPort::NoParity;
    else if (p == QLatin1String("E"))
        s.parity = QSerialPort::EvenParity;
    else if (p == QLatin1String("O"))
        s.parity = QSerialPort::OddParity;
    else if (p == QLatin1String("M"))
        s.parity = QSerialPort::MarkParity;
    else if (p == QLatin1String("S"))
        s.parity = QSerialPort::SpaceParity;
    else
        return std::nullopt;

    const int d = f[2].trimmed().toInt(&ok);
    // The values 5 to 8 convert directly to QSerialPort's Data5 to Data8.
    if (!ok || d < 5 || d > 8) return std::nullopt;
    s.dataBits = QSerialPort::DataBits(d);

    // Stop bits compare as text, so "1.0" or "2.0" are refused.
    const QString st = f[3].trimmed();
    if (st == QLatin1String("1"))
        s.stopBits = QSerialPort::OneStop;
    else if (st == QLatin1String("1.5"))
        s.stopBits = QSerialPort::OneAndHalfStop;
    else if (st == QLatin1String("2"))
        s.stopBits = QSerialPort::TwoStop;
    else
        return std::nullopt;
    return s;
}

QString lineSettingsText(const LineSettings& s) {
    // Any parity not listed below, NoParity included, is written as N.
    QChar parity = QLatin1Char('N');
    switch (s.parity) {
        case QSerialPort::EvenParity:
            parity = QLatin1Char('E');
            break;
        case QSerialPort::OddParity:
            parity = QLatin1Char('O');
            break;
        case QSerialPort::MarkParity:
            parity = QLatin1Char('M');
            break;
        case QSerialPort::SpaceParity:
            parity = QLatin1Char('S');
            break;
        default:
            break;
    }
    // Anything but TwoStop and OneAndHalfStop is written as 1.
    const QString stop = s.stopBits == QSerialPort::TwoStop          ? QStringLiteral("2")
                         : s.stopBits == QSerialPort::OneAndHalfStop ? QStringLiteral("1.5")
                                                                     : QStringLiteral("1");
    // Example: 9600, EvenParity, Data7, OneStop gives "9600,E,7,1", which parseLineSettings reads
    // back unchanged.
    return QStringLiteral("%1,%2,%3,%4").arg(s.baud).arg(parity).arg(int(s.dataBits)).arg(stop);
}

std::optional<QSerialPort::FlowControl> flowControlForHandshake(int mode) {
    switch (mode) {
        case 0:
            return QSerialPort::NoFlowControl;
        case 1:
            return QSerialPort::SoftwareControl;
        case 2:
        case 3:
            return QSerialPort::HardwareControl;
        // Negative modes and modes of 4 or more give nothing; setHandshaking refuses those.
        default:
            return std::nullopt;
    }
}

std::unique_ptr<QSettings> ModemSettingsStore::open() {
    if (!fileOverride().isEmpty())
        return std::make_unique<QSettings>(fileOverride(), QSettings::IniFormat);
    return std::make_unique<QSettings>(QSettings::UserScope, QStringLiteral("orva"),
                                       QStringLiteral("zedida"));
}

StoredModemSettings ModemSettingsStore::read() {
    auto s = open();
    s->beginGroup(kSection);
    StoredModemSettings v;
    // A value that is not stored converts to "", and "" then stands for it.
    v.settings = s->value(QStringLiteral("设置")).toString();
    v.port = s->value(QStringLiteral("通信端口")).toString();
    v.handshake = s->value(QStringLiteral("握手")).toString();
    return v;
}

void ModemSettingsStore::write(const QString& settingsText, int portNumber) {
    auto s = open();
    s->beginGroup(kSection);
    s->setValue(QStringLiteral("设置"), settingsText);
    // The port number is stored as text, and read returns it as text; the "握手" value is left
    // untouched.
    s->setValue(QStringLiteral("通信端口"), QString::number(portNumber));
    s->endGroup();
    // Flushes the values to storage before returning.
    s->sync();
}

void ModemSettingsStore::useFile(const QString& iniPath) {
    // Takes effect at the next open(); QSettings objects already returned keep their file.
    fileOverride() = iniPath;
}

}  // namespace measure::modem
