/*
 * Enables menu actions and widgets only while their switch is on and their availability test
 * passes. A gate holds the item's own switch, or a leader whose switch it follows, plus an
 * optional test built on WindowOpeners. apply() writes the combination to the item, and
 * setItemEnabled reapplies the item and its followers. refresh(), connected to
 * availabilityChanged, reapplies every gate, and watch() drops gates of destroyed items.
 */
#include "core/windows/item_gates.h"

#include <QAction>
#include <QWidget>

#include "core/windows/window_openers.h"

namespace core::windows {

std::function<bool()> registered(WindowId id) {
    // The id is captured by value; the openers are asked each time the test runs, not when it is
    // made.
    return [id] { return openers().has(id); };
}
std::function<bool()> opensModal(WindowId id) {
    return [id] { return openers().canShowModal(id); };
}
std::function<bool()> opensModeless(WindowId id) {
    return [id] { return openers().canShowModeless(id); };
}

namespace {
void setEnabled(QObject* item, bool on) {
    if (auto* a = qobject_cast<QAction*>(item))
        a->setEnabled(on);
    else if (auto* w = qobject_cast<QWidget*>(item))
        w->setEnabled(on);
}
bool isEnabled(QObject* item) {
    if (auto* a = qobject_cast<QAction*>(item)) return a->isEnabled();
    if (auto* w = qobject_cast<QWidget*>(item)) return w->isEnabled();
    return false;
}
}  // namespace

ItemGates::ItemGates(QObject* owner) : QObject(owner) {
    connect(&openers(), &WindowOpeners::availabilityChanged, this, &ItemGates::refresh);
}

void ItemGates::add(QObject* item, bool on, std::function<bool()> available) {
    if (!item) return;
    // Adding an item again replaces its old gate.
    Gate& g = gates_[item] = Gate{on, std::move(available)};
    watch(item);
    apply(item, g);
}

void ItemGates::follow(QObject* item, QObject* leader, std::function<bool()> available) {
    if (!item || !leader) return;
    Gate& g = gates_[item] = Gate{false, std::move(available), leader};
    watch(item);
    apply(item, g);
}

void ItemGates::watch(QObject* item) {
    // An item destroyed before the gates (a rebuilt menu) leaves them; its
    // followers stay off.
    connect(item, &QObject::destroyed, this, [this](QObject* o) {
        gates_.erase(o);
        for (auto& [follower, g] : gates_)
            if (g.leader == o) g = Gate{false, g.available};
    });
}

bool ItemGates::switchOf(const Gate& g) const {
    // The leader's switch is read through itemEnabled, so a leader that is itself a follower
    // passes on its own leader's switch.
    return g.leader ? itemEnabled(g.leader) : g.on;
}

void ItemGates::apply(QObject* item, const Gate& g) {
    // An empty test counts as available; a switch on with a test returning false gives a disabled
    // item.
    setEnabled(item, switchOf(g) && (!g.available || g.available()));
}

void ItemGates::setItemEnabled(QObject* item, bool on) {
    if (!item) return;
    auto it = gates_.find(item);
    if (it == gates_.end()) {
        setEnabled(item, on);
    } else if (!it->second.leader) {
        it->second.on = on;
        apply(item, it->second);
    }
    // Followers are reapplied even when the item has no gate, so an ungated widget can lead.
    for (auto& [follower, g] : gates_)
        if (g.leader == item) apply(follower, g);
}

bool ItemGates::itemEnabled(QObject* item) const {
    auto it = gates_.find(item);
    // An ungated item reports its actual enabled state, and nullptr gives false.
    if (it == gates_.end()) return item && isEnabled(item);
    return switchOf(it->second);
}

void ItemGates::refresh() {
    for (auto& [item, g] : gates_) apply(item, g);
    emit refreshed();
}

}  // namespace core::windows
