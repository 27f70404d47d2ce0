// A station with storehouses whose fan rows the tests shape, and the shared
// state's session open on it.
#pragma once

#include <gtest/gtest.h>

#include "core/state/shared_state.h"
#include "platform/dialogs.h"
#include "tests/support/station.h"
#include "tests/ventilation/fan_rows.h"

namespace ventilation::testing {

class FanStation : public ::testing::Test {
protected:
    // Storehouses 1 东仓 (unit 2), 2 西仓 (unit 2), 4 北仓 (unit 5); storehouse 3
    // was deleted, so its number is missing.
    void SetUp() override {
        core::resetShared();
        st.addHouse(testsupport::houseRow(1, QStringLiteral("东仓"), 2, 2, 3, 4, 1, 2));
        st.addHouse(testsupport::houseRow(2, QStringLiteral("西仓"), 2, 1, 3, 4, 1, 3));
        st.addHouse(testsupport::houseRow(4, QStringLiteral("北仓"), 5, 1, 2, 3, 0, 1));
    }
    void TearDown() override { core::resetShared(); }

    core::SharedState& open() {
        core::SharedState& s = core::shared();
        st.open(s);
        return s;
    }
    void exec(const QString& sql, const QVariantList& p = {}) { st.exec(sql, p); }
    std::vector<int> column(int house, const char* col) { return fanColumn(st.conn(), house, col); }

    testsupport::Station st;
    platform::ScopedScriptedDialogs dialogs;
};

}  // namespace ventilation::testing
