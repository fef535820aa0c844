/*
 * Runs every redo and undo inside an UndoCommandScope, and checks whether a step can be applied by
 * walking down through the children of a macro.
 */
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

bool TableEditCommand::stepApplicable(const QUndoCommand *step, bool undo)
{
    if (!step)
        return true;
    if (const auto *edit = dynamic_cast<const TableEditCommand *>(step);
        edit && !edit->applicable(undo))
        return false;
    // Children are checked depth first, and the first one that refuses ends the check.
    for (int i = 0; i < step->childCount(); ++i) {
        if (!stepApplicable(step->child(i), undo))
            return false;
    }
    return true;
}
