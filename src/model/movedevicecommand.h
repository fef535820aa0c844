#pragma once

#include <QPair>
#include <QVector>

#include "model/placementchange.h"
#include "model/tableeditcommand.h"

class QDevice;

// One undo step that places a device in a table cell, moves it, swaps it
// with the cell's occupant or takes it out of the table (row and col -1).
// Groups that move together go as a whole; a drop on a member of another
// group exchanges the two groups head first.
//
// The command keeps device records (they live as long as the program) and
// cell coordinates, never a table widget or item. Its first run records
// every device it moved (the groups, the gear it displaced, pass partners);
// undo and redo put back exactly those, or nothing (PlacementChange): a
// cell that no longer exists (its path was removed), a device moved
// meanwhile, or gear the table may not hold now (an output whose input took
// its position's lock, a position its unit lacks) refuses the whole step.
class MoveDeviceCommand : public TableEditCommand
{
public:
    MoveDeviceCommand(QDevice *device, int row, int col, QUndoCommand *parent = nullptr);

    // Set when the move would put a device of one of the two groups onto a
    // cell held by a third device, a device moving alone that the table may
    // not hold (QDevice::mayBeInTable) into a cell, or a pass partner onto a
    // device that stays where it is or onto a cell the other side of the
    // exchange takes. A blocked command must not be pushed.
    bool blocked = false;

    bool applicable(bool undo) const override;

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
    // The step as the drop asks for it: the device and the occupant it
    // displaced in their cells, or nothing when one of the cells is gone.
    void place(int deviceRow, int deviceCol, int displacedRow, int displacedCol, bool refreshArrows);

    QDevice *device;
    QDevice *displaced = nullptr;
    // What the first run moved, put back by every later undo and redo.
    PlacementChange change;
    int newRow;
    int newCol;
    int oldRow = -1;
    int oldCol = -1;
};
