// The ventilation windows: the fan settings window FrmTF and the fan status
// window FormTFJZT, both opened modally from the measurement window.
// Touching a window through its accessor loads it (its load steps run,
// hidden) when it is not loaded; unloading destroys it, so the next touch
// loads it afresh.
#pragma once

#include "core/windows/window_slot.h"

namespace ventilation {
class FrmTF;
class FormTFJZT;

namespace forms {

ORVA_WINDOW_ACCESSORS(::ventilation::FrmTF, FrmTF)
ORVA_WINDOW_ACCESSORS(::ventilation::FormTFJZT, FormTFJZT)

}  // namespace forms

// Shows the fan status window and returns when it is unloaded: it stays
// modal across the hide and show of its commands.
void showFanStatusModal();

// Registers both windows with the openers; the measurement window's
// "通风设置", "通风控制(&C)" and "通风控制" follow.
void registerVentilationWindows();

}  // namespace ventilation
