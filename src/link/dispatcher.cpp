#include "link/dispatcher.h"

#include <QDeadlineTimer>
#include <QDebug>
#include <QReadLocker>
#include <QSerialPort>
#include <QThread>
#include <QTimer>
#include <QWriteLocker>

#include "kit/globals.h"
#include "link/appnapdisabler.h"
#include "link/command.h"
#include "link/communicator.h"
#include "link/serialnumbersregistry.h"
#include "link/systemportlister.h"
#include "link/unit.h"
#include "link/unitlist.h"

namespace {

// At exit each unit gets this long to take the commands still queued for it
// (the units are served in parallel, each by its own thread).
constexpr int EXIT_SEND_MS = 3000;
// How long stopping waits for a unit's thread in all: an exchange in flight
// (a command and its "CL", each a write and a reply wait) is waited out, the
// sends after it keep to EXIT_SEND_MS.
constexpr int UNIT_THREAD_STOP_MS = 4 * Command::ReplyTimeoutMs + 1000;

} // namespace

Dispatcher::Dispatcher(UnitList *unitList, SerialNumbersRegistry *registry, QObject *parent,
                       PortLister *lister)
    : QObject(parent), unitList(unitList), registry(registry), lister(lister)
{
    if (!this->lister) {
        ownedLister = std::make_unique<SystemPortLister>();
        this->lister = ownedLister.get();
    }
    connect(registry, &SerialNumbersRegistry::serialsOrderChanged, this, &Dispatcher::reorderUnits);
    connect(this, &Dispatcher::deviceConnected, this, &Dispatcher::scheduleFirmwareQuery);
    appNapDisabler = std::make_unique<AppNapDisabler>();
}

Dispatcher::~Dispatcher()
{
    qDebug() << "~Dispatcher()" << QThread::currentThread();
    const QDeadlineTimer sendDeadline(EXIT_SEND_MS);
    const QDeadlineTimer stopDeadline(UNIT_THREAD_STOP_MS);
    for (Communicator *communicator : qAsConst(communicators)) {
        // Nothing a communicator reports may reach a dispatcher being torn
        // down. What the program queued last (sleep, time-out) still goes
        // out, within the time budget; each thread quits once that is done.
        disconnect(communicator, nullptr, this, nullptr);
        communicator->finishSending(sendDeadline);
        communicator->deleteLater();
    }
    communicators.clear();
    for (QThread *thread : qAsConst(threads))
        stopUnitThread(thread, stopDeadline, false);
    threads.clear();
    for (const QPointer<QThread> &thread : qAsConst(retiringThreads)) {
        if (thread)
            stopUnitThread(thread, stopDeadline, true);
    }
    retiringThreads.clear();
    appNapDisabler.reset();
}

void Dispatcher::stopUnitThread(QThread *thread, QDeadlineTimer deadline, bool quit)
{
    if (!thread->isFinished()) {
        qDebug() << "~Dispatcher() before wait" << thread;
        if (quit)
            thread->quit();
        if (!thread->wait(deadline)) {
            // Not expected: deleting a running thread would abort the
            // program, so it is left to the process exit.
            qWarning() << "~Dispatcher() unit thread does not stop, left running" << thread;
            return;
        }
        qDebug() << "~Dispatcher() after wait" << thread;
    }
    // The dispatcher's event loop has ended: a deleteLater() would never run.
    delete thread;
}

void Dispatcher::start()
{
    qDebug() << "Dispatcher::start()";
    scanTimer = new QTimer(this);
    connect(scanTimer, &QTimer::timeout, this, &Dispatcher::processCommunication);
    scanTimer->start(SCAN_INTERVAL_MS);
}

void Dispatcher::processCommunication()
{
    {
        QReadLocker locker(&pauseLock);
        if (paused)
            return;
    }
    const QList<PortRecord> ports = getAvailablePorts();
    for (const PortRecord &port : ports)
        registerPort(port);
    updateConnectionState();
    if (startingCommunicators.isEmpty())
        emit scanned();
}

QList<PortRecord> Dispatcher::getAvailablePorts() const
{
    QList<PortRecord> ports;
    const QList<PortRecord> all = lister->availablePorts();
    for (const PortRecord &port : all) {
        if (isLegitimateDevice(port) && !communicators.contains(getSerialNumber(port)))
            ports << port;
    }
    return ports;
}

