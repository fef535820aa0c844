#pragma once

#include <QString>

class MainWindow;
class SimUnit;

// A unit that comes to slot 1 of a window whose unit setup was made for
// another model there.
//
//   storeSlotOne("SMALL16", 96);
//   MainWindow window;
//   ... gear placed for the 96-I/O setup ...
//   SimUnit unit(16, "SMALL16");
//   QVERIFY(plugIntoSlotOne(window, unit));
//   QVERIFY(allSentArrived(window, unit));

// Stores slot 1 as a `setupIoCount` model for the unit `serial` (the only
// one of the system), as the program stores it once that unit was set up
// there: a window built next takes the slot so.
void storeSlotOne(const QString &serial, int setupIoCount);
// The unit plugged in where the window finds it (ORBIK_EXTRA_PORTS), its
// "rebooted" report cleared first: true once it is in slot 1, the window
// has read the unit setup again and the unit has had its whole state, once.
bool plugIntoSlotOne(MainWindow &window, SimUnit &unit);
// The unit in slot 1 unplugged: true once the slot has no unit and the
// window has read the unit setup again.
bool unplugFromSlotOne(MainWindow &window, SimUnit &unit);
// True once everything the window sent the unit in slot 1 so far has
// arrived: a route the window never sends (its last position to itself),
// sent after it all, has.
bool allSentArrived(MainWindow &window, SimUnit &unit);
