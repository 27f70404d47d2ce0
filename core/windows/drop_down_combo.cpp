#include "core/windows/drop_down_combo.h"

#include <QAbstractItemView>
#include <QScrollBar>

namespace core::windows {

void fitListToItems(QComboBox* box) {
    QAbstractItemView* view = box->view();
    // The entries as the list's own delegate draws them, margins included.
    int width = view->sizeHintForColumn(box->modelColumn()) + 2 * view->frameWidth();
    if (box->count() > box->maxVisibleItems())
        width += view->verticalScrollBar()->sizeHint().width();
    view->setMinimumWidth(width);
}

void DropDownCombo::showPopup() {
    fitListToItems(this);
    QComboBox::showPopup();
}

}  // namespace core::windows
