#pragma once

#include <QStringList>
#include <QUndoStack>

#include "devicesfixture.h"
#include "model/tableoperations.h"

// The main window's table operations on a DevicesFixture, installed for the
// commands and the drag-and-drop views while it lives: an undo stack whose
// index changes recompute the routes (as the main window connects it), rack
// spaces added and removed at the bottom, the row count kept as the main
// window keeps it, and real column swaps. What reaches the main window only
// (diversion check boxes, focus, auto-scroll) is recorded.
class FixtureTableOperations : public TableOperations
{
public:
    explicit FixtureTableOperations(DevicesFixture &fixture);
    ~FixtureTableOperations() override;

    QUndoStack *undoStack() override { return &stack; }
    DeviceList *deviceList() override { return &f.list; }
    QTableWidget *table() override { return &f.table; }
    void addRow() override;
    void removeRow() override;
    void goToCorrectNumberOfRows(int minimum) override;
    void swapColumns(int a, int b) override;
    void setDiversionCheckBox(bool on, int rack, int gap) override;
    void stopAutoScroll() override { ++autoScrollStops; }
    void focusWindow() override { ++focusRequests; }
    using TableOperations::goToCorrectNumberOfRows;

    DevicesFixture &f;
    QUndoStack stack;
    // "swap A B" and "diversion ON RACK GAP", in the order called.
    QStringList calls;
    int autoScrollStops = 0;
    int focusRequests = 0;
};
