#pragma once

#include "simunit.h"

#include <QStringList>
#include <QVector>
#include <memory>

class MainWindow;
class QSignalSpy;
class SimExpander;

// A real window with two simulated units plugged in: ZO0001 (96 I/O) in
// slot 1 and OR0002 (32 I/O) in slot 2, both in the system, each with the
// front I/O flag stored for it (the other slots' flags off). Their first
// front-jack inputs, unit 1 rack 1 (device 0) and unit 2 rack 31 (device
// 252), allow 48 V (allowed48v). The units' "rebooted" report is cleared before the
// window starts, so each gets its state once; wake-on-connect is off, so
// after the start-up a unit is sent only what the test does; the front I/O
// notice is silenced.
//
//   FrontJackUnits units;
//   QVERIFY(units.start(true, false));
//   units.place48v(252, 1);
//   QCOMPARE(units.takeCommands(2), QStringList{"SP,31,1"});
class FrontJackUnits
{
public:
    FrontJackUnits();
    ~FrontJackUnits();

    // True once both units are registered and have had their start-up state.
    bool start(bool zoFrontIO, bool orbikFrontIO);
    // A new window on the same store, as the program starts again after the
    // caller closed the last one: the units stay plugged in and keep what
    // they hold, and one unplugged is plugged in again first (switched on
    // while the program was closed). True once both are registered and have
    // had their state. `leftOut`, if given, stays unplugged (switched on
    // only after the start): true once the other is registered.
    bool restart(SimUnit *leftOut = nullptr);
    // The multi-unit setup opened with its button, unit 2's row dragged onto
    // unit 1, SAVE: true once each unit is registered in its new slot and
    // has had that slot's whole state.
    bool swapUnits();
    // The unit unplugged: true once it has left its slot and the window has
    // handled the departure.
    bool unplug(SimUnit &unit);
    // The same while the multi-unit setup is open: true once the unit has
    // left its slot and the window has had the report (the unit setup is
    // read again only when the setup ends).
    bool unplugDuringSetup(SimUnit &unit);
    // The unit plugged in again: true once it is back in a slot with its
    // whole state sent and the window has handled the arrival.
    bool plugIn(SimUnit &unit);
    // The multi-unit setup opened with its button, the model of `slot` (a
    // slot without a unit) chosen in its popup, SAVE: true once saved.
    bool setSlotModel(int slot, int ioCount);
    // Puts input `deviceId` in the first rack space of `path` (1-based) and
    // switches the path's 48 V on.
    void place48v(int deviceId, int path);
    // The front I/O and 48 V commands ("SI", "SO", "SP") the unit in `slot`
    // received since the last call, in order, once everything the window
    // sent it before this call has arrived.
    QStringList takeCommands(int slot);
    // Empty when the unit in `slot` holds what the table shows (once all it
    // was sent has arrived); else both, as text.
    QString differs(int slot);
    // The expander plugged in beside the two units, its channel `reporting`
    // (0: none) reporting input 1 of slot 1 as its input; true once it has
    // its bank, reads as powered and the window has sent the 48 V again for
    // it. (A later unplug() or plugIn() names
    // the units alone to the window's port lister.)
    bool plugExpander(SimExpander &expander, int reporting);
    // The simulated unit connected in `slot` (the units may have swapped
    // slots), ZO0001 for slot 1 and OR0002 for slot 2 while none is.
    SimUnit &sim(int slot);

    SimUnit zo;
    SimUnit orbik;
    // The devices that allow 48 V as start() describes the gear.
    QVector<int> allowed48v{0, 252};
    // Whether start() stores slot 2's model (32 I/O); slot 1's is never
    // stored, as for a user who has not yet saved the multi-unit setup.
    bool slotTwoModelStored = true;
    std::unique_ptr<MainWindow> window;

private:
    // The units registered in the slots `order` names (an empty name: no
    // unit), those `resent` names each sent its whole state since its
    // frames were last cleared, and every report of a unit coming or going
    // handled to its end (the unit setup read again 200 ms after each: a
    // read still pending would undo a setup being edited).
    bool connected(const QStringList &order, const QStringList &resent);
    QStringList slotOrder() const;
    void updatePorts();

    std::unique_ptr<QSignalSpy> timeouts;
    std::unique_ptr<QSignalSpy> setupsRead;
};
