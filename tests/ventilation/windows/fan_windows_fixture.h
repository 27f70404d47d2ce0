// The fan windows on a real station with the host-unit simulator behind the
// measurement window's control: storehouses 1 东仓 and 2 西仓 on unit 2,
// 4 北仓 on unit 5 (storehouse 3 was deleted), host version 1, and the
// measurement and ventilation windows registered.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "core/state/shared_state.h"
#include "core/windows/window_openers.h"
#include "measure/decode/unit_payload.h"
#include "measure/decode/wiring_loader.h"
#include "measure/measure_windows.h"
#include "measure/plan/plan_buttons.h"
#include "measure/windows/Formjc.h"
#include "platform/dialogs.h"
#include "tests/support/event_pump.h"
#include "tests/support/simulated_station.h"
#include "tests/ventilation/fan_rows.h"
#include "ventilation/ventilation_windows.h"
#include "ventilation/windows/FormTFJZT.h"
#include "ventilation/windows/FrmTF.h"

namespace ventilation::testing {

class FanWindows : public ::testing::Test {
protected:
    void SetUp() override {
        using testsupport::houseRow;
        sim.station.addHouse(houseRow(1, QStringLiteral("东仓"), 2, 2, 3, 4, 1, 2));
        sim.station.addHouse(houseRow(2, QStringLiteral("西仓"), 2, 1, 3, 4, 1, 3));
        sim.station.addHouse(houseRow(4, QStringLiteral("北仓"), 5, 1, 2, 3, 0, 1));
        // Over the radio link, whose reply time-outs stay ahead of a loaded
        // machine's scheduling at the test's time scale.
        sim.station.exec(
            "UPDATE CanShuA SET WaitTime = 4, Comm = 1, wireless = 1, WeatherIndex = 0, "
            "HostVersion = 1");
        ASSERT_TRUE(sim.start());
        sim.units.setUnits({2, 5});
        core::SharedState& s = core::shared();
        s.HostVersion = 1;
        s.MeasureKind = 1;
        s.DepotName = QStringLiteral("示范粮库");
        s.Operator = QStringLiteral("值班员");
        // Each present unit answers with a reading for every point it wires.
        for (int unit : {2, 5}) {
            const measure::DepotWiring w = measure::loadDepotWiring(s, unit);
            measure::UnitReadings r;
            for (int q = 0; q < measure::CountEnvChannels(w, unit); ++q)
                r.env.push_back({15.0f, 60.0f});
            for (int h : measure::housesOnUnit(w, unit)) r.points[h].assign(200, 18.5f);
            const auto words = measure::unitPayloadWords(w, unit, r);
            sim.units.setUnitWords(unit, QVector<quint16>(words.begin(), words.end()));
        }
        measure::registerMeasureWindows();
        registerVentilationWindows();
    }
    void TearDown() override {
        forms::unloadFrmTF();
        forms::unloadFormTFJZT();
        measure::forms::unloadFormjc();
        for (int i = 0; i < 3; ++i) {
            QApplication::processEvents();
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        using core::windows::WindowId;
        for (WindowId id : {WindowId::FrmTF, WindowId::FormTFJZT, WindowId::Formjc})
            core::windows::openers().unregisterWindow(id);
        sim.stop();
    }

    std::vector<int> column(int house, const char* col) {
        return fanColumn(sim.station.conn(), house, col);
    }
    // The measurement window's plan button of the storehouse.
    int button(const QString& name) {
        measure::Formjc& jc = measure::forms::Formjc();
        for (int i = 1; i <= jc.ButtonCount; ++i)
            if (jc.cangTag(i).mid(4) == name) return i;
        return 0;
    }
    QStringList messages() const { return dialogs.dialogs.texts(); }

    testsupport::SimulatedStation sim;
    platform::ScopedScriptedDialogs dialogs;
};

}  // namespace ventilation::testing
