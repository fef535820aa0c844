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

// The dark list of a drop-down popup: 18 px rows, light text, a 6 px
// scroll bar.
constexpr char DROP_DOWN_LIST_STYLE[] =
    "QListWidget {background-color: rgba(32,33,35,240); color: #c5c5c5; border: none; border-radius: 5px;"
    " outline: none; padding: 2px 0px 2px 6px;}"
    "QListWidget::item {height: 18px;}"
    "QListWidget::item:selected, QListWidget::item:hover {background-color: rgba(84,87,92,220); color: #ffffff;}"
    "QScrollBar:vertical {width: 6px; background: transparent;}"
    "QScrollBar::handle:vertical {background: #6c6c6c; border-radius: 3px;}"
    "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical {height: 0px;}";

// The height of such a list that shows `rows` rows whole (its rows and the
// padding above and below them); and how many whole rows fit in `height`.
int dropDownListHeight(int rows);
int dropDownRowsWithin(int height);

// The round close button of a popup's caption, 18 design units square.
QPushButton *makeCloseButton(QWidget *parent);

// Return or Enter clicks save, Escape clicks close; false for other keys,
// which the caller passes on.
bool clickForDialogKey(QKeyEvent *event, QAbstractButton *save, QAbstractButton *close);

// The drop-down arrow at the right end of a list button, sized from the
// button's height (give the button its geometry first); its click counts as
// a click on the button.
QPushButton *addDropDownArrow(QPushButton *button);
