// The gate of a menu item or button that opens another part's window: it is
// enabled only while it is switched on (by its own window or another) AND
// the window it opens is registered. The main window and the measurement
// window keep one ItemGates each; it follows WindowOpeners by itself.
#pragma once

#include <QObject>
#include <functional>
#include <map>

#include "core/windows/window_id.h"

namespace core::windows {

// What an item needs besides being switched on.
std::function<bool()> registered(WindowId id);     // the window is registered at all
std::function<bool()> opensModal(WindowId id);     // it can be shown modally
std::function<bool()> opensModeless(WindowId id);  // it can be shown modelessly

class ItemGates : public QObject {
    Q_OBJECT
public:
    // `owner` gives the gates their lifetime and the openers' signal its context.
    explicit ItemGates(QObject* owner);

    // `item` is a QAction or a QWidget (nullptr is ignored). Without
    // `available` the item follows its switch alone.
    void add(QObject* item, bool on, std::function<bool()> available = {});
    // `item` has no switch of its own: it is switched on exactly while
    // `leader` is (a toolbar button that does what a menu does, and only
    // while the menu may), so the two cannot drift apart. Switching a
    // follower changes nothing; its leader decides.
    void follow(QObject* item, QObject* leader, std::function<bool()> available = {});
    // Switches an item (and its followers); one never added is simply
    // enabled or disabled.
    void setItemEnabled(QObject* item, bool on);
    // The switch as set, whatever the availability of its window; a
    // follower's is its leader's.
    bool itemEnabled(QObject* item) const;
    // Applies every switch and availability again.
    void refresh();

signals:
    void refreshed();  // after refresh(), for items the owner gates itself

private:
    struct Gate {
        bool on = true;
        std::function<bool()> available;
        QObject* leader = nullptr;  // a follower's; its own `on` is unused
    };
    void watch(QObject* item);
    void apply(QObject* item, const Gate& g);
    bool switchOf(const Gate& g) const;
    std::map<QObject*, Gate> gates_;
};

}  // namespace core::windows
