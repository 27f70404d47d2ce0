// What the core writes into the main window: the value labels cws(0..16), the
// depot title label and the blink timer Timer1. The main window implements it
// and registers itself in SharedState::mainWindow; with none registered the
// core's writes go nowhere, so the statistics and lookups run without a window.
#pragma once

#include <QString>

namespace core {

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
};

}  // namespace core
