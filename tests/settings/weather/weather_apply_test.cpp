// Weather and operator: shared settings and the two columns of the row.
#include "settings/weather/weather_apply.h"

#include "settings/tables/settings_rows.h"
#include "tests/settings/settings_station.h"

using namespace settings::weather;
using settings::testing::SettingsStation;

TEST_F(SettingsStation, WeatherAndOperatorGoToStateAndRow) {
    station.addSettingsRow({{"WeatherIndex", 0}, {"Operator", QStringLiteral("张三")}});
    open();
    EXPECT_EQ(weatherOption(s.WeatherIndex), 0);
    const WeatherApply r = applyWeather(s, 3, QStringLiteral("王五"));
    EXPECT_TRUE(r.message.isEmpty());
    EXPECT_TRUE(r.close);
    EXPECT_EQ(s.WeatherIndex, 3);
    EXPECT_EQ(s.Operator, QStringLiteral("王五"));
    EXPECT_EQ(stored("CanShuA", "WeatherIndex").toInt(), 3);
    EXPECT_EQ(stored("CanShuA", "Operator").toString(), QStringLiteral("王五"));

    // No option chosen keeps the index; an empty name is stored as it is.
    applyWeather(s, std::nullopt, QString());
    EXPECT_EQ(stored("CanShuA", "WeatherIndex").toInt(), 3);
    EXPECT_EQ(stored("CanShuA", "Operator").toString(), QString());

    // A name at the longest a configuration backup carries back is stored;
    // one character more, or one the month file cannot carry, is refused and
    // nothing changes: the keeper's own backups must restore.
    const QString longest(255, QChar(0x674E));
    EXPECT_TRUE(applyWeather(s, 1, longest).message.isEmpty());
    EXPECT_EQ(stored("CanShuA", "Operator").toString(), longest);
    const WeatherApply refused = applyWeather(s, 2, longest + QStringLiteral("四"));
    EXPECT_EQ(refused.message, QStringLiteral("检测人不能超过255个字符"));
    EXPECT_EQ(applyWeather(s, 2, QStringLiteral("王\n五")).message,
              QStringLiteral("检测人不能含有换行等控制字符"));
    // Stored with every measurement, the name goes into the month file in
    // GBK: a letter it has no bytes for would come back as '?'.
    EXPECT_EQ(applyWeather(s, 2, QStringLiteral("Zoë")).message,
              QStringLiteral("检测人不能含有“ë”（月备份文件用GBK编码，没有这个字）"));
    EXPECT_FALSE(refused.close);
    EXPECT_EQ(s.WeatherIndex, 1);
    EXPECT_EQ(s.Operator, longest);
    EXPECT_EQ(stored("CanShuA", "Operator").toString(), longest);
    EXPECT_EQ(stored("CanShuA", "WeatherIndex").toInt(), 1);
}

TEST_F(SettingsStation, WeatherWithoutSettingsRowChangesThisRunOnly) {
    open();
    const WeatherApply r = applyWeather(s, 4, QStringLiteral("赵六"));
    EXPECT_EQ(r.message, settings::kNoSettingsRow);
    EXPECT_TRUE(r.close);
    EXPECT_EQ(s.WeatherIndex, 4);
    EXPECT_EQ(s.Operator, QStringLiteral("赵六"));
    EXPECT_EQ(rowCount("CanShuA"), 0);
}

TEST(WeatherOption, IndexOutsideTheSixSelectsNothing) {
    for (int i = 0; i < 6; ++i) EXPECT_EQ(weatherOption(i), i);
    EXPECT_FALSE(weatherOption(-1));
    EXPECT_FALSE(weatherOption(6));
}
