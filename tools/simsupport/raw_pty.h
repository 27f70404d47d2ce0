// A raw pseudo-terminal pair for the simulators: the program under test opens
// the slave's path as its serial port, the simulator works the master.
#pragma once

#include <QSocketNotifier>
#include <QString>
#include <functional>
#include <memory>

namespace simsupport {

struct RawPty {
    int master = -1;  // non-blocking
    int slave = -1;   // held open so the line stays raw and the master sees no hang-up
    QString device;   // the slave's path
};

// Opens a pair in raw mode at 9600 baud; false with a reason on failure
// (nothing is left open then).
bool openRawPty(RawPty* pty, QString* error);
void closeRawPty(RawPty* pty);

// A simulator's end of the line: the raw pair, and `onReadable` run whenever
// the master has bytes to read.
class PtyPort {
public:
    PtyPort() = default;
    PtyPort(const PtyPort&) = delete;
    PtyPort& operator=(const PtyPort&) = delete;
    ~PtyPort() { close(); }

    bool open(QString* error, std::function<void()> onReadable);
    void close();
    int master() const { return pty_.master; }  // -1 when closed
    QString device() const { return pty_.device; }

private:
    RawPty pty_;
    std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace simsupport
