// The windows of other subsystems that the main window and the password
// window open. Each subsystem registers its windows here when it is built
// into the program; a menu item or button whose window is not registered stays
// present but disabled (availabilityChanged() lets the main window follow).
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "core/windows/window_id.h"
#include "core/windows/window_slot.h"
#include "platform/stop_begun.h"

namespace core::windows {

struct WindowHooks {
    std::function<void()> showModal;     // shows it and returns when it closes
    std::function<void()> showModeless;  // shows it and returns at once
    std::function<void()> unload;        // nothing when it is not loaded
};

// The report work tables that the print commands fill before a report shows.
struct ReportBuilders {
    std::function<void()> OpenReportTables;
    std::function<void(int)> FillLayerTable;        // -1: the shown readings
    std::function<void(int)> FillTemperatureTable;  // -1: the shown readings
    std::function<void()> FillGrainReportFromScreen;
    std::function<void()> CloseReportTables;
    bool complete() const {
        return OpenReportTables && FillLayerTable && FillTemperatureTable &&
               FillGrainReportFromScreen && CloseReportTables;
    }
};

class WindowOpeners : public QObject {
    Q_OBJECT
public:
    static WindowOpeners& instance();

    // Subsystems register through registerWindows(); tests put stand-ins here.
    void registerWindow(WindowId id, WindowHooks hooks);
    void unregisterWindow(WindowId id);  // tests
    void setReportBuilders(ReportBuilders b);
    const ReportBuilders& reportBuilders() const { return reports_; }

    bool has(WindowId id) const { return hooks_.count(id) != 0; }
    bool canShowModal(WindowId id) const;
    bool canShowModeless(WindowId id) const;

    // Each does nothing when the window is not registered, and the two
    // showings nothing once the station's stop has begun.
    void showModal(WindowId id);
    void showModeless(WindowId id);
    void unload(WindowId id);

    void clear();  // tests

signals:
    void availabilityChanged();

private:
    WindowOpeners() = default;
    std::map<WindowId, WindowHooks> hooks_;
    ReportBuilders reports_;
};

inline WindowOpeners& openers() {
    return WindowOpeners::instance();
}

// How a registered window can be opened.
enum class Opens { Modal = 1, Modeless = 2, Both = 3 };

// One row of a subsystem's registration table: the window's id, how it
// opens, its accessor (touching loads it) and its unload.
struct WindowEntry {
    WindowId id;
    Opens opens;
    std::function<QWidget&()> touch;
    std::function<void()> unload;
    // Loaded afresh at each showing: a copy that has been on screen is let go
    // before the next showing, and a modal showing lets the window go when it
    // closes. A copy loaded but never shown is the caller's preparation (the
    // splitter window fills the serials window first) and is the one shown.
    bool fresh = false;
    // A window that shows itself its own way (a report layout, a window that
    // waits for its own unload or opens another on top once it is up) gives
    // these instead of the plain showing of touch().
    std::function<void()> showModal = {};
    std::function<void()> showModeless = {};
};

// Registers every row of `table` with the openers: the one way a window
// reaches them.
void registerWindows(const std::vector<WindowEntry>& table);

// Shows `w` and returns when it closes: exec() for a dialog, otherwise an
// application-modal window with its own wait. Neither shows anything once
// the station's stop has begun.
void showModalWindow(QWidget& w);
// Shows `w` on top and returns at once.
void showModelessWindow(QWidget& w);

// A window its one caller asks itself, not through the openers (a failure to
// load reaches the caller, the answer is read while the window is still
// there): loaded afresh with `vars`, shown modally, handed to `read` while
// the instance exists (a window that unloaded itself is still read before it
// is deleted), then let go with its variables cleared, so no pointer they
// hold outlives the question. Once the station's stop has begun nothing is
// loaded and `read` is not called.
template <class W, class Vars, class Read>
void showAfresh(WindowSlot<W, Vars>& slot, Vars vars, Read&& read) {
    if (platform::stopBegun()) return;
    slot.unload();
    slot.variables() = std::move(vars);
    QPointer<W> w = &slot.get();
    showModalWindow(*w);
    if (w) read(*w);
    slot.unload();
    slot.variables() = Vars{};
}
template <class W, class Vars>
void showAfresh(WindowSlot<W, Vars>& slot, Vars vars) {
    showAfresh(slot, std::move(vars), [](W&) {});
}

}  // namespace core::windows
