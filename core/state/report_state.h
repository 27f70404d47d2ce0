// Shared state, section "Reports".
#pragma once

#include <QString>
#include <cstdint>

namespace core {

struct ReportState {
    std::int16_t ReportHouseNo = 0;
    QString ReportDate;
};

}  // namespace core
