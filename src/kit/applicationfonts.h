#pragma once

#include <QString>

// Registers the fonts bundled in the resources (":/DIN Regular.ttf" and
// ":/font.ttf") and maps the family names the windows ask for ("DIN
// Alternate", "ARIAL", "TIMES") onto fonts this machine has, so that the rack
// font preference means the same everywhere. Text is drawn with light
// hinting whatever the desktop chooses (the application font carries it),
// and every text too wide for its place is drawn smaller (fittedfont.h).
// GUI thread, after the application object exists; calling it again changes
// nothing.
void loadApplicationFonts();

// The family of the bundled DIN face (empty before loadApplicationFonts()).
QString dinFontFamily();

// Makes a font point one pixel on every screen, as the window sizes and
// font sizes were chosen for: sets the font resolution to 72 dpi
// (QT_FONT_DPI). Call before the application object is constructed.
// High-DPI scaling then follows QT_SCALE_FACTOR / QT_SCREEN_SCALE_FACTORS.
void usePointsAsPixels();
