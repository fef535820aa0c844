/*
 * Drives a real MainWindow against two simulated units: start() writes the store the window reads,
 * clears each unit's reboot report, then restart() builds the window, while the plug, unplug and
 * dialog helpers change the gear and wait until the window has handled it. Two signal spies, made
 * anew with each window, count the time-outs given to slot 1's unit and the setups read;
 * connected() waits until both counts agree, and callers clear the spies before each change so
 * only its reports count. ORBIK_EXTRA_PORTS names the present pseudo-terminals to the port lister
 * and is refreshed after every plug or unplug. takeCommands() marks and drains a unit's frames, so
 * later calls see only what came after.
 */
#include "frontjackunits.h"

#include "app/mainwindow.h"
#include "dialogs/multiunitdialog.h"
#include "expander/vnsetupmenu.h"
#include "expanderwait.h"
#include "framefilter.h"
#include "kit/button48v.h"
#include "kit/globals.h"
#include "link/unit.h"
#include "model/devicelist.h"
#include "model/movedevicecommand.h"
#include "simexpander.h"
#include "simlink.h"
#include "testwait.h"
#include "unitrowdrop.h"
#include "unitstateoracle.h"

#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <QUndoStack>

FrontJackUnits::FrontJackUnits()
    : zo(96, QStringLiteral("ZO0001")), orbik(32, QStringLiteral("OR0002"))
{}

// The window is destroyed first, while the simulated ports are still named in the environment.
FrontJackUnits::~FrontJackUnits()
{
    window.reset();
    qunsetenv("ORBIK_EXTRA_PORTS");
}

bool FrontJackUnits::start(bool zoFrontIO, bool orbikFrontIO)
{
    {
        // The store is written in its own scope, so this QSettings is gone before the window opens
        // its own.
        QSettings store;
        store.clear();
        store.setValue("oncePerVersion/versionINTmulti", APP_VERSION_INT);
        // Serials/serials holds one entry per slot: the two serials, then empty names up to
        // UNITS_NUMBER.
        QStringList order{"ZO0001", "OR0002"};
        while (order.size() < UNITS_NUMBER)
            order << QString();
        store.setValue("Serials/serials", order);
        store.setValue("prefrences/wakeOnConnect", false);
        store.setValue("Globals/FrontNoShow", 2);
        store.setValue("Units/versionINT", APP_VERSION_INT);
        store.setValue("Units/1/sendPassIndex", 1); // INDEPENDENT: unit 2 takes part
        if (slotTwoModelStored)
            store.setValue("Units/2/numIO", 32);
        // Slot 1 takes zoFrontIO, slot 2 takes orbikFrontIO, and every other slot is stored false.
        for (int number = 1; number <= UNITS_NUMBER; ++number)
            store.setValue(QStringLiteral("Units/%1/frontIOEnable").arg(number),
                           number == 1 ? zoFrontIO : number == 2 && orbikFrontIO);
        store.setValue("Devices/version", APP_VERSION_INT);
        // Keys count devices from 1: device 0 is stored as Devices/1/allow48v, device 252 as
        // Devices/253/allow48v.
        for (int id : qAsConst(allowed48v))
            store.setValue(QStringLiteral("Devices/%1/allow48v").arg(id + 1), true);
    }
    if (!zo.plug() || !orbik.plug())
        return false;
    // A unit just powered on reports "rebooted" until its first "CL", and the
    // window then sends its state a second time, at a moment that depends on
    // the machine's load. Cleared first, the state goes out once.
    for (SimUnit *unit : {&zo, &orbik}) {
        QSerialPort port(unit->devicePath());
        // Each port is opened only for this exchange and closed as it leaves scope; any reply
        // other than sixteen zeros and CR LF stops the start.
        if (!port.open(QIODevice::ReadWrite) || exchangeFrame(port, "CL") != "0000000000000000\r\n")
            return false;
    }
    updatePorts();
    return restart();
}

