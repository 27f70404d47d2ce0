// A station with storehouses, unit rows and (optionally) a settings row, its
// shared session open on a fresh state, and scripted message boxes.
#pragma once

#include <gtest/gtest.h>

#include "core/state/settings_copy.h"
#include "core/state/shared_state.h"
#include "platform/dialogs.h"
#include "tests/support/station.h"

namespace settings::testing {

class SettingsStation : public ::testing::Test {
protected:
    void TearDown() override { core::resetShared(); }

    void addUnit(int fenJi, std::array<int, 4> p = {120, 510, 510, 5}) {
        station.insert(QStringLiteral("CanShuB"), {{"FenJi", fenJi},
                                                   {"Param1", p[0]},
                                                   {"Param2", p[1]},
                                                   {"Param3", p[2]},
                                                   {"Param4", p[3]}});
    }
    // A storehouse with the rows the storehouse editor gives it.
    void addHouse(int number, const QString& name, int direction = 1) {
        testsupport::Storehouse h;
        h.number = number;
        h.name = name;
        h.cableDirection = direction;
        station.addStorehouse(h);
    }
    // Opens the session and copies the settings row, as the start-up does.
    void open() {
        station.open(s);
        core::resetStartUpValues(s);
        core::copySettings(s);
    }

    // One column of the first row of `table` whose column 0 is `key` (any
    // row when key < 0), read from the file itself.
    QVariant stored(const QString& table, const QString& column, int key = -1) {
        const QString keyColumn =
            table == QLatin1String("CanShuB") ? QStringLiteral("FenJi") : QStringLiteral("HouseNo");
        const QString sql =
            key < 0 ? QStringLiteral("select \"%1\" from \"%2\" limit 1").arg(column, table)
                    : QStringLiteral(
                          "select \"%1\" from \"%2\" where rowid = (select "
                          "min(rowid) from \"%2\" where \"%3\" = ?)")
                          .arg(column, table, keyColumn);
        const auto rows = station.conn().query(sql, key < 0 ? QVariantList{} : QVariantList{key});
        return rows.empty() ? QVariant() : rows.front().value(0);
    }
    int rowCount(const QString& table) {
        return station.conn()
            .query(QStringLiteral("select count(*) from \"%1\"").arg(table), {})
            .front()
            .value(0)
            .toInt();
    }

    core::SharedState& s = (core::resetShared(), core::shared());
    testsupport::Station station{testsupport::Station::kSchemaOnly};
    platform::ScopedScriptedDialogs dialogs;
};

}  // namespace settings::testing
