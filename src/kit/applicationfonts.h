#pragma once

#include <QString>

// Registers the fonts bundled in the resources (":/DIN Regular.ttf" and
// ":/font.ttf") and maps the family names the windows ask for ("DIN
// Alternate", "ARIAL", "TIMES") onto fonts this machine has, so that the rack
// font preference means the same everywhere. GUI thread, after the
// application object exists; calling it again changes nothing.
void loadApplicationFonts();

// The family of the bundled DIN face (empty before loadApplicationFonts()).
QString dinFontFamily();
