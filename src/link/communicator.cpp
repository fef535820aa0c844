#include "link/communicator.h"

#include <QDebug>
#include <QMutexLocker>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <memory>

#include "link/command.h"
#include "link/unit.h"

namespace {

// ADC channels the audio-detection view reads, in reading order.
constexpr int VU_METER_CHANNELS[] = {75, 76, 89, 90, 103, 104, 117, 118};

// Character 17 starts the value of a data reply: 16 status digits, a comma.
constexpr int DATA_VALUE_START = 17;

constexpr quint64 BIT_REBOOTED = quint64(1) << 0;
constexpr quint64 BIT_BAD_PARAMETERS = quint64(1) << 37;
constexpr quint64 BIT_UNKNOWN_COMMAND = quint64(1) << 39;

// What the program sends a unit as it closes: after them nothing else.
bool isCloseCommand(const Command &command)
{
    return dynamic_cast<const CommandSL *>(&command) || dynamic_cast<const CommandST *>(&command);
}

bool parseStatusWord(const QString &reply, quint64 *word)
{
    bool ok = false;
    const quint64 value = reply.trimmed().toULongLong(&ok, 16);
    if (ok)
        *word = value;
    return ok;
}

} // namespace

Communicator::Communicator(Unit *unit, const PortRecord &port, QObject *parent)
    : QObject(parent), m_port(new QSerialPort(this)), m_unit(unit), m_firmware(QLatin1String(""))
{
    m_port->setPortName(port.systemLocation);
    qDebug() << "Communicator constructor " << serial() << QThread::currentThread();
    // A command slot running in this thread sends its command at once; one
    // reached from another thread makes the queue run later, here.
    connect(this, &Communicator::resetSleepTimer, this, &Communicator::processCommunication);
}

Communicator::~Communicator()
{
    close();
    qDeleteAll(m_queue);
    m_queue.clear();
}

QString Communicator::serial() const
{
    return m_unit->getSerialNumber();
}

bool Communicator::hasSleepCommands() const
{
    const int numIO = m_unit->getNumIO();
    return numIO == 96 || numIO == 64;
}

void Communicator::start()
{
    qDebug() << "Communicator started " << serial() << QThread::currentThread();
    connect(m_port, &QSerialPort::errorOccurred, this, &Communicator::onPortError,
            Qt::DirectConnection);
    if (!m_port->open(QIODevice::ReadWrite)) {
        qDebug() << "Communicator open failed " << m_port->errorString();
        close();
        return;
    }

    connect(m_unit, &Unit::clearCommandSent, this, &Communicator::addClearOutputsCommand);
    connect(m_unit, &Unit::routeCommandSent, this, &Communicator::addRouteCommand);
    connect(this, &Communicator::deviceRebooted, m_unit, &Unit::clearAndSendAllCommands);
    connect(m_unit, &Unit::frontInputsChanged, this, &Communicator::addFrontInputsCommand);
    connect(m_unit, &Unit::frontOutputsChanged, this, &Communicator::addFrontOutputsCommand);
    connect(m_unit, &Unit::master48vChanged, this, &Communicator::addMaster48vCommand);
    connect(m_unit, &Unit::device48vChanged, this, &Communicator::addDevice48vCommand);
    connect(m_unit, &Unit::sleepDevice, this, &Communicator::addSleepCommand);
    connect(m_unit, &Unit::wakeDevice, this, &Communicator::addWakeCommand);
    connect(m_unit, &Unit::setTimeout, this, &Communicator::addSetSleepTimeout);
    connect(m_unit, &Unit::getVUMeters, this, &Communicator::requestVUMeterValues);
    connect(m_unit, &Unit::markRequested, this, &Communicator::confirmMark);
    connect(this, &Communicator::markReached, m_unit, &Unit::markReached);

    // A child, so it cannot outlive the communicator even when its
    // deleteLater() is never processed.
    m_pollTimer = new QTimer(this);
    connect(m_pollTimer, &QTimer::timeout, this, &Communicator::processCommunication);
    m_pollTimer->start(POLL_INTERVAL_MS);

    emit deviceConnected(true);
    emit deviceRebooted();
}

void Communicator::onPortError(QSerialPort::SerialPortError error)
{
    if (error == QSerialPort::NoError)
        return;
    qDebug() << "Communicator error occured " << m_port->errorString();
    // At exit a failed exchange ends the sending: the close must not try
    // the rest of the queue. A wait cut short to leave the close commands
    // their time says nothing about the unit.
    if (m_exitDeadline.load() != 0 && !(error == QSerialPort::TimeoutError && m_waitCutForClose))
        m_stopSending.store(true);
    close();
}

