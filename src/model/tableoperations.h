#pragma once

class DeviceList;
class QDevice;
class QTableWidget;
class QUndoStack;

// What the table edit commands and the drag-and-drop views need of the main
// window's routing table: its undo stack, devices and table, and the row,
// column and diversion operations of the grid. In the program the main
// window installs its own (MainWindowOperations); code that runs without a
// main window (tests) installs a fixture, which takes precedence.
//
// GUI thread only.
class TableOperations
{
public:
    virtual ~TableOperations();

    virtual QUndoStack *undoStack() = 0;
    virtual DeviceList *deviceList() = 0;
    virtual QTableWidget *table() = 0;
    virtual void addRow() = 0;
    virtual void removeRow() = 0;
    virtual void goToCorrectNumberOfRows(int minimum) = 0;
    virtual void swapColumns(int a, int b) = 0;
    virtual void setDiversionCheckBox(bool on, int rack, int gap) = 0;
    // Stops the four drag auto-scroll timers.
    virtual void stopAutoScroll() = 0;
    // Gives the main window the keyboard focus (Qt::OtherFocusReason).
    virtual void focusWindow() = 0;

    void goToCorrectNumberOfRows() { goToCorrectNumberOfRows(8); }
    // The device with this id, null outside the device list.
    QDevice *device(int id);
    // The id of the first device, in id order, placed in (row, col); -1.
    int findDeviceID(int row, int col);
    // Pushes the removal of the device (and of its group while that moves
    // together) as one undo step.
    void removeDevice(QDevice *device);

    // The operations in use: the installed ones, otherwise the main
    // window's, otherwise null.
    static TableOperations *current();
    // Installs operations that take precedence over the window's (test
    // fixtures); null uninstalls. Not owned.
    static void install(TableOperations *operations);
    // The main window's operations, used while nothing else is installed;
    // null uninstalls. Not owned.
    static void installWindowOperations(TableOperations *operations);
};