// A pseudo-terminal is new at every plug: the port lister gets the present ones.
void FrontJackUnits::updatePorts()
{
    // Only plugged units are listed, so an unplugged unit's old terminal is no longer offered.
    QList<const SimDevice *> plugged;
    for (const SimUnit *unit : {&zo, &orbik}) {
        if (unit->isPlugged())
            plugged << unit;
    }
    qputenv("ORBIK_EXTRA_PORTS", SimDevice::extraPortsValue(plugged).toLocal8Bit());
}

// Each unit's frames are cleared; leftOut is unplugged if it was plugged, the other unit is
// plugged if it was not, and order gets an empty name for leftOut.
bool FrontJackUnits::restart(SimUnit *leftOut)
{
    window.reset();
    QStringList order;
    for (SimUnit *unit : {&zo, &orbik}) {
        unit->clearFrames();
        if (unit == leftOut && unit->isPlugged())
            unit->unplug();
        else if (unit != leftOut && !unit->isPlugged() && !unit->plug())
            return false;
        order << (unit == leftOut ? QString() : unit->serialNumber());
    }
    updatePorts();
    timeouts.reset();
    setupsRead.reset();
    window.reset(new MainWindow);
    // The spies are rebuilt for the new window: time-outs of the Unit in slot 1 and the window's
    // deviceConnected signal.
    timeouts = std::make_unique<QSignalSpy>(window->getUnitList()->list().at(0), &Unit::setTimeout);
    setupsRead = std::make_unique<QSignalSpy>(window.get(), &MainWindow::deviceConnected);
    window->show();
    // The resent list is order without its empty names, since the filter keeps each name with at
    // least one character: {"ZO0001", ""} gives {"ZO0001"}. Slot 2's Unit must also become enabled
    // within five seconds.
    const bool started =
        connected(order, QStringList(order).filter(QRegularExpression(".")))
        && QTest::qWaitFor([this] { return window->getUnitList()->list().at(1)->isEnabled(); },
                           waitMs(5000));
    // Draining each occupied slot's start-up commands leaves later takeCommands() calls only what
    // the test causes.
    for (int slot : {1, 2}) {
        if (!order.at(slot - 1).isEmpty())
            takeCommands(slot);
    }
    return started;
}

bool FrontJackUnits::connected(const QStringList &order, const QStringList &resent)
{
    const QVector<Unit *> &units = window->getUnitList()->list();
    return QTest::qWaitFor(
        [&] {
            for (int slot = 1; slot <= 2; ++slot) {
                // Both slots must show the serial that order names, an empty one meaning no unit.
                if (units.at(slot - 1)->getSerialNumber() != order.at(slot - 1))
                    return false;
                if (!resent.contains(order.at(slot - 1)))
                    continue;
                // The whole state ends with the front outputs.
                const QStringList frames = sim(slot).frameTexts();
                // The state counts as whole once a frame that is exactly SO,0 or SO,1 comes at or
                // after the SF frame; with no SF the unit is not yet resent.
                const int clear = frames.indexOf("SF");
                if (clear < 0 || frames.indexOf(QRegularExpression("SO,[01]"), clear) < 0)
                    return false;
            }
            // Every slot-1 time-out must be matched by a deviceConnected, and at least one must
            // have come.
            return timeouts->count() > 0 && timeouts->count() == setupsRead->count();
        },
        waitMs(UnitStateWaitMs));
}

QStringList FrontJackUnits::slotOrder() const
{
    return {window->getUnitList()->list().at(0)->getSerialNumber(),
            window->getUnitList()->list().at(1)->getSerialNumber()};
}

bool FrontJackUnits::unplug(SimUnit &unit)
{
    QStringList order = slotOrder();
    // A unit in neither slot returns false with nothing unplugged; otherwise its slot in the
    // expected order becomes empty.
    if (!order.contains(unit.serialNumber()))
        return false;
    order[order.indexOf(unit.serialNumber())].clear();
    // Spies cleared before the unplug count only this departure's reports.
    timeouts->clear();
    setupsRead->clear();
    unit.unplug();
    updatePorts();
    return connected(order, {});
}

