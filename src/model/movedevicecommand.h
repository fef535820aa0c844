#pragma once

#include <QPair>
#include <QVector>

#include "model/tableeditcommand.h"

class QDevice;

// One undo step that places a device in a table cell, moves it, swaps it
// with the cell's occupant or takes it out of the table (row and col -1).
// Groups that move together go as a whole; a drop on a member of another
// group exchanges the two groups head first.
//
// The command keeps device records (they live as long as the program) and
// cell coordinates, never a table widget or item: a cell that no longer
// exists when the step is redone or undone (its path was removed) makes the
// step change nothing.
class MoveDeviceCommand : public TableEditCommand
{
public:
    MoveDeviceCommand(QDevice *device, int row, int col, QUndoCommand *parent = nullptr);

    // Set when the move would put a device of one of the two groups onto a
    // cell held by a third device, or a pass partner onto a device that stays
    // where it is or onto a cell the other side of the exchange takes. A
    // blocked command must not be pushed.
    bool blocked = false;

protected:
    void apply(bool undo) override;

private:
    // A group that moves together as a whole, otherwise the device alone.
    static QVector<QDevice *> movingGroup(QDevice *device);
    // Whether every cell the group takes in `row`, with `member` dropped on
    // `col`, is empty or held by one of `allowed`.
    static bool spanFree(QDevice *member, const QVector<QDevice *> &group, int row, int col,
                         const QVector<QDevice *> &allowed);
    // The cells the group takes with `member` dropped on (row, col), its
    // pass partners' cells two rows below (with their linked groups) included.
    static QVector<QPair<int, int>> landingCells(QDevice *member, const QVector<QDevice *> &group,
                                                 int row, int col);
    bool cellsExist(int deviceRow, int deviceCol, int displacedRow, int displacedCol) const;
    // Whether `d` may not go to `row` now (see `done`).
    bool refused(const QDevice *d, int row) const;
    // Puts the device and the occupant it displaced in their cells for this
    // direction, or changes nothing when one of the cells is gone or either
    // of the two is refused.
    void place(int deviceRow, int deviceCol, int displacedRow, int displacedCol, bool refreshArrows);

    QDevice *device;
    QDevice *displaced = nullptr;
    // Set once the step has been done: an undo or a redo after it must not
    // put an output in the table whose input holds its position's lock now
    // (a front switch or a setup took it out meanwhile), which no drag could
    // place: the list does not offer it. Such a step then moves nothing.
    bool done = false;
    int newRow;
    int newCol;
    int oldRow = -1;
    int oldCol = -1;
};
