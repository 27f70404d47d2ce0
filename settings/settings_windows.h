// The settings windows: measuring settings, alarm limits, weather and
// operator, analysis settings; the alarm analysis window. Touching a window through its accessor loads
// it (its load steps run, hidden) when it is not loaded; unloading destroys
// it, so the next touch loads it afresh.
//
//     settings::forms::BaoJSZ().Combo1->count();
#pragma once

#include "core/windows/window_slot.h"

namespace settings {
class BaoJSZ;
class Form2;
class CanShuSZ;
class FrmTQ;
class SheZhiWS;
class FormGw;
struct FormGwVariables;

namespace forms {

ORVA_WINDOW_ACCESSORS(::settings::CanShuSZ, CanShuSZ)
ORVA_WINDOW_ACCESSORS(::settings::BaoJSZ, BaoJSZ)
ORVA_WINDOW_ACCESSORS(::settings::FrmTQ, FrmTQ)
ORVA_WINDOW_ACCESSORS(::settings::SheZhiWS, SheZhiWS)
ORVA_WINDOW_ACCESSORS(::settings::Form2, Form2)
ORVA_WINDOW_ACCESSORS(::settings::FormGw, FormGw)
// The high-point list is opened by the alarm window only, which sets it here.
::core::windows::WindowSlot<::settings::FormGw, ::settings::FormGwVariables>& FormGwSlot();

}  // namespace forms

// Registers the windows with the openers: the four settings windows, each
// shown modally (the main window's "分析选择(&C)", the measurement window's
// "检测设置(&Z)" through the password window, "报警设置(&J)" and "天气情况(&T)"),
// and the alarm analysis window Form2, shown modeless.
void registerSettingsWindows();

}  // namespace settings
