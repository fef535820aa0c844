#pragma once

class QEvent;
class QKeyEvent;
class QWidget;

// For a widget laid over its window as a dialog (a setup over the dimmed
// main window) that keeps the keyboard while open. Such a widget is no
// window of its own: Tab would go on along the window's focus chain into the
// window behind, and the window's shortcuts would fire wherever in it the
// focus is. Such a widget keeps every key press, but leaves the releases it
// does not handle to the window: a Shift, Ctrl or Alt pressed in the window
// and let go in the widget is let go in the window too.

// Call first from the widget's event(): accepts a ShortcutOverride so that
// no window shortcut fires; the key then comes to the focused control as a
// key press, so line edits still take typed text. True when it took the
// event.
bool takeShortcutOverride(QEvent *event);

// Call from the widget's focusNextPrevChild(): moves the focus to the next
// (or previous) control inside `area` that takes Tab, going round, and
// returns true. False while `area` is hidden (the window finds the focus a
// new place as it hides): the caller runs its base handler then.
bool focusNextPrevWithin(QWidget *area, bool next);

// Call first from the widget's keyPressEvent(): Return or Enter on a push
// button inside `area` that has the keyboard focus clicks that button, as
// Space does (its auto-repeat clicks nothing). True when it took the key;
// elsewhere Return stays the caller's (SAVE).
bool pressFocusedButton(QWidget *area, QKeyEvent *event);
