// The alarm temperature the compression pulls towards: the measured
// storehouse's own BaoJinSZ value for the quarter of the measurement time, or
// the limits of a newly laid-out storehouse when it has no row. Read here
// rather than through the alarm-level computation, which would overwrite the
// alarm figures that the main and alarm windows show.
#pragma once

#include <QDate>
#include <QString>
#include <cstdint>

#include "core/state/shared_state.h"

namespace measure {

// A stored value outside 报警设置's rule leaves `refusal` naming the column
// and the value (and the default is returned): nothing may be compressed
// towards it.
int houseAlarmTemperature(core::SharedState& s, int houseNo, const QDate& measured,
                          QString& refusal);

}  // namespace measure
