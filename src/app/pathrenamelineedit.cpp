/*
 * Gives the path-name line edit a constructor that only forwards its parent.
 */
#include "app/pathrenamelineedit.h"

pathRenameLineEdit::pathRenameLineEdit(QWidget *parent) : QLineEdit(parent) {}
