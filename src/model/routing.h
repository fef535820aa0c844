#pragma once

#include <QMap>
#include <QMetaObject>
#include <QObject>
#include <QSet>
#include <QVector>

class DeviceList;
class QDevice;
class Unit;
class UnitList;

// Turns the routing table into one route map per unit and tells the units
// only what changed since the last run.
//
// Signal runs down a path (an even table column). An input device is a source
// for the devices below it; an output device, or an input whose position is
// I/O locked, is a destination (the set below, kept by
// QDevice::changeTablePosition). Each destination walks up its column to the
// first device that is not bypassed: an input of the same unit feeds it, an
// output ends the chain. A diversion switch set just left of a destination
// makes it draw from the leftmost path reached through set switches of its
// rack space first.
//
// routes[u] holds what unit u + 1 was last told: output rack number → input
// rack number (both 1 to 96). A unit that asks for all its routes again gets
// that map re-sent without recomputation.
//
// GUI thread only; commands leave through Unit::sendRouteCommand.
class Routing : public QObject
{
    Q_OBJECT
public:
    explicit Routing(QObject *parent = nullptr);

    // Keeps the three pointers (none is owned) and answers every unit's
    // allRoutingsRequested with the map of the place the unit holds in the
    // list when it asks.
    void init(const UnitList *unitList, const DeviceList *deviceList,
              const QVector<QVector<bool>> *diversions);

    // The destination set. Nothing is sent: the next updateRoutes does.
    void insertOutDevice(QDevice *device);
    void removeOutDevice(QDevice *device);
    void clearOutDevices();
    const QSet<QDevice *> &outDevices() const { return m_outDevices; }

    // Source search for one destination, upwards from `row` (exclusive) in
    // column `col`. On a route: records it in newRoutes, connects it on the
    // unit unless it was already connected, and returns true. `row` ends at
    // the row where the search stopped.
    bool checkVerticalSignalFlow(int &row, int &col, QDevice *device,
                                 QVector<QMap<int, int>> &newRoutes);

    // Re-sends map unitIndex to the unit at that place, ascending outputs.
    void sendAllRoutingCommands(int unitIndex);

    // The routes last sent, index unit number − 1.
    const QVector<QMap<int, int>> &routeMaps() const { return routes; }

    // While one lives, updateRoutes() only notes that it was asked. When the
    // outermost ends, one run sends what differs between the routes the
    // units held when the first began and the table as it is then: a table
    // taken apart and built again (a recall) leaves the routes it keeps
    // untouched on the units, with no gap in their audio. They nest.
    class UpdateHold
    {
    public:
        explicit UpdateHold(Routing &routing) : routing(routing) { ++routing.holds; }
        ~UpdateHold()
        {
            if (--routing.holds == 0 && routing.updateAsked)
                routing.updateRoutes();
        }
        UpdateHold(const UpdateHold &) = delete;
        UpdateHold &operator=(const UpdateHold &) = delete;

    private:
        Routing &routing;
    };

public slots:
    // Recomputes every route and sends the differences: first a connect for
    // every destination whose source is new or different, then a disconnect
    // for every route no longer computed, unit by unit, ascending outputs.
    void updateRoutes();

private:
    bool diversionSet(int rack, int gap) const;
    Unit *unitAt(int index) const;

    const UnitList *unitList = nullptr;
    const DeviceList *deviceList = nullptr;
    const QVector<QVector<bool>> *diversions = nullptr;
    QSet<QDevice *> m_outDevices;
    QVector<QMap<int, int>> routes;
    QVector<QMetaObject::Connection> requestConnections;
    int holds = 0;
    bool updateAsked = false;
};
