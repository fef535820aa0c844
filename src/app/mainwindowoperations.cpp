/*
 * Forwards each TableOperations call to the MainWindow it was built with, so table edit commands
 * and drag-and-drop views reach the window's undo stack, device list, table and row and column
 * handling without depending on the window directly.
 */
#include "app/mainwindowoperations.h"

#include "app/mainwindow.h"

QUndoStack *MainWindowOperations::undoStack()
{
    return window->undoStack();
}

DeviceList *MainWindowOperations::deviceList()
{
    return window->getDeviceList();
}

QTableWidget *MainWindowOperations::table()
{
    return window->getTableWidget();
}

void MainWindowOperations::addRow()
{
    window->addRow();
}

void MainWindowOperations::removeRow()
{
    window->removeRow();
}

void MainWindowOperations::goToCorrectNumberOfRows(int minimum)
{
    window->goToCorrectNumberOfRows(minimum);
}

void MainWindowOperations::swapColumns(int a, int b)
{
    window->swapColumns(a, b);
}

void MainWindowOperations::setDiversionCheckBox(bool on, int rack, int gap)
{
    window->setDiversionCheckBox(on, rack, gap);
}

// Reuses the window's drag-leave handler with a null event, so that handler must accept null.
void MainWindowOperations::stopAutoScroll()
{
    window->onTableDragLeave(nullptr);
}

void MainWindowOperations::focusWindow()
{
    window->setFocus(Qt::OtherFocusReason);
}
