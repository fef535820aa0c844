#pragma once

class QWidget;

// Presses Tab in target's window, as a user moving the keyboard focus does,
// at least once and until target has the focus; false when the presses never
// reach it. Give the window the activation first
// (QTest::qWaitForWindowActive). Unlike setFocus(), the presses make the
// window show where the keyboard focus is, so the style draws its focus look.
bool tabTo(QWidget *target);
