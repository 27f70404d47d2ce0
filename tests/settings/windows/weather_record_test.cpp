// The weather and operator chosen in the weather window are what the next
// measurement record carries.
#include <gtest/gtest.h>

#include <QApplication>

#include "core/state/settings_copy.h"
#include "measure/decode/unit_payload.h"
#include "measure/decode/wiring_loader.h"
#include "measure/record/record_writer.h"
#include "platform/dialogs.h"
#include "settings/settings_windows.h"
#include "settings/windows/FrmTQ.h"
#include "tests/support/station.h"

// Confirming 小雨 (Option1[3]) and 吴十 through Image1, with the settings already copied, shows no
// message.
TEST(WeatherRecord, NextMeasurementCarriesTheChosenWeatherAndOperator) {
    testsupport::Station st;
    st.addHouse(testsupport::houseRow(1, QStringLiteral("东仓"), 1, 2, 3, 4, 1, 2));
    core::resetShared();
    core::SharedState& s = core::shared();
    st.open(s);
    ASSERT_TRUE(core::copySettings(s));
    platform::ScopedScriptedDialogs dialogs;

    auto& w = settings::forms::FrmTQ();
    w.Option1[3]->click();  // 小雨
    w.Combo1->setEditText(QStringLiteral("吴十"));
    emit w.Image1->clicked();
    EXPECT_TRUE(dialogs.dialogs.messages.empty());

    // One unit's payload is built from the house's wiring: each environment channel 20/40 and 24
    // points of 18.5 on key 1. It is encoded, decoded and stored at a fixed time, with only house
    // 1 stored.
    const measure::DepotWiring wiring = measure::loadDepotWiring(s, 1);
    measure::UnitReadings r;
    for (int q = 0; q < measure::CountEnvChannels(wiring, 1); ++q) r.env.push_back({20.0f, 40.0f});
    r.points[1] = std::vector<float>(24, 18.5f);
    const auto bytes = measure::wordsToBytes(measure::unitPayloadWords(wiring, 1, r));
    measure::DecodeOutcome o = measure::DecodeUnitData(bytes, 1, wiring);
    ASSERT_EQ(o.status, measure::DecodeStatus::Ok);
    const auto stored = measure::storeUnitRecords(s, o.data, wiring, {},
                                                  QDateTime(QDate(2024, 8, 14), QTime(9, 0)));
    ASSERT_EQ(stored.stored, std::vector<int>{1});

    // The stored row's TianQ and JianCR columns hold the weather text and operator chosen in the
    // window.
    const auto rows =
        st.connect()->query(QStringLiteral("SELECT TianQ, JianCR FROM TestData WHERE HouseNo = 1"));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0][0].toString(), QStringLiteral("小雨"));
    EXPECT_EQ(rows[0][1].toString(), QStringLiteral("吴十"));
    // The window is unloaded and the shared state reset, so later tests start without them.
    settings::forms::unloadFrmTQ();
    core::resetShared();
}
