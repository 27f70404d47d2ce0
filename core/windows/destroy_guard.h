// Keeps a window alive while one of its own nested waits is on the stack. A
// window that waits with the event loop running (a control's pause, a message
// box inside an event handler) may be unloaded meanwhile; deleting it under
// the waiting frame would crash the program. The guard holds the window's
// deferred delete back and lets it through once the waits have returned.
//
//     DestroyGuard guard_{this};        // a member of the window
//     { auto hold = guard_.hold();      // around each wait of its own
//       zeda_->CheckMain(); }
//     if (guard_.destroyRequested()) return;  // unloaded meanwhile
//
// A step that runs later, with nothing on the stack (a handler's wait the
// control carries out), keeps the window the same way: it captures
// `guard_.laterHold()`, and the window goes once the step has run or has been
// dropped.
#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <memory>
#include <optional>

class QWidget;

namespace core::windows {

class DestroyGuard : public QObject {
    Q_OBJECT
public:
    explicit DestroyGuard(QWidget* window);

    class Hold {
    public:
        explicit Hold(DestroyGuard* g);
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;
        ~Hold();

    private:
        QPointer<DestroyGuard> g_;  // a later step's hold may outlive its guard
    };
    // One of the window's own frames that may wait.
    [[nodiscard]] Hold hold() { return Hold(this); }
    // A hold for a step that runs later; copies share it.
    [[nodiscard]] std::shared_ptr<Hold> laterHold() { return std::make_shared<Hold>(this); }

    // From now on the window is also not destroyed below the lowest event-loop
    // level it has worked at (its load, each hold): waits of the control it
    // hosts, entered from that level, count as the window's own.
    void boundByLoopLevel();

    // No hold is on the stack (and, when bound, the loop is back at the
    // window's level): destroying it now is safe.
    bool unwound() const;

    // A delete of the window was held back (and is let through, or will be):
    // after its wait, the frame leaves the window alone.
    bool destroyRequested() const { return destroyRequested_; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void noteLoopLevel();
    void releaseIfUnwound();

    QWidget* window_;
    int holds_ = 0;
    std::optional<int> lowestLevel_;
    bool pending_ = false;  // a deferred delete is held back now
    bool destroyRequested_ = false;
    bool releasing_ = false;  // the held-back delete has been let through
    QTimer poll_;
};

}  // namespace core::windows
