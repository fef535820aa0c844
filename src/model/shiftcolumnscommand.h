#pragma once

#include "model/tableeditcommand.h"

// One undo step that shifts paths by one place: the empty path in column
// `to` travels to column `from` (the path whose arrow was pressed), one
// column swap at a time. direction true shifts left (to < from), false
// shifts right (to > from); other combinations do nothing.
//
// Columns that no longer exist when the step is redone or undone (paths
// were removed) make it change nothing.
class ShiftColumnsCommand : public TableEditCommand
{
public:
    ShiftColumnsCommand(int from, int to, bool direction);

protected:
    void apply(bool undo) override;

private:
    bool columnsExist() const;
    // Swaps columns c and c + step, c running from `start` towards `end`.
    static void swapTowards(int start, int end, int step);

    int from;
    int to;
    bool direction;
};