bool FrontJackUnits::unplugDuringSetup(SimUnit &unit)
{
    // The slot here is 0-based, 0 or 1, as the index into slotOrder().
    const int slot = slotOrder().indexOf(unit.serialNumber());
    if (slot < 0)
        return false;
    // Only the time-outs are cleared: with the setup open, no setup read is waited for.
    timeouts->clear();
    unit.unplug();
    updatePorts();
    // The Unit in the slot is taken once; the wait watches its serial become empty.
    const Unit *inSlot = window->getUnitList()->list().at(slot);
    // The report's handler gives every unit its time-out last.
    return QTest::qWaitFor(
        [&] { return inSlot->getSerialNumber().isEmpty() && timeouts->count() > 0; },
        waitMs(10000));
}

bool FrontJackUnits::plugIn(SimUnit &unit)
{
    // Back in the slot the stored order keeps for it.
    const QStringList stored = window->getSettings()->value("Serials/serials").toStringList();
    QStringList order = slotOrder();
    // The stored list's index is the 0-based slot: OR0002 stored second goes back to slot 2. A
    // unit stored past slot 2, or a slot already taken, returns false before any plug.
    const int slot = stored.indexOf(unit.serialNumber());
    if (slot < 0 || slot > 1 || !order.at(slot).isEmpty())
        return false;
    order[slot] = unit.serialNumber();
    timeouts->clear();
    setupsRead->clear();
    // Frames are cleared before the plug so connected() sees the SF and SO frames of this arrival.
    unit.clearFrames();
    if (!unit.plug())
        return false;
    updatePorts();
    return connected(order, {unit.serialNumber()});
}

bool FrontJackUnits::setSlotModel(int slot, int ioCount)
{
    window->multipleUnitSetup();
    // The dialog must exist right after the call for findChild to find it.
    auto *dialog = window->findChild<MultiunitDialog *>();
    if (!dialog || !QTest::qWaitFor([dialog] { return dialog->isVisible(); }, waitMs(5000)))
        return false;
    // Button and popup names carry the 1-based slot, as modelButton2 and modelPopup2.
    auto *button = dialog->findChild<QPushButton *>(QStringLiteral("modelButton%1").arg(slot));
    if (!button)
        return false;
    button->click();
    auto *popup = dialog->findChild<QWidget *>(QStringLiteral("modelPopup%1").arg(slot));
    auto *list = popup ? popup->findChild<QListWidget *>() : nullptr;
    // Each model's line has the item type UserType + its I/O count.
    for (int i = 0; list && i < list->count(); ++i) {
        if (list->item(i)->type() != QListWidgetItem::UserType + ioCount)
            continue;
        QWidget *cell = list->itemWidget(list->item(i));
        if (auto *choose = cell ? cell->findChild<QPushButton *>() : nullptr)
            choose->click();
    }
    // A model not applied returns false before SAVE, with the dialog still open.
    if (window->getUnitList()->list().at(slot - 1)->getNumIO() != ioCount)
        return false;
    QTest::keyClick(dialog, Qt::Key_Return); // SAVE
    return QTest::qWaitFor([dialog] { return dialog->isHidden(); }, waitMs(5000));
}

bool FrontJackUnits::swapUnits()
{
    window->multipleUnitSetup();
    auto *dialog = window->findChild<MultiunitDialog *>();
    if (!dialog || !QTest::qWaitFor([dialog] { return dialog->isVisible(); }, waitMs(5000)))
        return false;
    // The serials are read before the drop; after it the second unit is expected in slot 1 and the
    // first in slot 2, each resending its whole state.
    const QString inFirst = window->getUnitList()->list().at(0)->getSerialNumber();
    const QString inSecond = window->getUnitList()->list().at(1)->getSerialNumber();
    if (!dropUnitRow(*dialog, 2, 1))
        return false;
    // Frames and spies are cleared before SAVE so connected() sees only the swap's frames and
    // reports.
    zo.clearFrames();
    orbik.clearFrames();
    timeouts->clear();
    setupsRead->clear();
    QTest::keyClick(dialog, Qt::Key_Return); // SAVE
    return QTest::qWaitFor([dialog] { return dialog->isHidden(); }, waitMs(5000))
           && connected({inSecond, inFirst}, {inSecond, inFirst});
}

