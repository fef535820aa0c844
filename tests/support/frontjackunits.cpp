#include "frontjackunits.h"

#include "app/mainwindow.h"
#include "framefilter.h"
#include "kit/button48v.h"
#include "kit/globals.h"
#include "link/unit.h"
#include "model/devicelist.h"
#include "model/movedevicecommand.h"

#include <QSettings>
#include <QTest>
#include <QUndoStack>

FrontJackUnits::FrontJackUnits()
    : zo(96, QStringLiteral("ZO0001")), orbik(32, QStringLiteral("OR0002"))
{}

FrontJackUnits::~FrontJackUnits()
{
    window.reset();
    qunsetenv("ORBIK_EXTRA_PORTS");
}

bool FrontJackUnits::start(bool zoFrontIO, bool orbikFrontIO)
{
    {
        QSettings store;
        store.clear();
        store.setValue("oncePerVersion/versionINTmulti", APP_VERSION_INT);
        QStringList order{"ZO0001", "OR0002"};
        while (order.size() < UNITS_NUMBER)
            order << QString();
        store.setValue("Serials/serials", order);
        store.setValue("prefrences/wakeOnConnect", false);
        store.setValue("Globals/FrontNoShow", 2);
        store.setValue("Units/versionINT", APP_VERSION_INT);
        store.setValue("Units/1/sendPassIndex", 1); // INDEPENDENT: unit 2 takes part
        store.setValue("Units/2/numIO", 32);
        for (int number = 1; number <= UNITS_NUMBER; ++number)
            store.setValue(QStringLiteral("Units/%1/frontIOEnable").arg(number),
                           number == 1 ? zoFrontIO : number == 2 && orbikFrontIO);
        store.setValue("Devices/version", APP_VERSION_INT);
        store.setValue("Devices/1/allow48v", true);
        store.setValue("Devices/253/allow48v", true);
    }
    if (!zo.plug() || !orbik.plug())
        return false;
    qputenv("ORBIK_EXTRA_PORTS", SimDevice::extraPortsValue({&zo, &orbik}).toLocal8Bit());
    window.reset(new MainWindow);
    window->show();
    const QVector<Unit *> &units = window->getUnitList()->list();
    const bool started = QTest::qWaitFor(
        [&] {
            return units.at(0)->getSerialNumber() == "ZO0001"
                   && units.at(1)->getSerialNumber() == "OR0002" && units.at(1)->isEnabled()
                   && zo.frameTexts().contains("SO,0") && orbik.frameTexts().contains("SO,0");
        },
        10000);
    takeCommands(1);
    takeCommands(2);
    return started;
}

void FrontJackUnits::place48v(int deviceId, int path)
{
    const int column = 2 * (path - 1);
    window->undoStack()->push(
        new MoveDeviceCommand(window->getDeviceList()->at(deviceId), 1, column));
    window->ensurePathControls(column);
    window->chain48vButtons.at(path - 1)->setOn(true);
}

QStringList FrontJackUnits::takeCommands(int slot)
{
    SimUnit &unit = sim(slot);
    // A unit's commands go out in the order they were sent: a marker sent now
    // comes after everything sent before. The window never routes a position
    // to itself, so a disconnect of that route is ours alone and leaves the
    // unit as it was.
    const int position = slot == 1 ? 96 : 32;
    const QString marker = QStringLiteral("SR,%1,%1,0").arg(position);
    const auto markers = [&] { return unit.frameTexts().count(marker); };
    const int before = markers();
    window->getUnitList()->list().at(slot - 1)->sendRouteCommand(position, position, false);
    if (!QTest::qWaitFor([&] { return markers() > before; }, 5000))
        return {QStringLiteral("(the unit got nothing more)")};
    QStringList taken;
    for (const QString &command : commandsOnly(unit.frameTexts())) {
        if (command.startsWith("SI,") || command.startsWith("SO,") || command.startsWith("SP,"))
            taken << command;
    }
    unit.clearFrames();
    return taken;
}
