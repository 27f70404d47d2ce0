#include "tools/demo/analysis_examples.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/data/temperature_blob.h"

namespace demo {

namespace {

// The newest day's valid readings of a storehouse, in tenths.
std::vector<int> newestReadings(db::Connection& c, int house, QDate day) {
    const QVariant blob = c.scalar(
        QStringLiteral("SELECT TemperatureSet FROM TestData WHERE HouseNo = ? AND TestDate >= ? "
                       "ORDER BY TestDate LIMIT 1"),
        {house, day.toString(QStringLiteral("yyyy-MM-dd"))});
    std::vector<int> out;
    for (std::int16_t v : core::readTemperatureBlob(blob.toByteArray(), core::kBlobSlots))
        if (v != core::kInvalidReading) out.push_back(v);
    return out;
}

// Points at or above `temp` + `margin` degrees, as the alarm count takes them.
int countAtOrAbove(const std::vector<int>& tenths, int temp, float margin) {
    return int(std::count_if(tenths.begin(), tenths.end(), [&](int v) {
        return static_cast<float>(v) / 10.0f >= static_cast<float>(temp) + margin;
    }));
}

// The highest whole alarm temperature whose count satisfies `fits`, going
// down from the warmest reading; the warmest reading's own when none does.
template <class Fits>
int alarmTemperature(const std::vector<int>& tenths, float margin, Fits fits) {
    if (tenths.empty()) return 20;
    const int top =
        int(std::floor(*std::max_element(tenths.begin(), tenths.end()) / 10.0 - margin));
    for (int t = top; t > top - 60; --t)
        if (fits(countAtOrAbove(tenths, t, margin))) return t;
    return top;
}

void setLimit(db::Connection& c, int house, int quarter, int temp, int allowed) {
    c.exec(QStringLiteral("UPDATE BaoJinSZ SET AlarmTemp%1 = ?, AlarmCount = ? WHERE HouseNo = ?")
               .arg(quarter),
           {temp, allowed, house});
}

}  // namespace

void addAnalysisExamples(db::Connection& c, QDate lastDay) {
    const float margin = c.scalar(QStringLiteral("SELECT AlarmMargin FROM CanShuA")).toFloat();
    const int quarter = (lastDay.month() - 1) / 3 + 1;
    db::Transaction t(c);

    // 3号仓 in alarm: more points reach its limit than it allows.
    const std::vector<int> three = newestReadings(c, 3, lastDay);
    constexpr int kAllowed3 = 5;
    setLimit(c, 3, quarter,
             alarmTemperature(three, margin, [](int n) { return n > kAllowed3 + 2; }), kAllowed3);
    // 1号仓: a few high points, under its allowed twelve.
    const std::vector<int> one = newestReadings(c, 1, lastDay);
    setLimit(c, 1, quarter, alarmTemperature(one, margin, [](int n) { return n >= 2 && n <= 4; }),
             12);

    // 2号仓 measured again in the afternoon of the newest day.
    c.exec(
        QStringLiteral(
            "INSERT INTO TestData SELECT HouseNo, datetime(TestDate, '+5 hours'), InTemperature, "
            "OutTemperature, InHumidity, OutHumidity, GrainWater, TemperatureSet, TianQ, "
            "JianCR, JianYi FROM TestData WHERE HouseNo = 2 AND TestDate >= ?"),
        {lastDay.toString(QStringLiteral("yyyy-MM-dd"))});

    // Over the weeks: opinions other than the default and air values missing.
    struct Opinion {
        int house, daysBack;
        const char16_t* text;
    };
    const Opinion opinions[] = {
        {1, 7, u"建议再查"}, {3, 3, u"部位发热"}, {2, 9, u"达到低温"}, {1, 14, u"建议再查"}};
    for (const Opinion& o : opinions)
        c.exec(QStringLiteral("UPDATE TestData SET JianYi = ? WHERE HouseNo = ? AND TestDate "
                              "LIKE ?"),
               {QString::fromUtf16(o.text), o.house,
                lastDay.addDays(-o.daysBack).toString(QStringLiteral("yyyy-MM-dd")) + "%"});
    c.exec(QStringLiteral("UPDATE TestData SET InHumidity = ?, OutHumidity = ? WHERE HouseNo = 1 "
                          "AND TestDate LIKE ?"),
           {3276.7f, 3276.6f, lastDay.addDays(-5).toString(QStringLiteral("yyyy-MM-dd")) + "%"});
    c.exec(QStringLiteral("UPDATE TestData SET InTemperature = ? WHERE HouseNo = 4 AND TestDate "
                          "LIKE ?"),
           {3276.6f, lastDay.addDays(-1).toString(QStringLiteral("yyyy-MM-dd")) + "%"});
    t.commit();
}

}  // namespace demo
