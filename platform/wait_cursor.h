// The hourglass while the keeper waits on a long job. It is reset on every
// path out of the scope; without a GUI (tools, tests) it does nothing.
#pragma once

namespace platform {

class WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

    // Back to the ordinary pointer before the scope ends (a message to read).
    void restore();

private:
    bool on_ = false;
};

}  // namespace platform
