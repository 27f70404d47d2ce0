// The fan windows' database steps: a step the database refuses (a locked or
// damaged file) is told to the keeper, and the window goes on with nothing
// of that step stored.
#pragma once

#include <optional>
#include <type_traits>

#include "platform/db/connection.h"
#include "platform/dialogs.h"

namespace ventilation {

void tellDatabaseError(const db::DbError& e);

// Runs `step`; its result, or nullopt when the database refused it (a step
// without a result gives true or false).
template <class F>
auto withDatabase(F&& step) {
    using R = std::invoke_result_t<F>;
    using Out = std::conditional_t<std::is_void_v<R>, bool, std::optional<R>>;
    try {
        if constexpr (std::is_void_v<R>) {
            step();
            return Out(true);
        } else {
            return Out(step());
        }
    } catch (const db::DbError& e) {
        tellDatabaseError(e);
        return Out();
    }
}

}  // namespace ventilation
