#pragma once

#include <QVector>

#include "model/tableeditcommand.h"

class QDevice;

// One undo step that takes every given device out of the routing table at
// once (the device part of "Clear all paths"). Its table, routes and undo
// are those of one removal step per device, without a step per device that
// each fits the table's rack spaces anew: with every position of ten units
// placed, that costs seconds.
//
// Undo puts every device back in the cell it held, with its move-together
// flag, after the table has grown to the deepest of those cells. Like a
// single removal it does not bring back bypass or a path's 48 V.
class ClearDevicesCommand : public TableEditCommand
{
public:
    explicit ClearDevicesCommand(const QVector<QDevice *> &devices, QUndoCommand *parent = nullptr);

protected:
    void apply(bool undo) override;

private:
    void takeOut();
    void putBack();

    struct Placement
    {
        QDevice *device;
        int row;
        int col;
        bool moveTogether;
    };
    QVector<Placement> placements;
};
