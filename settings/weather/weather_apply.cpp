/*
 * Maps a weather index to its option and stores the chosen weather and the operator in the
 * settings row, changing the shared WeatherIndex and Operator only once that write succeeds or
 * when there is no row to write.
 */
#include "settings/weather/weather_apply.h"

#include "core/values/settings_values.h"
#include "settings/tables/settings_columns.h"
#include "settings/tables/settings_rows.h"

namespace settings::weather {

std::optional<int> weatherOption(int weatherIndex) {
    // -1 or 6 and above select nothing.
    if (weatherIndex < 0 || weatherIndex >= kWeatherTexts.size()) return std::nullopt;
    return weatherIndex;
}

WeatherApply applyWeather(core::SharedState& s, std::optional<int> option, const QString& name) {
    // A name a configuration backup could not carry back is never stored.
    const core::values::ColumnRule& box = core::values::canshua::kOperator;
    if (!box.read(name).taken()) return {box.boxRefusal(name), false};
    // No option chosen keeps the current shared index.
    const std::int16_t index = option ? std::int16_t(*option) : s.WeatherIndex;
    db::Recordset* rs = s.data.RsCanShuA.get();
    const bool hasRow = moveToSettingsRow(rs);
    if (hasRow) {
        // A failed write returns before the shared settings change, keeping the window open and
        // marking the message as the database's.
        if (auto error =
                storeFields(*rs, {{canshua::kWeatherIndex, int(index)}, {canshua::kOperator, name}},
                            kNotStored))
            return {*error, false, true};
    }
    s.WeatherIndex = index;
    s.Operator = name;
    // Here the shared settings have already changed for this run; the window still closes, with
    // kNoSettingsRow shown.
    if (!hasRow) return {kNoSettingsRow, true};
    return {};
}

}  // namespace settings::weather
