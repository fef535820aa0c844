#pragma once

#include <QString>

class SimExpander;
class VNSetupMenu;

// Waits on a window's expander setup menu and the simulated expanders
// behind it.

// The bank of the expander with this serial number, -1 for none.
int expanderBank(const VNSetupMenu *menu, const QString &serial);

// Whether every expander the menu has a bank for reads as powered: its
// first keep-alive answered, and with it the 48 V sent again.
bool allExpandersPowered(const VNSetupMenu *menu);

// Waits until no 48 V on waits for the other side's off any more (a unit's
// for an expander channel's, or the other way round, PhantomHandOver): a
// marker sent after that comes after every on. False after 10 s.
bool handOverSettled();

// Waits until the expander has had everything the menu's signals sent it
// before: the link handles them in order, and a 600 ohm "off" for channel 8
// (never switched on by the tests) comes after them, sent once no on waits
// for a unit's off. False when the menu has
// no bank for it or the "off" did not arrive in time.
bool expanderCaughtUp(VNSetupMenu *menu, const SimExpander &sim);
