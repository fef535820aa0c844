#include "model/devicelist.h"

#include <QDebug>
#include <QElapsedTimer>
#include <QHash>
#include <QSettings>

#include "kit/globals.h"
#include "kit/settingswrite.h"
#include "link/unit.h"
#include "model/qdevice.h"
#include "model/qdevice_p.h"

bool DeviceList::writeAllDevices(QSettings &s, bool routingFile)
{
    // A routing file stores the committed description: edits still open in
    // the hardware setup are dropped first. Only a device that had some
    // changes and is placed and drawn again; the others are as they were.
    QVector<QDevice *> changed;
    for (QDevice *device : qAsConst(*this)) {
        if (routingFile) {
            if (device->hasHardwareSetupEdits())
                changed.append(device);
            device->cancelChangesFromHardwareSetupMenu();
        } else {
            changed.append(device);
        }
    }
    for (QDevice *device : qAsConst(changed))
        device->saveChangesFromHardwareSetupMenu();
    for (QDevice *device : qAsConst(*this))
        device->writeSettings(s, routingFile);
    for (QDevice *device : qAsConst(changed))
        device->saveChangesFromHardwareSetupMenu();
    const bool written = syncSettingsStore(s);
    if (!written)
        qWarning() << "Devices could not be written to" << s.fileName();
    for (QDevice *device : qAsConst(changed))
        device->redraw(true);
    return written;
}

void DeviceList::readAllDevices(QSettings &s, bool routingFile, bool keepName, bool redrawList)
{
    QElapsedTimer timer;
    timer.start();
    for (QDevice *device : qAsConst(*this))
        device->loadSettings(s, routingFile, keepName);
    if (!keepName)
        keepPairsWhole();
    // Gear the table may not hold now is not placed, by the rule every drop
    // follows: a routing file may come from a bigger unit, or a unit may be
    // out of the system, and an output whose input holds the lock stands
    // for nothing. What is placed comes back where the file puts it.
    if (routingFile) {
        // The locks as the file stores them for the gear it places, settled
        // as the redraw will hold them: a file's output may carry the
        // position's lock back, and decides whether it may be placed.
        for (QDevice *device : qAsConst(*this))
            device->takeLockAsPlaced();
        for (QDevice *device : qAsConst(*this))
            device->settleLock();
        for (QDevice *device : qAsConst(*this)) {
            if (device->row() >= 0
                && (!device->mayBeInTable() || device->inPathToCome(device->row(), device->col())))
                device->keepOutAsRead();
        }
    }
    // The edited copies follow what was just read (loadSettings): a commit
    // would only place the devices again. A routing places each where the
    // file puts it, its pass partner too.
    for (QDevice *device : qAsConst(*this)) {
        if (routingFile)
            device->placeAsRead();
        else
            device->saveChangesFromHardwareSetupMenu();
    }
    if (routingFile)
        takeOutHiddenDevices();
    qDebug() << "time: " << timer.elapsed() << redrawList;
    for (QDevice *device : qAsConst(*this))
        device->redraw(redrawList);
    qDebug() << "time: " << timer.elapsed();
}

void DeviceList::keepPairsWhole()
{
    for (QDevice *device : qAsConst(*this))
        device->keepPairWhole();
}

void DeviceList::takeOutHiddenDevices()
{
    // Two records of one cell (or a pass partner drawn onto a stored
    // device): the cell shows the one placed last, the highest id. The other
    // would stay placed and routed while nobody sees it. It leaves alone,
    // without its pass partner.
    for (QDevice *device : qAsConst(*this)) {
        const int row = device->row();
        const int col = device->col();
        if (row < 0 || col < 0 || device->cellStoredId(row, col) == device->getId())
            continue;
        qDebug() << "two devices in one cell, taken out:" << device->getId() << row << col;
        device->putAlone(-1, -1);
    }
}

