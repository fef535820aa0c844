#pragma once

class QImage;
class QString;
class QWidget;

// Presses Tab in target's window, as a user moving the keyboard focus does,
// at least once and until target has the focus; false when the presses never
// reach it. Give the window the activation first
// (QTest::qWaitForWindowActive). Unlike setFocus(), the presses make the
// window show where the keyboard focus is, so the style draws its focus look.
bool tabTo(QWidget *target);

// What is wrong with a list button's keyboard-focus look, from grabs of the
// button (light text on a dark ground) without and with the focus: empty
// when the focus shows (some pixel changes visibly) and leaves the text
// whole (nothing changes within two pixels of the ink in the button's left
// half, where its text starts).
QString focusLookFault(const QImage &unfocused, const QImage &focused);
