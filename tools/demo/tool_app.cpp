/*
 * Gives the command-line tools headless drawing and one place where an exception from their work
 * becomes an error line and exit status 1.
 */
#include "tools/demo/tool_app.h"

#include <cstdlib>
#include <exception>

#include "platform/db/connection.h"
#include "platform/display_reach.h"
#include "tools/cli/tool_args.h"

namespace demo {

void useOffscreenWithoutDisplay() {
    platform::drawOffscreenWithoutScreen(0, nullptr);  // the tools take no Qt options
}

int runTool(const char* name, const std::function<void()>& work) {
    try {
        work();
        return 0;
    } catch (const db::DbError& e) {
        toolcli::tell(name, e.message());
    } catch (const std::exception& e) {
        toolcli::tell(name, QString::fromUtf8(e.what()));
    }
    return 1;
}

}  // namespace demo
