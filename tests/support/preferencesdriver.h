#pragma once

class MainWindow;

// The preferences dialog as a user works it, answered from inside its own
// loop once the window opens it: IGNORE VN CONNECTIONS on the CUSTOMIZE tab
// clicked when it differs from `ignore`, then SAVE; or, with `relaunch`,
// the rack font changed on the first tab as well (a choice that restarts
// the program: its prompt's PROCEED saves).
void answerPreferences(MainWindow &window, bool ignore, bool relaunch);

// IGNORE VN CONNECTIONS switched and saved as above; true once stored so,
// with no prompt.
bool switchIgnoreVn(MainWindow &window, bool on);
