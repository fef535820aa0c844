#include "model/movedevicecommand.h"

#include <QDebug>

#include "model/devicelist.h"
#include "model/qdevice.h"
#include "model/tableoperations.h"

MoveDeviceCommand::MoveDeviceCommand(QDevice *device, int row, int col, QUndoCommand *parent)
    : TableEditCommand(parent), device(device), newRow(row), newCol(col)
{
    if (!device) {
        blocked = true;
        return;
    }
    displaced = device->cellStoredDevice(row, col);
    oldRow = device->row();
    oldCol = device->col();

    if (!displaced) {
        // A removal is never blocked; a group lands side by side in the row.
        const QVector<QDevice *> group = movingGroup(device);
        if (row != -1 && col != -1 && group.size() > 1 && !spanFree(device, group, row, col, group))
            blocked = true;
    } else {
        // A split group moves member by member, so only a group that still
        // moves as a whole is exchanged by its head: the head of a split group
        // may sit anywhere, or in the hardware list.
        const QVector<QDevice *> ownGroup = movingGroup(device);
        const QVector<QDevice *> otherGroup = movingGroup(displaced);
        if (!ownGroup.contains(displaced)) {
            this->device = ownGroup.first();
            displaced = otherGroup.first();
            newRow = displaced->row();
            newCol = displaced->col();
            oldRow = this->device->row();
            oldCol = this->device->col();
        }
        const QVector<QDevice *> allowed = ownGroup + otherGroup;
        if (oldRow != -1 && oldCol != -1 && !spanFree(displaced, otherGroup, oldRow, oldCol, allowed))
            blocked = true;
        qDebug() << "split";
        if (!spanFree(this->device, ownGroup, newRow, newCol, allowed))
            blocked = true;
    }
    // The table's one rule: a device moving alone that the table may not
    // hold is not placed (a group is placed without such members).
    if (newRow != -1 && newCol != -1 && movingGroup(this->device).size() == 1
        && !this->device->mayBeInTable())
        blocked = true;
    // A pass partner must not land on a device that stays where it is.
    if (!this->device->placementAllowed(newRow, newCol)
        || (displaced && !displaced->placementAllowed(oldRow, oldCol)))
        blocked = true;
    // The occupant takes the device's old cell first: a pass partner of
    // either side must not land where the other side ends up, or the later
    // placement is refused half way.
    const QVector<QDevice *> deviceGroup = movingGroup(this->device);
    if (displaced && !deviceGroup.contains(displaced) && oldRow != -1 && oldCol != -1) {
        const QVector<QPair<int, int>> deviceCells =
            landingCells(this->device, deviceGroup, newRow, newCol);
        for (const QPair<int, int> &cell :
             landingCells(displaced, movingGroup(displaced), oldRow, oldCol)) {
            if (deviceCells.contains(cell))
                blocked = true;
        }
    }

    setText(QStringLiteral("%1 %2 %3")
                .arg(newCol == -1 ? QStringLiteral("Remove") : QStringLiteral("Move"),
                     QString::number(this->device->displayId()), this->device->displayName()));
}

QVector<QDevice *> MoveDeviceCommand::movingGroup(QDevice *device)
{
    if ((device->getPairedUp() || device->getPairedDown()) && device->getMoveTogether())
        return device->groupMembers();
    return {device};
}

bool MoveDeviceCommand::spanFree(QDevice *member, const QVector<QDevice *> &group, int row, int col,
                                 const QVector<QDevice *> &allowed)
{
    const QDevice *top = group.first();
    const int start = member->groupFirstColumn(col, top, group.last());
    for (const QDevice *m : group) {
        QDevice *occupant = m->cellStoredDevice(row, start + (m->getId() - top->getId()));
        if (occupant && !allowed.contains(occupant))
            return false;
    }
    return true;
}

QVector<QPair<int, int>> MoveDeviceCommand::landingCells(QDevice *member,
                                                         const QVector<QDevice *> &group, int row,
                                                         int col)
{
    const QDevice *top = group.first();
    const int start = member->groupFirstColumn(col, top, group.last());
    QVector<QPair<int, int>> cells;
    for (const QDevice *m : group) {
        const int column = start + (m->getId() - top->getId());
        cells.append({row, column});
        cells += m->passPartnerCells(row, column);
    }
    return cells;
}

bool MoveDeviceCommand::cellsExist(int deviceRow, int deviceCol, int displacedRow,
                                   int displacedCol) const
{
    const auto exists = [](const QDevice *d, int row, int col) {
        return row == -1 || col == -1 || d->isPlacementCell(row, col);
    };
    return exists(device, deviceRow, deviceCol)
           && (!displaced || exists(displaced, displacedRow, displacedCol));
}

void MoveDeviceCommand::place(int deviceRow, int deviceCol, int displacedRow, int displacedCol,
                              bool refreshArrows)
{
    if (!device)
        return;
    // The table gets the rack space of the device's target first and loses
    // surplus empty rack spaces afterwards.
    TableOperations *operations = TableOperations::current();
    if (operations)
        operations->goToCorrectNumberOfRows((deviceRow - 1) / 2 + 2);
    if (cellsExist(deviceRow, deviceCol, displacedRow, displacedCol)) {
        // The occupant first takes the other place (the hardware list when
        // the device came from there), then the device takes the cell.
        if (displaced)
            displaced->changeTablePosition(displacedRow, displacedCol, false);
        device->changeTablePosition(deviceRow, deviceCol, false);
        if (displaced) {
            displaced->redraw(true);
            displaced->redrawPairedInTable();
            if (refreshArrows)
                displaced->updateAllPand48vSigns();
        }
    }
    if (operations)
        operations->goToCorrectNumberOfRows();
}

bool MoveDeviceCommand::applicable(bool undo) const
{
    return !change.isRecorded() || change.applicable(undo);
}

void MoveDeviceCommand::apply(bool undo)
{
    if (change.isRecorded()) {
        change.apply(undo);
        return;
    }
    if (!device)
        return;
    DeviceList &devices = *device->devices();
    const PlacementChange::Snapshot before = PlacementChange::snapshot(devices);
    if (undo)
        place(oldRow, oldCol, newRow, newCol, false);
    else
        place(newRow, newCol, oldRow, oldCol, true);
    change.record(devices, before);
}
