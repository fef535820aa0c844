#pragma once

#include "kit/wholesettingsfile.h"

// The steps of saving a routing file (mainwindowroutingfile.cpp), as
// `writeSettingsFileWhole` takes them; tests make one fail.
using RoutingSaveStep = SettingsFileStep;
using RoutingSaveFault = SettingsFileFault;

// Replaces the fault; an empty one lets every step run as it comes.
void setRoutingSaveFault(RoutingSaveFault fault);
bool routingSaveStepFails(RoutingSaveStep step);
