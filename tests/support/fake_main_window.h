// Records what the core writes into the main window.
#pragma once

#include <QString>
#include <map>

#include "core/state/main_window_view.h"

struct FakeMainWindow : core::MainWindowView {
    std::map<int, QString> labels;
    QString title;
    bool timer = false;
    // Counts every setTimer1On call, even one that leaves timer as it was.
    int timerSwitches = 0;

    // A later write to the same index replaces the earlier text.
    void setValueLabel(int index, const QString& text) override { labels[index] = text; }
    void setDepotTitle(const QString& text) override { title = text; }
    bool timer1On() const override { return timer; }
    void setTimer1On(bool on) override {
        timer = on;
        ++timerSwitches;
    }
};
