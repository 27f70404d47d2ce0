// A month of measurements with one day that stores "not measured" and one
// that stores "invalid" for one kind of value: every curve drawn from that
// kind leaves both days out (a gap, never a point at 0 or at a substitute),
// in the layer curves of the month, quarter and year and in the point curves
// of the month and year; the figures computed from the readings (grain and
// layer averages) leave them out as well.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <set>

#include "core/state/shared_state.h"
#include "curves/chart/layer_curves.h"
#include "curves/chart/point_curves.h"
#include "curves/values/curve_loader.h"
#include "tests/curves/chart/segments.h"
#include "tests/curves/curve_rows.h"

using namespace curves;

namespace {

constexpr int kYear = 2024, kMonth = 6, kDays = 8;
constexpr int kNotMeasuredDay = 3, kInvalidDay = 6;

// A 2 × 2 grid of 2 layers: slot (cable × 2 + layer). Layer 1 reads 20.0 °C,
// layer 2 22.0 °C; the air as curvetest::Air (20, 10, 60 %, 50 %).
constexpr std::int16_t kLayer1 = 200, kLayer2 = 220;

enum class Marked { InTemp, OutTemp, InHum, OutHum, Layer1Readings, AllReadings };

struct Case {
    const char* name;
    Marked marked;
    std::set<int> layerGaps;  // legend indexes of the layer curves
    int pointGap;             // legend index of the point curves
};

const Case kCases[] = {
    {"内温", Marked::InTemp, {0}, 0},
    {"外温", Marked::OutTemp, {1}, 1},
    {"内湿", Marked::InHum, {2}, 3},
    {"外湿", Marked::OutHum, {3}, 4},
    // The picked point (slot 0) lies in layer 1; the grain average of those
    // days is layer 2's alone.
    {"一层读数", Marked::Layer1Readings, {5}, 2},
    {"全部读数", Marked::AllReadings, {4, 5, 6}, 2},
};

bool isMarkedDay(int day) {
    return day == kNotMeasuredDay || day == kInvalidDay;
}

QString dbDate(int day) {
    return QStringLiteral("%1-%2-%3 08:00:00")
        .arg(kYear)
        .arg(kMonth, 2, 10, QLatin1Char('0'))
        .arg(day, 2, 10, QLatin1Char('0'));
}

void addMonth(testsupport::Station& st, Marked marked) {
    for (int day = 1; day <= kDays; ++day) {
        std::vector<std::int16_t> readings;
        for (int cable = 0; cable < 4; ++cable) readings.insert(readings.end(), {kLayer1, kLayer2});
        QVariantMap air = {{"InTemperature", 20.0f},
                           {"OutTemperature", 10.0f},
                           {"InHumidity", 60.0f},
                           {"OutHumidity", 50.0f}};
        if (isMarkedDay(day)) {
            const bool notMeasured = day == kNotMeasuredDay;
            // The not-measured mark as the double nearest 3276.6, as a writer
            // of doubles leaves it: at single precision it is the mark.
            const QVariant airMark = notMeasured ? QVariant(3276.6) : QVariant(3276.7f);
            const std::int16_t readingMark = notMeasured ? 32766 : 32767;
            const char* const columns[] = {"InTemperature", "OutTemperature", "InHumidity",
                                           "OutHumidity"};
            switch (marked) {
                case Marked::InTemp:
                case Marked::OutTemp:
                case Marked::InHum:
                case Marked::OutHum:
                    air[columns[int(marked)]] = airMark;
                    break;
                case Marked::Layer1Readings:
                    for (size_t i = 0; i < readings.size(); i += 2) readings[i] = readingMark;
                    break;
                case Marked::AllReadings:
                    for (auto& r : readings) r = readingMark;
                    break;
            }
        }
        st.addMeasurement(1, dbDate(day), curvetest::rawBlob(readings), air);
    }
}

// The value a curve must show on a day, in tenths, and its scale.
struct Expected {
    std::optional<double> tenths;
    double scale = kTempScale;
};

Expected layerCurveValue(const Case& c, int curve, int day) {
    static const std::map<int, Expected> plain = {
        {0, {200, kTempScale}},    {1, {100, kTempScale}}, {2, {600, kHumidScale}},
        {3, {500, kHumidScale}},   {4, {210, kTempScale}}, {5, {kLayer1, kTempScale}},
        {6, {kLayer2, kTempScale}}};
    Expected e = plain.at(curve);
    if (!isMarkedDay(day)) return e;
    if (c.layerGaps.count(curve)) e.tenths.reset();
    if (curve == 4 && c.marked == Marked::Layer1Readings) e.tenths = kLayer2;
    return e;
}

Expected pointCurveValue(const Case& c, int curve, int day) {
    static const Expected plain[5] = {{200, kTempScale},
                                      {100, kTempScale},
                                      {kLayer1, kTempScale},
                                      {600, kHumidScale},
                                      {500, kHumidScale}};
    Expected e = plain[curve];
    if (isMarkedDay(day) && curve == c.pointGap) e.tenths.reset();
    return e;
}

double xOf(int mode, int day) {
    switch (mode) {
        case 1:
        case 4:
            return kX0 + 180.0 * day;
        case 5:  // June is the quarter's third month
            return kX0 + 2 * 2025.0 + 67.5 * day;
        default:
            return kX0 + 510.0 * (kMonth - 1) + 17.0 * day;
    }
}

// The segments a curve must have: one per day with a value, a dot where the
// curve starts and after every day without one, else a line from the day
// before.
std::vector<TwipsLine> expectedSegments(int mode, const std::function<Expected(int)>& valueOn) {
    std::vector<TwipsLine> out;
    bool joined = false;
    double lastX = 0, lastY = 0;
    for (int day = 1; day <= kDays; ++day) {
        const Expected e = valueOn(day);
        if (!e.tenths) {
            joined = false;
            continue;
        }
        const double x = xOf(mode, day), y = valueY(*e.tenths, e.scale);
        out.push_back(joined ? TwipsLine{lastX, lastY, x, y} : TwipsLine{x, y, x, y});
        joined = true, lastX = x, lastY = y;
    }
    return out;
}

void expectCurve(const CurveDrawing& d, int curve, const std::vector<TwipsLine>& want) {
    SCOPED_TRACE(testing::Message() << "curve " << curve);
    const auto got = curvetest::ofCurve(d, curve);
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_DOUBLE_EQ(got[i].line.x1, want[i].x1) << i;
        EXPECT_DOUBLE_EQ(got[i].line.y1, want[i].y1) << i;
        EXPECT_DOUBLE_EQ(got[i].line.x2, want[i].x2) << i;
        EXPECT_DOUBLE_EQ(got[i].line.y2, want[i].y2) << i;
    }
}

