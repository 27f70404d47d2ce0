#include "tools/demo/tool_app.h"

#include <cstdio>
#include <cstdlib>
#include <exception>

#include "platform/db/connection.h"
#include "platform/display_reach.h"

namespace demo {

void useOffscreenWithoutDisplay() {
    platform::drawOffscreenWithoutScreen(0, nullptr);  // the tools take no Qt options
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
