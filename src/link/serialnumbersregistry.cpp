#include "link/serialnumbersregistry.h"

#include "kit/globals.h"
#include "link/metatypes.h"

#include <QDebug>
#include <QMutexLocker>
#include <QSettings>
#include <QVariant>

namespace {

const char GROUP[] = "Serials";
const char KEY_SERIALS[] = "serials";
const char KEY_FIRMWARES[] = "firmwares";
const char KEY_UNIT_TYPES[] = "unitTypes";

// Grows list with filler up to size entries; never shortens it.
template<typename T> void padTo(QList<T> &list, int size, const T &filler)
{
    while (list.size() < size)
        list.append(filler);
}

} // namespace

SerialNumbersRegistry::SerialNumbersRegistry(QSettings *settings) : settings(settings)
{
    // The unit types are stored as a QList<int> variant; make sure its stream
    // operators exist even if start-up forgot them, or the list would be lost.
    registerIntListType();

    int newOrders = 0;
    {
        QMutexLocker locker(&lock);
        initSerialsList(&m_currentSerials);
        newOrders += readSortedSerialsLocked(true) ? 1 : 0;
        newOrders += readSortedSerialsLocked(false) ? 1 : 0;
    }
    // Nothing can be connected yet; emitted for every new order all the same.
    for (int i = 0; i < newOrders; ++i)
        emit serialsOrderChanged();
}

SerialNumbersRegistry::~SerialNumbersRegistry() = default;

void SerialNumbersRegistry::initSerialsList(QStringList *list)
{
    list->clear();
    for (int i = 0; i < UNITS_NUMBER; ++i) {
        list->append(QString());
        m_unitTypes.append(0);
        m_firmwares.append(QString());
    }
}

void SerialNumbersRegistry::readSortedSerials(bool first)
{
    bool changed;
    {
        QMutexLocker locker(&lock);
        changed = readSortedSerialsLocked(first);
    }
    if (changed)
        emit serialsOrderChanged();
}

bool SerialNumbersRegistry::readSortedSerialsLocked(bool first)
{
    settings->beginGroup(GROUP);
    const QStringList serials = settings->value(KEY_SERIALS).toStringList();
    m_firmwares = settings->value(KEY_FIRMWARES).toStringList();
    m_unitTypes = storedIntList(settings->value(KEY_UNIT_TYPES));
    settings->endGroup();

    qDebug() << settings << "readSortedSerials" << serials << m_firmwares << m_unitTypes;

    if (serials.isEmpty()) {
        // No order stored yet: nothing to write back either.
        initSerialsList(&m_sortedSerials);
        return false;
    }
    // A hand-edited order (another length, a serial twice) still says where
    // the units it names belong: usableOrder() keeps that much of it.
    putNewOrderedSerialNumbersLocked(serials, !first);
    return true;
}

void SerialNumbersRegistry::writeSortedSerials() const
{
    QMutexLocker locker(&lock);
    writeSortedSerialsLocked();
}

void SerialNumbersRegistry::writeSortedSerialsLocked() const
{
    qDebug() << settings->fileName() << "writeSortedSerials" << m_sortedSerials << m_firmwares
             << m_unitTypes;
    settings->beginGroup(GROUP);
    settings->setValue(KEY_SERIALS, m_sortedSerials);
    settings->setValue(KEY_FIRMWARES, m_firmwares);
    settings->setValue(KEY_UNIT_TYPES, QVariant::fromValue(m_unitTypes));
    settings->endGroup();
}

int SerialNumbersRegistry::getAppropriateUnitIndex(const QString &serial) const
{
    QMutexLocker locker(&lock);
    qDebug() << "getAppropriateUnitIndex" << serial << m_sortedSerials << m_currentSerials;

    int result = -1;
    const int remembered = m_sortedSerials.indexOf(serial);
    if (remembered >= 0 && m_currentSerials.value(remembered).isEmpty()) {
        result = remembered;
    } else {
        // A unit not remembered (or whose place is taken) goes behind the
        // last remembered position, so it does not take an absent unit's slot
        // while there is room elsewhere.
        int n = 0;
        for (int k = UNITS_NUMBER - 1; k >= 0; --k) {
            if (!m_sortedSerials.value(k).isEmpty()) {
                n = k + 1;
                break;
            }
        }
        if (n < UNITS_NUMBER) {
            for (int i = n; i < m_currentSerials.size(); ++i) {
                if (m_currentSerials.at(i).isEmpty()) {
                    result = i;
                    break;
                }
            }
        }
        if (result < 0) {
            for (int i = m_currentSerials.size() - 1; i >= 0; --i) {
                if (m_currentSerials.at(i).isEmpty()) {
                    result = i;
                    break;
                }
            }
        }
    }

    qDebug() << "getAppropriateUnitIndex" << result;
    return result;
}

void SerialNumbersRegistry::registerSerialNumber(const QString &serial, int index,
                                                 QString firmware, int numIO)
{
    QMutexLocker locker(&lock);
    if (index < 0 || index >= UNITS_NUMBER) {
        qWarning() << "registerSerialNumber: no slot" << index << "for" << serial;
        return;
    }
    padTo(m_unitTypes, index + 1, 0);
    padTo(m_firmwares, index + 1, QString());
    m_currentSerials[index] = serial;
    m_firmwares[index] = firmware;
    m_unitTypes[index] = numIO;
    qDebug() << "registerSerialNumber" << serial << m_sortedSerials << m_currentSerials
             << m_firmwares << m_unitTypes << "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxx";
}

