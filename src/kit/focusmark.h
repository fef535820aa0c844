#pragma once

class QWidget;

// The keyboard-focus mark the application's style draws around a button
// without inner spacing (SAVE, the close buttons), drawn at the edge of
// `button` and nowhere else. For the list buttons whose text sits in inner
// spacing: a style sheet draws the style's own mark inside that spacing, its
// edge on the first letter, so those buttons turn it off (`outline: none`)
// and call this at the end of their paintEvent. Like the style's own, the
// mark shows only while the focus came from the keyboard; unlike it, it
// leaves the text and everything inside the edge as they are.
void paintFocusMark(QWidget *button);
