#pragma once

#include <QList>
#include <QString>

class QAction;
class QMainWindow;
class QMenu;

// Adds a menu of window-wide actions (the File menu) to a frameless main
// window. On macOS it goes to the global menu bar at the top of the screen.
// Elsewhere a menu bar would draw a strip inside the frameless window, so no
// bar is made: the menu is kept as a plain popup the caller may show, and the
// actions are added to the window itself so that their shortcuts still work.
// Returns the menu, a child of the window.
QMenu *addWindowMenu(QMainWindow *window, const QString &title, const QList<QAction *> &actions);
