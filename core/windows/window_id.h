// Every window of the program but two has an id here and exactly one row in
// its subsystem's registration table (register<X>Windows() in x/x_windows.cpp,
// registerCoreWindows() for core's dialogs); callers open it by id through
// WindowOpeners. The two are the main window Form1 and the splash FrmMain,
// which the program shows itself at start-up (app/main.cpp).
//
// A new id goes before FormDebug: the text walk of the windows runs up to it.
#pragma once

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
    mdbtodat,    // month file writer (modal; the backup window's month backup)
    dattomdb,    // month file reader (modal; the backup window's month restore)
    SheZhiWS,    // analysis settings (modal)
    Form2,       // alarm analysis (modeless)
    FormGw,      // high points of the analysed storehouse (modal; asked by Form2)
    Form3,       // storehouse layout (modal)
    Form9,       // rename of an imported storehouse (modal; asked by the layout import)
    Form4,       // splitter settings (modal)
    CanShuSZ,    // measuring settings (modal)
    CWPrint,     // storehouse printing (modal)
    Form12,      // monthly summary date picker (modal)
    Form11,      // monthly summary of one day (modal; asked by Form12)
    DataRnew,    // latest storehouse management report (modal)
    DataRlen10,  // storehouse reports by RowCount (modal)
    DataRlen13,
    DataRlen16,
    DataRC3,  // cable reports by LayerCount (modal)
    DataRC4,
    TcXs,          // silo display (modeless)
    Formxsdb,      // difference window of a comparison
    Form13,        // sensor serial numbers of a splitter (modal)
    FormLQXX,      // grain records of a storehouse
    FormLChuCang,  // grain leaving a storehouse
    Form14,        // silo report
    // The main program's own dialogs.
    passfrm,   // password (modal, modeless for the extension-unit initialisation)
    Form8,     // password change (modal; asked by passfrm)
    frmAbout,  // about box (modal)
    Formjs,    // technical support (modal)
    FormKmsz,  // depot name (modal)
    FormBZ,    // colour legend of the measurement window (modeless)
    // Opened from the measurement window.
    FormDoctor,     // system diagnosis (modeless)
    Form10,         // storehouse records (modal)
    BaoJSZ,         // alarm limits (modal)
    FrmTF,          // fan settings (modal)
    FormTFJZT,      // fan status (modal)
    FrmTQ,          // weather and operator (modal)
    frmTerminal,    // modem terminal (modeless)
    frmProperties,  // modem port settings (modal; asked by frmTerminal)
    FormDebug,      // protocol trace viewer (modeless)
};

}  // namespace core::windows
