// The one instance of a window. Touching it loads it (its load steps run,
// hidden) when it is not loaded; unloading hides it and lets it go, so the
// next touch loads it afresh. Its close box unloads it too (close_box.h), and
// it shows wholly on its screen (screen_fit.h). Values a window keeps across its loadings (its
// module-level variables) live in the slot and are handed to each new
// instance's constructor.
//
// A subsystem's accessors are one line each (see ORVA_WINDOW_SLOT below):
//
//     ORVA_WINDOW_SLOT(::measure::FormInit, FormInit, ::measure::InitVariables)
//     // -> FormInit(), FormInitLoaded(), unloadFormInit(), FormInitSlot()
#pragma once

#include <QDialog>
#include <QPointer>
#include <QVariant>
#include <QWidget>
#include <type_traits>

#include "core/windows/close_box.h"
#include "core/windows/screen_fit.h"
#include "core/windows/text_fit.h"

namespace core::windows {

inline constexpr const char* kUnloadedProperty = "orvaUnloaded";

inline bool isUnloaded(const QWidget* w) {
    return !w || w->property(kUnloadedProperty).toBool();
}

// Marks `w` unloaded, hides it (a modal window's exec() returns) and lets it
// go at the next turn of the event loop: it may be inside one of its own
// handlers now. A window with a DestroyGuard outlives its own nested waits.
inline void unloadForm(QWidget* w) {
    if (!w || isUnloaded(w)) return;
    w->setProperty(kUnloadedProperty, true);
    if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible())
        d->done(QDialog::Rejected);
    else
        w->hide();
    w->deleteLater();
}

// A window without variables that outlive it.
struct NoVariables {};

template <class W, class Vars = NoVariables>
class WindowSlot {
public:
    bool loaded() const { return w_ && !isUnloaded(w_); }

    // Loads the window when it is not loaded. A window that calls loading()
    // first thing in its constructor is found by a touch from inside its own
    // load (a timer tick while the load waits) instead of loading a second one.
    W& get() {
        if (!loaded()) {
            W* w = make();
            w_ = w;
        }
        return *w_;
    }
    void loading(W* w) { w_ = w; }

    // The instance when loaded; never loads it.
    W* peek() const { return loaded() ? w_.data() : nullptr; }

    // A window with its own Unload procedure runs it; any other is unloaded.
    void unload() {
        if (!loaded()) return;
        if constexpr (requires(W & w) { w.Unload(); })
            w_->Unload();
        else
            unloadForm(w_);
    }

    Vars& variables() { return vars_; }

private:
    W* make() {
        W* w;
        if constexpr (std::is_same_v<Vars, NoVariables>)
            w = new W();
        else
            w = new W(vars_);
        fitTexts(w);
        unloadOnClose(w);
        keepOnScreen(w);
        return w;
    }

    QPointer<W> w_;
    Vars vars_;
};

}  // namespace core::windows

// Declares a window's accessors in a subsystem's <x>_windows.h.
#define ORVA_WINDOW_ACCESSORS(Type, Name) \
    Type& Name();                         \
    bool Name##Loaded();                  \
    void unload##Name();

// Defines them in <x>_windows.cpp, in the namespace they were declared in.
// The slot lives as long as the program, as a window's module variables do.
#define ORVA_WINDOW_SLOT(Type, Name, ...)                                                  \
    ::core::windows::WindowSlot<Type __VA_OPT__(, ) __VA_ARGS__>& Name##Slot() {           \
        static auto* s = new ::core::windows::WindowSlot<Type __VA_OPT__(, ) __VA_ARGS__>; \
        return *s;                                                                         \
    }                                                                                      \
    Type& Name() {                                                                         \
        return Name##Slot().get();                                                         \
    }                                                                                      \
    bool Name##Loaded() {                                                                  \
        return Name##Slot().loaded();                                                      \
    }                                                                                      \
    void unload##Name() {                                                                  \
        Name##Slot().unload();                                                             \
    }
