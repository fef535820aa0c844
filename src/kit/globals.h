#pragma once

#include <QtGlobal>

// Fixed dimensions of an ORBIK system and the version this build writes into
// every stored record.
constexpr int UNITS_NUMBER = 10;
constexpr int DEVICES_PER_UNIT = 96;
constexpr int MAX_PATH_COUNT = 256;
constexpr int APP_VERSION_INT = 317;
constexpr char APP_VERSION[] = "3.1.7";
constexpr quint16 VID = 0x2050;
constexpr quint16 PIDVN = 0x0019;

// Run-time copy of DEVICES_PER_UNIT, set during static initialisation.
extern int NUM_OF_DEVICES_PER_UNIT;

class MainWindow;

// Process-wide state, set by the main window's constructor and the
// preferences loaders.
extern float scaleFactor;
extern MainWindow *pMainWindow;
extern bool IS_MASTER_48V_ON;
extern bool IS_SHOW_RACK_NUMBERS;
extern bool SHOW_ANIMATIONS;
