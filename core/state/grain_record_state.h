// Shared state, section "Grain records".
#pragma once

#include <QString>
#include <cstdint>

namespace core {

struct GrainRecordState {
    std::int16_t GrainHouseNo = 0;
    QString OutDate;                // "yyyy-MM-dd", "" when the date dialog was cancelled
    QString& PickedDate = OutDate;  // the grain-record windows' name for it
};

}  // namespace core
