// The windows one part of the program opens in another: the main window and
// the measurement window open them by id through WindowOpeners, and each
// subsystem registers the ones it builds.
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
    Form3,       // storehouse layout (modal)
    Form9,       // rename of an imported storehouse (modal; asked by the layout import)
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
    TcXs,          // silo display (modeless)
    Formxsdb,      // difference window of a comparison
    Form13,        // sensor serial numbers of a splitter (modal)
    FormLQXX,      // grain records of a storehouse
    FormLChuCang,  // grain leaving a storehouse
    Form14,        // silo report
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

}  // namespace core::windows
