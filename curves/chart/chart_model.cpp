/*
 * Builds the chart's geometry in twips as plain structs: the value axis, the time axis of each
 * curve mode with its optional alarm line, and small helpers for month captions, value Y
 * positions, legend places and leader lines. Nothing here touches a widget; the window paints the
 * results.
 */
#include "curves/chart/chart_model.h"

#include <cmath>

namespace curves {

ValueAxis BuildTemperatureAxis() {
    ValueAxis a;
    // The tick at 0, from X0 to 2400 on Y0.
    a.ticks.push_back({kX0, kY0, 2400, kY0});
    auto tick = [&](int y, bool longTick) {
        // Every tick starts at X0; a long tick ends at 2440 and a short one at 2400.
        a.ticks.push_back({kX0, double(y), longTick ? 2440.0 : 2400.0, double(y)});
    };
    // Right-aligned, ending where the design's labels end (45 left of the
    // axis) but wide enough for a minus sign and two digits.
    auto label = [&](const QString& text, int tickY) {
        a.labels.push_back(
            {text, kValueLabelRight - kValueLabelWidth, tickY - 80, kValueLabelWidth, 255});
    };
    // Ticks are 140 twips apart, which is 20 tenths at kTempScale 7, so 2 °C; every fifth tick (10
    // °C) is long and labelled: i = 5 at Y0 - 700 reads 10, and i = 25 reads 50.
    for (int i = 1; i <= 25; ++i) {
        const int y = kY0 - 140 * i;
        tick(y, i % 5 == 0);
        if (i % 5 == 0) label(QString::number(10 * (i / 5)), y);
    }
    // Below 0 the same spacing runs down to -30 at Y0 + 2100.
    for (int i = 1; i <= 15; ++i) {
        const int y = kY0 + 140 * i;
        tick(y, i % 5 == 0);
        if (i % 5 == 0) label(QString::number(-10 * (i / 5)), y);
    }
    return a;
}

TimeAxis BuildTimeAxis(int curveMode, double alarmDegrees) {
    TimeAxis a;
    // The defaults are the month view: 31 ticks 180 twips apart, the 180 twips per day the curves
    // use, so day 5 sits at X0 + 900.
    int count = 31, spacing = 180, longEvery = 5, labelShift = 210;
    a.title = QStringLiteral("日期");
    if (curveMode == 2 || curveMode == 3) {
        // Modes 2 and 3: every fifth of 102-twip ticks is long, 510 twips per month, the width the
        // year curves give a month.
        count = 60, spacing = 102, labelShift = 80;
        a.title = QStringLiteral("月份");
    } else if (curveMode == 5) {
        // Mode 5: every fifteenth of 135-twip ticks is long, 2025 twips per month, as the quarter
        // curves place months.
        count = 45, spacing = 135, longEvery = 15, labelShift = 80;
        a.title = QStringLiteral("月份");
    }
    a.ticks.push_back({kX0, 7440, kX0, kY0});
    for (int i = 1; i <= count; ++i) {
        const double x = kX0 + i * spacing;
        const bool longTick = i % longEvery == 0;
        // A long tick reaches up to 7400 and a short one to 7440; both end at Y0.
        a.ticks.push_back({x, longTick ? 7400.0 : 7440.0, x, kY0});
        if (!longTick) continue;
        const int k = i / longEvery;
        QString text;
        // Centred under the design's 375-wide place, wider on both sides so
        // that two digits and their unit show whole.
        constexpr int kWiden = 60;
        const int width = 375 + 2 * kWiden;
        if (curveMode == 2 || curveMode == 3) {
            // Here k runs 1 to 12; the last long tick (i = 60) gets no label, so the labels read
            // months 2 to 12.
            if (i == 60) continue;
            text = QString::number(k + 1) + QStringLiteral("月");
        } else if (curveMode == 5) {
            // Only k = 1 and 2 are labelled, as months 2 and 3.
            if (k > 2) continue;
            text = QString::number(k + 1) + QStringLiteral("月");
        } else {
            if (k > 6) continue;
            // With i up to 31, k reaches 6, so the labels read days 5 to 30.
            text = QString::number(5 * k) + QStringLiteral("日");
        }
        a.labels.push_back(
            {text, int(x) - labelShift - kWiden, (longTick ? 7400 : 7440) + 200, width, 255});
    }
    if (curveMode == 1 || curveMode == 4 || curveMode == 5) {
        a.alarmShown = true;
        a.alarmY = kY0 - alarmDegrees * 70.0;
    }
    return a;
}

QString twoDigits(int n) {
    // 7 becomes "07"; 12 stays "12".
    return QString::number(n).rightJustified(2, QLatin1Char('0'));
}

int valueY(double tenths, double scale) {
    // Under the default rounding mode a half goes to even: 5281.5 gives 5282, 22.5 gives 22.
    return int(std::nearbyint(kY0 - tenths * scale));
}

std::vector<LegendEntry> makeLegend(const std::vector<std::pair<QString, QColor>>& curves) {
    std::vector<LegendEntry> out;
    for (size_t i = 0; i < curves.size(); ++i) {
        LegendEntry e;
        e.caption = curves[i].first;
        e.colour = curves[i].second;
        // Each entry sits 400 twips below the previous one, keeping the default left edge and
        // size.
        e.top = 4320 + 400 * int(i);
        out.push_back(e);
    }
    return out;
}

TwipsLine leaderTo(const LegendEntry& e, double x, double y) {
    // The leader ends on the entry's left edge, half its height below its top.
    return {x, y, double(e.left), e.top + e.height / 2.0};
}

}  // namespace curves
