#pragma once

#include <QVector>

#include "model/placementchange.h"
#include "model/tableeditcommand.h"

class QDevice;

// One undo step that takes every given device out of the routing table at
// once (the device part of "Clear all paths"). Its table, routes and undo
// are those of one removal step per device, without a step per device that
// each fits the table's rack spaces anew: with every position of ten units
// placed, that costs seconds.
//
// Undo puts every device back in the cell it held, with its move-together
// flag, or refuses the whole step and moves nothing (PlacementChange): one
// device the table may not hold now (an output whose input took its
// position's lock, a position its unit lacks) keeps them all out. Like a
// single removal it does not bring back bypass or a path's 48 V.
class ClearDevicesCommand : public TableEditCommand
{
public:
    explicit ClearDevicesCommand(const QVector<QDevice *> &devices, QUndoCommand *parent = nullptr);

    bool applicable(bool undo) const override;

protected:
    void apply(bool undo) override;

private:
    void takeOut();

    QVector<QDevice *> placed;
    // What the first run took out, put back by undo and taken out by redo.
    PlacementChange change;
};
