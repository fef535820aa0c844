/*
 * Picks per platform where the menu lives: on macOS the menu bar holds it, elsewhere the window is
 * its parent.
 */
#include "kit/windowmenu.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

QMenu *addWindowMenu(QMainWindow *window, const QString &title, const QList<QAction *> &actions)
{
#ifdef Q_OS_MACOS
    QMenu *menu = window->menuBar()->addMenu(title);
#else
    auto *menu = new QMenu(title, window);
    window->addActions(actions);
#endif
    menu->addActions(actions);
    return menu;
}
