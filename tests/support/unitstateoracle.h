#pragma once

#include <QMap>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>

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
// as the screen shows it, worked out here without the routing engine, the
// devices' mute, bypass and lock queries or the slot's own 48 V set:
// - routes: the devices the cells hold; a device passes signal unless its
//   cell is drawn bypassed or its path is silenced by the M, S and MUTE ALL
//   switches; an input takes signal (stands for both sides of its position)
//   where the hardware list, looked at with Shift held so that every device
//   shows its own entry, shows one for the input and none for the
//   position's output; the diversion switches as the cells show them;
// - 48 V on the first device of every path whose 48 V button is on (its
//   front channel while the front switch of its side is on and it is a front
//   jack of the slot's model), except on the rear jack of an input in
//   `fedInputs` (1-based), which an expander feeds: the expander powers it;
// - the front switches where the slot's front I/O flag is on;
// - the master 48 V as the preferences show it.
UnitState expectedState(MainWindow &window, int number, const QSet<int> &fedInputs = {});

// One channel of an expander as the expander setup shows it: the expander
// by the name on its bank button, the channel by the number on its strip,
// and the unit input its hardware-input drop-down names (slot 1 to 10 and
// the 1-based input; slot 0 when it names none).
struct ExpanderFeed
{
    QString expander;
    int channel = 0;
    int slot = 0;
    int input = 0;
};

// Every channel of every expander the expander setup has a bank for, read
// from the menu's widgets (what it shows as it opens, closed or not): the
// text of a strip's hardware-input drop-down is matched to the input whose
// gear the user gave that name, as the user reads it; the drop-down's first
// row names none. A text that names no input, or several, is added to
// `problems`. Nothing is taken from the menu's hardware-use queries or
// from the drop-down's selection.
QVector<ExpanderFeed> shownExpanderFeeds(MainWindow &window, QStringList *problems);

// Per slot, the inputs (1-based) that `feeds` feed.
QMap<int, QSet<int>> fedInputs(const QVector<ExpanderFeed> &feeds);

// The channels of `expander` among `feeds` that must hold 48 V: those that
// feed an input the screen gives 48 V on its rear jack (its path's 48 V
// button on, the input the path's first device, no front switch engaging
// its front jack instead), as expectedState() reads it.
QSet<int> expanderChannelsOn(MainWindow &window, const QVector<ExpanderFeed> &feeds,
                             const QString &expander);

// The channel a unit of `ioCount` inputs numbers 48 V input `input` with: the
// first two inputs of every block of 16 are swapped on 64- and 96-I/O units.
int phantomWireChannel(int ioCount, int input);

// Empty when no output sits in a table cell whose position the hardware
// list, looked at with Shift held, shows as one item (an entry for the input
// and none for the output): the input stands for both sides there, and an
// output beside it would be routed unseen. Otherwise the outputs that do.
QString lockedOutputsInTable(MainWindow &window);

// Empty when the table and the hardware list, as drawn, agree with the
// cells the devices record: every cell that shows a device (told by its
// rack number, name and unit colour) is the cell that device records; gear
// the hardware list offers (with Shift held) shows in exactly one place, a
// cell or its entry drawn as free; other gear in one cell at most, the one
// it records, if it records one (not drawn over by other gear). With
// `ioCountOfSlot` (slot → the I/O count of the unit connected there), no
// cell shows gear of a position that unit lacks. Otherwise what does not.
QString placementsShownProblem(MainWindow &window, const QMap<int, int> &ioCountOfSlot = {});

// The gear each table cell shows, as placementsShownProblem() tells it by
// its look: cell (row, column) → device id.
QMap<QPair<int, int>, int> shownGear(MainWindow &window);
// The table's device cells as drawn, one text per cell that shows a
// device, in column and row order ("rack 2 of path 3: 5 KICK color: ..."):
// its rack-number and name labels and the style of its name. Two tables
// drawn alike give equal lists.
QStringList drawnTable(MainWindow &window);

// The same cells by place and rack number only ("rack 2 of path 3: 5"):
// what stays as a cell is labelled anew (a front jack engaged, another
// model read into a slot).
QStringList drawnRacks(MainWindow &window);

// Empty when the window's 48 V buttons agree with the master 48 V the
// preferences show (a button of a path with gear is enabled exactly while
// it is on); otherwise what does not.
QString masterShownProblem(MainWindow &window);
