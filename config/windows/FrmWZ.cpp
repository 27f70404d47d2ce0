/*
 * Lets the keeper move storehouse buttons on the depot plan and save their positions. board_ holds
 * each button's colour, draggability and position, and mirror copies that state onto the DepotPlan
 * widget after each change. A released button goes to board_.release; a drop is first checked by
 * placeRefusal and then passed to board_.drop. Image1 writes the positions with writePlanPositions
 * and closes; after a RowChanged failure it reloads the plan so the moves can start over.
 */
#include "config/windows/FrmWZ.h"

#include <QScrollArea>

#include "config/widgets/depot_plan.h"
#include "config/widgets/plan_pictures.h"
#include "core/windows/guarded_application.h"
#include "core/windows/twips_builders.h"
#include "core/windows/window_decorations.h"
#include "platform/dialogs.h"
#include "platform/station_folder.h"

namespace config {

namespace twips = core::windows::twips;

FrmWZ::FrmWZ(QWidget* parent) : FrmWZ(core::shared(), parent) {}

FrmWZ::FrmWZ(core::SharedState& s, QWidget* parent) : QDialog(parent), s_(s) {
    setObjectName(QStringLiteral("FrmWZ"));
    setWindowTitle(QStringLiteral("位置调整"));
    twips::fixedSize(this, 13650, 8925);
    core::windows::setDecorations(this, core::windows::kDialogDecorations);

    // The depot's plan picture is drawn for the measurement window's larger
    // box: here it scrolls instead of being cut.
    auto* planView = new QScrollArea(this);
    planView->setFrameShape(QFrame::NoFrame);
    twips::place(planView, 150, 150, 13215, 7815);
    // Made without a parent; setWidget places it inside the scroll view.
    Picture1 = new DepotPlan;
    Picture1->setObjectName(QStringLiteral("Picture1"));
    // Starts at the view's size; PlacePlanButtons enlarges it to the picture's size.
    Picture1->resize(planView->size());
    planView->setWidget(Picture1);
    Image1 = new PressImageButton(planButtonPicture(159), planButtonPicture(158), this);
    Image1->setObjectName(QStringLiteral("Image1"));
    twips::place(Image1, 10920, 8280, 975, 480);
    Image1->setFrameShape(QFrame::Box);
    Image2 = new PressImageButton(planButtonPicture(161), planButtonPicture(160), this);
    Image2->setObjectName(QStringLiteral("Image2"));
    twips::place(Image2, 12360, 8280, 945, 450);

    twips::centreOnScreen(this);

    connect(Picture1, &DepotPlan::buttonReleased, this, &FrmWZ::Cff_MouseUp);
    connect(Picture1, &DepotPlan::dropped, this, &FrmWZ::Picture1_DragDrop);
    connect(Image1, &PressImageButton::clicked, this, &FrmWZ::Image1_Click);
    connect(Image2, &PressImageButton::clicked, this, &FrmWZ::Image2_Click);

    // Load: every button yellow and fixed but the first, green and draggable.
    PlacePlanButtons();
    board_.place(rows_);
    mirror();
}

void FrmWZ::PlacePlanButtons() {
    auto& rs = s_.data.RsBuildInfor;
    // With no storehouse rows, the plan has no buttons and no picture is loaded.
    if (!rs || !rs->isOpen() || (rs->bof() && rs->eof())) {
        rows_.clear();
        Picture1->placeButtons(rows_);
        platform::msgBox(QStringLiteral("没有建立库!!"), platform::MsgButtons::Ok,
                         QStringLiteral("注意!"));
        return;
    }
    rows_ = plan::planRows(*rs);
    Picture1->placeButtons(rows_);
    Picture1->loadPlanPicture(platform::stationFolder(), s_.DepotName);
    // expandedTo never shrinks the plan below the view. A picture larger than the view makes the
    // plan larger, so the scroll bars can reach the whole picture.
    Picture1->resize(Picture1->size().expandedTo(Picture1->picture().size()));
}

void FrmWZ::mirror() {
    const auto& b = board_.buttons();
    // Bounded by both counts in case the board and the widget hold different numbers of buttons.
    for (int i = 0; i < int(b.size()) && i < Picture1->buttonCount(); ++i) {
        Picture1->setButtonColour(i, b[i].colour);
        Picture1->setDraggable(i, b[i].draggable);
        Picture1->moveButton(i, b[i].left, b[i].top);
    }
}

void FrmWZ::Cff_MouseUp(int index) {
    board_.release(index);
    mirror();
}

void FrmWZ::Picture1_DragDrop(int index, QPoint twips) {
    // Only a drop of the active button counts; drops of any other button are ignored.
    if (index != board_.activeButton()) return;
    // placeRefusal checks the drop point in twips; a non-empty text is shown and the button stays
    // where it was.
    if (const QString wrong = plan::PositionBoard::placeRefusal(twips.x(), twips.y());
        !wrong.isEmpty()) {
        platform::msgBox(wrong, platform::MsgButtons::Ok, QStringLiteral("注意!"));
        return;
    }
    // When drop returns false, the widget is left untouched.
    if (board_.drop(twips.x(), twips.y())) mirror();
}

void FrmWZ::Image1_Click() {
    auto& rs = s_.data.RsBuildInfor;
    // With nothing placed, or no storehouse rows, there is nothing to write and the window stays
    // open.
    if (rows_.empty() || !rs || !rs->isOpen() || (rs->bof() && rs->eof())) return;
    try {
        // positionsFor pairs each storehouse row with its button's position on the board.
        plan::writePlanPositions(*s_.data.MainDataEnv->conn, board_.positionsFor(rows_));
    } catch (const db::DbError& e) {
        // After any other failure, the moves stay on the plan so the keeper can try the save
        // again.
        core::windows::showFailure(QStringLiteral("位置未能保存，数据库未作改动。"), e);
        if (e.kind() == db::ErrorKind::RowChanged) {
            // The plan shows the storehouses as they are now; the moves begin anew.
            rs->requery();
            PlacePlanButtons();
            board_.place(rows_);
            mirror();
        }
        return;
    }
    // Requeried before closing so that other windows read the new positions.
    rs->requery();
    accept();
}

void FrmWZ::Image2_Click() {
    reject();
}

}  // namespace config
