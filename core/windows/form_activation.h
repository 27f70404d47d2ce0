// The station's form activation. A window's Activate handler runs when one of
// the station's own windows becomes the active form: at its first showing,
// when another of our windows closes and leaves it on top, or when the keeper
// switches to it from another of our windows. A message box closing or
// another program handing focus back is no activation.
//
// Windows join with trackForm(); message boxes and other dialogs never join,
// so they leave the active form as it was.
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <vector>

namespace core::windows {

class FormActivation : public QObject {
    Q_OBJECT
public:
    static FormActivation& instance();

    // `w` takes part from now on; `onActivate` (may be empty) is its Activate
    // handler. The window leaves when it is destroyed.
    void track(QWidget* w, std::function<void()> onActivate);

    // The form that was made active last and is still shown; nullptr when none.
    QWidget* activeForm() const;

protected:
    bool eventFilter(QObject* obj, QEvent* ev) override;

private:
    FormActivation() = default;
    struct Entry {
        QPointer<QWidget> w;
        std::function<void()> onActivate;
    };
    Entry* find(QObject* w);
    void becameActive(QWidget* w);
    void closed(QWidget* w);
    void prune();

    std::vector<Entry> forms_;
    std::vector<QPointer<QWidget>> order_;  // activation order, most recent last
    QPointer<QWidget> active_;
};

inline void trackForm(QWidget* w, std::function<void()> onActivate = {}) {
    FormActivation::instance().track(w, std::move(onActivate));
}

}  // namespace core::windows