void Communicator::close()
{
    if (m_flushing) {
        // A port error inside the flush below: that flush goes on with the
        // next command and then finishes the close itself.
        qDebug() << "why not close";
        return;
    }
    // Every queued command is still tried once, in order, before the port
    // closes; done once, iteratively, so a failing exchange cannot recurse.
    m_flushing = true;
    runQueue();
    m_flushing = false;

    qDebug() << "why not close";
    if (m_closed)
        return;
    // Set first: an error the closing itself raises ends at the test above.
    m_closed = true;
    qDebug() << "Communicator closed " << serial() << QThread::currentThread();
    if (m_pollTimer) {
        // close() may run inside the timer's own time-out.
        m_pollTimer->stop();
        m_pollTimer->deleteLater();
        m_pollTimer = nullptr;
    }
    m_port->close();
    emit finished();
    emit deviceConnected(false);
}

void Communicator::processCommunication()
{
    // Reached again from inside a running queue (a direct connection): the
    // running loop re-reads the queue and sends what was added. At exit
    // nothing is polled any more.
    if (m_running || m_exitDeadline.load() != 0)
        return;
    if (m_queue.isEmpty()) {
        enqueue(new CommandLO(serial()));
        addGetSleepingCommand();
    }
    runQueue();
}

void Communicator::runQueue()
{
    const bool wasRunning = m_running;
    m_running = true;
    while (!m_queue.isEmpty())
        execute(m_queue.takeFirst());
    m_running = wasRunning;
}

void Communicator::execute(Command *command)
{
    const std::unique_ptr<Command> owned(command);
    if (m_stopSending.load()) {
        qDebug() << "Communicator stopping, command dropped" << command->serialNumber();
        return;
    }
    // Requests that arrive after the close fail at once: a closed port keeps
    // the bytes a failed write left behind and would wait them out.
    if (!m_port->isOpen()) {
        qDebug() << "Communicator closed, command dropped" << command->serialNumber();
        return;
    }
    const qint64 exitDeadline = m_exitDeadline.load();
    // Whether this command's time is cut to leave the close commands theirs.
    bool reservedForClose = false;
    if (exitDeadline != 0) {
        // The program is ending: the last sends share one time budget, and
        // the close commands, which come last, must reach the unit.
        QDeadlineTimer deadline;
        deadline.setDeadline(exitDeadline);
        const qint64 left = deadline.remainingTime();
        reservedForClose = !isCloseCommand(*command) && closeCommandQueued();
        const qint64 own = reservedForClose ? qMax<qint64>(0, left - EXIT_CLOSE_RESERVE_MS) : left;
        if (own == 0) {
            qDebug() << "Communicator exit time is up, command dropped" << command->serialNumber();
            if (left == 0)
                m_stopSending.store(true);
            return;
        }
        command->setReplyTimeout(int(qMin<qint64>(Command::ReplyTimeoutMs, own)));
    }
    // A failed command is dropped, never resent. At exit a unit that failed
    // once is not tried again: it would hold the exit for every command. A
    // command whose wait the close commands' time cut short does not count.
    m_waitCutForClose = reservedForClose;
    const bool done = command->exec(m_port);
    m_waitCutForClose = false;
    if (!done) {
        if (exitDeadline != 0 && !reservedForClose)
            m_stopSending.store(true);
        return;
    }

    const QString reply = command->response();
    analyzeResponse(reply);
    quint64 word = 0;
    const bool isStatusReply = parseStatusWord(reply, &word);

    switch (command->cmdType()) {
    case Command::FirmwareVersion:
        if (reply.contains(QLatin1Char(','))) {
            QString firmware = reply.mid(DATA_VALUE_START);
            firmware.remove(QStringLiteral(" \r\n"));
            {
                QMutexLocker locker(&m_firmwareLock);
                m_firmware = firmware;
            }
            emit gotFirmwareVersion(firmware);
        }
        break;
    case Command::FanControl:
        if (isStatusReply) {
            qDebug() << "Fan Control Set!";
            qDebug() << "Response string: " << reply;
        }
        break;
    case Command::SleepingState:
        emit deviceAwake(reply.size() > DATA_VALUE_START
                         && reply.at(DATA_VALUE_START) == QLatin1Char('1'));
        break;
    case Command::AdcValue: {
        QString value = reply.mid(DATA_VALUE_START);
        value.remove(QStringLiteral("\r\n"));
        emit gotADCValue(value.toFloat(), static_cast<const CommandGB *>(command)->getID());
        break;
    }
    default:
        break;
    }
}

bool Communicator::closeCommandQueued() const
{
    return std::any_of(m_queue.cbegin(), m_queue.cend(),
                       [](const Command *queued) { return isCloseCommand(*queued); });
}

void Communicator::analyzeResponse(const QString &reply)
{
    // A data reply carries the same status word before its comma: a reboot
    // reported there is cleared by the "CL" that follows like any other, so
    // it must be answered here too or the unit keeps an empty state.
    quint64 word = 0;
    if (!parseStatusWord(reply.section(QLatin1Char(','), 0, 0), &word))
        return;
    if (word & BIT_REBOOTED) {
        qDebug() << "rebooted" << reply;
        emit deviceRebooted();
    }
    if (word & BIT_BAD_PARAMETERS)
        qDebug() << "bad parameters" << reply;
    if (word & BIT_UNKNOWN_COMMAND)
        qDebug() << "unknown USB command" << reply;
}

