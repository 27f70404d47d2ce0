// FrmWZ, "位置调整": the keeper drags the storehouse buttons over the depot
// plan; OK stores every button's place in BuildInfor columns 6 and 7 (one
// transaction), Cancel and the close box drop the moves.
#pragma once

#include <QDialog>

#include "config/plan/plan_layout.h"
#include "core/state/shared_state.h"

namespace config {

class DepotPlan;
class PressImageButton;

class FrmWZ : public QDialog {
    Q_OBJECT
public:
    // On the program's shared state.
    explicit FrmWZ(QWidget* parent = nullptr);
    explicit FrmWZ(core::SharedState& s, QWidget* parent = nullptr);

    DepotPlan* Picture1;
    PressImageButton* Image1;  // OK
    PressImageButton* Image2;  // Cancel

    int ActiveButton() const { return board_.activeButton(); }

    void PlacePlanButtons();
    void Cff_MouseUp(int index);
    void Picture1_DragDrop(int index, QPoint twips);
    void Image1_Click();
    void Image2_Click();

private:
    void mirror();

    core::SharedState& s_;
    plan::PositionBoard board_;
    std::vector<plan::PlanRow> rows_;
};

}  // namespace config
