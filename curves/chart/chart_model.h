// The curve chart as a widget-free model in twips of the window: value and
// time axes, the alarm line, the legend and the curves' segments. The window
// turns twips into pixels when it paints.
#pragma once

#include <QColor>
#include <QString>
#include <array>
#include <vector>

namespace curves {

// Design places of the axes: time runs right from X0, Y0 is 0 °C and 0 %.
constexpr int kX0 = 2280;
constexpr int kY0 = 7560;
constexpr int kTimeAxisEndX = 8520;
constexpr double kTempScale = 7.0;   // twips per tenth of a degree
constexpr double kHumidScale = 3.5;  // twips per tenth of a percent
// The value labels' right edge and width.
constexpr int kValueLabelRight = kX0 - 45;
constexpr int kValueLabelWidth = 555;

struct TwipsLine {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

struct AxisLabel {
    QString text;
    int left = 0, top = 0, width = 0, height = 255;
};

// Ticks of the value axis (LineW) and its labels (LabelZ), built at load.
struct ValueAxis {
    std::vector<TwipsLine> ticks;  // element 0 is the tick at 0
    std::vector<AxisLabel> labels;
};

// Ticks of the time axis (LineH), its labels (LabelH), its title (Label2)
// and the alarm line (Line7, Label4), built at every activation.
struct TimeAxis {
    QString title;
    std::vector<TwipsLine> ticks;  // element 0 is the origin tick
    std::vector<AxisLabel> labels;
    bool alarmShown = false;
    double alarmY = 0;
};

struct LegendEntry {
    QString caption;
    QColor colour;
    int left = 9360, top = 4320, width = 855, height = 375;
};

struct Segment {
    TwipsLine line;  // zero length where a curve starts or breaks: a dot
    int curve = 0;   // legend index
    QColor colour;
};

// One drawing of the curves: texts, legend, segments (qux2) and the leader
// lines (qux1), one per legend entry, placed but never drawn.
struct CurveDrawing {
    QString caption;  // window caption
    QString title;    // LTitle
    std::vector<LegendEntry> legend;
    std::vector<Segment> segments;
    std::vector<TwipsLine> leaders;
    bool relabelQuarter = false;  // LabelH(0), LabelH(1) take quarterLabels
    std::array<QString, 2> quarterLabels;
    bool boxesShown = false;  // Text3(0 to 2)
    std::array<QString, 3> boxes;
};

ValueAxis BuildTemperatureAxis();
// The time axis of a curve mode; the alarm line in modes 1, 4 and 5 at the
// alarm temperature plus margin (degrees).
TimeAxis BuildTimeAxis(int curveMode, double alarmDegrees);

// A month as two digits, as the captions write it ("05").
QString twoDigits(int n);

// Y of a value in tenths on a scale, halves to even.
int valueY(double tenths, double scale);

// Legend entries below XianS(0), 400 twips apart, with captions and colours.
std::vector<LegendEntry> makeLegend(const std::vector<std::pair<QString, QColor>>& curves);

// Leader line of a legend entry from a curve's last point to the entry's
// left edge at mid height.
TwipsLine leaderTo(const LegendEntry& e, double x, double y);

}  // namespace curves