bool Dispatcher::isLegitimateDevice(const PortRecord &info) const
{
    return info.isUnit();
}

QString Dispatcher::getSerialNumber(const PortRecord &info) const
{
    return info.serialNumber;
}

void Dispatcher::registerPort(const PortRecord &info)
{
    const QString serial = getSerialNumber(info);
    if (serial.isEmpty()) {
        // The registry cannot tell an empty serial number from a free slot,
        // and the communicator map could hold only one such unit.
        if (!refusedPorts.contains(info.systemLocation)) {
            refusedPorts.insert(info.systemLocation);
            qWarning() << "Unit refused: it reports no serial number" << info.systemLocation;
        }
        return;
    }
    const int slot = registry->getAppropriateUnitIndex(serial);
    Unit *unit = unitList->unitAt(slot);
    if (communicators.contains(serial) || !unit)
        return;

    qDebug() << "Enumerate " << serial << QThread::currentThread();
    if (!probe(info))
        return;

    unit->setConnectedUnit(serial, PortRecord::ioCountForProductId(info.productId));
    qDebug() << unit << unit->getNumIO();
    registry->registerSerialNumber(serial, slot, QString(), unit->getNumIO());

    auto *communicator = new Communicator(unit, info);
    communicators.insert(serial, communicator);
    connect(communicator, &Communicator::finished, this,
            [this, serial, communicator] { onCommunicatorFinished(serial, communicator); });
    connect(communicator, &Communicator::resetSleepTimer, this, &Dispatcher::resetSleepTime);

    auto *thread = new QThread;
    threads.insert(serial, thread);
    communicator->moveToThread(thread);

    connect(thread, &QThread::started, communicator, &Communicator::start);
    // Queued here once start() has returned in the unit's thread, so all that
    // start() posts (its connection, its full state) comes first.
    startingCommunicators.insert(communicator);
    connect(thread, &QThread::started, this,
            [this, communicator] { onCommunicatorStarted(communicator); });
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    // Run in the unit's thread, so the forwarded values need no hop here.
    connect(communicator, &Communicator::gotADCValue, this, &Dispatcher::forwardADCValue,
            Qt::DirectConnection);
    connect(communicator, &Communicator::deviceAwake, this, &Dispatcher::forwardAwakeState,
            Qt::DirectConnection);
    connect(communicator, &Communicator::deviceConnected, this, &Dispatcher::deviceConnected);
    connect(communicator, &Communicator::gotFirmwareVersion, this,
            [this, serial](const QString &version) { onCommunicatorFirmwareVersion(serial, version); });

    thread->start(QThread::InheritPriority);
}

void Dispatcher::onCommunicatorStarted(Communicator *communicator)
{
    if (startingCommunicators.remove(communicator) && startingCommunicators.isEmpty())
        emit scanned();
}

bool Dispatcher::probe(const PortRecord &info) const
{
    QSerialPort port;
    port.setPortName(info.systemLocation);
    if (!port.open(QIODevice::ReadWrite))
        return false;
    port.write("LO\n\r", 4);
    bool answered = false;
    if (port.waitForBytesWritten(PROBE_TIMEOUT_MS) && port.waitForReadyRead(PROBE_TIMEOUT_MS)) {
        QByteArray bytes = port.readAll();
        const int nul = bytes.indexOf('\0');
        if (nul >= 0)
            bytes.truncate(nul);
        answered = !bytes.isEmpty();
    }
    port.close();
    return answered;
}

void Dispatcher::updateConnectionState()
{
    if (!registry->areUnitsAllocatedCorrectly()) {
        if (state != STATE_BAD_ALLOCATION) {
            qDebug() << "STATE_BAD_ALLOCATION";
            state = STATE_BAD_ALLOCATION;
            emit unitsAllocatedBad();
        }
    } else if (communicators.isEmpty()) {
        if (state != STATE_DISCONNECTED) {
            qDebug() << "STATE_DISCONNECTED";
            state = STATE_DISCONNECTED;
            emit deviceConnected(false);
        }
    } else if (state != STATE_CONNECTED) {
        qDebug() << "STATE_CONNECTED";
        state = STATE_CONNECTED;
        emit deviceConnected(true);
    }
}

