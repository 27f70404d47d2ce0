#include "platform/stop_begun.h"

namespace platform {

namespace {
bool g_stopBegun = false;  // set once per process, on the user-interface thread
}  // namespace

void beginStop() {
    g_stopBegun = true;
}

bool stopBegun() {
    return g_stopBegun;
}

void forgetStop() {
    g_stopBegun = false;
}

}  // namespace platform
