#pragma once

#include <QDeadlineTimer>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QReadWriteLock>
#include <QSet>
#include <QString>
#include <QStringList>

#include <atomic>
#include <memory>

#include "link/portrecord.h"

class AppNapDisabler;
class Communicator;
class PortLister;
class QThread;
class QTimer;
class SerialNumbersRegistry;
class UnitList;

// Finds the ORBIK units. Every SCAN_INTERVAL_MS it lists the serial ports,
// keeps the units not yet connected, asks the registry for their slot, probes
// them with "LO", fills the slot's Unit and starts one Communicator per unit
// in a thread of its own. It owns those communicators and threads (keyed by
// serial number) and their teardown, keeps the connection state, re-assigns
// units when the user's order changes, collects firmware versions and
// forwards the communicators' notifications.
//
// Lives in a thread of its own: construct it in the GUI thread, move it to a
// QThread whose finished() is connected to its deleteLater(), start the
// thread and invoke start() there. setFanControl(), isPaused() and
// connectionState() may be called from any thread; the slots are meant to be
// reached through queued connections (onPauseScanning() then takes effect
// after a scan in progress); the rest runs in the dispatcher thread.
class Dispatcher : public QObject
{
    Q_OBJECT
public:
    enum ConnectionState : qint32 {
        STATE_CONNECTED = 0,
        STATE_DISCONNECTED = 1,
        STATE_BAD_ALLOCATION = 2
    };

    static constexpr int SCAN_INTERVAL_MS = 500;
    static constexpr int PROBE_TIMEOUT_MS = 1000;
    static constexpr int FIRMWARE_QUERY_DELAY_MS = 200;

    // lister null: the system's ports (an owned SystemPortLister).
    Dispatcher(UnitList *unitList, SerialNumbersRegistry *registry, QObject *parent = nullptr,
               PortLister *lister = nullptr);
    // Runs in the dispatcher thread as it ends. Every connected unit is sent
    // what is still queued for it (Communicator::finishSending): in order,
    // up to the first failed exchange, within a few seconds in all, however
    // many units stay silent.
    ~Dispatcher() override;

    QList<PortRecord> getAvailablePorts() const;
    bool isLegitimateDevice(const PortRecord &info) const;
    QString getSerialNumber(const PortRecord &info) const;
    void registerPort(const PortRecord &info);
    void unregisterPort(const QString &serial);
    void unregisterSerialNumber(const QString &serial);
    void getFirmwareVersion(QString serial);
    void onGotFirmwareVersion(QString serial, const QString &version);

    // Sends "SC" with the four values to every connected unit. Safe from the
    // GUI thread: the broadcast is handed to the dispatcher thread.
    void setFanControl(double a, double b, double c, double d);

    bool isPaused() const;
    ConnectionState connectionState() const;

signals:
    void deviceConnected(bool connectionStatus);
    void gotFirmwareVersion(QStringList);
    void unitsAllocatedBad();
    void closePort();
    void resetSleepTime();
    void deviceAwakeState(bool sleepState);
    void gotADCValue(float value, int ADCNum);
    // After a scan of the ports, once every unit it found has its
    // communicator started (or given up): what is sent to the units from
    // then on reaches each unit found.
    void scanned();

public slots:
    void start();
    void onPauseScanning();
    void onResumeScanning();

private slots:
    void processCommunication();
    void reorderUnits();

private:
    bool probe(const PortRecord &info) const;
    // Waits for the thread until `deadline` (telling it to quit first when
    // `quit` is set), then frees it.
    void stopUnitThread(QThread *thread, QDeadlineTimer deadline, bool quit);
    void updateConnectionState();
    void onCommunicatorFinished(const QString &serial, Communicator *communicator);
    void onCommunicatorStarted(Communicator *communicator);
    void scheduleFirmwareQuery();
    void queryAllFirmwareVersions();
    void onCommunicatorFirmwareVersion(const QString &serial, const QString &version);
    // Run in the reporting unit's thread.
    void forwardADCValue(float value, int ADCNum);
    void forwardAwakeState(bool sleepState);

    bool paused = false;
    UnitList *unitList;
    SerialNumbersRegistry *registry;
    // Both maps are used in the dispatcher thread only.
    QMap<QString, Communicator *> communicators;
    QMap<QString, QThread *> threads;
    // Communicators whose start() has not returned yet (it may also give
    // up); scanned() waits for them. Only compared, never dereferenced.
    QSet<Communicator *> startingCommunicators;
    // Threads of finished communicators, told to quit; each deletes itself
    // once it has ended. Stopping waits for them too: their communicators
    // still use the unit slots until they are gone.
    QList<QPointer<QThread>> retiringThreads;
    mutable QReadWriteLock pauseLock;
    std::atomic<qint32> state{STATE_DISCONNECTED};
    std::unique_ptr<AppNapDisabler> appNapDisabler;

    PortLister *lister;
    std::unique_ptr<PortLister> ownedLister;
    QTimer *scanTimer = nullptr;
    // Ports refused for an empty serial number, logged once each.
    QSet<QString> refusedPorts;
};
