// A station with storehouses and stored measurements for the analysis
// windows' tests, and the chooser's part of choosing one of them: the
// current selection, the grid, the orientation and the decoded readings.
#pragma once

#include <gtest/gtest.h>

#include <QDateTime>
#include <vector>

#include "core/data/temperature_blob.h"
#include "core/lookups/house_lookups.h"
#include "core/lookups/test_time.h"
#include "core/state/shared_state.h"
#include "platform/db/connection.h"
#include "platform/dialogs.h"
#include "tests/support/station.h"

namespace testsupport {

class AnalysisStation : public ::testing::Test {
protected:
    void SetUp() override { core::resetShared(); }
    void TearDown() override { core::resetShared(); }

    // Storehouse `no` with alarm temperatures 20, 25, 30, 20 by quarter and
    // `allowed` high points.
    void addHouse(int no, const QString& name, int rows, int cols, int layers, int orientation = 1,
                  int allowed = 2, int kind = 0) {
        Storehouse h;
        h.number = no;
        h.name = name;
        h.rows = rows;
        h.cols = cols;
        h.layers = layers;
        h.kind = kind;
        h.cableDirection = orientation;
        h.alarm = {20, 25, 30, 20, allowed};
        st.addStorehouse(h);
    }

    // A measurement at `dbDate` ("yyyy-MM-dd hh:mm:ss") with these readings
    // (°C; kInvalid = invalid) and air values.
    void addMeasurement(int house, const QString& dbDate, const std::vector<float>& celsius,
                        std::vector<float> air = {25, 23.4f, 60, 70},
                        const QString& advice = QStringLiteral("粮温正常")) {
        st.addMeasurement(house, dbDate, core::makeTemperatureBlob(celsius),
                          {{"InTemperature", air[0]},
                           {"OutTemperature", air[1]},
                           {"InHumidity", air[2]},
                           {"OutHumidity", air[3]},
                           {"JianYi", advice}});
    }

    static constexpr float kInvalid = 3276.7f;

    // `points` readings of 15 °C, the first `n` of them 25 °C.
    static std::vector<float> hot(int n, int points = 8) {
        std::vector<float> r(static_cast<std::size_t>(points), 15.0f);
        for (int i = 0; i < n; ++i) r[static_cast<std::size_t>(i)] = 25.0f;
        return r;
    }

    core::SharedState& open() {
        core::SharedState& s = core::shared();
        st.open(s);
        s.UnitPoints = 512;
        s.AlarmMargin = 0;
        s.CurveInvalid = 16;
        return s;
    }

    // What the chooser leaves for a chosen measurement.
    void choose(int house, const QString& dbDate) {
        core::SharedState& s = core::shared();
        const QDateTime t = QDateTime::fromString(dbDate, QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        s.CurHouseNo = static_cast<std::int16_t>(house);
        s.CurHouseName = core::HouseNameOf(s.CurHouseNo, s);
        s.CurHouseKind = core::HouseKindOf(s.CurHouseNo, s);
        s.CurTestTime = core::formatTestTime(t);
        s.CurTestMonth = static_cast<std::int16_t>(t.date().month());
        s.CurTestYear = static_cast<std::int16_t>(t.date().year());
        core::LoadHouseGeometry(s.CurHouseName, s);
        s.CableOrientation = core::CableOrientationOf(s.CurHouseNo, s);
        const auto rows = st.conn().query(
            QStringLiteral(
                "SELECT TemperatureSet FROM TestData WHERE HouseNo = ? AND TestDate = ?"),
            {house, dbDate});
        s.PointTemps.fill(core::kInvalidReading);
        if (!rows.isEmpty()) {
            const auto r = core::readTemperatureBlob(rows.first().value(0).toByteArray(), 512);
            std::copy(r.begin(), r.end(), s.PointTemps.begin());
        }
    }

    Station st{Station::kSchemaOnly};
    platform::ScopedScriptedDialogs dialogs;
};

}  // namespace testsupport
