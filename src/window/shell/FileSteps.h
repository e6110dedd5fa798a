#pragma once
#include "window/shell/WindowSnapshot.h"

#include <functional>

// What a capability needs of the history to make a change of files one
// step: the window as a step keeps it, the step kept with what puts its
// files back and makes them again and the window before it, and a run of
// one handler whose change of files becomes the step.
struct FileSteps {
    std::function<WindowSnapshot()> takeSnapshot;
    std::function<void(std::function<bool()> putBack, std::function<bool()> removeAgain,
                       const WindowSnapshot& before)>
        keepStep;
    std::function<void(const std::function<void()>& handler)> runFileStep;
};
