#pragma once

#include <QList>
#include <QVector>

class QDevice;
class QSettings;

// All 1,920 devices in id order (entry i is the device with id i), with the
// bulk write, read and compare of the "Devices" group. The main window owns
// the list and the devices; the list deletes nothing. GUI thread only; every
// call takes the settings object and keeps nothing of it.
class DeviceList : public QList<QDevice *>
{
public:
    DeviceList() = default;

    // Commits every device's edits (after dropping pending hardware-setup
    // edits when writing a routing file), writes the group, syncs and redraws
    // every device. Returns false when this write was refused (the file
    // could not be written), whatever an earlier write of `s` met.
    bool writeAllDevices(QSettings &s, bool routingFile);
    // With routingFile the devices also take their stored cells: a position
    // its unit does not have stays out of the table, and of two records of
    // one cell only the one the cell shows (the highest id) stays placed.
    void readAllDevices(QSettings &s, bool routingFile, bool keepName, bool redrawList);
    // Whether every device the stored group places in the table agrees with
    // the present description.
    bool compareAllDevices(QSettings &s) const;
    bool writeHardwareList(QSettings &s);
    // Whether a hardware-list file holds a whole list rather than part of
    // one (a file cut short, an entry lost): every device entry it says it
    // holds. A list in this program's numbering holds all 1,920, each with
    // all its description keys, and the unit setup written with them; one
    // of an older numbering holds the entries up to its last one, each with
    // one description key at least (the keys it lacks read as defaults).
    static bool holdsWholeHardwareList(QSettings &file);
    void readHardwareList(QSettings &s);
    // After a description is read: every pair whole, as the upper
    // position's PAIR box shows it (QDevice::keepPairWhole).
    void keepPairsWhole();
    QVector<QDevice *> getAllUsedDevices() const;
    // Gear the routing keeps out of the table until its position exists
    // (QDevice::isHeld).
    QVector<QDevice *> heldDevices() const;
    // The table after the units' models changed: gear it may not hold now
    // leaves it (held where only its position is missing), held gear whose
    // position now exists comes back to its cell. Whether any device came
    // or went; the caller updates the routes.
    bool fitTableToUnits();
    // The id of the first device, in id order, whose own cell is (row, col);
    // -1 when none is.
    int findDeviceID(int row, int col) const;

private:
    void takeOutHiddenDevices();
};
