#include "model/addremoverowcommand.h"

#include "app/mainwindow.h"
#include "model/tableoperations.h"

AddRemoveRowCommand::AddRemoveRowCommand(CommandType type, QUndoCommand *parent)
    : QUndoCommand(parent), type(type)
{
    if (type == ADD_ROW)
        setText(QStringLiteral("Add row"));
    else if (type == REMOVE_ROW)
        setText(QStringLiteral("Remove row"));
}

void AddRemoveRowCommand::apply(bool add)
{
    TableOperations *operations = TableOperations::current();
    if (!operations)
        return;
    if (add)
        operations->addRow();
    else
        operations->removeRow();
}

void AddRemoveRowCommand::redo()
{
    MainWindow::UndoCommandScope scope;
    if (type == ADD_ROW || type == REMOVE_ROW)
        apply(type == ADD_ROW);
}

void AddRemoveRowCommand::undo()
{
    MainWindow::UndoCommandScope scope;
    if (type == ADD_ROW || type == REMOVE_ROW)
        apply(type != ADD_ROW);
}
