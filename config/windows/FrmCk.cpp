/*
 * Lets the keeper choose a storehouse on the depot plan, which has one button per RsBuildInfor
 * row. The first button starts green; clicking a button makes it green and turns the rest yellow.
 * Image1 puts the green button's storehouse number into GrainHouseNo and opens FormLQXX modally
 * over this window; Image2 closes the window.
 */
#include "config/windows/FrmCk.h"

#include "config/widgets/depot_plan.h"
#include "config/widgets/plan_pictures.h"
#include "core/lookups/house_lookups.h"
#include "core/windows/twips_builders.h"
#include "core/windows/window_decorations.h"
#include "core/windows/window_openers.h"
#include "platform/station_folder.h"

namespace config {

namespace twips = core::windows::twips;

FrmCk::FrmCk(QWidget* parent) : FrmCk(core::shared(), parent) {}

FrmCk::FrmCk(core::SharedState& s, QWidget* parent) : QDialog(parent), s_(s) {
    setObjectName(QStringLiteral("FrmCk"));
    setWindowTitle(QStringLiteral("ORVA5200-K 型粮情测控系统"));
    twips::fixedSize(this, 13740, 8850);
    core::windows::setDecorations(this, core::windows::kDialogDecorations);

    Picture1 = new DepotPlan(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    twips::place(Picture1, 120, 0, 13500, 7935);
    Image1 = new PressImageButton(planButtonPicture(159), planButtonPicture(158), this);
    Image1->setObjectName(QStringLiteral("Image1"));
    twips::place(Image1, 11040, 8160, 945, 450);
    Image2 = new PressImageButton(planButtonPicture(161), planButtonPicture(160), this);
    Image2->setObjectName(QStringLiteral("Image2"));
    twips::place(Image2, 12360, 8160, 945, 450);
    twips::centreOnScreen(this);

    connect(Picture1, &DepotPlan::buttonClicked, this, &FrmCk::XzCang_Click);
    connect(Image1, &PressImageButton::clicked, this, &FrmCk::Image1_Click);
    connect(Image2, &PressImageButton::clicked, this, &FrmCk::Image2_Click);

    zuobiao();
    Picture1->loadPlanPicture(platform::stationFolder(), s_.DepotName);
}

void FrmCk::zuobiao() {
    auto& rs = s_.data.RsBuildInfor;
    // A missing, closed or empty recordset leaves the plan without buttons.
    if (!rs || !rs->isOpen() || (rs->bof() && rs->eof())) {
        rows_.clear();
    } else {
        rows_ = plan::planRows(*rs);
    }
    Picture1->placeButtons(rows_);
    // The first storehouse starts out chosen.
    if (!rows_.empty()) Picture1->setButtonColour(0, plan::kGreen);
}

void FrmCk::XzCang_Click(int index) {
    // Only the clicked button stays green, so at most one storehouse is chosen.
    for (int i = 0; i < Picture1->buttonCount(); ++i)
        Picture1->setButtonColour(i, i == index ? plan::kGreen : plan::kYellow);
}

void FrmCk::Image1_Click() {
    // No storehouse on the plan: nothing to open.
    bool chosen = false;
    // Bounded by both counts. If several buttons were green, the last one would set GrainHouseNo.
    for (int i = 0; i < Picture1->buttonCount() && i < static_cast<int>(rows_.size()); ++i) {
        if (Picture1->buttonColour(i) != plan::kGreen) continue;
        s_.GrainHouseNo = core::HouseNoOf(rows_[i].name, s_);
        chosen = true;
    }
    if (!chosen) return;
    // Modal, so this window waits beneath FormLQXX until it closes.
    core::windows::openers().showModal(core::windows::WindowId::FormLQXX);
}

void FrmCk::Image2_Click() {
    reject();
}

}  // namespace config