class MissingValues : public ::testing::Test {
protected:
    core::SharedState& state(int mode) {
        core::resetShared();
        auto& s = core::shared();
        st.open(s);
        s.CurHouseNo = 1;
        s.CurHouseName = QStringLiteral("1号仓");
        s.CurTestYear = kYear;
        s.CurTestMonth = kMonth;
        s.MonthTestCount = kDays;
        s.CurveMode = std::int16_t(mode);
        s.UnitPoints = 512;
        s.RowCount = 2, s.ColCount = 2, s.LayerCount = 2;
        s.CurveInvalid = 16;
        s.YearCurveJoin = true;  // joining across months must not bridge a gap
        s.PickRow = 1, s.PickCol = 1, s.PickLayer = 1;
        return s;
    }
    testsupport::Station st{testsupport::Station::kSchemaOnly};
};

TEST_F(MissingValues, EveryCurveLeavesOutTheNotMeasuredAndTheInvalidDay) {
    testsupport::Storehouse h;
    h.number = 1, h.name = QStringLiteral("1号仓"), h.rows = 2, h.cols = 2, h.layers = 2;
    st.addStorehouse(h);
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        st.exec(QStringLiteral("delete from TestData"));
        addMonth(st, c.marked);

        for (int mode : {1, 5, 2}) {
            SCOPED_TRACE(testing::Message() << "layer curves, mode " << mode);
            auto& s = state(mode);
            CurveTables t;
            ASSERT_EQ(openyue(s, t), QString());
            ASSERT_EQ(t.months[kMonth].size(), size_t(kDays));
            // The loaded figures: no value on the marked days, the rest as read.
            for (int day = 1; day <= kDays; ++day) {
                const CurveEntry& e = t.months[kMonth][size_t(day - 1)];
                const CurveValue stored[7] = {e.air[kInTemperature],
                                              e.air[kOutTemperature],
                                              e.air[kInHumidity],
                                              e.air[kOutHumidity],
                                              e.grain,
                                              e.layers.at(0),
                                              e.layers.at(1)};
                for (int curve = 0; curve < 7; ++curve) {
                    const auto want = layerCurveValue(c, curve, day).tenths;
                    ASSERT_EQ(stored[curve].has_value(), want.has_value())
                        << "day " << day << " curve " << curve;
                    if (want) {
                        EXPECT_NEAR(*stored[curve], *want, 1e-3);
                    }
                }
            }
            const CurveDrawing d =
                drawLayerCurves({mode, s.CurHouseName, kYear, kMonth, 2, s.YearCurveJoin}, t);
            for (int curve = 0; curve < 7; ++curve)
                expectCurve(d, curve, expectedSegments(mode, [&](int day) {
                                return layerCurveValue(c, curve, day);
                            }));
        }

        for (int mode : {4, 3}) {
            SCOPED_TRACE(testing::Message() << "point curves, mode " << mode);
            auto& s = state(mode);
            const Period p = periodOf(mode, kYear, kMonth);
            const auto rows = readMeasurementRows(s, 1, p.from, p.to);
            ASSERT_EQ(rows.size(), size_t(kDays));
            const CurveDrawing d =
                drawPointCurves(pointCurveInputOf(s, mode), rows, s.OldPointTemps);
            for (int curve = 0; curve < 5; ++curve)
                expectCurve(d, curve, expectedSegments(mode, [&](int day) {
                                return pointCurveValue(c, curve, day);
                            }));
        }
    }
}

}  // namespace
