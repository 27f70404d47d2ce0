// A file that takes another's place, or keeps a copy of it, lets nobody read
// or write it who could not do so with that file: a database the keeper made
// owner-only stays so whatever the umask would give a new file.
#pragma once

#include <sys/stat.h>

namespace platform {

// Gives the file open at `fd` the permissions of `old` (the file it replaces
// or copies), and its owner and group where this user may give them (root;
// else the file stays this user's). 0, else the system's error number.
int takeModeOf(int fd, const struct stat& old);

}  // namespace platform
