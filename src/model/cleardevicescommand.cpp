#include "model/cleardevicescommand.h"

#include "model/qdevice.h"
#include "model/tableoperations.h"

ClearDevicesCommand::ClearDevicesCommand(const QVector<QDevice *> &devices, QUndoCommand *parent)
    : TableEditCommand(parent)
{
    for (QDevice *device : devices) {
        if (device && device->row() >= 0 && device->col() >= 0)
            placements.append({device, device->row(), device->col(), device->getMoveTogether()});
    }
    setText(QStringLiteral("Remove %1 devices").arg(placements.size()));
}

void ClearDevicesCommand::apply(bool undo)
{
    if (undo)
        putBack();
    else
        takeOut();
}

void ClearDevicesCommand::takeOut()
{
    {
        const QDevice::DrawingDeferral deferral;
        // Each device leaves alone: its group and its pass partner are in
        // the list as well.
        for (const Placement &p : qAsConst(placements))
            p.device->setMoving(true);
        for (const Placement &p : qAsConst(placements)) {
            if (p.device->row() >= 0)
                p.device->changeTablePosition(-1, -1, false);
        }
        for (const Placement &p : qAsConst(placements)) {
            p.device->setMoving(false);
            p.device->setMoveTogether(true);
        }
    }
    if (TableOperations *operations = TableOperations::current())
        operations->goToCorrectNumberOfRows();
}

void ClearDevicesCommand::putBack()
{
    TableOperations *operations = TableOperations::current();
    int deepest = 1;
    for (const Placement &p : qAsConst(placements))
        deepest = qMax(deepest, p.row);
    if (operations)
        operations->goToCorrectNumberOfRows((deepest - 1) / 2 + 2);
    {
        const QDevice::DrawingDeferral deferral;
        for (const Placement &p : qAsConst(placements))
            p.device->setMoving(true);
        for (const Placement &p : qAsConst(placements)) {
            // A cell whose path is gone meanwhile keeps the device out, as
            // does a lock its input took meanwhile (a front switch, a
            // setup): the input stands for the position then.
            if (p.device->isPlacementCell(p.row, p.col) && !p.device->isOutputAndConnected())
                p.device->changeTablePosition(p.row, p.col, false);
        }
        for (const Placement &p : qAsConst(placements)) {
            p.device->setMoveTogether(p.moveTogether);
            p.device->setMoving(false);
        }
    }
    if (operations)
        operations->goToCorrectNumberOfRows();
}
