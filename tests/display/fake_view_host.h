// Records what the display asks of the main window around the view area.
#pragma once

#include <QString>
#include <functional>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "display/dispatch/view_host.h"

// Records each request instead of drawing. Every override stores its argument in a public field
// that tests preset or read back.
struct FakeViewHost : display::ViewHost {
    // Value labels by index. valueLabel returns an empty QString for an index that was never set.
    std::map<int, QString> labels;
    bool timer = false;
    int interval = 500;
    // View button indices currently pressed; setViewButtonPressed inserts or erases one.
    std::set<int> pressed;
    bool analysisPressed = false;
    std::vector<std::pair<QString, QString>> messages;  // text, title
    // canOpen is true only for the windows listed here. open() records any window it is given
    // without checking this set.
    std::set<display::HostWindow> registered;
    std::vector<display::HostWindow> opened;
    int repaints = 0;
    // Lets a test see the shared state at the moment a window opens.
    std::function<void(display::HostWindow)> onOpen;  // runs inside open()

    void setValueLabel(int index, const QString& text) override { labels[index] = text; }
    void setDepotTitle(const QString&) override {}
    bool timer1On() const override { return timer; }
    void setTimer1On(bool on) override { timer = on; }
    QString valueLabel(int index) const override {
        auto it = labels.find(index);
        return it == labels.end() ? QString() : it->second;
    }
    void setTimer1Interval(int ms) override { interval = ms; }
    bool viewButtonPressed(int index) const override { return pressed.count(index) != 0; }
    void setViewButtonPressed(int index, bool on) override {
        if (on)
            pressed.insert(index);
        else
            pressed.erase(index);
    }
    void setAnalysisButtonPressed(bool on) override { analysisPressed = on; }
    void message(const QString& text, const QString& title) override {
        messages.emplace_back(text, title);
    }
    bool canOpen(display::HostWindow w) const override { return registered.count(w) != 0; }
    void open(display::HostWindow w) override {
        opened.push_back(w);
        if (onOpen) onOpen(w);
    }
    // Counts the scene-changed notifications.
    void sceneChanged() override { ++repaints; }

    QString lastMessage() const { return messages.empty() ? QString() : messages.back().first; }
};
