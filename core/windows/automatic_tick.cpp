#include "core/windows/automatic_tick.h"

#include <QApplication>
#include <QWidget>
#include <algorithm>

#include "platform/dialogs.h"

namespace core::windows {

namespace {

// The program's modal windows open now: its message, input and file boxes
// (counted where they are asked, shown or scripted) and any window shown
// modally.
int modalWindowsUp() {
    int shown = 0;
    for (const QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->isModal()) ++shown;
    return std::max(shown, platform::openModalDialogs());
}

}  // namespace

bool automaticTickWaits(const SharedState& s) {
    return modalWindowsUp() > s.NotStoredBoxesUp;
}

}  // namespace core::windows
