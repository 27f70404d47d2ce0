// A dial-up modem on a pseudo-terminal, for the modem terminal's tests and for
// trying the terminal by hand: it reads AT command lines, answers with the
// verbose result codes ("OK", "CONNECT 9600", "NO CARRIER", "BUSY" ...) and,
// once connected, plays the remote station by echoing data back until "+++"
// or a hang-up.
//
// Everything runs on the Qt event loop of the calling thread (a
// QSocketNotifier on the pty master), so a test runs the simulator and the
// terminal in one process.
#pragma once

#include <QByteArray>
#include <QMap>
#include <QObject>
#include <QSocketNotifier>
#include <QString>
#include <QStringList>
#include <memory>

#include "tools/simsupport/raw_pty.h"

namespace modemsim {

class ModemSim : public QObject {
    Q_OBJECT
public:
    explicit ModemSim(QObject* parent = nullptr);
    ~ModemSim() override;

    // Opens the pty pair in raw mode; devicePath() is then the slave's path.
    bool open(QString* error = nullptr);
    void close();
    QString devicePath() const { return port_.device(); }

    // What dialling a number answers ("CONNECT 9600" unless set otherwise).
    // The number is compared as the modem received it, blanks included.
    void setDialResult(const QString& number, const QString& resultCode);
    void setDefaultDialResult(const QString& resultCode) { defaultDial_ = resultCode; }

    // Every command line received (without its CR), in order; data sent while
    // online is not a command.
    const QStringList& commands() const { return commands_; }
    // Every byte received, as it came.
    const QByteArray& received() const { return received_; }
    void clearLog();

    bool echo() const { return echo_; }
    bool online() const { return online_; }
    QString lastDialled() const { return lastDialled_; }

    // Bytes to the terminal outside any command (e.g. "\r\nRING\r\n").
    void inject(const QByteArray& bytes) { writeOut(bytes); }

signals:
    void commandReceived(const QString& line);

private:
    void onReadable();
    void feed(char c);
    void runCommand(const QString& line);
    QString execute(const QString& body);  // the result code of one command line
    void result(const QString& code);
    void writeOut(const QByteArray& bytes);

    simsupport::PtyPort port_;

    QByteArray line_;
    QByteArray escape_;  // "+" characters seen while online
    bool echo_ = true;
    bool online_ = false;
    QString lastDialled_;
    QString defaultDial_ = QStringLiteral("CONNECT 9600");
    QMap<QString, QString> dialResults_;
    QStringList commands_;
    QByteArray received_;
};

}  // namespace modemsim
