// When a tick of the main window's automatic-measurement timer may show the
// measurement window: not while a modal window is open, where it would come
// up beside it (the next tick after that window closes shows it). An
// automatic cycle's unanswered list of storehouses not stored is no such
// window: it waits for the keeper while the measuring goes on, and later
// cycles' lists go to their "orva:" lines alone (SharedState::NotStoredBoxesUp).
#pragma once

#include "core/state/shared_state.h"

namespace core::windows {

bool automaticTickWaits(const SharedState& s);

}  // namespace core::windows
