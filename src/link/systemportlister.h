#pragma once

#include "link/devicenodewatch.h"
#include "link/portlister.h"

#include <QElapsedTimer>
#include <QMutex>
#include <QString>

#include <functional>

// The serial ports the system enumerates, followed by the ports named in the
// environment variable ORBIK_EXTRA_PORTS. Pseudo-terminals (simulated units)
// carry no USB vendor or product id, so they are described there:
// entries separated by ";", each "PATH,VID,PID,SERIAL" with VID and PID in
// hexadecimal, e.g. "/dev/pts/3,2050,17,ZO0001".
//
// The system's ports are enumerated again only when the device folders
// changed (DeviceNodeWatch), and at least every REFRESH_MS in case a change
// shows nowhere there; otherwise the last enumeration is returned.
class SystemPortLister : public PortLister
{
public:
    static constexpr const char *EXTRA_PORTS_VARIABLE = "ORBIK_EXTRA_PORTS";
    static constexpr int REFRESH_MS = 60000;

    using Enumerator = std::function<QList<PortRecord>()>;

    SystemPortLister();
    // The given folders watched, the given enumeration, refreshed every
    // refreshMs (never when 0 or less).
    SystemPortLister(const QStringList &watchedFolders, Enumerator enumerate, int refreshMs);

    QList<PortRecord> availablePorts() const override;

    // Every serial port QSerialPortInfo enumerates.
    static QList<PortRecord> enumerateSystemPorts();

    // The records of a value of ORBIK_EXTRA_PORTS; a malformed entry is
    // skipped with a warning.
    static QList<PortRecord> parseExtraPorts(const QString &value);

private:
    QList<PortRecord> systemPorts() const;
    QList<PortRecord> extraPorts() const;

    const Enumerator enumerate;
    const int refreshMs;
    // availablePorts() may be called from more than one thread.
    mutable QMutex systemLock;
    mutable DeviceNodeWatch watch;
    mutable QElapsedTimer sinceEnumeration;
    mutable QList<PortRecord> enumerated;

    // The variable is read on every scan but parsed (and its faults logged)
    // only when it changes.
    mutable QMutex cacheLock;
    mutable bool cacheValid = false;
    mutable QString cachedValue;
    mutable QList<PortRecord> cachedPorts;
};
