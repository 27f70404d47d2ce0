// What the core writes into the main window: the value labels cws(0..16), the
// depot title label and the blink timer Timer1. The main window implements it
// and registers itself in SharedState::mainWindow; with none registered the
// core's writes go nowhere, so the statistics and lookups run without a window.
// The other subsystems' windows read and switch the rest through it too
// (core::windows::loadedMainWindow()); those calls do nothing in a stand-in.
#pragma once

#include <QString>

class QWidget;

namespace core {

namespace windows {
class StorehouseView;
}

class MainWindowView {
public:
    virtual ~MainWindowView() = default;

    // Caption of the value label cws(index), index 0 to 16.
    virtual void setValueLabel(int index, const QString& text) = 0;
    // Caption of the title label Label12.
    virtual void setDepotTitle(const QString& text) = 0;
    // Timer1, the blink timer of the shown layer's highest and lowest points.
    virtual bool timer1On() const = 0;
    virtual void setTimer1On(bool on) = 0;

    // Captions of cws(index) and of Label12; "" when there is none.
    virtual QString valueLabel(int index) const { return {}; }
    virtual QString depotTitle() const { return {}; }
    virtual void setHouseLabel(const QString& text) {}        // cangsl0
    virtual void showSjdb() {}                                // the comparison menu item
    virtual void checkButton(const QString& key, bool on) {}  // a toolbar button
    // A comparison ended: the comparison button Image1 back, sjdb enabled.
    virtual void comparisonEnded() {}
    virtual void setSys2Enabled(bool on) {}  // the silo display's menu
    virtual void setSysDianLEnabled(bool on) {}
    virtual void stopTimerzd() {}  // the automatic measurement's timer
    virtual windows::StorehouseView* storehouseView() const { return nullptr; }
    virtual int frameTop() const { return 0; }     // top of the window frame, pixels
    virtual QWidget* widget() { return nullptr; }  // the parent of its dialogs
};

}  // namespace core
