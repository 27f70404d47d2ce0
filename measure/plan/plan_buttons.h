// The plan buttons of the measurement window as plain data: their tags, unit
// tooltips, colours and enabled states, and the rules that select by
// extension unit and turn a selection into the unit list of a run. The window
// mirrors these onto its buttons; the rules are tested without widgets.
#pragma once

#include <QColor>
#include <QString>
#include <vector>

namespace measure {

namespace plan {
inline const QColor kYellow(255, 255, 0);   // not selected
inline const QColor kGreen(0, 255, 0);      // selected
inline const QColor kWhite(255, 255, 255);  // unit absent or sent no data
inline const QColor kMagenta(255, 0, 255);  // wrong unit number (legend only)
inline const QColor kCyan(0, 255, 255);     // checksum error
inline const QColor kBlue(0, 0, 255);       // port or host-unit failure
inline const QColor kOrange(255, 128, 0);   // incomplete data
inline const QColor kRed(255, 0, 0);        // data received
inline const QString kUnplacedTip = QStringLiteral("llll");
}  // namespace plan

struct PlanButton {
    QString caption;                   // storehouse name
    QString tip = plan::kUnplacedTip;  // the unit number as text
    QString tag;                       // "NNfj" + name
    QColor colour = plan::kGreen;
    bool enabled = true;
    bool placed = false;
};

// "03fj东仓" for unit 3.
QString planTag(int unit, const QString& name);
// The first two characters of a tag: the unit of the button.
inline QString tagUnit(const QString& tag) {
    return tag.left(2);
}

// Index 0 is never placed; buttons 1..count are the placed ones.
using PlanButtons = std::vector<PlanButton>;

// A click on button k (selection by unit; ventCommand −1 keeps one unit only).
void selectionClick(PlanButtons& b, int count, int k, int ventCommand);
// "全选": buttons 0..count green, enabled states unchanged.
void selectAll(PlanButtons& b, int count);
// "清除": buttons 1..count yellow and enabled.
void clearSelection(PlanButtons& b, int count);

struct RunUnits {
    std::vector<int> units;  // ascending, distinct, 1 to 32
    bool anySelected = false;
    QString list() const;  // "2,5"
    int last() const { return units.empty() ? 0 : units.back(); }
};

}  // namespace measure
