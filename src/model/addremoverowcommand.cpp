/*
 * Runs one add-row or remove-row undo step on the table TableOperations::current() names, choosing
 * the operation by type and direction.
 */
#include "model/addremoverowcommand.h"

#include "model/tableoperations.h"

AddRemoveRowCommand::AddRemoveRowCommand(CommandType type, QUndoCommand *parent)
    : TableEditCommand(parent), type(type)
{
    if (type == ADD_ROW)
        setText(QStringLiteral("Add row"));
    else if (type == REMOVE_ROW)
        setText(QStringLiteral("Remove row"));
}

void AddRemoveRowCommand::apply(bool undo)
{
    TableOperations *operations = TableOperations::current();
    // With no current table, or a type outside the two values, both redo and undo do nothing.
    if (!operations || (type != ADD_ROW && type != REMOVE_ROW))
        return;
    // Adding is undone by a removal and the other way round.
    if ((type == ADD_ROW) != undo)
        operations->addRow();
    else
        operations->removeRow();
}
