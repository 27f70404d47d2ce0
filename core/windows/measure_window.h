// The measurement window as the other subsystems reach it. The measurement
// subsystem defines these (measure/measure_windows.cpp), so a program that
// calls them links its windows library; no other subsystem includes it.
//
//     core::windows::measureWindow().setStatusCaption(QStringLiteral("开始通风"));
#pragma once

#include "core/state/measure_window_view.h"

namespace core::windows {

// Touching loads the window (its load steps run, hidden) when it is not
// loaded; the window may reload itself, so touch it afresh at each step.
MeasureWindowView& measureWindow();
bool measureWindowLoaded();

// Whether the trace viewer is on the screen now; asking never loads it.
bool traceViewerShown();

}  // namespace core::windows
