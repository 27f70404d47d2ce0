/*
 * Keeps one print callback in a function-local static; setting it again replaces the old one, and
 * PrintWC without one does nothing.
 */
#include "core/windows/comparison_print.h"

namespace core::windows {

namespace {

std::function<void()>& printer() {
    static std::function<void()> f;
    return f;
}

}  // namespace

void setPrintWC(std::function<void()> printWC) {
    printer() = std::move(printWC);
}

bool printWCAvailable() {
    return static_cast<bool>(printer());
}

void PrintWC() {
    if (auto f = printer()) f();
}

}  // namespace core::windows
