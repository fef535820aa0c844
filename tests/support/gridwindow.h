#pragma once

#include <QVector>

#include "app/mainwindow.h"

class QDevice;
class TableWidget;
class Unit;
class Ui_MainWindow;

// A MainWindow with its form, the ten unit slots, the routing table grid and
// the 1,920 devices, set up in the order (and with the wiring of the grid's
// signals) of the window's constructor. Unit slot i + 1 gets ioCounts[i]
// inputs and outputs and is enabled; a count of 0 leaves that slot disabled
// (with the default 32), and the slots past the list are disabled.
//
//   GridWindow grid({32});            // one 32-I/O unit, 32 paths
//   grid.window.nextBank();
class GridWindow
{
public:
    enum Stage { FormOnly, Grid, Devices };

    explicit GridWindow(const QVector<int> &ioCounts = {32}, Stage upTo = Devices);

    // The steps, for a caller that stops early (the grid benchmark).
    void buildGrid();
    void addDevices();

    // Changes the units as the multi-unit setup would, then fits the paths.
    void setUnits(const QVector<int> &ioCounts);

    Unit *unit(int number);
    QDevice *device(int id) const;
    // The index widget of a cell, null if none.
    QWidget *cell(int row, int col) const;
    int rackSpaces() const;

    MainWindow window;
    Ui_MainWindow *ui;
    TableWidget *table;
};
