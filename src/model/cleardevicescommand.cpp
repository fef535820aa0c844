/*
 * Takes a set of devices out of the table on its first run and records that change, which every
 * later undo and redo replays. The constructor keeps only devices that are placed or held. apply()
 * snapshots the placement, takes the devices out in three passes and records the result.
 */
#include "model/cleardevicescommand.h"

#include "model/devicelist.h"
#include "model/qdevice.h"
#include "model/tableoperations.h"

ClearDevicesCommand::ClearDevicesCommand(const QVector<QDevice *> &devices, QUndoCommand *parent)
    : TableEditCommand(parent)
{
    for (QDevice *device : devices) {
        if (device && ((device->row() >= 0 && device->col() >= 0) || device->isHeld()))
            placed.append(device);
    }
    setText(QStringLiteral("Remove %1 devices").arg(placed.size()));
}

bool ClearDevicesCommand::applicable(bool undo) const
{
    return !change.isRecorded() || change.applicable(undo);
}

void ClearDevicesCommand::apply(bool undo)
{
    if (change.isRecorded()) {
        change.apply(undo);
        return;
    }
    // Before the first run there is nothing to undo, and an empty list leaves nothing to snapshot.
    if (undo || placed.isEmpty())
        return;
    DeviceList &devices = *placed.first()->devices();
    const PlacementChange::Snapshot before = PlacementChange::snapshot(devices);
    takeOut();
    change.record(devices, before);
}

void ClearDevicesCommand::takeOut()
{
    {
        const QDevice::DrawingDeferral deferral;
        // Each device leaves alone: its group and its pass partner are in
        // the list as well.
        for (QDevice *device : qAsConst(placed))
            device->setMoving(true);
        for (QDevice *device : qAsConst(placed)) {
            if (device->row() >= 0 || device->isHeld())
                device->changeTablePosition(-1, -1, false);
        }
        for (QDevice *device : qAsConst(placed)) {
            device->setMoving(false);
            device->setMoveTogether(true);
        }
    }
    // The row count is refit once, after all the removals, rather than once per device.
    if (TableOperations *operations = TableOperations::current())
        operations->goToCorrectNumberOfRows();
}
