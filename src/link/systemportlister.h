#pragma once

#include "link/portlister.h"

#include <QMutex>
#include <QString>

// The serial ports the system enumerates, followed by the ports named in the
// environment variable ORBIK_EXTRA_PORTS. Pseudo-terminals (simulated units)
// carry no USB vendor or product id, so they are described there:
// entries separated by ";", each "PATH,VID,PID,SERIAL" with VID and PID in
// hexadecimal, e.g. "/dev/pts/3,2050,17,ZO0001".
class SystemPortLister : public PortLister
{
public:
    static constexpr const char *EXTRA_PORTS_VARIABLE = "ORBIK_EXTRA_PORTS";

    QList<PortRecord> availablePorts() const override;

    // The records of a value of ORBIK_EXTRA_PORTS; a malformed entry is
    // skipped with a warning.
    static QList<PortRecord> parseExtraPorts(const QString &value);

private:
    QList<PortRecord> extraPorts() const;

    // The variable is read on every scan but parsed (and its faults logged)
    // only when it changes.
    mutable QMutex cacheLock;
    mutable bool cacheValid = false;
    mutable QString cachedValue;
    mutable QList<PortRecord> cachedPorts;
};
