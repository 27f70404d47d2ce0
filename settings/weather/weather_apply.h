// The weather and the operator that every new measurement carries: shared
// settings WeatherIndex and Operator, stored in the settings row.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "core/state/shared_state.h"

namespace settings::weather {

inline const QStringList kWeatherTexts = {QStringLiteral("晴"),   QStringLiteral("多云"),
                                          QStringLiteral("阴"),   QStringLiteral("小雨"),
                                          QStringLiteral("大雨"), QStringLiteral("雪")};

inline const QString kNotStored = QStringLiteral("天气情况未能保存，数据库未作改动。");

// The option to select for a weather index; nothing outside 0 to 5.
std::optional<int> weatherOption(int weatherIndex);

struct WeatherApply {
    QString message;  // empty: nothing to show
    bool close = true;
    bool dbFailure = false;  // the message is the database's refusal of the write
};

// 确定: WeatherIndex (kept when no option is chosen) and Operator, then
// columns 14 and 24 of the settings row. A name longer than a text column
// holds is refused: nothing changes and the window stays open. Without a row the shared settings
// change for this run and the keeper is told to set the station up first. A
// failed write changes nothing and keeps the window open with its text
// (kNotStored, then why).
WeatherApply applyWeather(core::SharedState& s, std::optional<int> option, const QString& name);

}  // namespace settings::weather
