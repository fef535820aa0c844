#include "slotoneunit.h"

#include "simlink.h"
#include "simunit.h"
#include "testwait.h"

#include "app/mainwindow.h"
#include "kit/globals.h"
#include "link/metatypes.h"
#include "link/unit.h"

#include <QSerialPort>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>

void storeSlotOne(const QString &serial, int setupIoCount)
{
    QSettings store;
    store.setValue("Units/versionINT", APP_VERSION_INT);
    store.setValue("Units/1/numIO", setupIoCount);
    QStringList order{serial};
    QList<int> models{setupIoCount};
    while (order.size() < UNITS_NUMBER) {
        order << QString();
        models << 0;
    }
    store.setValue("Serials/serials", order);
    // The unit order keeps the model of a unit that is not connected: the
    // model line alone is only what the program wrote of the slot.
    registerIntListType();
    store.setValue("Serials/unitTypes", QVariant::fromValue(models));
}

bool plugIntoSlotOne(MainWindow &window, SimUnit &unit)
{
    const Unit *slot = window.getUnitList()->list().at(0);
    QSignalSpy setupRead(&window, &MainWindow::deviceConnected);
    if (!unit.plug())
        return false;
    // A unit just powered on reports "rebooted" until its first "CL", and the
    // window then sends its state a second time, at a moment that depends on
    // the machine's load (after allSentArrived's mark, it would be under way
    // as the test reads what the unit holds). Cleared first, it goes out once.
    {
        QSerialPort port(unit.devicePath());
        if (!port.open(QIODevice::ReadWrite) || exchangeFrame(port, "CL") != "0000000000000000\r\n")
            return false;
    }
    qputenv("ORBIK_EXTRA_PORTS", unit.portsEntry().toLocal8Bit());
    return QTest::qWaitFor(
        [&] {
            return slot->getSerialNumber() == unit.serialNumber() && !setupRead.isEmpty()
                   && unit.frameTexts().contains("SO,0");
        },
        waitMs(UnitStateWaitMs));
}

bool unplugFromSlotOne(MainWindow &window, SimUnit &unit)
{
    const Unit *slot = window.getUnitList()->list().at(0);
    QSignalSpy setupRead(&window, &MainWindow::deviceConnected);
    unit.unplug();
    qunsetenv("ORBIK_EXTRA_PORTS");
    return QTest::qWaitFor(
        [&] { return slot->getSerialNumber().isEmpty() && !setupRead.isEmpty(); },
        waitMs(UnitStateWaitMs));
}

bool allSentArrived(MainWindow &window, SimUnit &unit)
{
    const int last = unit.ioCount();
    window.getUnitList()->list().at(0)->sendRouteCommand(last, last, false);
    const QString marker = QStringLiteral("SR,%1,%1,0").arg(last);
    return QTest::qWaitFor([&] { return unit.frameTexts().contains(marker); }, waitMs(5000));
}
