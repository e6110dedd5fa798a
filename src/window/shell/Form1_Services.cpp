// The window as an undo step keeps it, for the history.
#include "window/shell/Form1.h"

WindowSnapshot Form1::takeSnapshot() const { return TakeSnapshot(); }

void Form1::restoreSnapshot(const WindowSnapshot& snapshot) { RestoreSnapshot(snapshot); }
