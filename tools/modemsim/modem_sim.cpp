/*
 * Plays a modem on the pty master. Each readable event drains the master, logs the raw bytes and
 * feeds them one at a time to a small state machine. In command mode, bytes gather into a line
 * that a CR ends, with echo and backspace editing. The line is logged, signalled and run as AT
 * commands, and the result code goes back framed by CR LF. After a dial answers CONNECT, bytes are
 * echoed back as the remote station would until three '+' in a row return to command mode.
 */
#include "tools/modemsim/modem_sim.h"
#include "tools/simsupport/raw_pty.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

namespace modemsim {

ModemSim::ModemSim(QObject* parent) : QObject(parent) {}

ModemSim::~ModemSim() {
    close();
}

bool ModemSim::open(QString* error) {
    // Closing first lets open be called again, since any earlier pair held by port_ is released
    // before a new one is made.
    close();
    return port_.open(error, [this] { onReadable(); });
}

void ModemSim::close() {
    port_.close();
}

void ModemSim::setDialResult(const QString& number, const QString& resultCode) {
    dialResults_[number] = resultCode;
}

void ModemSim::clearLog() {
    commands_.clear();
    received_.clear();
}

void ModemSim::onReadable() {
    char buf[1024];
    // Reading loops until the master has nothing left, because one notification may cover more
    // than 1024 bytes; a read of 0 also ends the loop.
    for (;;) {
        const ssize_t n = ::read(port_.master(), buf, sizeof buf);
        if (n > 0) {
            received_.append(buf, int(n));
            for (ssize_t i = 0; i < n; ++i) feed(buf[i]);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        break;  // EAGAIN, or EIO while no one holds the slave
    }
}

void ModemSim::feed(char c) {
    if (online_) {
        // The remote station echoes what it gets; "+++" returns to commands.
        if (c == '+') {
            escape_.append(c);
            if (escape_.size() == 3) {
                escape_.clear();
                online_ = false;
                result(QStringLiteral("OK"));
            }
            return;
        }
        if (!escape_.isEmpty()) {
            writeOut(escape_);
            escape_.clear();
        }
        writeOut(QByteArray(1, c));
        return;
    }
    if (echo_) writeOut(QByteArray(1, c));
    if (c == '\r') {
        // Latin-1 keeps each byte as one character. Trimming drops blanks around the command, and
        // a bare CR runs nothing and answers nothing.
        const QString line = QString::fromLatin1(line_).trimmed();
        line_.clear();
        if (!line.isEmpty()) runCommand(line);
        return;
    }
    if (c == '\n') return;
    if (c == '\b' || c == 0x7F) {
        line_.chop(1);
        return;
    }
    line_.append(c);
}

void ModemSim::runCommand(const QString& line) {
    commands_ << line;
    emit commandReceived(line);
    if (!line.startsWith(QLatin1String("AT"), Qt::CaseInsensitive)) {
        result(QStringLiteral("ERROR"));
        return;
    }
    const QString code = execute(line.mid(2));
    if (!code.isEmpty()) result(code);
}

QString ModemSim::execute(const QString& body) {
    int i = 0;
    // The digits after a command letter are consumed. "E0" turns echo off, while a bare "E" leaves
    // it on, because "" differs from "0".
    auto digits = [&] {
        QString d;
        while (i < body.size() && body[i].isDigit()) d += body[i++];
        return d;
    };
    while (i < body.size()) {
        const QChar c = body[i++].toUpper();
        if (c == ' ') continue;
        if (c == 'Z') {
            echo_ = true;
            online_ = false;
            digits();
        } else if (c == '&') {
            if (i >= body.size() || !body[i].isLetter()) return QStringLiteral("ERROR");
            if (body[i].toUpper() == 'F') echo_ = true;
            ++i;
            digits();
        } else if (c == 'E') {
            echo_ = digits() != QLatin1String("0");
        } else if (c == 'S') {
            if (digits().isEmpty()) return QStringLiteral("ERROR");
            if (i < body.size() && body[i] == '?') {
                ++i;
            } else if (i < body.size() && body[i] == '=') {
                ++i;
                digits();
            } else {
                return QStringLiteral("ERROR");
            }
        } else if (c == 'D') {
            // The rest of the line is the number, with a T or P dropped and anything from ';' cut.
            // "ATDT555;" dials "555", and later commands on that line are not run.
            if (i < body.size() && (body[i].toUpper() == 'T' || body[i].toUpper() == 'P')) ++i;
            QString number = body.mid(i);
            const int semi = number.indexOf(';');
            if (semi >= 0) number.truncate(semi);
            lastDialled_ = number;
            const QString r = dialResults_.value(number, defaultDial_);
            online_ = r.startsWith(QLatin1String("CONNECT"));
            return r;
        } else if (c == 'H') {
            digits();
            online_ = false;
        } else if (c == 'O') {
            digits();
            return QStringLiteral("NO CARRIER");
        } else if (c == 'I') {
            digits();
            writeOut("\r\norva modem simulator\r\n");
        } else if (QStringLiteral("VQXLMNWBC").contains(c)) {
            digits();
        } else {
            return QStringLiteral("ERROR");
        }
    }
    // OK is reached only when every letter was accepted: "ATE0V1" answers OK once.
    return QStringLiteral("OK");
}

void ModemSim::result(const QString& code) {
    writeOut("\r\n" + code.toLatin1() + "\r\n");
}

void ModemSim::writeOut(const QByteArray& bytes) {
    // Nothing is written while no pty is open, so inject before open does nothing.
    if (port_.master() < 0) return;
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n =
            ::write(port_.master(), bytes.constData() + done, size_t(bytes.size() - done));
        if (n > 0) {
            done += n;
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            break;  // the pty's buffer is full: a modem drops what it cannot send
        }
    }
}

}  // namespace modemsim
