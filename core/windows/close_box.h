// A window's close box unloads it, as its own close button does: the next
// opening runs the load steps again and shows the stored values, never the
// edits left in the boxes. The window's own close handling runs first; a
// window that refuses the close (e->ignore()) stays as it is, and one that
// unloads itself there is not unloaded twice.
#pragma once

class QWidget;

namespace core::windows {

// Watches `window`'s close events from now on. WindowSlot does it for every
// window it loads.
void unloadOnClose(QWidget* window);

}  // namespace core::windows
