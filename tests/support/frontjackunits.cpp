#include "frontjackunits.h"

#include "app/mainwindow.h"
#include "framefilter.h"
#include "kit/button48v.h"
#include "kit/globals.h"
#include "link/unit.h"
#include "model/devicelist.h"
#include "model/movedevicecommand.h"

#include <QRegularExpression>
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
    // A fresh unit reports "rebooted" until its first "CL": its state goes
    // out twice, "SO" last. The second round may start late on a busy
    // machine, and must not reach the test.
    const bool started = QTest::qWaitFor(
        [&] {
            return units.at(0)->getSerialNumber() == "ZO0001"
                   && units.at(1)->getSerialNumber() == "OR0002" && units.at(1)->isEnabled()
                   && zo.frameTexts().count("SO,0") >= 2 && orbik.frameTexts().count("SO,0") >= 2;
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
    const auto masterCommands = [&unit] {
        return unit.frameTexts().filter(QRegularExpression("^EP,")).size();
    };
    // A unit's commands go out in the order they were sent: a master 48 V
    // command sent now comes after everything sent before.
    const int before = masterCommands();
    emit window->getUnitList()->list().at(slot - 1)->master48vChanged(IS_MASTER_48V_ON);
    if (!QTest::qWaitFor([&] { return masterCommands() > before; }, 5000))
        return {QStringLiteral("(the unit got nothing more)")};
    QStringList taken;
    for (const QString &command : commandsOnly(unit.frameTexts())) {
        if (command.startsWith("SI,") || command.startsWith("SO,") || command.startsWith("SP,"))
            taken << command;
    }
    unit.clearFrames();
    return taken;
}
