// Opening a file with the desktop's program for its type. The desktop's
// opener (xdg-open, or the program the setting desktop/opener names) is run
// with the file as its one argument; its exit status says whether anything
// opened, which QDesktopServices does not tell on every desktop.
#pragma once

#include <QString>
#include <functional>

namespace platform {

inline constexpr const char* kDesktopOpenerKey = "desktop/opener";

// Returns at once. `done` runs later, on the user-interface thread, with
// false when the opener cannot be started or ends with an error.
void openWithDesktop(const QString& path, std::function<void(bool opened)> done);

// The keeper's words for a file the desktop could not open (no opener, or
// none of its programs takes the file: xdg-open's exit status 3 or 4).
QString cannotOpenText(const QString& path);

// Opens `path` for the keeper and tells when it cannot: a file that is not
// there at once, one the desktop could not open once its opener has ended.
void openForKeeper(const QString& path);

}  // namespace platform
