// What the settings windows switch in the main and measurement windows: the
// point-click buttons of the main toolbar, the measurement window's remote
// button and its two ventilation buttons.
#pragma once

namespace settings {

// Presses "yd" (4), "nd" (3) or "gw" (5) and releases the other two, when the
// main window is up.
void pressCurveButton(int curveMode);

// The measurement window's "远程测量" (loads the window when it is not loaded).
void setRemoteMeasureButton(bool on);

// The measurement window's "通风设置" and "通风控制"; each stays disabled while
// its own window is not built in.
void setVentilationButtons(bool on);

}  // namespace settings
