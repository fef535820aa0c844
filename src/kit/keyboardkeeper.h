#pragma once

class QEvent;
class QWidget;

// For a widget laid over its window as a dialog (a setup over the dimmed
// main window) that keeps the keyboard while open. Such a widget is no
// window of its own: Tab would go on along the window's focus chain into the
// window behind, and the window's shortcuts would fire wherever in it the
// focus is.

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
