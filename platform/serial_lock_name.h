// The lock names Qt's serial port looks at when it opens a port, looked at
// before it does.
//
// QSerialPort (Qt 6.4, unix) takes a QLockFile named "LCK.." + the port's
// name ("/dev/" left off, every "/" made "_") in the first of its lock
// folders it can use (/var/lock first, shared and writable by everyone). When
// the name is taken, QLockFile reads what is there to see whether its holder
// still runs, and does the same with "<name>.rmlock", "<name>.rmlock.rmlock"…
// while it goes after a stale one. A FIFO another user put at one of these
// names holds that read until someone writes to it (the window freezes); a
// link to /dev/zero, or a plain file of gigabytes without a line break, is
// read without end. A lock file QLockFile or a UUCP program writes is a plain
// file of a few short lines.
//
// Qt takes the name as it was given: a port named through a link
// (/dev/serial/by-id/usb-…, the demo's station/ttyHOST) would be locked
// under the link's name, where a program that opened the device by its own
// name (LCK..ttyUSB0) never looks, and that program's lock would go unseen.
// So a port is opened by the device its name leads to (serialDevicePath):
// Qt's lock is then the device's, the one every program of the device
// sees. And it is judged by the lock names of both the device and the name
// it was given, for a program that opened it through the same link.
//
// So before the port is opened each of those names, in every folder Qt may
// take, is looked at without being opened (lstat: nothing here can block): a
// name that is there and is anything but such a file means the port cannot be
// opened safely, and it counts as in use. A plain lock file of another user
// is left to Qt, which finds the port in use as the system's convention has it.
//
// A lock file that names another process that still runs keeps the port
// that program's, and the file is left as it is. The process is the first whole
// number of the first line, blanks and a "+" before it allowed, ended by a
// blank, a tab, a CR, a line break or the end of the file, as the convention's
// readers take it: the ten-digit "%10d\n" of dial-out programs, a terminal
// program's "%10ld minicom user\n", Qt's own "pid\nprogram\nhost\n". Qt
// alone would take such a lock for stale whenever it names no program or
// another than the process's own, or is older than Qt's stale time, remove
// it and open the port under the running program. A lock whose process has
// gone is left to Qt, which takes it over; so is one of this process. Qt
// refuses one of this process it takes for live (its own form, younger than
// its stale time: the port is open here already) as it refuses another
// program's; serialLockOfThisProcess names it then.
//
// What remains: the names can change between this look and Qt's open of them
// (a FIFO swapped in at that moment, a link turned to another device). The
// system's protected_fifos does not cover it (QLockFile reads without
// O_CREAT); only a lock folder that nobody else can write would.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace platform {

// The largest plain file taken for a lock file.
inline constexpr qint64 kLargestLockFile = 64 * 1024;

// Qt's lock folders, in its order; a folder that does not exist is skipped
// when the names are looked at.
QStringList serialLockFolders();

// The device `port` leads to, every link followed ("/dev/ttyUSB0" for
// "/dev/serial/by-id/usb-…"); its system location when it leads nowhere (its
// open then tells why). The port is opened by this path.
QString serialDevicePath(const QString& port);

// "LCK.." and the port's name as Qt makes it from the device path.
QString serialLockFileName(const QString& device);

// The lock names `port` is judged by: its device's first, then the name it
// was given when that is another.
QStringList serialLockFileNames(const QString& port);

// The first name in the way of opening `port`, at any of its lock names, in
// the keeper's words ("/run/lock/LCK..ttyS0 是命名管道，不是锁文件", "… 是仍在
// 运行的进程 812（minicom）的锁文件"); nothing when every name is free or a
// plain lock file no other running process holds.
std::optional<QString> serialLockNameInTheWay(const QString& port);

// The lock file of this very process at one of `port`'s lock names, in the
// same words; nothing when there is none. Looked at once Qt has refused to
// open the port: a lock of this process it left in place is what refused it.
std::optional<QString> serialLockOfThisProcess(const QString& port);

}  // namespace platform
