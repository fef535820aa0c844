#pragma once

#include "model/tableoperations.h"

class MainWindow;

// The table operations the window serves to the table edit commands and the
// drag-and-drop views; the window installs them while it lives.
class MainWindowOperations : public TableOperations
{
public:
    explicit MainWindowOperations(MainWindow *window) : window(window) {}

    QUndoStack *undoStack() override;
    DeviceList *deviceList() override;
    QTableWidget *table() override;
    void addRow() override;
    void removeRow() override;
    void goToCorrectNumberOfRows(int minimum) override;
    void swapColumns(int a, int b) override;
    void setDiversionCheckBox(bool on, int rack, int gap) override;
    void stopAutoScroll() override;
    void focusWindow() override;

    using TableOperations::goToCorrectNumberOfRows;

private:
    MainWindow *window;
};
