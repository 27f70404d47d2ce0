// A raw pseudo-terminal pair for the simulators: the program under test opens
// the slave's path as its serial port, the simulator works the master.
#pragma once

#include <QString>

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

}  // namespace simsupport
