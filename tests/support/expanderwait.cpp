/*
 * Wait helpers built on the expander setup menu's banks. They drive the expander link through the
 * menu's terminatorChanged signal and watch the simulated expander's frame texts to tell when
 * earlier sends have gone through.
 */
#include "expanderwait.h"

#include <QTest>

#include "simexpander.h"
#include "testwait.h"

#include "expander/unitvn.h"
#include "expander/vnsetupmenu.h"
#include "link/phantomhandover.h"

int expanderBank(const VNSetupMenu *menu, const QString &serial)
{
    for (int b = 0; b < menu->bankCount(); ++b) {
        if (menu->bankUnit(b)->serialNumber == serial)
            return b;
    }
    return -1;
}

bool allExpandersPowered(const VNSetupMenu *menu)
{
    for (int b = 0; b < menu->bankCount(); ++b) {
        if (!menu->bankUnit(b)->powered)
            return false;
    }
    return true;
}

bool handOverSettled()
{
    return QTest::qWaitFor(
        [] { return !PhantomHandOver::current() || !PhantomHandOver::current()->holding(); },
        waitMs(10000));
}

PoweredResendWatch::PoweredResendWatch(VNSetupMenu *menu, int banks)
{
    // m_context is the connection's receiver, so the slot stops firing once the watch is
    // destroyed.
    QObject::connect(menu, &VNSetupMenu::updateUnitStateIndicators, &m_context,
                     [this, menu, banks] {
                         if (menu->bankCount() == banks && allExpandersPowered(menu))
                             m_resent = true;
                     });
}

void keepExpanderBusy(VNSetupMenu *menu, SimExpander &sim, int replyMs)
{
    sim.addFault(SimFault::delay(replyMs, "ST"));
    const int bank = expanderBank(menu, sim.serialNumber());
    if (bank >= 0)
        emit menu->terminatorChanged(menu->bankUnit(bank), 7, false);
}

bool expanderCaughtUp(VNSetupMenu *menu, const SimExpander &sim)
{
    if (!handOverSettled())
        return false;
    const int bank = expanderBank(menu, sim.serialNumber());
    if (bank < 0)
        return false;
    // Counting before the emit tells the new ST,8,0 apart from earlier ones; the wait is for the
    // count to rise above it.
    const int before = sim.frameTexts().count(QStringLiteral("ST,8,0"));
    emit menu->terminatorChanged(menu->bankUnit(bank), 8, false);
    return QTest::qWaitFor(
        [&] { return sim.frameTexts().count(QStringLiteral("ST,8,0")) > before; }, waitMs(5000));
}