int SerialNumbersRegistry::unregisterSerialNumber(const QString &serial)
{
    QMutexLocker locker(&lock);
    const int index = m_currentSerials.indexOf(serial);
    if (index >= 0)
        m_currentSerials[index] = QString();
    return index;
}

void SerialNumbersRegistry::setFWforSerialNumber(const QString &serial, QString firmware)
{
    QMutexLocker locker(&lock);
    // The remembered position wins over the slot: the firmware belongs to the
    // position the unit is shown at once the order is applied.
    const int position = qMax(m_currentSerials.indexOf(serial), m_sortedSerials.indexOf(serial));
    if (position >= 0) {
        padTo(m_firmwares, position + 1, QString());
        m_firmwares[position] = firmware;
    }
    qDebug() << "setFWforSerialNumber" << m_currentSerials << m_firmwares << m_unitTypes
             << position;
}

bool SerialNumbersRegistry::areUnitsAllocatedCorrectly() const
{
    QMutexLocker locker(&lock);
    bool seenFree = false;
    for (const QString &serial : m_currentSerials) {
        if (serial.isEmpty())
            seenFree = true;
        else if (seenFree)
            return false;
    }
    return true;
}

void SerialNumbersRegistry::putNewOrderedSerialNumbers(const QStringList &list, bool save)
{
    {
        QMutexLocker locker(&lock);
        putNewOrderedSerialNumbersLocked(list, save);
    }
    // Emitted outside the lock: the dispatcher's receiver reads the lists.
    emit serialsOrderChanged();
}

QStringList SerialNumbersRegistry::usableOrder(const QStringList &list)
{
    QStringList order = list.mid(0, UNITS_NUMBER);
    while (order.size() < UNITS_NUMBER)
        order.append(QString());
    for (int i = 0; i < order.size(); ++i) {
        if (!order.at(i).isEmpty() && order.indexOf(order.at(i)) < i)
            order[i] = QString();
    }
    return order;
}

void SerialNumbersRegistry::putNewOrderedSerialNumbersLocked(const QStringList &given, bool save)
{
    const QStringList list = usableOrder(given);
    qDebug() << "putNewOrderedSerialNumbers" << given << m_currentSerials << m_firmwares
             << m_unitTypes << "YYYYYYYYYYYYYY";

    QList<int> types;
    QStringList firmwares;
    for (int i = 0; i < list.size(); ++i) {
        types.append(0);
        firmwares.append(QString());
    }
    for (int i = 0; i < list.size(); ++i) {
        if (list.at(i).isEmpty())
            continue;
        const int j = m_currentSerials.indexOf(list.at(i));
        qDebug() << j;
        // A unit connected now brings the values of its slot; an absent one
        // those of its remembered position, which a new order may move it
        // from (a row of the multi-unit setup dragged); one not remembered
        // keeps what its position held. Positions past the end of a short
        // stored list have nothing to keep.
        const int remembered = m_sortedSerials.indexOf(list.at(i));
        const int from = j >= 0 ? j : (remembered >= 0 ? remembered : i);
        types[i] = m_unitTypes.value(from, 0);
        firmwares[i] = m_firmwares.value(from);
    }
    qDebug() << types << firmwares;

    m_unitTypes = types;
    m_firmwares = firmwares;
    m_sortedSerials = list;

    if (save)
        writeSortedSerialsLocked();
}

bool SerialNumbersRegistry::removeOfflineSerialNumber(const QString &serial)
{
    QMutexLocker locker(&lock);
    if (serial.isEmpty() || m_currentSerials.contains(serial))
        return false;
    const int position = m_sortedSerials.indexOf(serial);
    if (position < 0)
        return false;

    // Blank the position instead of removing it: removing would move every
    // unit behind it one slot up at the next start.
    const int size = qMax(m_sortedSerials.size(), UNITS_NUMBER);
    padTo(m_sortedSerials, size, QString());
    padTo(m_unitTypes, size, 0);
    padTo(m_firmwares, size, QString());
    while (m_unitTypes.size() > size)
        m_unitTypes.removeLast();
    while (m_firmwares.size() > size)
        m_firmwares.removeLast();

    m_sortedSerials[position] = QString();
    m_unitTypes[position] = 0;
    m_firmwares[position] = QString();
    qDebug() << "removeOfflineSerialNumber" << serial << position;
    writeSortedSerialsLocked();
    return true;
}

void SerialNumbersRegistry::setRememberedModel(const QString &serial, int numIO)
{
    QMutexLocker locker(&lock);
    const int position = m_sortedSerials.indexOf(serial);
    if (serial.isEmpty() || position < 0 || m_currentSerials.contains(serial))
        return;
    padTo(m_unitTypes, position + 1, 0);
    m_unitTypes[position] = numIO;
    writeSortedSerialsLocked();
}

QStringList SerialNumbersRegistry::sortedSerials() const
{
    QMutexLocker locker(&lock);
    return m_sortedSerials;
}

QStringList SerialNumbersRegistry::currentSerials() const
{
    QMutexLocker locker(&lock);
    return m_currentSerials;
}

QList<int> SerialNumbersRegistry::unitTypes() const
{
    QMutexLocker locker(&lock);
    return m_unitTypes;
}

QStringList SerialNumbersRegistry::currentFirmwares() const
{
    QMutexLocker locker(&lock);
    return m_firmwares;
}
