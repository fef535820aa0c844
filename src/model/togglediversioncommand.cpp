#include "model/togglediversioncommand.h"

#include "app/mainwindow.h"
#include "model/tableoperations.h"

ToggleDiversionCommand::ToggleDiversionCommand(bool newState, int rack, int gap,
                                               QVector<QVector<bool>> *diversions,
                                               QUndoCommand *parent)
    : QUndoCommand(parent), newState(newState), rack(rack), gap(gap), diversions(diversions)
{
    setText(QStringLiteral("Toggle M"));
}

bool ToggleDiversionCommand::inMatrix() const
{
    return diversions && rack >= 0 && rack < diversions->size() && gap >= 0
           && gap < diversions->at(rack).size();
}

void ToggleDiversionCommand::redo()
{
    MainWindow::UndoCommandScope scope;
    applied = inMatrix();
    if (!applied)
        return;
    oldState = (*diversions)[rack][gap];
    (*diversions)[rack][gap] = newState;
    if (TableOperations *operations = TableOperations::current())
        operations->setDiversionCheckBox(newState, rack, gap);
}

void ToggleDiversionCommand::undo()
{
    MainWindow::UndoCommandScope scope;
    if (!applied || !inMatrix())
        return;
    (*diversions)[rack][gap] = oldState;
    if (TableOperations *operations = TableOperations::current())
        operations->setDiversionCheckBox(oldState, rack, gap);
}
