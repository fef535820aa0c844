#pragma once

// Table edit commands hold one of these for the length of their redo() and
// undo(). While one is held, services that would push a command on the undo
// stack (the main window's onAddRow) do their work directly: a push from
// inside a running command drops the stack's redo branch, and with it
// possibly the running command itself. Scopes nest.
//
// GUI thread only.
class UndoCommandScope
{
public:
    UndoCommandScope() { ++depth; }
    ~UndoCommandScope() { --depth; }
    UndoCommandScope(const UndoCommandScope &) = delete;
    UndoCommandScope &operator=(const UndoCommandScope &) = delete;

    // Whether a table edit command is running now.
    static bool isRunning() { return depth > 0; }

private:
    static int depth;
};
