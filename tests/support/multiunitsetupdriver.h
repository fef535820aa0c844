#pragma once

#include <QString>

class MainWindow;
class MultiunitDialog;

// Opens the window's multi-unit setup as its button does; null when it does
// not show.
MultiunitDialog *openMultiUnitSetup(MainWindow &window);

// Chooses the send pass of the setup's row `row` (1-based) in its pass
// popup, as a click on the pass's line does; fails the test when the popup
// or the line is missing.
void choosePass(MultiunitDialog &dialog, int row, const QString &pass);

// Unit 1's send pass chosen in the multi-unit setup, then SAVE: true once
// the setup has closed.
bool passSaved(MainWindow &window, const QString &pass);
