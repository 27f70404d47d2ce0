// --help (or -h) among a tool's arguments: the tool prints its usage on
// standard output and ends with status 0, before it opens a display, a
// device or a file. Usage errors keep going to standard error.
#pragma once

#include <cstdio>
#include <cstring>

namespace simsupport {

inline bool helpRequested(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) return true;
    return false;
}

inline int printUsage(const char* usage) {
    std::fputs(usage, stdout);
    std::fflush(stdout);
    return 0;
}

}  // namespace simsupport
