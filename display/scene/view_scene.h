// A view area as data: the point labels wdtable(0..153, more on demand),
// the dots Shapec(0..151) and the frame lines Liner(0..), each at the index
// the views give it, with positions in twips. The views fill it; one widget
// paints it (labels, then dots, then lines on top) and hit-tests clicks back
// to a label index. Nothing here knows about widgets.
#pragma once

#include <QColor>
#include <QPointF>
#include <QString>
#include <array>
#include <optional>
#include <vector>

namespace display {

inline constexpr int kLastLabel = 153;   // wdtable(0..153)
inline constexpr int kLastDot = 151;     // Shapec(0..151)
inline constexpr int kDesignLines = 18;  // Liner(0..17) exist from the start
inline constexpr int kLastPoint = 600;   // PointTemps(0..600)

namespace colours {
inline const QColor kGreen(0, 255, 0);
inline const QColor kYellow(255, 255, 0);
inline const QColor kRed(255, 0, 0);
inline const QColor kWhite(255, 255, 255);
inline const QColor kPicked(175, 200, 60);
inline const QColor kFrameLine(0, 0, 255);
inline const QColor kDesignBackground(192, 192, 255);
inline const QColor kCellLabel(100, 125, 0);
}  // namespace colours

// Mouse pointers a label can carry (the graphic views set them).
enum class CellPointer { Default, SizeAll, UpArrow, Custom };

struct SceneLabel {
    bool visible = false;
    double left = 0, top = 0, width = 495, height = 255;
    QString caption = QStringLiteral("Label5");
    QColor back = colours::kGreen;
    QColor fore = Qt::black;
    QString font = QStringLiteral("宋体");
    int fontSize = 9;
    bool bold = false;
    CellPointer pointer = CellPointer::Default;
};

struct SceneDot {
    bool visible = false;
    double left = 0, top = 0, width = 255, height = 135;
    QColor back = colours::kYellow;
};

struct SceneLine {
    bool visible = false;
    QPointF from, to;
    bool dashed = false;
    int width = 1;
    QColor colour = colours::kFrameLine;
};

struct ViewScene {
    ViewScene();

    std::vector<SceneLabel> labels;  // wdtable(0..153) from the start

    std::array<SceneDot, kLastDot + 1> dots;
    std::vector<SceneLine> lines;  // grows on demand, never shrinks

    // ClearView's part: every line hidden, solid, width 1; every label
    // hidden on green in black 宋体 9, centred (captions stay); dots hidden.
    void clear();
    // Liner(i), created (as a copy of Liner(0)) when the array is shorter.
    SceneLine& line(int i);
    // wdtable(i), created (as a copy of wdtable(0)) when the array is shorter.
    SceneLabel& label(int i);
    // The topmost visible label under `p` (twips); a label drawn later lies
    // over one drawn earlier, so the highest index wins. Dots and lines do
    // not take clicks.
    std::optional<int> labelAt(QPointF p) const;
};

}  // namespace display
