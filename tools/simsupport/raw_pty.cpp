/*
 * Opens a pseudo-terminal pair, with the slave set raw at 9600 baud and the master non-blocking.
 * PtyPort holds one pair and runs its callback through a QSocketNotifier whenever the master
 * becomes readable.
 */
#include "tools/simsupport/raw_pty.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/os_error_text.h"

namespace simsupport {

bool openRawPty(RawPty* pty, QString* error) {
    // Any descriptors from an earlier open are closed first, so a reopen does not leak them.
    closeRawPty(pty);
    auto fail = [&](const QString& what) {
        if (error)
            *error = QStringLiteral("无法打开伪终端%1：%2").arg(what, platform::osErrorText(errno));
        closeRawPty(pty);
        return false;
    };
    // Neither end goes to a program the simulator's process starts: the line
    // is gone when the simulator lets go of it.
    pty->master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (pty->master < 0 || grantpt(pty->master) != 0 || unlockpt(pty->master) != 0)
        return fail(QString());
    const char* name = ptsname(pty->master);
    pty->device = QString::fromLocal8Bit(name ? name : "");
    pty->slave = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (pty->slave < 0) return fail(QLatin1Char(' ') + pty->device);
    termios t{};
    tcgetattr(pty->slave, &t);
    cfmakeraw(&t);
    cfsetispeed(&t, B9600);
    cfsetospeed(&t, B9600);
    tcsetattr(pty->slave, TCSANOW, &t);
    // A non-blocking master lets the readable callback drain it without stalling the event loop.
    fcntl(pty->master, F_SETFL, fcntl(pty->master, F_GETFL) | O_NONBLOCK);
    return true;
}

void closeRawPty(RawPty* pty) {
    if (pty->slave >= 0) ::close(pty->slave);
    if (pty->master >= 0) ::close(pty->master);
    pty->slave = pty->master = -1;
}

bool PtyPort::open(QString* error, std::function<void()> onReadable) {
    close();
    if (!openRawPty(&pty_, error)) return false;
    notifier_ = std::make_unique<QSocketNotifier>(pty_.master, QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(),
                     [f = std::move(onReadable)] { f(); });
    return true;
}

void PtyPort::close() {
    // The notifier goes before the descriptor is closed, so it never watches a closed descriptor.
    notifier_.reset();
    closeRawPty(&pty_);
    pty_.device.clear();
}

}  // namespace simsupport
