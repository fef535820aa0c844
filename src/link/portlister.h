#pragma once

#include "link/portrecord.h"

#include <QList>

// Where the dispatcher takes the serial ports from. The system lister is the
// real one; tests hand the dispatcher a lister with ports of their own.
// availablePorts() is called from the dispatcher thread.
class PortLister
{
public:
    virtual ~PortLister() = default;
    virtual QList<PortRecord> availablePorts() const = 0;
};
