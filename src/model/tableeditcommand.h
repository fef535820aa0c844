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

    // Whether undo (or redo) would put back what the step changed, rather
    // than refuse it and move nothing.
    virtual bool applicable(bool undo) const
    {
        Q_UNUSED(undo)
        return true;
    }
    // The same for a whole undo step: a command and the commands it holds
    // (a macro), each as far as it is a table edit.
    static bool stepApplicable(const QUndoCommand *step, bool undo);

protected:
    // Does the step (undo false) or takes it back (undo true).
    virtual void apply(bool undo) = 0;
};
