#include "model/placementchange.h"

#include <QHash>
#include <QTableWidget>

#include "model/devicelist.h"
#include "model/qdevice.h"
#include "model/tableoperations.h"

namespace {
bool placed(const PlacementChange::Placement &p)
{
    return p.row >= 0 && p.col >= 0;
}

bool sameCell(const PlacementChange::Placement &a, const PlacementChange::Placement &b)
{
    return (!placed(a) && !placed(b)) || (a.row == b.row && a.col == b.col);
}
} // namespace

PlacementChange::Snapshot PlacementChange::snapshot(const DeviceList &devices)
{
    Snapshot cells;
    cells.reserve(devices.size());
    for (const QDevice *device : devices)
        cells.append({device->routingRow(), device->routingCol(), device->getMoveTogether()});
    return cells;
}

void PlacementChange::record(const DeviceList &devices, const Snapshot &before)
{
    changes.clear();
    for (int id = 0; id < devices.size() && id < before.size(); ++id) {
        QDevice *device = devices.at(id);
        const Placement now{device->routingRow(), device->routingCol(), device->getMoveTogether()};
        const Placement &was = before.at(id);
        if (!sameCell(was, now) || was.moveTogether != now.moveTogether)
            changes.append({device, was, now});
    }
    recorded = true;
}

namespace {
// Whether the device is at `p` (in the list for an unplaced `p`), its cell
// showing it: gear drawn over it since holds the cell.
bool isAt(const QDevice *device, const PlacementChange::Placement &p)
{
    if (!placed(p))
        return (device->row() < 0 || device->col() < 0) && !device->isHeld();
    if (device->isHeld())
        return device->heldRow() == p.row && device->heldCol() == p.col;
    return device->row() == p.row && device->col() == p.col
           && device->cellStoredId(p.row, p.col) == device->getId();
}
} // namespace

bool PlacementChange::applicable(bool undo) const
{
    // Each device where the step left it, or already where it goes (an
    // output its input's lock took out of the table is in the list).
    for (const Change &c : changes) {
        if (!isAt(c.device, undo ? c.after : c.before)
            && !isAt(c.device, undo ? c.before : c.after))
            return false;
    }
    QHash<const QDevice *, const Change *> changeOf;
    for (const Change &c : changes)
        changeOf.insert(c.device, &c);
    TableOperations *operations = TableOperations::current();
    const QTableWidget *table = operations ? operations->table() : nullptr;
    for (const Change &c : changes) {
        const Placement &to = undo ? c.before : c.after;
        if (!placed(to) || isAt(c.device, to))
            continue;
        // Gear whose position is missing now goes back to waiting for it.
        if (c.device->waitsForPosition())
            continue;
        if (!c.device->mayBeInTable())
            return false;
        // A path column of the table as it is now; rack spaces are added.
        if (to.row % 2 != 1 || to.col % 2 != 0 || (table && to.col >= table->columnCount()))
            return false;
        // Held only by gear that leaves it in this step.
        const QDevice *occupant = c.device->cellStoredDevice(to.row, to.col);
        if (!occupant || occupant == c.device)
            continue;
        const Change *other = changeOf.value(occupant);
        if (!other || sameCell(undo ? other->before : other->after, to))
            return false;
    }
    return true;
}

bool PlacementChange::apply(bool undo)
{
    if (!applicable(undo))
        return false;
    TableOperations *operations = TableOperations::current();
    int deepest = 1;
    for (const Change &c : qAsConst(changes)) {
        const Placement &to = undo ? c.before : c.after;
        if (placed(to) && !c.device->waitsForPosition())
            deepest = qMax(deepest, to.row);
    }
    if (operations)
        operations->goToCorrectNumberOfRows((deepest - 1) / 2 + 2);
    for (const Change &c : qAsConst(changes)) {
        const Placement &to = undo ? c.before : c.after;
        if (placed(to) && !c.device->waitsForPosition()
            && !c.device->isPlacementCell(to.row, to.col)) {
            if (operations)
                operations->goToCorrectNumberOfRows();
            return false;
        }
    }
    {
        const QDevice::DrawingDeferral deferral;
        // Every device goes alone to its own place: groups and pass partners
        // are in the step already, as far as they moved with it.
        for (const Change &c : qAsConst(changes))
            c.device->setMoving(true);
        // Out of the table first, so that the cells they leave are free.
        for (const Change &c : qAsConst(changes)) {
            const Placement &to = undo ? c.before : c.after;
            if (!placed(to) && c.device->row() >= 0)
                c.device->putAlone(-1, -1);
            else if (!placed(to))
                c.device->setHeldCell(-1, -1);
        }
        for (const Change &c : qAsConst(changes)) {
            const Placement &to = undo ? c.before : c.after;
            if (!placed(to) || (c.device->routingRow() == to.row && c.device->routingCol() == to.col))
                continue;
            if (c.device->waitsForPosition()) {
                if (c.device->row() >= 0)
                    c.device->putAlone(-1, -1);
                c.device->setHeldCell(to.row, to.col);
            } else {
                c.device->putAlone(to.row, to.col);
            }
        }
        for (const Change &c : qAsConst(changes)) {
            c.device->setMoving(false);
            c.device->setMoveTogether((undo ? c.before : c.after).moveTogether);
        }
        // A group's entries follow its members' places and flags.
        for (const Change &c : qAsConst(changes)) {
            for (QDevice *member : c.device->groupMembers())
                member->redrawHardwareList(false);
        }
    }
    if (operations)
        operations->goToCorrectNumberOfRows();
    return true;
}
