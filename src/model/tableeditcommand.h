#pragma once

#include <QUndoCommand>

// The base of every table edit command: redo() and undo() both hold an
// UndoCommandScope and run the one apply(), so the two directions cannot
// drift apart and no command can forget the scope.
class TableEditCommand : public QUndoCommand
{
public:
    explicit TableEditCommand(QUndoCommand *parent = nullptr) : QUndoCommand(parent) {}

    void redo() final;
    void undo() final;

protected:
    // Does the step (undo false) or takes it back (undo true).
    virtual void apply(bool undo) = 0;
};
