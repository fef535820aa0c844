#pragma once

#include <QDeadlineTimer>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QSerialPort>
#include <QString>

#include <atomic>

#include "link/portrecord.h"

class Command;
class QTimer;
class Unit;

// Talks to one connected ORBIK unit. The dispatcher creates it with the unit's
// slot and port, moves it to a thread of its own and starts it; from then on
// it owns the serial port, turns the slot's signals into commands, keeps them
// in a first-in first-out queue, runs the queue on demand and every
// POLL_INTERVAL_MS (polling the unit with "LO", and "GZ" on 64/96-I/O units,
// when nothing else waits), and reports what the replies say.
//
// Everything but the operations marked thread-safe runs in the
// communicator's own thread, which blocks during each exchange.
class Communicator : public QObject
{
    Q_OBJECT
public:
    static constexpr int POLL_INTERVAL_MS = 2500;
    // At exit the commands queued before the close commands (sleep, sleep
    // time-out) leave them this much of the time: a state still going out
    // as the program ends must not keep them from the unit.
    static constexpr int EXIT_CLOSE_RESERVE_MS = 1000;

    // Opens nothing yet: the port is opened by start(), in the own thread.
    Communicator(Unit *unit, const PortRecord &port, QObject *parent = nullptr);
    ~Communicator() override;

    // Thread-safe and never blocks: the firmware text of the last good "GV"
    // reply, empty until then. While it is empty a "GV" request is queued
    // (in the communicator's thread); it goes out with the next queue run.
    QString getFirmwareVersion();

    // Thread-safe: from now on queued commands are dropped unsent.
    void stopSending();

    // Thread-safe, for the program's exit (the dispatcher calls it as it
    // stops): the commands queued so far, and those requested before this
    // call, are sent in order until one fails or `deadline` passes (each
    // wait is cut to the time left); the rest is dropped. Commands queued
    // before a close command stop EXIT_CLOSE_RESERVE_MS earlier, so the
    // close commands still go out. Then the port closes and the
    // communicator's thread is told to quit. An exchange in flight is
    // waited out.
    void finishSending(QDeadlineTimer deadline);

    // Interprets a status reply: bit 0 "rebooted" (answered with
    // deviceRebooted()), bits 37 and 39 only logged.
    void analyzeResponse(const QString &reply);

    // The channel "SP" carries for 48 V input inId: the first two inputs of
    // every block of 16 are swapped on 64- and 96-I/O units.
    static int phantomChannel(int numIO, int inId);

signals:
    void finished();
    void deviceConnected(bool connectionStatus);
    void deviceRebooted();
    void gotFirmwareVersion(QString);
    void deviceAwake(bool sleepState);
    void gotADCValue(float value, int ADCNum);
    void resetSleepTimer();
    // The answer to confirmMark().
    void markReached(quint64 mark);

public slots:
    void start();
    void close();

    void addClearOutputsCommand();
    // A route or a 48 V channel outside the unit's own I/O (as its model
    // numbers them, Unit::phantomChannels for 48 V) is dropped unsent.
    void addRouteCommand(int outId, int inId, bool enable);
    void addFrontInputsCommand(int state);
    void addFrontOutputsCommand(int state);
    void addMaster48vCommand(bool is48vOn);
    void addDevice48vCommand(int inId, bool is48vOn);
    void addGetFirmwareVersionCommand();
    // Thread-safe: called from another thread it is handed to the
    // communicator's thread as a queued call.
    void addSetFanControl(double v1, double v2, double v3, double v4);
    void addSetSleepTimeout(int seconds);
    void addSleepCommand();
    void addWakeCommand();
    void addGetSleepingCommand();
    void addGetADCValueCommand(int ADCchannel);

    void requestVUMeterValues();
    // Answers with markReached(mark): every command queued before it has
    // been sent by then (each request runs the queue as it queues).
    void confirmMark(quint64 mark);

private slots:
    void processCommunication();
    void onPortError(QSerialPort::SerialPortError error);

private:
    bool hasSleepCommands() const;
    QString serial() const;
    void enqueue(Command *command);
    // Sends the queue until it is empty, re-reading it on every turn.
    void runQueue();
    void execute(Command *command);
    // Whether a sleep or sleep time-out command waits in the queue.
    bool closeCommandQueued() const;
    // The last step of finishSending(), in the own thread.
    void finishQueue();

    bool m_closed = false;
    QSerialPort *m_port;
    Unit *m_unit;
    QTimer *m_pollTimer = nullptr;
    QList<Command *> m_queue;
    QString m_firmware;
    mutable QMutex m_firmwareLock;

    // A port error inside an exchange calls close() from within the queue
    // run; these keep that from sending a command twice or recursing.
    bool m_running = false;
    bool m_flushing = false;
    std::atomic<bool> m_stopSending{false};
    // At exit: the exchange under way has its waits cut short so that the
    // close commands queued behind it keep their time.
    bool m_waitCutForClose = false;
    // Set by finishSending(): the deadline (QDeadlineTimer::deadline()) of
    // the exit's last sends; 0 while the program runs.
    std::atomic<qint64> m_exitDeadline{0};
};
