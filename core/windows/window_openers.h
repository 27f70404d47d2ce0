// The windows of other subsystems that the main window and the password
// window open. Each subsystem registers its windows here when it is built
// into the program; a menu item or button whose window is not registered stays
// present but disabled (availabilityChanged() lets the main window follow).
#pragma once

#include <QObject>
#include <functional>
#include <map>

namespace core::windows {

enum class WindowId {
    Formjc,      // measurement window (modeless)
    FormInit,    // extension-unit initialisation (modeless)
    kuxz,        // measurement chooser (modal; via tu_Click 0)
    frmqx,       // curve window (modal)
    SJfx,        // analysis window
    Formdbxz,    // comparison chooser (modal from the menu, modeless from Image1)
    FrmCk,       // grain-records chooser (modal)
    FrmWZ,       // plan positions
    FrmSChuL,    // backup window (modal; reads BackupMode)
    SheZhiWS,    // analysis settings (modal)
    Form2,       // alarm analysis (modeless)
    Form3,       // storehouse layout (modal)
    Form4,       // splitter settings (modal)
    CanShuSZ,    // measuring settings (modal)
    CWPrint,     // storehouse printing (modal)
    Form12,      // monthly summary date picker (modal)
    DataRnew,    // latest storehouse management report (modal)
    DataRlen10,  // storehouse reports by RowCount (modal)
    DataRlen13,
    DataRlen16,
    DataRC3,  // cable reports by LayerCount (modal)
    DataRC4,
    // Opened from the measurement window.
    FormDoctor,   // system diagnosis (modeless)
    Form10,       // storehouse records (modal)
    BaoJSZ,       // alarm limits (modal)
    FrmTF,        // fan settings (modal)
    FormTFJZT,    // fan status (modal)
    FrmTQ,        // weather and operator (modal)
    frmTerminal,  // modem terminal (modeless)
    FormDebug,    // protocol trace viewer (modeless)
};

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

    void registerWindow(WindowId id, WindowHooks hooks);
    void unregisterWindow(WindowId id);  // tests
    void setReportBuilders(ReportBuilders b);
    const ReportBuilders& reportBuilders() const { return reports_; }

    bool has(WindowId id) const { return hooks_.count(id) != 0; }
    bool canShowModal(WindowId id) const;
    bool canShowModeless(WindowId id) const;

    // Each does nothing when the window is not registered.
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

}  // namespace core::windows
