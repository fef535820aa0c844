#pragma once

#include <QList>
#include <QMutex>
#include <QObject>
#include <QStringList>

class QSettings;

// Remembers which unit belongs in which of the UNITS_NUMBER unit slots: the
// user's unit order (stored in the group "Serials"), the slots occupied right
// now, and per position the unit's I/O count and firmware text.
//
// The registry lives in the GUI thread but the dispatcher thread asks it for
// slots and reports registrations, departures and firmware versions. Every
// public operation therefore runs under one mutex and sees the four lists as
// a whole; the list getters hand out copies. The settings store is touched
// only from the GUI thread (construction, saving, offline removal).
class SerialNumbersRegistry : public QObject
{
    Q_OBJECT
public:
    explicit SerialNumbersRegistry(QSettings *settings);
    ~SerialNumbersRegistry() override;

    void readSortedSerials(bool first);
    void writeSortedSerials() const;

    // The slot for a unit just found, or -1 when every slot is occupied.
    int getAppropriateUnitIndex(const QString &serial) const;
    void registerSerialNumber(const QString &serial, int index, QString firmware, int numIO);
    // The slot that held serial, now free, or -1 when it held none.
    int unregisterSerialNumber(const QString &serial);
    void setFWforSerialNumber(const QString &serial, QString firmware);
    bool areUnitsAllocatedCorrectly() const;
    // Takes usableOrder(list) as the user's unit order.
    void putNewOrderedSerialNumbers(const QStringList &list, bool save);
    // What an order can tell of which unit belongs where, whatever hands it
    // in (a hand-edited store): its first UNITS_NUMBER entries, padded with
    // empty ones, and a serial number that stands twice only at its first
    // position, so no unit is given two slots and no other slot moves.
    static QStringList usableOrder(const QStringList &list);

    // Forgets a stored unit that is not connected: its position in the user
    // order, its I/O count and its firmware text become empty, the lists keep
    // UNITS_NUMBER entries so the other units keep their positions, and the
    // group is saved. False, with nothing changed, when serial is empty, is
    // not in the user order, or is registered in a slot right now.
    bool removeOfflineSerialNumber(const QString &serial);

    // The model the user gave the slot of a remembered unit that is not
    // connected: the order remembers it for that unit, as if reported, until
    // the unit reports its own, and saves the group. Nothing for a serial
    // number not in the order or connected now.
    void setRememberedModel(const QString &serial, int numIO);

    // Copies taken under the lock.
    QStringList sortedSerials() const;
    QStringList currentSerials() const;
    QList<int> unitTypes() const;
    QStringList currentFirmwares() const;

signals:
    void serialsOrderChanged();

private:
    // The helpers below expect the caller to hold the lock.
    void initSerialsList(QStringList *list);
    bool readSortedSerialsLocked(bool first);
    void writeSortedSerialsLocked() const;
    void putNewOrderedSerialNumbersLocked(const QStringList &list, bool save);

    QSettings *settings;
    QStringList m_sortedSerials;
    QStringList m_currentSerials;
    QList<int> m_unitTypes;
    QStringList m_firmwares;
    mutable QMutex lock;
};
