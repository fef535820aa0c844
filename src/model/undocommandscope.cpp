/*
 * The shared nesting counter starts at zero, so no scope is held at first.
 */
#include "model/undocommandscope.h"

int UndoCommandScope::depth = 0;
