#include "model/routing.h"

#include <QDateTime>
#include <QDebug>
#include <algorithm>

#include "kit/globals.h"
#include "link/unit.h"
#include "link/unitlist.h"
#include "model/qdevice.h"

namespace {

QString timeStamp()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy/MM/dd hh:mm:ss,zzz"));
}

} // namespace

Routing::Routing(QObject *parent) : QObject(parent), routes(UNITS_NUMBER) {}

void Routing::init(const UnitList *units, const DeviceList *devices,
                   const QVector<QVector<bool>> *diversionMatrix)
{
    for (const QMetaObject::Connection &connection : qAsConst(requestConnections))
        disconnect(connection);
    requestConnections.clear();

    unitList = units;
    deviceList = devices;
    diversions = diversionMatrix;
    if (!unitList)
        return;
    for (Unit *unit : unitList->list()) {
        // The request follows the unit: after the multi-unit setup has moved
        // it to another place it gets the map of that place, the routes of
        // the devices it now carries.
        requestConnections.append(connect(
            unit, &Unit::allRoutingsRequested, this,
            [this, unit] {
                const int place = unitList ? unitList->list().indexOf(unit) : -1;
                if (place >= 0)
                    sendAllRoutingCommands(place);
            },
            Qt::DirectConnection));
    }
}

void Routing::insertOutDevice(QDevice *device)
{
    if (device)
        m_outDevices.insert(device);
}

void Routing::removeOutDevice(QDevice *device)
{
    m_outDevices.remove(device);
}

void Routing::clearOutDevices()
{
    m_outDevices.clear();
}

Unit *Routing::unitAt(int index) const
{
    if (!unitList || index < 0 || index >= unitList->list().size())
        return nullptr;
    return unitList->list().at(index);
}

// Flags outside the matrix count as unset: a device can sit in a row that has
// no rack space of its own (the first bottom row, accepted from a file).
bool Routing::diversionSet(int rack, int gap) const
{
    if (!diversions || rack < 0 || gap < 0 || rack >= diversions->size())
        return false;
    const QVector<bool> &flags = diversions->at(rack);
    return gap < flags.size() && flags.at(gap);
}

void Routing::updateRoutes()
{
    if (holds > 0) {
        updateAsked = true;
        return;
    }
    updateAsked = false;
    qDebug().noquote() << "TIME AT ROUTING CALCULATION" << timeStamp();
    QVector<QMap<int, int>> newRoutes(UNITS_NUMBER);

    // The set has no order of its own; id order keeps the command sequence
    // the same from run to run.
    QVector<QDevice *> destinations(m_outDevices.cbegin(), m_outDevices.cend());
    std::sort(destinations.begin(), destinations.end(),
              [](const QDevice *a, const QDevice *b) { return a->getId() < b->getId(); });

    for (QDevice *device : qAsConst(destinations)) {
        if (device->isBypass())
            continue;
        const int row = device->row();
        int col = device->col();
        if (col >= 2 && diversionSet(row / 2, col / 2 - 1)) {
            // Draw from the leftmost path reached through unbroken switches.
            int c = col;
            int k = col / 2;
            while (k > 0 && diversionSet(row / 2, k - 1)) {
                c -= 2;
                --k;
            }
            int start = row + 2;
            if (checkVerticalSignalFlow(start, c, device, newRoutes))
                continue;
        }
        int start = row;
        checkVerticalSignalFlow(start, col, device, newRoutes);
    }

    qDebug().noquote() << "ROUTINGS CALCULATED" << timeStamp();

    // What is left was connected before and is no longer computed.
    for (int u = 0; u < routes.size(); ++u) {
        Unit *unit = unitAt(u);
        if (!unit)
            continue;
        for (auto it = routes.at(u).cbegin(); it != routes.at(u).cend(); ++it)
            unit->sendRouteCommand(it.key(), it.value(), false);
    }
    routes = newRoutes;
}

bool Routing::checkVerticalSignalFlow(int &row, int &col, QDevice *device,
                                      QVector<QMap<int, int>> &newRoutes)
{
    QDevice *source = nullptr;
    for (;;) {
        if (row < 2)
            return false;
        row -= 2;
        source = device->cellStoredDevice(row, col);
        if (source && !source->isBypass())
            break;
    }
    // An output above a destination ends the chain; chains cross units only
    // through pass devices, never by a route.
    if (!source->isInput())
        return false;
    const Unit *unit = device->parentUnit();
    if (!unit || source->parentUnit() != unit)
        return false;
    const int u = unit->number() - 1;
    Unit *target = unitAt(u);
    if (!target || u >= newRoutes.size() || u >= routes.size())
        return false;

    const int out = device->displayId();
    const int in = source->displayId();
    newRoutes[u].insert(out, in);
    QMap<int, int> &sent = routes[u];
    const auto previous = sent.constFind(out);
    if (previous == sent.cend() || previous.value() != in)
        target->sendRouteCommand(out, in, true);
    sent.remove(out);
    return true;
}

void Routing::sendAllRoutingCommands(int unitIndex)
{
    Unit *unit = unitAt(unitIndex);
    if (!unit || unitIndex >= routes.size())
        return;
    const QMap<int, int> map = routes.at(unitIndex);
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        unit->sendRouteCommand(it.key(), it.value(), true);
}
