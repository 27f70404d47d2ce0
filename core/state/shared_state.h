// The station's shared state: every value the windows hand each other, under
// the names the whole program uses, in one object. Nothing else is global.
// Everything runs on the user-interface thread; a caller that waits (and so
// lets other events run) must not rely on a value keeping it across the wait.
//
// Units: readings are tenths of a degree Celsius, 32767 = invalid point.
// Flags of the original station (-1/0) are bool here.
#pragma once

#include <memory>
#include <typeindex>
#include <unordered_map>

#include "core/state/comparison_state.h"
#include "core/state/database_state.h"
#include "core/state/geometry_state.h"
#include "core/state/grain_record_state.h"
#include "core/state/house_state.h"
#include "core/state/layout_state.h"
#include "core/state/password_state.h"
#include "core/state/readings_state.h"
#include "core/state/report_state.h"
#include "core/state/run_state.h"
#include "core/state/settings_state.h"
#include "core/state/ventilation_state.h"
#include "core/state/view_state.h"

namespace core {

class MainWindowView;

// The sections the station's own windows share, under the names the whole
// program uses (s.CurHouseNo, s.PointTemps, ...), plus one section per type
// that a subsystem adds for itself with section<T>().
struct SharedState : HouseState,
                     GeometryState,
                     ReadingsState,
                     ComparisonState,
                     SettingsState,
                     ViewState,
                     PasswordState,
                     VentilationState,
                     RunState,
                     DatabaseState,
                     ReportState,
                     LayoutState,
                     GrainRecordState {
    SharedState() = default;
    SharedState(const SharedState&) = delete;
    SharedState& operator=(const SharedState&) = delete;

    // The main window, when one is up (not owned).
    MainWindowView* mainWindow = nullptr;

    // A subsystem's own section, default-constructed on first use and
    // dropped with the rest by resetShared():
    //     auto& d = core::shared().section<display::DisplayState>();
    template <class T>
    T& section() {
        std::shared_ptr<void>& p = sections_[std::type_index(typeid(T))];
        if (!p) p = std::make_shared<T>();
        return *static_cast<T*>(p.get());
    }

private:
    std::unordered_map<std::type_index, std::shared_ptr<void>> sections_;
};

// The one instance, created on first use.
SharedState& shared();
// Tests: drops the instance (closing what its session held) and starts afresh.
void resetShared();

// The main window's load: ventilation cleared, MeasureKind 1, MainViewState 0,
// CurveMode 4 (before copySettings).
void resetStartUpValues(SharedState& s);

}  // namespace core
