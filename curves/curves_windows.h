// The windows of the curves and trend analysis subsystem: the curve window
// frmqx (modal from the curve menu items and toolbar buttons, modeless from
// the point click) and the trend analysis SJfx. Touching a window through its
// accessor loads it when it is not loaded; unloading destroys it.
#pragma once

#include "core/windows/window_slot.h"

namespace curves {
class SJfx;
class frmqx;
struct FrmqxVariables;

namespace forms {
ORVA_WINDOW_ACCESSORS(::curves::SJfx, SJfx)
ORVA_WINDOW_ACCESSORS(::curves::frmqx, frmqx)
// The window's slot, with the value tables that outlive its unloading.
::core::windows::WindowSlot<::curves::frmqx, ::curves::FrmqxVariables>& frmqxSlot();
}  // namespace forms

// Registers the subsystem's windows with the openers; "月层曲线", "季度曲线",
// "年层曲线", the toolbar's "yc", "jw", "nc" and "粮情推理分析" follow.
void registerCurvesWindows();

}  // namespace curves
