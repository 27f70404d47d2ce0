// The storehouse display inside the main window: the painted view area over
// Picture1, the view buttons tu(0..18) and tu1 through the dispatcher, the
// point pick and the blink of Timer1. It is the main window's
// StorehouseView and the dispatcher's host.
#pragma once

#include <QPointer>
#include <memory>

#include "core/mainwin/Form1.h"
#include "core/windows/storehouse_view.h"
#include "display/dispatch/view_dispatcher.h"
#include "display/dispatch/view_host.h"
#include "display/readout/hover_readout.h"
#include "display/widgets/ViewArea.h"

namespace display {

class StorehouseDisplay : public core::windows::StorehouseView, public ViewHost {
public:
    StorehouseDisplay(core::Form1& form, core::SharedState& s, DisplayState& d);
    ~StorehouseDisplay() override;

    ViewDispatcher& dispatcher() { return dispatcher_; }
    ViewArea* area() const { return area_; }

    // StorehouseView
    void tu_Click(int& index) override;
    void ClearView() override;
    void Timer1_Timer() override;
    void startNewMeasurement() override;
    bool viewButtonAvailable(int index) const override;

    // ViewHost
    void setValueLabel(int index, const QString& text) override;
    void setDepotTitle(const QString& text) override;
    bool timer1On() const override;
    void setTimer1On(bool on) override;
    QString valueLabel(int index) const override;
    void setTimer1Interval(int ms) override;
    bool viewButtonPressed(int index) const override;
    void setViewButtonPressed(int index, bool pressed) override;
    void setAnalysisButtonPressed(bool pressed) override;
    void message(const QString& text, const QString& title) override;
    bool canOpen(HostWindow w) const override;
    void open(HostWindow w) override;
    void sceneChanged() override;

private:
    QPointer<core::Form1> form_;
    core::SharedState& s_;
    DisplayState& d_;
    ViewDispatcher dispatcher_;
    QPointer<ViewArea> area_;
    HoverReadout readout_;

    // wdtable_MouseMove: the pointer and the readout labels wentable(0..3).
    void wdtable_MouseMove(int index, double x, double y);
};

}  // namespace display
