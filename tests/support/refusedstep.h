#pragma once

#include "model/tableeditcommand.h"

// A table step whose undo and redo are refused, as for one whose gear has
// moved since: pushed, its undo or redo asks the refusal prompt.
class RefusedStep : public TableEditCommand
{
public:
    bool applicable(bool) const override { return false; }

protected:
    void apply(bool) override {}
};
