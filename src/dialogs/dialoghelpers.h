#pragma once

class QAbstractButton;
class QKeyEvent;
class QPushButton;
class QWidget;

// Small pieces every dialog of the setup menus shares.

// The dialogs dim the main window behind them and lift the dimming again
// when they close. Both do nothing while there is no main window (tools,
// tests).
void setMainWindowBackmask();
void removeMainWindowBackmask();

// The round close button of a popup's caption, 18 design units square.
QPushButton *makeCloseButton(QWidget *parent);

// Return or Enter clicks save, Escape clicks close; false for other keys,
// which the caller passes on.
bool clickForDialogKey(QKeyEvent *event, QAbstractButton *save, QAbstractButton *close);
