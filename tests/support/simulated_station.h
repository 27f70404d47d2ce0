// A station with the host-unit simulator on a pty in place of the depot's
// hardware: the station's port 1 leads to the simulator, the control's clock
// runs at `timeScale` of real time, and the shared state starts afresh with
// its session open on the station. Add the storehouses to `station` first,
// then start():
//
//     SimulatedStation sim;
//     sim.station.addHouse(houseRow(1, "东仓", 1, 2, 3, 4, 1, 2));
//     ASSERT_TRUE(sim.start());
//     sim.units.setUnits({1});
//     ...
//     sim.stop();   // in TearDown: the shared state goes, the pty closes
#pragma once

#include <gtest/gtest.h>

#include "core/state/shared_state.h"
#include "platform/settings.h"
#include "tests/support/station.h"
#include "tools/zedasim/host_unit_sim.h"

namespace testsupport {

struct SimulatedStation {
    Station station;
    zedasim::HostUnitSim units;

    ::testing::AssertionResult start(double timeScale = 0.08) {
        QString error;
        if (!units.open(&error)) return ::testing::AssertionFailure() << error.toStdString();
        auto& set = platform::Settings::instance();
        set.setOverride(platform::Settings::portKey(1), units.devicePath());
        set.setOverride(platform::Settings::kTimeScale, timeScale);
        core::resetShared();
        station.open(core::shared());
        return ::testing::AssertionSuccess();
    }

    void stop() {
        core::resetShared();
        units.close();
    }
};

}  // namespace testsupport
