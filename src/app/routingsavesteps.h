#pragma once

#include <functional>

// The steps of saving a routing file (mainwindowroutingfile.cpp). Each can
// fail for real (a full disk, a folder that takes no new file); tests put in
// a fault to make one fail, since no folder permission stops root.
enum class RoutingSaveStep {
    Scratch,  // the scratch file beside the routing is made
    Settings, // the routing's settings are written into the scratch file
    Write,    // the new bytes go out to the routing's replacement
    Replace,  // the replacement takes the routing's place
};

// True for a step that is to fail: Scratch as if the file could not be
// made, Settings as a disk that fills while the settings are written (the
// scratch file keeps half of them and the settings report an error), Write
// as a short write, Replace as a refused rename.
using RoutingSaveFault = std::function<bool(RoutingSaveStep step)>;

// Replaces the fault; an empty one lets every step run as it comes.
void setRoutingSaveFault(RoutingSaveFault fault);
bool routingSaveStepFails(RoutingSaveStep step);
