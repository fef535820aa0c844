/*
 * Holds the test's port list behind a mutex; setPorts replaces it and availablePorts returns it
 * under the same lock.
 */
#include "fixedportlister.h"

#include <QMutexLocker>

FixedPortLister::FixedPortLister(const QList<PortRecord> &ports) : ports(ports) {}

void FixedPortLister::setPorts(const QList<PortRecord> &newPorts)
{
    QMutexLocker locker(&lock);
    ports = newPorts;
}

QList<PortRecord> FixedPortLister::availablePorts() const
{
    QMutexLocker locker(&lock);
    return ports;
}
