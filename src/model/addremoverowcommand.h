#pragma once

#include "model/tableeditcommand.h"

// One undo step that adds or removes one rack space at the bottom of the
// routing table.
class AddRemoveRowCommand : public TableEditCommand
{
public:
    // Fixed underlying type: a caller may hand in any int (nothing is done for
    // a value other than these two).
    enum CommandType : int { ADD_ROW = 0, REMOVE_ROW = 1 };

    explicit AddRemoveRowCommand(CommandType type, QUndoCommand *parent = nullptr);

protected:
    void apply(bool undo) override;

private:

    CommandType type;
};
