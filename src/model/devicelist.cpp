#include "model/devicelist.h"

#include <QDebug>
#include <QElapsedTimer>
#include <QSettings>

#include "model/qdevice.h"

bool DeviceList::writeAllDevices(QSettings &s, bool routingFile)
{
    for (QDevice *device : qAsConst(*this)) {
        // A routing file stores the committed description: edits still open
        // in the hardware setup are dropped first.
        if (routingFile)
            device->cancelChangesFromHardwareSetupMenu();
        device->saveChangesFromHardwareSetupMenu();
        device->writeSettings(s, routingFile);
    }
    for (QDevice *device : qAsConst(*this))
        device->saveChangesFromHardwareSetupMenu();
    s.sync();
    const bool written = s.status() == QSettings::NoError;
    if (!written)
        qWarning() << "Devices could not be written to" << s.fileName() << "status" << s.status();
    for (QDevice *device : qAsConst(*this))
        device->redraw(true);
    return written;
}

void DeviceList::readAllDevices(QSettings &s, bool routingFile, bool keepName, bool redrawList)
{
    QElapsedTimer timer;
    timer.start();
    for (QDevice *device : qAsConst(*this)) {
        device->loadSettings(s, routingFile, keepName);
        // The edited copies follow what was just read, so the commit only
        // places the device again.
        device->cancelChangesFromHardwareSetupMenu();
        device->saveChangesFromHardwareSetupMenu();
    }
    qDebug() << "time: " << timer.elapsed() << redrawList;
    for (QDevice *device : qAsConst(*this))
        device->redraw(redrawList);
    qDebug() << "time: " << timer.elapsed();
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
