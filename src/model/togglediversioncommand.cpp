/*
 * Sets one flag in the shared diversion matrix and shows the same value in the window's check box.
 * Redo saves the previous value so that undo can put it back.
 */
#include "model/togglediversioncommand.h"

#include "model/tableoperations.h"

ToggleDiversionCommand::ToggleDiversionCommand(bool newState, int rack, int gap,
                                               QVector<QVector<bool>> *diversions,
                                               QUndoCommand *parent)
    : TableEditCommand(parent), newState(newState), rack(rack), gap(gap), diversions(diversions)
{
    setText(QStringLiteral("Toggle M"));
}

bool ToggleDiversionCommand::inMatrix() const
{
    return diversions && rack >= 0 && rack < diversions->size() && gap >= 0
           && gap < diversions->at(rack).size();
}

void ToggleDiversionCommand::apply(bool undo)
{
    if (!undo) {
        // Bounds are checked again on every redo, because the matrix may have shrunk since the
        // command was made. applied records whether oldState was captured.
        applied = inMatrix();
        if (!applied)
            return;
        oldState = (*diversions)[rack][gap];
    } else if (!applied || !inMatrix()) {
        return;
    }
    const bool state = undo ? oldState : newState;
    (*diversions)[rack][gap] = state;
    if (TableOperations *operations = TableOperations::current())
        operations->setDiversionCheckBox(state, rack, gap);
}
