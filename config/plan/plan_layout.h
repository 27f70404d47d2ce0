// The depot plan as data: one button per BuildInfor row at its stored place,
// and the rules of the plan-position window (which
// button is active and may be dragged, where a drop puts it, what OK writes).
// The plan widget and the windows copy this onto their widgets.
#pragma once

#include <QColor>
#include <QString>
#include <vector>

#include "platform/db/connection.h"
#include "platform/db/recordset.h"

namespace config::plan {

// A plan button: the design size 200 × 180 widened × 3 × 1.2 and heightened
// × 1.5 × 1.2.
inline constexpr int kButtonWidth = 720;   // twips
inline constexpr int kButtonHeight = 324;  // twips
inline constexpr int kButtonFontSize = 8;
inline const QColor kYellow(255, 255, 0);  // placed, fixed / not selected
inline const QColor kGreen(0, 255, 0);     // active / selected

// One BuildInfor row as the plan shows it.
struct PlanRow {
    QString name;    // column 0, the button's caption
    int unit = 0;    // column 1
    int left = 0;    // column 6, twips
    int top = 0;     // column 7, twips
    int number = 0;  // column 9
};

// Every row of the recordset in its order; the recordset ends on its first row.
std::vector<PlanRow> planRows(db::Recordset& rs);

// A button of the plan-position window.
struct PositionButton {
    QString caption;
    int left = 0, top = 0;  // twips inside the plan
    QColor colour = kYellow;
    bool draggable = false;  // automatic drag mode
};

struct PlanPosition {
    int number = 0;  // HouseNu of the row written
    int left = 0, top = 0;
    QString name;  // the storehouse the button named
};

// The buttons of the plan-position window and its ActiveButton.
class PositionBoard {
public:
    // Load: one yellow button per row at its place, then button 0 green and
    // draggable, ActiveButton 0.
    void place(const std::vector<PlanRow>& rows);
    // Release of the left mouse button over button `index`.
    void release(int index);
    // A drop on the free plan area at (x, y) twips of a dragged button: the
    // active button moves there when it is green and the place keeps to the
    // rule of BuildInfor's plan columns (0 to 32767 twips each: a plan
    // picture wider or higher than that reaches past them). True when it moved.
    bool drop(int x, int y);
    // Why a drop at (x, y) is refused for its place; empty when it is not.
    static QString placeRefusal(int x, int y);

    int activeButton() const { return active_; }
    const std::vector<PositionButton>& buttons() const { return buttons_; }
    // OK: for each row the place of the first button whose caption is the
    // row's name; rows without such a button are left out.
    std::vector<PlanPosition> positionsFor(const std::vector<PlanRow>& rows) const;

private:
    std::vector<PositionButton> buttons_;
    int active_ = 0;
};

// Writes the places into BuildInfor columns 6 and 7, all in one
// transaction. Throws db::DbError; nothing is written then. A storehouse
// that is no longer under its number and name (another program deleted or
// renamed it) is ErrorKind::RowChanged.
void writePlanPositions(db::Connection& c, const std::vector<PlanPosition>& places);

}  // namespace config::plan
