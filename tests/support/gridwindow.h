#pragma once

#include <QVector>

#include "app/mainwindow.h"

class QDevice;
class TableWidget;
class Unit;
class Ui_MainWindow;

// A MainWindow as its constructor builds it (form, ten unit slots, routing
// table grid, 1,920 devices, all connections), with the grid rebuilt at the
// design scale 1.0 for the given units. Unit slot i + 1 gets ioCounts[i]
// inputs and outputs and is enabled; a count of 0 leaves that slot disabled
// (with the default 32), and the slots past the list are disabled.
//
//   GridWindow grid({32});            // one 32-I/O unit, 32 paths
//   grid.window.nextBank();
class GridWindow
{
public:
    explicit GridWindow(const QVector<int> &ioCounts = {32});

    // Changes the units as the multi-unit setup would, then fits the paths.
    void setUnits(const QVector<int> &ioCounts);

    Unit *unit(int number);
    QDevice *device(int id) const;
    // The widget of a cell, made when the table only paints the cell so far;
    // null for a cell without one.
    QWidget *cell(int row, int col) const;
    int rackSpaces() const;

    MainWindow window;
    Ui_MainWindow *ui;
    TableWidget *table;
};
