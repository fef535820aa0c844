/*
 * Keeps two registrations for the whole process, installed operations and window operations, with
 * installed taking precedence. Device lookup and removal are built on the pure virtual accessors.
 */
#include "model/tableoperations.h"

#include <QUndoStack>

#include "model/devicelist.h"
#include "model/movedevicecommand.h"

namespace {

TableOperations *installed = nullptr;
TableOperations *windowOperations = nullptr;

} // namespace

TableOperations::~TableOperations()
{
    // Destroying registered operations clears their slot, so current() does not hand out a
    // destroyed object.
    if (installed == this)
        installed = nullptr;
    if (windowOperations == this)
        windowOperations = nullptr;
}

QDevice *TableOperations::device(int id)
{
    DeviceList *devices = deviceList();
    // Any id outside 0 to size − 1, including the −1 that findDeviceID gives for an empty cell,
    // yields null.
    if (!devices || id < 0 || id >= devices->size())
        return nullptr;
    return devices->at(id);
}

int TableOperations::findDeviceID(int row, int col)
{
    DeviceList *devices = deviceList();
    return devices ? devices->findDeviceID(row, col) : -1;
}

void TableOperations::removeDevice(QDevice *device)
{
    QUndoStack *stack = undoStack();
    if (device && stack)
        stack->push(new MoveDeviceCommand(device, -1, -1));
}

TableOperations *TableOperations::current()
{
    return installed ? installed : windowOperations;
}

void TableOperations::install(TableOperations *operations)
{
    installed = operations;
}

void TableOperations::installWindowOperations(TableOperations *operations)
{
    windowOperations = operations;
}