Dispatcher::ConnectionState Dispatcher::connectionState() const
{
    return static_cast<ConnectionState>(state.load());
}

void Dispatcher::onCommunicatorFinished(const QString &serial, Communicator *communicator)
{
    // The dispatcher alone frees a communicator, and only once it has left
    // the maps, so nothing here can reach a freed one. Its deferred delete is
    // posted before its thread is told to quit, so it runs in that thread,
    // at the latest as the thread ends.
    if (communicators.value(serial) == communicator) {
        communicators.remove(serial);
        QThread *thread = threads.take(serial);
        communicator->deleteLater();
        if (thread) {
            thread->quit();
            retiringThreads.removeAll(QPointer<QThread>());
            retiringThreads << thread;
        }
    }
    unregisterSerialNumber(serial);
}

void Dispatcher::unregisterSerialNumber(const QString &serial)
{
    const int slot = registry->unregisterSerialNumber(serial);
    if (Unit *unit = unitList->unitAt(slot)) {
        unit->setSerialNumber(QString());
        qDebug() << "unregisterSerialNumber" << slot;
    }
}

void Dispatcher::unregisterPort(const QString &serial)
{
    qDebug() << "unregisterPort" << serial << communicators;
    unregisterSerialNumber(serial);
    Communicator *communicator = communicators.value(serial);
    if (!communicator)
        return;
    // Only this communicator closes; it stays in the maps until it finishes.
    const auto connection =
        connect(this, &Dispatcher::closePort, communicator, &Communicator::close, Qt::QueuedConnection);
    emit closePort();
    disconnect(connection);
}

void Dispatcher::reorderUnits()
{
    qDebug() << "reorderUnits" << communicators << threads;
    const QStringList current = registry->currentSerials();
    const QStringList sorted = registry->sortedSerials();
    for (int i = 0; i < UNITS_NUMBER; ++i) {
        const QString serial = current.value(i);
        if (!serial.isEmpty() && serial != sorted.value(i))
            unregisterPort(serial);
    }
}

void Dispatcher::scheduleFirmwareQuery()
{
    QTimer::singleShot(FIRMWARE_QUERY_DELAY_MS, this, &Dispatcher::queryAllFirmwareVersions);
}

void Dispatcher::queryAllFirmwareVersions()
{
    const QStringList serials = communicators.keys();
    for (const QString &serial : serials)
        getFirmwareVersion(serial);
}

void Dispatcher::getFirmwareVersion(QString serial)
{
    Communicator *communicator = communicators.value(serial);
    if (!communicator)
        return;
    // Empty: a "GV" is now queued; its report arrives through
    // onCommunicatorFirmwareVersion().
    const QString version = communicator->getFirmwareVersion();
    if (!version.isEmpty())
        onGotFirmwareVersion(serial, version);
}

void Dispatcher::onCommunicatorFirmwareVersion(const QString &serial, const QString &version)
{
    onGotFirmwareVersion(serial, version);
}

void Dispatcher::onGotFirmwareVersion(QString serial, const QString &version)
{
    registry->setFWforSerialNumber(serial, version);
    qDebug() << serial << version;
    emit gotFirmwareVersion(registry->currentFirmwares());
}

void Dispatcher::setFanControl(double a, double b, double c, double d)
{
    if (QThread::currentThread() != thread()) {
        // The communicator map belongs to the dispatcher thread.
        QMetaObject::invokeMethod(
            this, [this, a, b, c, d] { setFanControl(a, b, c, d); }, Qt::QueuedConnection);
        return;
    }
    const QMap<QString, Communicator *> copy = communicators;
    for (Communicator *communicator : copy)
        communicator->addSetFanControl(a, b, c, d);
}

void Dispatcher::forwardADCValue(float value, int ADCNum)
{
    emit gotADCValue(value, ADCNum);
}

void Dispatcher::forwardAwakeState(bool sleepState)
{
    emit deviceAwakeState(sleepState);
}

bool Dispatcher::isPaused() const
{
    QReadLocker locker(&pauseLock);
    return paused;
}

void Dispatcher::onPauseScanning()
{
    QWriteLocker locker(&pauseLock);
    paused = true;
}

void Dispatcher::onResumeScanning()
{
    QWriteLocker locker(&pauseLock);
    paused = false;
}
