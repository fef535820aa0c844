#pragma once

#include <QMap>
#include <QSet>
#include <QString>

class MainWindow;
class SimUnit;

// What a unit holds of a routing: its routes (output → input), the 48 V
// channels on as the unit numbers them (after the channel order of its
// model), its front inputs and outputs and its master 48 V.
struct UnitState
{
    QMap<int, int> routes;
    QSet<int> phantom;
    bool frontInputs = false;
    bool frontOutputs = false;
    bool master48v = false;

    bool operator==(const UnitState &o) const
    {
        return routes == o.routes && phantom == o.phantom && frontInputs == o.frontInputs
               && frontOutputs == o.frontOutputs && master48v == o.master48v;
    }
    bool operator!=(const UnitState &o) const { return !(*this == o); }
    // "routes 5<3 7<1; 48V 3,97; front in 1 out 0; master 1"
    QString text() const;
};

// What the simulated unit holds now.
UnitState heldState(const SimUnit &unit);

// What the unit in slot `number` (1 to 10) must hold for the window's table
// as the screen shows it: the routes its device cells, diversions, bypasses,
// mutes and solos give (tableRoutes), 48 V on the first device of every path
// whose 48 V button is on (its front channel while the front switch of its
// side is on and it is a front jack of the slot's model), and the front
// switches where the slot's front I/O is enabled. Read from the table and the
// switches, not from the routing engine or the slot's own 48 V set.
UnitState expectedState(MainWindow &window, int number);

// The channel a unit of `ioCount` inputs numbers 48 V input `input` with: the
// first two inputs of every block of 16 are swapped on 64- and 96-I/O units.
int phantomWireChannel(int ioCount, int input);
