#include "core/windows/program_end.h"

#include <QCoreApplication>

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
    else
        QCoreApplication::exit(code);
}

void setProgramEnd(std::function<void(int)> f) {
    programEnd() = std::move(f);
}

}  // namespace core::windows
