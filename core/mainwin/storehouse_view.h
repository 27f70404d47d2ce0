// What the main window asks of the storehouse display: the view-button
// dispatcher, clearing the view area and the tick of the blink timer. The
// display implements it over the main window's view area (Form1::Picture1);
// until one is installed the main window draws nothing there.
#pragma once

namespace core::windows {

class StorehouseView {
public:
    virtual ~StorehouseView() = default;
    // The view-button dispatcher: index 0 to 18 of the view buttons tu().
    virtual void tu_Click(int& index) = 0;
    // Hides and resets every point label, dot and frame line of the view area.
    virtual void ClearView() = 0;
    // Tick of Form1's Timer1: welcome animation, blinking of the extremes.
    virtual void Timer1_Timer() = 0;
};

}  // namespace core::windows
