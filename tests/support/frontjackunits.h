#pragma once

#include "simunit.h"

#include <QStringList>
#include <memory>

class MainWindow;

// A real window with two simulated units plugged in: ZO0001 (96 I/O) in
// slot 1 and OR0002 (32 I/O) in slot 2, both in the system, each with the
// front I/O flag stored for it (the other slots' flags off). Their first
// front-jack inputs, unit 1 rack 1 (device 0) and unit 2 rack 31 (device
// 252), allow 48 V. The units' "rebooted" report is cleared before the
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
    // Puts input `deviceId` in the first rack space of `path` (1-based) and
    // switches the path's 48 V on.
    void place48v(int deviceId, int path);
    // The front I/O and 48 V commands ("SI", "SO", "SP") the unit in `slot`
    // received since the last call, in order, once everything the window
    // sent it before this call has arrived.
    QStringList takeCommands(int slot);
    SimUnit &sim(int slot) { return slot == 1 ? zo : orbik; }

    SimUnit zo;
    SimUnit orbik;
    std::unique_ptr<MainWindow> window;
};
