#pragma once

#include <QUndoCommand>

// One undo step that adds or removes one rack space at the bottom of the
// routing table.
class AddRemoveRowCommand : public QUndoCommand
{
public:
    enum CommandType { ADD_ROW = 0, REMOVE_ROW = 1 };

    explicit AddRemoveRowCommand(CommandType type, QUndoCommand *parent = nullptr);

    void redo() override;
    void undo() override;

private:
    // Adds a rack space for true, removes one for false.
    static void apply(bool add);

    CommandType type;
};