void Communicator::enqueue(Command *command)
{
    m_queue.append(command);
}

QString Communicator::getFirmwareVersion()
{
    QString firmware;
    {
        QMutexLocker locker(&m_firmwareLock);
        firmware = m_firmware;
    }
    if (firmware.isEmpty()) {
        if (QThread::currentThread() == thread())
            addGetFirmwareVersionCommand();
        else
            QMetaObject::invokeMethod(this, &Communicator::addGetFirmwareVersionCommand,
                                      Qt::QueuedConnection);
    }
    return firmware;
}

void Communicator::stopSending()
{
    m_stopSending.store(true);
}

void Communicator::finishSending(QDeadlineTimer deadline)
{
    // Seen at once by a queue run in progress, which then keeps to the
    // deadline; the rest runs after the requests already posted here.
    m_exitDeadline.store(qMax<qint64>(1, deadline.deadline()));
    QMetaObject::invokeMethod(this, &Communicator::finishQueue, Qt::QueuedConnection);
}

void Communicator::finishQueue()
{
    if (m_pollTimer)
        m_pollTimer->stop();
    // A port error inside these exchanges must not start a flush of its own.
    m_flushing = true;
    runQueue();
    m_flushing = false;
    m_stopSending.store(true);
    close();
    thread()->quit();
}

int Communicator::phantomChannel(int numIO, int inId)
{
    // Only the rear inputs are swapped; the front jacks (97, 98) and
    // anything outside the table keep their number.
    if ((numIO != 96 && numIO != 64) || inId < 1 || inId > numIO)
        return inId;
    switch ((inId - 1) % 16) {
    case 0:
        return inId + 1;
    case 1:
        return inId - 1;
    default:
        return inId;
    }
}

void Communicator::addClearOutputsCommand()
{
    enqueue(new CommandSF(serial()));
    emit resetSleepTimer();
}

void Communicator::addRouteCommand(int outId, int inId, bool enable)
{
    qDebug() << "Route Command" << outId << ":" << inId << (enable ? "true" : "false");
    // The slot may hold the routes of a larger model than the unit plugged
    // into it: a position the unit lacks is never sent to it.
    const int numIO = m_unit->getNumIO();
    if (outId < 1 || outId > numIO || inId < 1 || inId > numIO) {
        qDebug() << "Route outside the unit's I/O dropped" << serial() << numIO;
        return;
    }
    enqueue(new CommandSR(outId, inId, enable, serial()));
    emit resetSleepTimer();
}

void Communicator::addFrontInputsCommand(int state)
{
    enqueue(new CommandSI(state == 2, serial()));
    emit resetSleepTimer();
}

void Communicator::addFrontOutputsCommand(int state)
{
    enqueue(new CommandSO(state == 2, serial()));
    emit resetSleepTimer();
}

void Communicator::addMaster48vCommand(bool is48vOn)
{
    enqueue(new CommandEP(is48vOn, serial()));
    emit resetSleepTimer();
}

void Communicator::addDevice48vCommand(int inId, bool is48vOn)
{
    const int numIO = m_unit->getNumIO();
    if (!Unit::phantomChannels(numIO).contains(inId)) {
        qDebug() << "48 V outside the unit's channels dropped" << serial() << numIO << inId;
        return;
    }
    enqueue(new CommandSP(phantomChannel(numIO, inId), is48vOn, serial()));
    emit resetSleepTimer();
}

void Communicator::confirmMark(quint64 mark)
{
    emit markReached(mark);
}

void Communicator::addGetFirmwareVersionCommand()
{
    enqueue(new CommandGV(serial()));
}

void Communicator::addSetFanControl(double v1, double v2, double v3, double v4)
{
    if (QThread::currentThread() != thread()) {
        QMetaObject::invokeMethod(
            this, [this, v1, v2, v3, v4] { addSetFanControl(v1, v2, v3, v4); },
            Qt::QueuedConnection);
        return;
    }
    enqueue(new CommandSC(serial(), v1, v2, v3, v4));
    emit resetSleepTimer();
}

void Communicator::addSetSleepTimeout(int seconds)
{
    if (hasSleepCommands())
        enqueue(new CommandST(seconds, serial()));
}

void Communicator::addSleepCommand()
{
    if (hasSleepCommands())
        enqueue(new CommandSL(serial()));
}

void Communicator::addWakeCommand()
{
    if (hasSleepCommands())
        enqueue(new CommandWA(serial()));
}

void Communicator::addGetSleepingCommand()
{
    if (hasSleepCommands())
        enqueue(new CommandGZ(serial()));
}

void Communicator::addGetADCValueCommand(int ADCchannel)
{
    if (hasSleepCommands())
        enqueue(new CommandGB(ADCchannel, serial()));
    emit resetSleepTimer();
}

void Communicator::requestVUMeterValues()
{
    for (int channel : VU_METER_CHANNELS)
        addGetADCValueCommand(channel);
}
