#pragma once

#include <QObject>
#include <QString>

class SimExpander;
class VNSetupMenu;

// Waits on a window's expander setup menu and the simulated expanders
// behind it.

// The bank of the expander with this serial number, -1 for none.
int expanderBank(const VNSetupMenu *menu, const QString &serial);

// Whether every expander the menu has a bank for reads as powered: its
// first keep-alive answered. The window learns of it by a queued signal and
// only then sends the 48 V again (PoweredResendWatch).
bool allExpandersPowered(const VNSetupMenu *menu);

// Waits until no 48 V on waits for the other side's off any more (a unit's
// for an expander channel's, or the other way round, PhantomHandOver): a
// marker sent after that comes after every on. False after 10 s (scaled).
bool handOverSettled();

// Watches the window handle the expanders' keep-alive rounds: it refreshes
// the menu's state dots, then sends the inputs' 48 V again. Made before the
// expanders connect, it tells when a round has found the menu with
// `banks` banks, all powered: the window's re-send for the first keep-alive
// has gone to the link then, and expanderCaughtUp() waits until it is
// through. (Opening the menu refreshes the dots too, without a re-send.)
class PoweredResendWatch
{
public:
    PoweredResendWatch(VNSetupMenu *menu, int banks);
    bool resent() const { return m_resent; }

private:
    QObject m_context;
    bool m_resent = false;
};

// Keeps the expander link busy as what follows starts: the simulated
// expander answers every 600 ohm switch `replyMs` late, and one (channel 7
// off, never switched on by the tests) goes to it now. Nothing is sent
// while the menu has no bank for it.
void keepExpanderBusy(VNSetupMenu *menu, SimExpander &sim, int replyMs);

// Waits until the expander has had everything the menu's signals sent it
// before: the link handles them in order, and a 600 ohm "off" for channel 8
// (never switched on by the tests) comes after them, sent once no on waits
// for a unit's off. False when the menu has
// no bank for it or the "off" did not arrive in time.
bool expanderCaughtUp(VNSetupMenu *menu, const SimExpander &sim);
