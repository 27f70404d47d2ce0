/*
 * Gives an image button two pictures. makePictureButton shows the rest picture and installs a
 * filter object parented to the button. The filter swaps to the held picture on a left press and
 * back to the rest picture on a left release.
 */
#include "settings/widgets/picture_buttons.h"

#include <QEvent>
#include <QMouseEvent>

#include "core/pictures/view_pictures.h"

namespace settings {

namespace {

class HeldPicture : public QObject {
public:
    HeldPicture(core::windows::ImageButton* b, int rest, int held)
        : QObject(b), button_(b), rest_(rest), held_(held) {}

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::MouseButtonPress &&
            static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton)
            button_->setPicture(core::windows::resourcePicture(held_));
        else if (e->type() == QEvent::MouseButtonRelease &&
                 static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton)
            button_->setPicture(core::windows::resourcePicture(rest_));
        // Returning false lets the press and release still reach the button, so its clicks work as
        // usual.
        return false;
    }

private:
    core::windows::ImageButton* button_;
    int rest_, held_;
};

}  // namespace

void makePictureButton(core::windows::ImageButton* b, int rest, int held) {
    b->setPicture(core::windows::resourcePicture(rest));
    b->installEventFilter(new HeldPicture(b, rest, held));
}

}  // namespace settings
