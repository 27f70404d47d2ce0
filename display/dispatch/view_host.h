// What the display's logic needs of the main window around the view area:
// the value labels and the blink timer (as the core writes them), the view
// buttons' pictures, message boxes and the windows a button opens. The main
// window's side implements it; tests record it.
#pragma once

#include <QString>

#include "core/state/main_window_view.h"

namespace display {

// Windows the dispatcher and the point pick open.
enum class HostWindow {
    kuxz,       // the measurement chooser, modal
    Form2,      // alarm analysis, modeless
    SJfxModal,  // storehouse analysis (CurveMode 6)
    SJfxPoint,  // point analysis, modeless
    frmqx,      // point curve, modeless
};

class ViewHost : public core::MainWindowView {
public:
    // Caption of cws(index).
    virtual QString valueLabel(int index) const = 0;
    virtual void setTimer1Interval(int ms) = 0;

    // View buttons tu(0..18): pressed or normal picture.
    virtual bool viewButtonPressed(int index) const = 0;
    virtual void setViewButtonPressed(int index, bool pressed) = 0;
    // tu1, the analysis-display image: bitmap 167 pressed, 166 normal.
    virtual void setAnalysisButtonPressed(bool pressed) = 0;

    // A message box with an OK button; an empty title is the application's.
    virtual void message(const QString& text, const QString& title = QString()) = 0;
    // False when the window is not registered (nothing opens).
    virtual bool canOpen(HostWindow w) const = 0;
    virtual void open(HostWindow w) = 0;

    // The scene changed: paint it again.
    virtual void sceneChanged() = 0;
};

}  // namespace display