bool DeviceList::compareAllDevices(QSettings &s) const
{
    for (QDevice *device : *this) {
        if (!device->compareSettings(s))
            return false;
    }
    return true;
}

bool DeviceList::writeHardwareList(QSettings &s)
{
    return writeAllDevices(s, false);
}

bool DeviceList::holdsWholeHardwareList(QSettings &file)
{
    using namespace qdevicedetail;
    // The keys of an entry, as QDevice::writeSettings writes them without
    // table positions.
    static const QStringList fields{QStringLiteral("allow48v"), QStringLiteral("ioLocked"),
                                    QStringLiteral("byPass"),   QStringLiteral("name"),
                                    QStringLiteral("linkedUp"), QStringLiteral("linkedDown")};
    const int allFields = (1 << fields.size()) - 1;
    // Lists numbered 32 positions per unit slot hold no more entries.
    const int oldNumberingEntries = 64 * UNITS_NUMBER;

    file.beginGroup(QStringLiteral("Devices"));
    // The numbering follows the entries in the file: a list cut before it
    // reads as an old one.
    const bool current =
        file.value(QStringLiteral("version"), 0).toInt() > kLastOldNumberingVersion;
    const bool classic =
        file.value(QStringLiteral("Release"), QString::fromLatin1(kClassic)).toString()
        == QLatin1String(kClassic);
    QHash<int, int> held; // entry number → one bit per field it holds
    int highest = 0;
    for (const QString &key : file.allKeys()) {
        const int slash = key.indexOf(QLatin1Char('/'));
        if (slash <= 0)
            continue;
        const int field = fields.indexOf(key.mid(slash + 1));
        bool isNumber = false;
        const int entry = key.leftRef(slash).toInt(&isNumber);
        // Only entries some device reads: "1" to "1920", written as such.
        if (field < 0 || !isNumber || entry < 1 || entry > deviceCount()
            || key.leftRef(slash) != QString::number(entry))
            continue;
        held[entry] |= 1 << field;
        highest = qMax(highest, entry);
    }
    file.endGroup();

    const bool ownNumbering = current && classic;
    const int says = ownNumbering ? deviceCount() : highest;
    if (says == 0 || (!current && highest > oldNumberingEntries))
        return false;
    // This program writes every key of every entry. Older programs' lists
    // may leave keys out, which have always read as their defaults: there
    // an entry needs only to be there.
    for (int entry = 1; entry <= says; ++entry) {
        const int fieldsHeld = held.value(entry);
        if (ownNumbering ? fieldsHeld != allFields : fieldsHeld == 0)
            return false;
    }
    // A list of this program's versions is written with its unit setup,
    // which follows the devices in the file.
    return !current
           || file.value(QStringLiteral("Units/versionINT"), 0).toInt() > kLastOldNumberingVersion;
}

void DeviceList::readHardwareList(QSettings &s)
{
    readAllDevices(s, false, false, true);
}

QVector<QDevice *> DeviceList::getAllUsedDevices() const
{
    QVector<QDevice *> usedDevices;
    for (QDevice *device : *this) {
        if (device->isUsed())
            usedDevices.append(device);
    }
    return usedDevices;
}

QVector<QDevice *> DeviceList::heldDevices() const
{
    QVector<QDevice *> held;
    for (QDevice *device : *this) {
        if (device->isHeld())
            held.append(device);
    }
    return held;
}

bool DeviceList::fitTableToUnits()
{
    bool changed = false;
    for (QDevice *device : qAsConst(*this))
        changed = device->takeOutIfBarred() || changed;
    for (QDevice *device : heldDevices())
        changed = device->placeHeld() || changed;
    return changed;
}

int DeviceList::findDeviceID(int row, int col) const
{
    // Unplaced devices sit at (-1, -1), which is no cell.
    if (row < 0 || col < 0)
        return -1;
    for (const QDevice *device : *this) {
        if (device->row() == row && device->col() == col)
            return device->getId();
    }
    return -1;
}
