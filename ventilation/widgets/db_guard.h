// The fan windows' database steps: a step the database refuses (a locked or
// damaged file) is told to the keeper as every window tells a refusal, and
// the window goes on with nothing of that step stored.
#pragma once

#include <QString>
#include <optional>
#include <type_traits>

#include "platform/db/connection.h"

namespace ventilation {

// What a refused step did not do, then why.
void tellDatabaseError(const QString& notDone, const db::DbError& e);

// Runs `step`; its result, or nullopt when the database refused it (a step
// without a result gives true or false). `notDone` leads the message of a
// refused write.
template <class F>
auto withDatabase(F&& step, const QString& notDone = {}) {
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
        tellDatabaseError(notDone, e);
        return Out();
    }
}

}  // namespace ventilation
