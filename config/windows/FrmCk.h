// FrmCk, the grain-record storehouse chooser: the depot plan with one button
// per storehouse; 确定 opens the grain records (FormLQXX) of the green one and
// the chooser stays open beneath them.
#pragma once

#include <QDialog>
#include <vector>

#include "config/plan/plan_layout.h"
#include "core/state/shared_state.h"

namespace config {

class DepotPlan;
class PressImageButton;

class FrmCk : public QDialog {
    Q_OBJECT
public:
    explicit FrmCk(QWidget* parent = nullptr);
    explicit FrmCk(core::SharedState& s, QWidget* parent = nullptr);

    DepotPlan* Picture1;
    PressImageButton *Image1, *Image2;

    void XzCang_Click(int index);
    void Image1_Click();
    void Image2_Click();

private:
    void zuobiao();

    core::SharedState& s_;
    std::vector<plan::PlanRow> rows_;
};

}  // namespace config
