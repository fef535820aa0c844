#include "model/tableoperations.h"

#include <QUndoStack>

#include "app/mainwindow.h"
#include "kit/globals.h"
#include "model/devicelist.h"
#include "model/movedevicecommand.h"

namespace {

// The main window's own operations.
class MainWindowOperations : public TableOperations
{
public:
    QUndoStack *undoStack() override { return pMainWindow->undoStack(); }
    DeviceList *deviceList() override { return pMainWindow->getDeviceList(); }
    QTableWidget *table() override { return pMainWindow->getTableWidget(); }
    void addRow() override { pMainWindow->addRow(); }
    void removeRow() override { pMainWindow->removeRow(); }
    void goToCorrectNumberOfRows(int minimum) override { pMainWindow->goToCorrectNumberOfRows(minimum); }
    void swapColumns(int a, int b) override { pMainWindow->swapColumns(a, b); }
    void setDiversionCheckBox(bool on, int rack, int gap) override
    {
        pMainWindow->setDiversionCheckBox(on, rack, gap);
    }
    void stopAutoScroll() override { pMainWindow->onTableDragLeave(nullptr); }
    void focusWindow() override { pMainWindow->setFocus(Qt::OtherFocusReason); }
};

TableOperations *installed = nullptr;

} // namespace

TableOperations::~TableOperations()
{
    if (installed == this)
        installed = nullptr;
}

QDevice *TableOperations::device(int id)
{
    DeviceList *devices = deviceList();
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
    if (installed)
        return installed;
    if (!pMainWindow)
        return nullptr;
    static MainWindowOperations mainWindow;
    return &mainWindow;
}

void TableOperations::install(TableOperations *operations)
{
    installed = operations;
}
