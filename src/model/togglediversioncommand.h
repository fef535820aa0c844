#pragma once

#include <QVector>

#include "model/tableeditcommand.h"

// One undo step that sets one diversion switch: the flag of rack space
// `rack` and gap `gap` (the switch in column 2 × gap + 1) in the main
// window's diversion matrix, and its check box.
//
// The matrix grows and shrinks with the rack spaces and paths; a switch that
// is no longer in it when the step is redone or undone is left alone.
class ToggleDiversionCommand : public TableEditCommand
{
public:
    ToggleDiversionCommand(bool newState, int rack, int gap, QVector<QVector<bool>> *diversions,
                           QUndoCommand *parent = nullptr);

protected:
    void apply(bool undo) override;

private:
    bool inMatrix() const;

    bool newState;
    bool oldState = false;
    int rack;
    int gap;
    QVector<QVector<bool>> *diversions;
    // Whether the last redo found the switch, so that oldState holds its value.
    bool applied = false;
};
