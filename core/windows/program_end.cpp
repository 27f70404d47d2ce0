#include "core/windows/program_end.h"

#include <QCoreApplication>

#include "platform/stop_begun.h"

namespace core::windows {

namespace {
std::function<void(int)>& programEnd() {
    static std::function<void(int)> f;
    return f;
}
}  // namespace

void endProgram(int code) {
    if (programEnd())
        programEnd()(code);
    else {
        // Every event loop ends now and a new one returns at once: nothing
        // asked from here on is answered.
        platform::beginStop();
        QCoreApplication::exit(code);
    }
}

void setProgramEnd(std::function<void(int)> f) {
    programEnd() = std::move(f);
}

}  // namespace core::windows
