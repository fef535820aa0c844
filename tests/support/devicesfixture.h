#pragma once

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QTableWidget>
#include <QVariantMap>
#include <QVector>

#include "model/devicelist.h"
#include "model/qdevice.h"
#include "model/routing.h"
#include "model/tablewidget.h"
#include "unitsfixture.h"

class Button48v;

// The 1,920 devices as the main window creates them, over the ten numbered
// units of UnitsFixture: a hardware list, its search field, a routing table
// of 10 rack spaces and 32 paths (25 rows, 63 columns) with its diversion
// matrix, the routing engine (initialised on the units), the two front check
// boxes and the routing-modified flag. A device's addRow() adds a rack space
// as the main window does. No main window.
class DevicesFixture
{
public:
    DevicesFixture();
    ~DevicesFixture();

    QDevice *device(int id) { return list.at(id); }
    Unit *unit(int number) { return units.unit(number); }

    // Sets the description of some devices as a hardware-list file would:
    // keys per device id, e.g. {{4, {{"name", "KICK MIC"}}}}. Devices not
    // named keep the defaults of an empty file.
    void loadDescription(const QMap<int, QVariantMap> &devices);
    // The same on any device list (the main window's).
    static void loadDescription(DeviceList &list, const QMap<int, QVariantMap> &devices);

    // Selects the unit's send pass by its row text in the pass list.
    static void selectPass(Unit *unit, const QString &passText);

    // Gives the table rackSpaces rack spaces and `paths` paths with empty
    // cells (device rows: user role -1, "cell") and the arrows and 48 V
    // buttons of every path, as the grid has them; the 48 V and diversion
    // containers follow.
    void buildGrid(int rackSpaces = 10, int paths = 32);
    // One rack space more above the four bottom rows, as MainWindow::addRow.
    void addRackSpace();
    int rackSpaces() const { return (table.rowCount() - 5) / 2; }

    // The largest system: ten enabled 96-I/O units, 256 paths (511
    // columns), 10 rack spaces, every position unlocked and every device
    // placed: unit u fills paths 25u to 25u + 19, each path holding ten
    // devices in id order, so every output sits right below an input of its
    // own unit (960 routes). With grid, the empty cells and arrows are built
    // first (slower; what the drawing costs).
    void setUpFullSystem(bool grid);
    // Runs what a long setup without an event loop leaves queued: replaced
    // widgets wait there for deletion, and every deletion scans the queue.
    static void flushPostedEvents();
    static int fullSystemColumn(int id) { return 2 * ((id / 192) * 25 + (id % 192) / 10); }
    static int fullSystemRow(int id) { return 2 * ((id % 192) % 10) + 1; }

    UnitsFixture units;
    QListWidget hardwareList;
    QLineEdit searchEdit;
    TableWidget table; // named "tableWidget" like the form's
    QCheckBox frontInputs;
    QCheckBox frontOutputs;
    QVector<bool> chain48vOn;
    QVector<Button48v *> chain48vButtons;
    QVector<QVector<bool>> diversions;
    bool modified = false;
    Routing routing;
    DeviceList list;
};
