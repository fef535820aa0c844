#pragma once

#include <QVector>

class DeviceList;
class QDevice;

// What one table edit did to the devices: every device whose cell (or
// place in the hardware list) or move-together flag the step changed, as it
// was before and after. A held device's cell is its held one
// (QDevice::isHeld): a step gives a hold up or puts it back like a
// placement, and a device whose position is missing now goes back to
// waiting in its cell rather than refusing the step. An undo or a redo of the step puts back exactly
// that, or refuses the whole step and moves nothing: when a device is
// neither where the step left it nor already where it goes (a setup, a unit
// or a switch moved it meanwhile), when a cell it goes to is gone or held
// by gear the step does not move, or when the table may not hold it now
// (QDevice::mayBeInTable).
//
// GUI thread only.
class PlacementChange
{
public:
    // The cell and move-together flag of every device of a list, by id.
    struct Placement
    {
        int row;
        int col;
        bool moveTogether;
    };
    using Snapshot = QVector<Placement>;
    static Snapshot snapshot(const DeviceList &devices);

    // Records what differs between `before` and the devices now.
    void record(const DeviceList &devices, const Snapshot &before);
    bool isRecorded() const { return recorded; }

    // Whether the step can be taken back (undo) or done again (redo) whole.
    bool applicable(bool undo) const;
    // Takes the step back or does it again; false, with nothing moved, when
    // it is not applicable.
    bool apply(bool undo);

private:
    struct Change
    {
        QDevice *device;
        Placement before;
        Placement after;
    };
    QVector<Change> changes;
    bool recorded = false;
};
