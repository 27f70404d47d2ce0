#include "platform/taken_mode.h"

#include <unistd.h>

#include <cerrno>

namespace platform {

int takeModeOf(int fd, const struct stat& old) {
    // Only root may give a file away; anyone else keeps it, which is no wider.
    const bool sameOwner = ::fchown(fd, old.st_uid, old.st_gid) == 0;
    static_cast<void>(sameOwner);
    return ::fchmod(fd, old.st_mode & 07777) == 0 ? 0 : errno;
}

}  // namespace platform
