/*
 * Wires the main window's storehouse display together: it lays a transparent ViewArea over
 * Picture1, routes label clicks and tu1 presses to the ViewDispatcher, and answers the
 * dispatcher's ViewHost calls by writing to Form1's widgets, showing message boxes and opening
 * windows through the shared openers. Form1 is watched through a QPointer, so each host call that
 * touches it does nothing once the form is gone.
 */
#include "display/widgets/StorehouseDisplay.h"

#include "common/common.h"
#include "core/windows/window_openers.h"
#include "display/graphic/graphic_views.h"
#include "display/widgets/display_pictures.h"
#include "platform/dialogs.h"

namespace display {

namespace {

using core::windows::openers;
using core::windows::WindowId;

constexpr int kAnalysisNormal = 166, kAnalysisPressed = 167;

}  // namespace

StorehouseDisplay::StorehouseDisplay(core::Form1& form, core::SharedState& s, DisplayState& d)
    : form_(&form), s_(s), d_(d), dispatcher_(s, d, *this) {
    // The area is a child of Picture1 covering its whole rect and paints d_.scene, which it reads
    // by reference.
    area_ = new ViewArea(d_.scene, form.Picture1);
    area_->setGeometry(form.Picture1->rect());
    area_->lower();  // under the value labels at the top of the view area
    area_->show();
    // ViewArea fires these only once set here; with no callback it ignores the click or move.
    area_->onLabelClick = [this](int k) { dispatcher_.wdtable_Click(k); };
    area_->onLabelMove = [this](int k, double x, double y) { wdtable_MouseMove(k, x, y); };
    installGraphicViews(d_);
    form.Timer1.setInterval(d_.Timer1Interval);
    form.tu1->setPicture(displayPicture(kAnalysisNormal));
    QObject::connect(form.tu1, &core::windows::ImageButton::clicked, area_,
                     [this] { dispatcher_.tu1_Click(); });
}

StorehouseDisplay::~StorehouseDisplay() {
    // area_ is a QPointer: if Picture1 has already destroyed the area it reads null and this
    // delete does nothing.
    delete area_.data();
}

void StorehouseDisplay::wdtable_MouseMove(int index, double x, double y) {
    // The hover readout measures the cell by label 1's width and its height rounded by
    // common::roundHalfEven.
    const SceneLabel& cell = d_.scene.labels[1];
    const double h = common::roundHalfEven(cell.height);
    const HoverReadout::Move m = readout_.move(s_, d_, index, x, y, cell.width, h,
                                               [this](const QString& text) { message(text, {}); });
    if (!area_) return;
    // This runs after ViewArea has set the pointer from the label's own CellPointer, so the
    // readout's choice replaces it.
    if (m.pointer == HoverReadout::Pointer::Custom)
        area_->setCursor(readoutCursor());
    else
        area_->unsetCursor();
    // Nothing is written unless the readout produced texts and Form1 still has at least four
    // wentable labels; the temperature label keeps its old text when the readout has none.
    if (!m.texts || !form_ || form_->wentable.size() < 4) return;
    form_->wentable[0]->setText(m.texts->length);
    form_->wentable[2]->setText(m.texts->depth);
    form_->wentable[1]->setText(m.texts->width);
    if (m.texts->temperature) form_->wentable[3]->setText(*m.texts->temperature);
}

void StorehouseDisplay::tu_Click(int& index) {
    dispatcher_.tu_Click(index);
}

void StorehouseDisplay::ClearView() {
    dispatcher_.ClearView();
}

void StorehouseDisplay::Timer1_Timer() {
    dispatcher_.Timer1_Timer();
}

void StorehouseDisplay::startNewMeasurement() {
    dispatcher_.startNewMeasurement();
}

bool StorehouseDisplay::viewButtonAvailable(int index) const {
    return dispatcher_.viewButtonAvailable(index);
}

void StorehouseDisplay::setValueLabel(int index, const QString& text) {
    if (form_) form_->setValueLabel(index, text);
}

void StorehouseDisplay::setDepotTitle(const QString& text) {
    if (form_) form_->setDepotTitle(text);
}

bool StorehouseDisplay::timer1On() const {
    return form_ && form_->timer1On();
}

void StorehouseDisplay::setTimer1On(bool on) {
    if (form_) form_->setTimer1On(on);
}

QString StorehouseDisplay::valueLabel(int index) const {
    // A missing form or an index outside cws reads as an empty string.
    if (!form_ || index < 0 || index >= static_cast<int>(form_->cws.size())) return {};
    return form_->cws[static_cast<size_t>(index)]->text();
}

void StorehouseDisplay::setTimer1Interval(int ms) {
    if (form_) form_->Timer1.setInterval(ms);
}

bool StorehouseDisplay::viewButtonPressed(int index) const {
    return form_ && form_->viewButtonPressed(index);
}

void StorehouseDisplay::setViewButtonPressed(int index, bool pressed) {
    if (form_) form_->setViewButtonPressed(index, pressed);
}

void StorehouseDisplay::setAnalysisButtonPressed(bool pressed) {
    if (form_) form_->tu1->setPicture(displayPicture(pressed ? kAnalysisPressed : kAnalysisNormal));
}

void StorehouseDisplay::message(const QString& text, const QString& title) {
    platform::msgBox(text, platform::MsgButtons::Ok, title);
}

// SJfx is checked modally or modelessly depending on which HostWindow value asks, matching how
// open shows it; a value outside the listed cases cannot be opened.
bool StorehouseDisplay::canOpen(HostWindow w) const {
    switch (w) {
        case HostWindow::kuxz:
            return openers().canShowModal(WindowId::kuxz);
        case HostWindow::Form2:
            return openers().canShowModeless(WindowId::Form2);
        case HostWindow::SJfxModal:
            return openers().canShowModal(WindowId::SJfx);
        case HostWindow::SJfxPoint:
            return openers().canShowModeless(WindowId::SJfx);
        case HostWindow::frmqx:
            return openers().canShowModeless(WindowId::frmqx);
    }
    return false;
}

void StorehouseDisplay::open(HostWindow w) {
    switch (w) {
        case HostWindow::kuxz:
            openers().showModal(WindowId::kuxz);
            break;
        case HostWindow::Form2:
            openers().showModeless(WindowId::Form2);
            break;
        case HostWindow::SJfxModal:
            openers().showModal(WindowId::SJfx);
            break;
        case HostWindow::SJfxPoint:
            openers().showModeless(WindowId::SJfx);
            break;
        case HostWindow::frmqx:
            openers().showModeless(WindowId::frmqx);
            break;
    }
}

void StorehouseDisplay::sceneChanged() {
    if (area_) area_->update();
}

}  // namespace display
