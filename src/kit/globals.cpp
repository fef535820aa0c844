#include "kit/globals.h"

int NUM_OF_DEVICES_PER_UNIT = DEVICES_PER_UNIT;

float scaleFactor = 1.0f;
MainWindow *pMainWindow = nullptr;
// Master 48 V is on until a stored state says otherwise.
bool IS_MASTER_48V_ON = true;
bool IS_SHOW_RACK_NUMBERS = false;
bool SHOW_ANIMATIONS = true;
