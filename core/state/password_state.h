// Shared state, section "Function passwords and backup".
#pragma once

#include <cstdint>

namespace core {

struct PasswordState {
    std::int16_t PasswordTarget = 0;
    std::int16_t BackupMode = 0;
};

}  // namespace core
