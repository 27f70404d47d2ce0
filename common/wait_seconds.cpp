#include "common/common.h"

#include <algorithm>

#include "platform/clock.h"
#include "platform/stop_begun.h"

namespace common {

// Elapsed time is measured on the monotonic clock, so a wait across midnight
// ends on time.
std::int64_t waitMs(std::int16_t seconds) {
    const qint64 step = std::max<qint64>(1, platform::scaledMs(0.1));
    return std::max<qint64>(step, platform::scaledMs(seconds));
}

// The station waits by letting the event loop run: handlers of every window,
// timer and control may run (and nest) before this returns. Once the
// station's stop has begun every event loop returns at once, so the wait ends
// then instead of spinning to its end.
void WaitSeconds(std::int16_t seconds) {
    const qint64 total = waitMs(seconds);
    const qint64 end = platform::monotonicMs() + total;
    qint64 left = total;
    while (left > 0 && !platform::stopBegun()) {
        platform::pumpFor(left);
        left = end - platform::monotonicMs();
    }
}

}  // namespace common
