#pragma once
#include "window/shell/WindowSnapshot.h"

#include <functional>

// A deletion made in the window, kept so that Ctrl+Z brings back what it
// removed and Ctrl+Shift+Z removes it again; an item's new name is kept
// the same way, Ctrl+Z giving back the old name. Each side puts the files
// in place and refreshes the lists as the handler does; it returns false
// when it could not (the window says why), and then no file has changed.
// The window around the change is put back from the snapshots.
struct Deletion {
    std::function<bool()> putBack;
    std::function<bool()> removeAgain;
    WindowSnapshot before, after;
};
