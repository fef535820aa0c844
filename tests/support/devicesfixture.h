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
#include "unitsfixture.h"

class Button48v;

// The 1,920 devices as the main window creates them, over the ten numbered
// units of UnitsFixture: a hardware list, its search field, a routing table
// of 10 rack spaces and 32 paths (25 rows, 63 columns), the two front check
// boxes and the routing-modified flag. No main window.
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

    // Selects the unit's send pass by its row text in the pass list.
    static void selectPass(Unit *unit, const QString &passText);

    UnitsFixture units;
    QListWidget hardwareList;
    QLineEdit searchEdit;
    QTableWidget table;
    QCheckBox frontInputs;
    QCheckBox frontOutputs;
    QVector<bool> chain48vOn;
    QVector<Button48v *> chain48vButtons;
    bool modified = false;
    DeviceList list;
};
