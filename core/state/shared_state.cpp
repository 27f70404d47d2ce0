/*
 * Holds the single SharedState behind a function-local pointer: shared() builds it on its first
 * call, and resetShared() destroys it so that the next shared() builds a fresh one.
 */
#include "core/state/shared_state.h"

namespace core {

namespace {
std::unique_ptr<SharedState>& instance() {
    static std::unique_ptr<SharedState> s;
    return s;
}
}  // namespace

SharedState& shared() {
    auto& s = instance();
    if (!s) s = std::make_unique<SharedState>();
    return *s;
}

void resetShared() {
    instance().reset();
}

void resetStartUpValues(SharedState& s) {
    s.VentCommand = 0;
    s.Ventilating.clear();
    s.VentRequested.clear();
    s.MeasureKind = 1;
    s.MainViewState = 0;
    s.CurveMode = 4;
}

}  // namespace core
