/*
 * Installs itself as the table operations while it lives, working on the fixture's table and
 * device list. goToCorrectNumberOfRows sizes the rack spaces through addRow and removeRow, and
 * swapColumns records each call before moving the devices.
 */
#include "tableopsfixture.h"

#include "model/routing.h"

FixtureTableOperations::FixtureTableOperations(DevicesFixture &fixture) : f(fixture)
{
    // Every push, undo or redo moves the index, so the routes are recomputed after each command.
    QObject::connect(&stack, &QUndoStack::indexChanged, &f.routing, &Routing::updateRoutes);
    TableOperations::install(this);
}

FixtureTableOperations::~FixtureTableOperations()
{
    TableOperations::install(nullptr);
    // The stack deletes its commands; they must not run anything now.
    QObject::disconnect(&stack, nullptr, &f.routing, nullptr);
}

void FixtureTableOperations::addRow()
{
    f.addRackSpace();
}

void FixtureTableOperations::removeRow()
{
    // At least ten rack spaces; the last one's device and arrow rows go.
    if (f.table.rowCount() < 27)
        return;
    // The higher row goes first, so deviceRow still indexes the device row when it is removed.
    const int deviceRow = f.table.rowCount() - 6;
    f.table.removeRow(deviceRow + 1);
    f.table.removeRow(deviceRow);
    f.diversions.removeLast();
}

void FixtureTableOperations::goToCorrectNumberOfRows(int minimum)
{
    // Example: minimum 3, a device at row 20 and 9 rack spaces give m 8, used 10, last 8 and
    // wanted 11, so three addRow calls; with 9 or 10 rack spaces and no device past space 7,
    // nothing changes.
    const int m = qMax(minimum, 8);
    int used = 0;
    for (const QDevice *device : qAsConst(f.list)) {
        if (device->row() > 0)
            used = qMax(used, device->row() / 2);
    }
    int last = f.rackSpaces() - 1;
    const int wanted = qMax(m, used) + 1;
    if (last <= qMax(m - 1, used)) {
        for (; last < wanted; ++last)
            addRow();
    } else if (last >= m && last > qMax(m - 1, used) + 1) {
        for (; last > wanted; --last)
            removeRow();
    }
}

void FixtureTableOperations::swapColumns(int a, int b)
{
    calls << QStringLiteral("swap %1 %2").arg(a).arg(b);
    QVector<QDevice *> inA;
    QVector<QDevice *> inB;
    for (QDevice *device : qAsConst(f.list)) {
        if (device->col() == a)
            inA << device;
        else if (device->col() == b)
            inB << device;
    }
    const QVector<QDevice *> moved = inA + inB;
    for (QDevice *device : moved)
        device->setMoving(true);
    for (QDevice *device : qAsConst(inA))
        device->changeTablePosition(device->row(), b, false);
    for (QDevice *device : qAsConst(inB))
        device->changeTablePosition(device->row(), a, false);
    for (QDevice *device : moved) {
        device->setMoving(false);
        device->redraw(true);
    }
    // Calls updatePand48vSigns for both columns through the list's first device, so the list must
    // hold at least one device.
    f.list.first()->updatePand48vSigns(0, a);
    f.list.first()->updatePand48vSigns(0, b);
}

void FixtureTableOperations::setDiversionCheckBox(bool on, int rack, int gap)
{
    calls << QStringLiteral("diversion %1 %2 %3").arg(int(on)).arg(rack).arg(gap);
}
