#include "tools/demo/tool_app.h"

#include <cstdio>
#include <cstdlib>
#include <exception>

#include "platform/db/connection.h"

namespace demo {

void useOffscreenWithoutDisplay() {
    if (!std::getenv("QT_QPA_PLATFORM") && !std::getenv("DISPLAY") &&
        !std::getenv("WAYLAND_DISPLAY"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
}

int runTool(const char* name, const std::function<void()>& work) {
    try {
        work();
        return 0;
    } catch (const db::DbError& e) {
        std::fprintf(stderr, "%s: %s\n", name, qPrintable(e.message()));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", name, e.what());
    }
    return 1;
}

}  // namespace demo
