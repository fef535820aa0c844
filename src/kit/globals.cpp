#include "kit/globals.h"

int NUM_OF_DEVICES_PER_UNIT = DEVICES_PER_UNIT;

float scaleFactor = 1.0f;
MainWindow *pMainWindow = nullptr;
bool IS_MASTER_48V_ON = false;
bool IS_SHOW_RACK_NUMBERS = false;
bool SHOW_ANIMATIONS = true;
