#pragma once

#include "link/portlister.h"

#include <QMutex>

// A port lister whose ports the test sets. The test thread sets the list
// while the dispatcher thread reads it, hence the lock.
class FixedPortLister : public PortLister
{
public:
    FixedPortLister() = default;
    explicit FixedPortLister(const QList<PortRecord> &ports);

    void setPorts(const QList<PortRecord> &ports);
    QList<PortRecord> availablePorts() const override;

private:
    mutable QMutex lock;
    QList<PortRecord> ports;
};
