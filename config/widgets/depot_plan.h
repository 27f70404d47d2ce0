// The depot plan of the plan windows (plan positions, the measurement
// chooser, the grain-record chooser): the plan picture `DepotName` + ".bmp"
// from the station folder, with one button per BuildInfor row at its stored
// place (columns 6 and 7, twips), 720 × 324 twips, font size 8, in the
// plan's yellow or green. A missing or unreadable picture gives an empty
// plan whose buttons still work. Buttons can be made draggable; a drop on
// the free plan area is reported in twips.
//
//     auto* plan = new DepotPlan(this);
//     plan->setGeometry(platform::twipsRect(120, 120, 13545, 7785));
//     plan->loadPlanPicture(platform::stationFolder(), s.DepotName);
//     plan->placeButtons(config::plan::planRows(*s.data.RsBuildInfor));
//     connect(plan, &DepotPlan::buttonClicked, this, &kuxz::ch_Click);
#pragma once

#include <QColor>
#include <QPoint>
#include <vector>

#include "config/plan/plan_layout.h"
#include "core/windows/image_widgets.h"

class QPushButton;

namespace core::windows {
class DragDrop;
}

namespace config {

using core::windows::DragDrop;

class DepotPlan : public core::windows::PictureBox {
    Q_OBJECT
public:
    explicit DepotPlan(QWidget* parent = nullptr);

    // Loads the plan picture; false (an empty plan) when the name is not
    // allowed, the file is missing or it is no readable picture.
    bool loadPlanPicture(const QString& stationFolder, const QString& depotName);

    // One button per row, in order: caption = the name, place = columns 6/7,
    // yellow, not draggable, shown. Buttons beyond the rows are hidden.
    // `limit` (when ≥ 0) caps the buttons, as a window with a fixed array does.
    void placeButtons(const std::vector<plan::PlanRow>& rows, int limit = -1);

    int buttonCount() const { return count_; }  // buttons placed
    QPushButton* button(int i) const;           // nullptr outside 0..count-1
    QString caption(int i) const;

    void setButtonColour(int i, const QColor& c);
    QColor buttonColour(int i) const;
    void moveButton(int i, int leftTwips, int topTwips);
    QPoint buttonPlace(int i) const;  // left, top in twips

    void setDraggable(int i, bool on);
    bool isDraggable(int i) const;
    DragDrop& dragDrop() { return *drag_; }

signals:
    void buttonClicked(int index);
    // The left mouse button released over button `index` (not after a drag).
    void buttonReleased(int index);
    // A draggable button dropped on the free plan area at `twips`.
    void dropped(int index, QPoint twips);

private:
    QPushButton* ensureButton(int i);
    void paint(int i);
    bool eventFilter(QObject* watched, QEvent* e) override;

    std::vector<QPushButton*> buttons_;
    std::vector<QColor> colours_;
    int count_ = 0;
    DragDrop* drag_;
};

// An image button that shows one picture while the mouse button is held
// down on it and another when released (the plans' OK and Cancel).
class PressImageButton : public core::windows::ImageButton {
    Q_OBJECT
public:
    PressImageButton(const QPixmap& released, const QPixmap& pressed, QWidget* parent = nullptr);
    bool isPressed() const { return pressed_; }

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    QPixmap released_, pressedPicture_;
    bool pressed_ = false;
};

}  // namespace config
