// The alarm temperature the compression pulls towards: the measured
// storehouse's own BaoJinSZ value for the quarter of the measurement time, or
// the limits of a newly laid-out storehouse when it has no row. Read here
// rather than through the alarm-level computation, which would overwrite the
// alarm figures that the main and alarm windows show.
#pragma once

#include <QDate>
#include <cstdint>

#include "core/state/shared_state.h"

namespace measure {

int houseAlarmTemperature(core::SharedState& s, int houseNo, const QDate& measured);

}  // namespace measure
