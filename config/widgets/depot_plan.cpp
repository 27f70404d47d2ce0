/*
 * Builds the depot plan: a picture box whose plan buttons are created on demand and reused, so an
 * index stays tied to one widget for the plan's life. placeButtons sets how many of them count.
 * Every accessor goes through button(), which answers null past that count, so hidden spare
 * buttons are never reached from outside. Each button's colour is kept in a vector parallel to the
 * buttons and applied as a style sheet. The drag helper and an event filter turn widget events
 * into index-based signals, and PressImageButton swaps its two pictures as the left mouse button
 * goes down and up.
 */
#include "config/widgets/depot_plan.h"

#include <QMouseEvent>
#include <QPushButton>

#include "core/pictures/station_picture.h"
#include "core/windows/drag_drop.h"
#include "core/windows/elided_button.h"
#include "core/windows/twips_builders.h"
#include "platform/twips.h"

namespace config {

using platform::pxToTwips;
using platform::twipsToPx;

DepotPlan::DepotPlan(QWidget* parent) : PictureBox(parent), drag_(new DragDrop(this)) {
    // The drag helper reports a widget and a pixel point. The widget is matched against the placed
    // buttons only, so a drop of a hidden spare button emits nothing, and the point goes out in
    // twips.
    connect(drag_, &DragDrop::dropped, this, [this](QWidget* w, QPoint px) {
        for (int i = 0; i < count_; ++i)
            if (buttons_[i] == w) emit dropped(i, QPoint(pxToTwips(px.x()), pxToTwips(px.y())));
    });
}

bool DepotPlan::loadPlanPicture(const QString& stationFolder, const QString& depotName) {
    const QImage img = core::planPicture(stationFolder, depotName);
    setPicture(img.isNull() ? QPixmap() : QPixmap::fromImage(img));
    return !img.isNull();
}

QPushButton* DepotPlan::ensureButton(int i) {
    // Creates every missing button up to i, not just i, so buttons_ and colours_ stay dense and
    // index k always names the k-th button created; each click lambda captures its own k.
    while (int(buttons_.size()) <= i) {
        const int k = int(buttons_.size());
        // A name wider than its button shows its start, cut with "…".
        auto* b = new core::windows::ElidedButton(this);
        b->setObjectName(QStringLiteral("planButton_%1").arg(k));
        core::windows::twips::resize(b, plan::kButtonWidth, plan::kButtonHeight);
        QFont f = b->font();
        f.setPointSize(plan::kButtonFontSize);
        b->setFont(f);
        b->hide();
        b->installEventFilter(this);
        connect(b, &QPushButton::clicked, this, [this, k] { emit buttonClicked(k); });
        buttons_.push_back(b);
        // The colour must be pushed before paint(k), which reads colours_[k].
        colours_.push_back(plan::kYellow);
        paint(k);
    }
    return buttons_[i];
}

void DepotPlan::placeButtons(const std::vector<plan::PlanRow>& rows, int limit) {
    int n = int(rows.size());
    // A negative limit means no cap; with 12 rows and a limit of 10, only the first 10 are placed.
    if (limit >= 0 && n > limit) n = limit;
    for (int i = 0; i < n; ++i) {
        QPushButton* b = ensureButton(i);
        b->setText(rows[i].name);
        b->move(twipsToPx(rows[i].left), twipsToPx(rows[i].top));
        colours_[i] = plan::kYellow;
        drag_->setDraggable(b, false);
        paint(i);
        b->show();
        b->raise();
    }
    // Spare buttons left from an earlier, longer placement are hidden and made undraggable;
    // placing 5 rows after 8 hides buttons 5 to 7 and sets the count to 5.
    for (int i = n; i < int(buttons_.size()); ++i) {
        drag_->setDraggable(buttons_[i], false);
        buttons_[i]->hide();
    }
    count_ = n;
}

QPushButton* DepotPlan::button(int i) const {
    return i >= 0 && i < count_ ? buttons_[i] : nullptr;
}

QString DepotPlan::caption(int i) const {
    return button(i) ? button(i)->text() : QString();
}

void DepotPlan::paint(int i) {
    buttons_[i]->setStyleSheet(
        QStringLiteral(
            "QPushButton { background-color: %1; color: black; border: 1px solid gray; }")
            .arg(colours_[i].name()));
}

void DepotPlan::setButtonColour(int i, const QColor& c) {
    if (!button(i)) return;
    colours_[i] = c;
    paint(i);
}

QColor DepotPlan::buttonColour(int i) const {
    return button(i) ? colours_[i] : QColor();
}

void DepotPlan::moveButton(int i, int leftTwips, int topTwips) {
    if (QPushButton* b = button(i)) b->move(twipsToPx(leftTwips), twipsToPx(topTwips));
}

QPoint DepotPlan::buttonPlace(int i) const {
    QPushButton* b = button(i);
    return b ? QPoint(pxToTwips(b->x()), pxToTwips(b->y())) : QPoint();
}

void DepotPlan::setDraggable(int i, bool on) {
    if (QPushButton* b = button(i)) drag_->setDraggable(b, on);
}

bool DepotPlan::isDraggable(int i) const {
    QPushButton* b = button(i);
    return b && drag_->isDraggable(b);
}

bool DepotPlan::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton)
        for (int i = 0; i < count_; ++i)
            if (buttons_[i] == watched) emit buttonReleased(i);
    // Returning false lets the button still handle the release, so clicked fires as well.
    return false;
}

PressImageButton::PressImageButton(const QPixmap& released, const QPixmap& pressed, QWidget* parent)
    : ImageButton(parent), released_(released), pressedPicture_(pressed) {
    setPicture(released_);
}

void PressImageButton::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) {
        pressed_ = true;
        setPicture(pressedPicture_);
    }
    ImageButton::mousePressEvent(e);
}

void PressImageButton::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) {
        pressed_ = false;
        setPicture(released_);
    }
    ImageButton::mouseReleaseEvent(e);
}

}  // namespace config