void FrontJackUnits::place48v(int deviceId, int path)
{
    // Paths take every second column from 0: path 1 is column 0, path 3 is column 4.
    const int column = 2 * (path - 1);
    // Pushing the command onto the undo stack carries the move out; the path's controls are made
    // before its 48 V button is switched on.
    window->undoStack()->push(
        new MoveDeviceCommand(window->getDeviceList()->at(deviceId), 1, column));
    window->ensurePathControls(column);
    window->chain48vButtons.at(path - 1)->setOn(true);
}

bool FrontJackUnits::plugExpander(SimExpander &expander, int reporting)
{
    // A reporting of 0 leaves the expander's channels as they were.
    if (reporting > 0) {
        SimExpander::Channel channel;
        channel.name = QStringLiteral("0,KICK");
        expander.setChannel(reporting, channel);
    }
    if (!expander.plug())
        return false;
    // Done once the window has sent the 48 V again for the first keep-alive:
    // a later re-send would land inside the test's next step.
    const PoweredResendWatch watch(window->getVnSetupMenu(), 1);
    // All three devices are named whether plugged or not, set here rather than by updatePorts(),
    // which names the units alone.
    qputenv("ORBIK_EXTRA_PORTS",
            SimDevice::extraPortsValue({&zo, &orbik, &expander}).toLocal8Bit());
    return QTest::qWaitFor([&watch] { return watch.resent(); }, waitMs(15000));
}

SimUnit &FrontJackUnits::sim(int slot)
{
    // With no window, or a slot whose serial matches neither unit, the slot's default unit is
    // returned.
    const QString serial =
        window ? window->getUnitList()->list().at(slot - 1)->getSerialNumber() : QString();
    if (serial == orbik.serialNumber())
        return orbik;
    if (serial == zo.serialNumber())
        return zo;
    return slot == 1 ? zo : orbik;
}

QStringList FrontJackUnits::takeCommands(int slot)
{
    SimUnit &unit = sim(slot);
    // A unit's commands go out in the order they were sent: a marker sent now
    // comes after everything sent before. The window never routes a position
    // to itself, so a disconnect of that route is ours alone and leaves the
    // unit as it was.
    const int position = unit.ioCount();
    const QString marker = QStringLiteral("SR,%1,%1,0").arg(position);
    const auto markers = [&] { return unit.frameTexts().count(marker); };
    const int before = markers();
    window->getUnitList()->list().at(slot - 1)->sendRouteCommand(position, position, false);
    // On time-out the single diagnostic line is returned and the frames are kept.
    if (!QTest::qWaitFor([&] { return markers() > before; }, waitMs(5000)))
        return {QStringLiteral("(the unit got nothing more)")};
    QStringList taken;
    // Polls and clears are dropped first; only SI, SO and SP frames are returned, and all frames,
    // marker included, are then cleared.
    for (const QString &command : commandsOnly(unit.frameTexts())) {
        if (command.startsWith("SI,") || command.startsWith("SO,") || command.startsWith("SP,"))
            taken << command;
    }
    unit.clearFrames();
    return taken;
}

QString FrontJackUnits::differs(int slot)
{
    // takeCommands() waits until everything sent has arrived and clears the frames; the table's
    // state and the unit's are then compared as UnitState values.
    takeCommands(slot);
    const UnitState shown = expectedState(*window, slot);
    const UnitState held = heldState(sim(slot));
    return shown == held ? QString()
                         : QStringLiteral("unit %1: the table shows [%2], the unit holds [%3]")
                               .arg(slot)
                               .arg(shown.text(), held.text());
}
