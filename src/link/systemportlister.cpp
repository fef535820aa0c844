/*
 * Lists serial ports for the dispatcher: first the system's own, then the ports described in an
 * environment variable. The system ports are enumerated again only when the watched device folders
 * changed or the refresh interval ran out. Each half has its own mutex and cache, since
 * availablePorts() is const and is called from the dispatcher thread. The enumerator, the folders
 * and the refresh time can be injected, which lets tests replace the system scan.
 */
#include "link/systemportlister.h"

#include <QDebug>
#include <QMutexLocker>
#include <QSerialPortInfo>
#include <QStringList>

namespace {

// Rejects text that is no hex number or exceeds 16 bits, e.g. "1A2B3"; *id is left untouched on
// failure.
bool parseHexId(const QString &text, quint16 *id)
{
    bool ok = false;
    const uint value = text.toUInt(&ok, 16);
    if (!ok || value > 0xFFFF)
        return false;
    *id = static_cast<quint16>(value);
    return true;
}

} // namespace

SystemPortLister::SystemPortLister()
    : SystemPortLister(DeviceNodeWatch::defaultFolders(), &SystemPortLister::enumerateSystemPorts,
                       REFRESH_MS)
{
}

SystemPortLister::SystemPortLister(const QStringList &watchedFolders, Enumerator enumerate,
                                   int refreshMs)
    : enumerate(std::move(enumerate)), refreshMs(refreshMs), watch(watchedFolders)
{
}

QList<PortRecord> SystemPortLister::availablePorts() const
{
    return systemPorts() + extraPorts();
}

QList<PortRecord> SystemPortLister::systemPorts() const
{
    QMutexLocker locker(&systemLock);
    // Looked at before enumerating: a device arriving during the enumeration
    // then shows as a change at the next call.
    const bool nodesChanged = watch.changed();
    // The first call always enumerates, because the timer is invalid. A refreshMs of 0 or less
    // leaves only node changes as a trigger.
    const bool due = !sinceEnumeration.isValid()
        || (refreshMs > 0 && sinceEnumeration.hasExpired(refreshMs));
    if (nodesChanged || due) {
        enumerated = enumerate();
        sinceEnumeration.start();
    }
    return enumerated;
}

QList<PortRecord> SystemPortLister::enumerateSystemPorts()
{
    QList<PortRecord> ports;
    const auto infos = QSerialPortInfo::availablePorts();
    for (const QSerialPortInfo &info : infos) {
        PortRecord record;
        record.portName = info.portName();
        record.systemLocation = info.systemLocation();
        // Ids the system does not report become 0, matching the record's defaults.
        record.vendorId = info.hasVendorIdentifier() ? info.vendorIdentifier() : 0;
        record.productId = info.hasProductIdentifier() ? info.productIdentifier() : 0;
        record.serialNumber = info.serialNumber();
        record.manufacturer = info.manufacturer();
        ports.append(record);
    }
    return ports;
}

QList<PortRecord> SystemPortLister::extraPorts() const
{
    // Read outside the lock and compared with the cached text: only a changed variable is parsed
    // again.
    const QString value = qEnvironmentVariable(EXTRA_PORTS_VARIABLE);
    QMutexLocker locker(&cacheLock);
    if (!cacheValid || value != cachedValue) {
        cachedValue = value;
        cachedPorts = parseExtraPorts(value);
        cacheValid = true;
    }
    return cachedPorts;
}

QList<PortRecord> SystemPortLister::parseExtraPorts(const QString &value)
{
    QList<PortRecord> ports;
    // Example: "/dev/ttyUSB5,1234,15,A1" gives location /dev/ttyUSB5, name ttyUSB5, vendor 0x1234,
    // product 0x15, serial A1.
    const QStringList entries = value.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const QString &rawEntry : entries) {
        const QString entry = rawEntry.trimmed();
        if (entry.isEmpty())
            continue;
        const QStringList fields = entry.split(QLatin1Char(','));
        PortRecord record;
        // Exactly four fields are needed. The path must not be empty, while the serial may be;
        // manufacturer always stays empty.
        if (fields.size() != 4 || fields.at(0).trimmed().isEmpty()
            || !parseHexId(fields.at(1).trimmed(), &record.vendorId)
            || !parseHexId(fields.at(2).trimmed(), &record.productId)) {
            qWarning().noquote() << EXTRA_PORTS_VARIABLE << "entry skipped, not PATH,VID,PID,SERIAL:"
                                 << entry;
            continue;
        }
        record.systemLocation = fields.at(0).trimmed();
        // Same short name the system gives its own ports: the path without "/dev/".
        const QString devPrefix = QStringLiteral("/dev/");
        record.portName = record.systemLocation.startsWith(devPrefix)
            ? record.systemLocation.mid(devPrefix.size())
            : record.systemLocation;
        record.serialNumber = fields.at(3).trimmed();
        record.namedByUser = true;
        ports.append(record);
    }
    return ports;
}
