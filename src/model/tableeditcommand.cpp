#include "model/tableeditcommand.h"

#include "model/undocommandscope.h"

void TableEditCommand::redo()
{
    UndoCommandScope scope;
    apply(false);
}

void TableEditCommand::undo()
{
    UndoCommandScope scope;
    apply(true);
}
