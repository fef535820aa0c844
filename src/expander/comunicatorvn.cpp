/*
 * Finds expander serial ports by vendor id, product id and device name, opens each new one,
 * queries it for serial number, firmware, name and per-channel settings, and lists it as a UnitVN
 * announced through newUnit. A scan timer, running while bypassVN(true) holds, looks for new
 * ports; a keep-alive timer polls each listed unit's reading on "GA,5" and emits updatedUnitState
 * when its powered state flips. All traffic goes through sendMessageToPort(), which holds the
 * unit's mutex for one command and one reply line and strips the status field from the reply.
 * Disconnected units move from units to retired and are deleted in the destructor, so announced
 * pointers stay valid; gain changes ramp one step at a time through a signal connected to its own
 * slot.
 */
#include "expander/comunicatorvn.h"

#include "expander/unitvn.h"
#include "kit/globals.h"
#include "link/portlister.h"
#include "link/systemportlister.h"

#include <QDeadlineTimer>
#include <QDebug>
#include <QMetaEnum>
#include <QMutexLocker>
#include <QPointer>
#include <QThread>
#include <QTimer>

namespace {

// Returned by sendMessageToPort() when no byte of a reply arrives; callers compare against it.
const QString CONNECTION_ERROR = QStringLiteral("CONNECTION ERROR");
// The object name by which disconnectUnit() finds the port's error-window timer.
const QString ERROR_WINDOW_NAME = QStringLiteral("errorWindow");

// Device names of expander ports. macOS lists every USB serial device twice;
// only the call-out ("cu") device may be opened by a program that does not
// wait for carrier. Linux names USB CDC and USB-serial devices like this.
#ifdef Q_OS_MACOS
const QStringList PORT_NAME_PREFIXES = {QStringLiteral("cu")};
#else
const QStringList PORT_NAME_PREFIXES = {QStringLiteral("ttyACM"), QStringLiteral("ttyUSB")};
#endif

// A reply longer than this is not a reply line; stop collecting.
constexpr qint64 MAX_REPLY_BYTES = 4096;

// Timeouts in ms for sendMessageToPort(): the first "LO" at connect waits 10 ms, the probe after a
// read error 100 ms.
constexpr int QUERY_LO_TIMEOUT_MS = 10;
constexpr int PROBE_LO_TIMEOUT_MS = 100;
constexpr int REQUEST_TIMEOUT_MS = 1000;
constexpr int CLEAR_TIMEOUT_MS = 1000;
constexpr int GAIN_TIMEOUT_MS = 2000;
// "GS" is asked up to six times while the reply stays blank.
constexpr int SERIAL_NUMBER_TRIES = 6;
// A "GA,5" reading above this counts as powered; exactly 2.0 does not.
constexpr double POWERED_ABOVE = 2.0;

QString flag(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

// Delegates with the system's port lister; the other constructor accepts any PortLister.
ComunicatorVN::ComunicatorVN(QObject *parent)
    : ComunicatorVN(std::make_shared<SystemPortLister>(), parent)
{
}

ComunicatorVN::ComunicatorVN(std::shared_ptr<PortLister> lister, QObject *parent)
    : QObject(parent), lister(std::move(lister)), scanTimer(new QTimer(this)),
      keepAliveTimer(new QTimer(this))
{
    // The records travel between the GUI and the link's thread queued.
    qRegisterMetaType<UnitVN *>("UnitVN*");
    // Keep-alive runs from construction whether or not scanning is on; with no units a tick does
    // nothing.
    connect(keepAliveTimer, &QTimer::timeout, this, &ComunicatorVN::sendKeepAliveMessages);
    keepAliveTimer->start(KeepAliveIntervalMs);
    // Emitted by gainChanged() and rampGainRetrigger(); each emission runs one ramp step.
    connect(this, &ComunicatorVN::gainChangedSignal, this, &ComunicatorVN::rampGainStep);
    connect(scanTimer, &QTimer::timeout, this, &ComunicatorVN::scanAndConnectToNewPorts);
}

ComunicatorVN::~ComunicatorVN()
{
    scanTimer->stop();
    keepAliveTimer->stop();
    // Both lists are cleared before deletion, and each port is closed and freed before its unit.
    const QList<UnitVN *> all = units + retired;
    units.clear();
    retired.clear();
    for (UnitVN *unit : all) {
        releasePort(unit->port);
        delete unit;
    }
}

QList<UnitVN *> &ComunicatorVN::getConnectedPorts()
{
    return units;
}

bool ComunicatorVN::stopping() const
{
    // Every loop here returns early once the running thread has been asked to stop.
    return QThread::currentThread()->isInterruptionRequested();
}

// --- Scanning -------------------------------------------------------------------

void ComunicatorVN::bypassVN(bool state)
{
    if (!state) {
        scanTimer->stop();
        // A copy, because disconnectUnit() removes entries from units.
        const QList<UnitVN *> listed = units;
        for (UnitVN *unit : listed)
            disconnectUnit(unit->port);
        return;
    }
    // A second bypassVN(true) leaves a running timer alone.
    if (!scanTimer->isActive())
        startScanner();
}

void ComunicatorVN::startScanner()
{
    qDebug() << "comunicatorVN thread: " << QThread::currentThread();
    // The time-out is connected once, in the constructor: one scan per tick
    // however often scanning is switched off and on.
    scanTimer->start(ScanIntervalMs);
}

bool ComunicatorVN::isLegitimateDevice(const PortRecord &info)
{
    // Vendor and product id must both match; a port named by the user is then accepted as is, any
    // other only with one of the name prefixes.
    if (info.vendorId != VID || info.productId != PIDVN)
        return false;
    if (info.namedByUser)
        return true;
    for (const QString &prefix : PORT_NAME_PREFIXES) {
        if (info.portName.startsWith(prefix))
            return true;
    }
    return false;
}

bool ComunicatorVN::isSameDevice(const PortRecord &a, const PortRecord &b)
{
    // Manufacturer and serial number, not port name, so a device back under a new name is still
    // known.
    return a.manufacturer == b.manufacturer && a.serialNumber == b.serialNumber;
}

QList<PortRecord> ComunicatorVN::getAvailablePorts() const
{
    QList<PortRecord> result;
    const QList<PortRecord> all = lister->availablePorts();
    for (const PortRecord &info : all) {
        if (!isLegitimateDevice(info))
            continue;
        bool known = false;
        for (const PortRecord &connected : connectedPortInfos)
            known = known || isSameDevice(info, connected);
        if (!known)
            result.append(info);
    }
    return result;
}

void ComunicatorVN::scanAndConnectToNewPorts()
{
    const QList<PortRecord> ports = getAvailablePorts();
    for (const PortRecord &info : ports) {
        if (stopping())
            return;
        QSerialPort *port = nullptr;
        // port is set even when opening fails, so it is released here.
        if (!connectToPort(info, port)) {
            releasePort(port);
            continue;
        }
        qDebug() << "TRYING TO CONNECT TO" << info.portName;
        UnitVN *unit = generateDeviceStruct(info, port);
        // An empty serial number marks a failed query; the device is not recorded, so the next
        // scan tries it again.
        if (unit->serialNumber.isEmpty()) {
            releasePort(port);
            delete unit;
            continue;
        }
        qDebug() << "CONNECTED TO " << unit->serialNumber;
        connectedPortInfos.append(info);
        addUnitToList(unit);
    }
}

bool ComunicatorVN::connectToPort(const PortRecord &info, QSerialPort *&port)
{
    // Created even if open() fails; the caller owns it and releases it.
    port = new QSerialPort;
    port->setPortName(info.systemLocation);
    port->setBaudRate(QSerialPort::Baud115200, QSerialPort::AllDirections);
    port->setDataBits(QSerialPort::Data8);
    port->setParity(QSerialPort::NoParity);
    port->setStopBits(QSerialPort::OneStop);
    port->setFlowControl(QSerialPort::NoFlowControl);
    const bool opened = port->open(QIODevice::ReadWrite);

    // The error window lives and dies with its port.
    auto *window = new QTimer(port);
    window->setObjectName(ERROR_WINDOW_NAME);
    window->setSingleShot(true);
    window->setInterval(ErrorWindowMs);
    // The queued handler checks these and does nothing if the port or timer was deleted before it
    // ran.
    const QPointer<QSerialPort> guardedPort(port);
    const QPointer<QTimer> guardedWindow(window);
    connect(port, &QSerialPort::errorOccurred, this,
            [this, guardedPort, guardedWindow](QSerialPort::SerialPortError error) {
                if (error == QSerialPort::NoError)
                    return;
                // Raised inside an exchange, which holds the unit's lock:
                // handled once the exchange is over.
                QMetaObject::invokeMethod(
                    this,
                    [this, guardedPort, guardedWindow, error] {
                        if (guardedPort && guardedWindow)
                            serialPortErrorHandler(error, guardedPort, guardedWindow);
                    },
                    Qt::QueuedConnection);
            });
    if (!opened)
        qDebug() << "comunicatorVN: cannot open" << info.systemLocation << port->errorString();
    return opened;
}

void ComunicatorVN::releasePort(QSerialPort *port)
{
    if (!port)
        return;
    // Removes the error lambda before closing, so closing raises no handler for a port about to be
    // freed.
    port->disconnect(this);
    port->close();
    delete port;
}

// --- Connect-time query, list, keep-alive ---------------------------------------

UnitVN *ComunicatorVN::generateDeviceStruct(const PortRecord &info, QSerialPort *port)
{
    auto *unit = new UnitVN;
    unit->port = port;
    // A record without a serial number is returned, which the caller discards.
    if (info.productId != PIDVN) {
        qDebug() << "ERROR UNIDENTIFIED VID" << info.productId;
        return unit;
    }
    // Eight channels at 3 dB per gain step.
    unit->channelCount = 8;
    unit->gainStepDb = 3;

    if (sendMessageToPort(unit, QStringLiteral("LO"), QUERY_LO_TIMEOUT_MS) == CONNECTION_ERROR)
        return unit;

    QString serial;
    for (int attempt = 0; attempt < SERIAL_NUMBER_TRIES && serial.isEmpty(); ++attempt) {
        const QString reply = sendMessageToPort(unit, QStringLiteral("GS"), REQUEST_TIMEOUT_MS);
        // A unit that answered "LO" and then nothing has no serial number,
        // not the text of the failure.
        if (reply == CONNECTION_ERROR || stopping())
            return unit;
        serial = reply;
        // Spaces are dropped, so "12 34" becomes "1234".
        serial.remove(QLatin1Char(' '));
    }
    if (serial.isEmpty())
        return unit;
    // The serial number names a settings group and the menu's banks.
    if (!UnitVN::isValidSerialNumber(serial)) {
        qDebug() << "comunicatorVN: serial number refused" << serial.left(UnitVN::MaxSerialLength);
        return unit;
    }

    unit->firmware = sendMessageToPort(unit, QStringLiteral("GV"), REQUEST_TIMEOUT_MS);
    unit->firmwareNumber = UnitVN::firmwareNumberOf(unit->firmware);
    unit->nickName = sendMessageToPort(unit, QStringLiteral("GN"), REQUEST_TIMEOUT_MS).trimmed();
    if (unit->nickName.isEmpty())
        unit->nickName = serial;
    // The reply to "SU,1" is not used.
    sendMessageToPort(unit, QStringLiteral("SU,1"), REQUEST_TIMEOUT_MS);

    unit->resetChannels();
    for (int channel = 1; channel <= unit->channelCount; ++channel) {
        if (stopping())
            return unit;
        const int i = channel - 1;
        const QString number = QString::number(channel);
        unit->channelNames[i] =
            sendMessageToPort(unit, QStringLiteral("GH,") + number, REQUEST_TIMEOUT_MS).trimmed();
        const int gain = sendMessageToPort(unit, QStringLiteral("GG,") + number, REQUEST_TIMEOUT_MS)
                             .trimmed()
                             .toInt();
        // The reply is clamped to 0..maxGainStep(), and text that is not a number reads as 0;
        // current and target start equal, so no ramp starts.
        const int steps = qBound(0, gain, unit->maxGainStep());
        unit->currentGains[size_t(i)] = steps;
        unit->targetGains[size_t(i)] = steps;
        unit->phantomPower[i] = false;
        // Phantom power is switched off on each channel at connect, matching the false stored just
        // above.
        sendMessageToPort(unit, QStringLiteral("SM,%1,0").arg(number), REQUEST_TIMEOUT_MS);
        // Any nonzero number reads as terminated.
        unit->terminators[i] =
            sendMessageToPort(unit, QStringLiteral("GT,") + number, REQUEST_TIMEOUT_MS)
                .trimmed()
                .toInt()
            != 0;
        unit->signalTypes[i] = sendMessageToPort(unit, QStringLiteral("GY,") + number,
                                                 REQUEST_TIMEOUT_MS)
                                   .trimmed()
                                   .toInt();
    }
    // Set last: an interrupted query leaves the record without one (failed).
    unit->serialNumber = serial;
    return unit;
}

void ComunicatorVN::addUnitToList(UnitVN *unit)
{
    // A duplicate has the same serial number and channel count as a listed unit.
    for (const UnitVN *listed : qAsConst(units)) {
        if (listed->serialNumber == unit->serialNumber
            && listed->channelCount == unit->channelCount) {
            // Never announced, so nobody else holds it.
            releasePort(unit->port);
            delete unit;
            return;
        }
    }
    units.append(unit);
    // Announced only after it is in the list.
    emit newUnit(unit);
}

void ComunicatorVN::sendKeepAliveMessages()
{
    // A copy, because an exchange can call disconnectUnit() and shrink units.
    const QList<UnitVN *> listed = units;
    for (UnitVN *unit : listed) {
        // An earlier exchange of this round may have disconnected it.
        if (!units.contains(unit) || stopping())
            continue;
        bool ok = false;
        const double reading =
            sendMessageToPort(unit, QStringLiteral("GA,5"), REQUEST_TIMEOUT_MS).trimmed().toDouble(&ok);
        // A reply that is not a number counts as unpowered.
        const bool powered = ok && reading > POWERED_ABOVE;
        if (powered != unit->powered.load()) {
            unit->powered = powered;
            emit updatedUnitState();
            qDebug() << "changed";
        }
    }
}

// --- Exchange ---------------------------------------------------------------------

QString ComunicatorVN::sendMessageToPort(UnitVN *unit, QString message, int timeoutMs)
{
    // A missing unit or port, or a stop request, gives an empty string, not CONNECTION_ERROR.
    if (!unit || !unit->port || stopping())
        return QString();
    message += QStringLiteral("\n\r");
    QSerialPort *port = unit->port;

    // Held for one command and its reply; released before disconnectUnit() and before the "CL"
    // exchange, which locks again.
    QMutexLocker lock(&unit->mutex);
    if (!port->isOpen()) {
        qDebug() << "port closed???";
        lock.unlock();
        disconnectUnit(port);
        return QString();
    }
    // A reply that came too late for an earlier exchange must not be taken
    // for the answer to this one.
    port->clear(QSerialPort::Input);
    port->readAll();

    const QByteArray bytes = message.toUtf8();
    if (port->write(bytes) != bytes.size()) {
        qDebug() << "error writing";
        lock.unlock();
        disconnectUnit(port);
        return QString();
    }
    // A write that does not finish, or timeoutMs <= 0, returns an empty string without waiting for
    // a reply.
    if (!port->waitForBytesWritten(WriteTimeoutMs) || timeoutMs <= 0)
        return QString();

    // One whole reply line: a reply may arrive in pieces.
    QDeadlineTimer deadline(timeoutMs);
    // Waits until a whole line is buffered, 4096 bytes are, the deadline passes, a stop is
    // requested or no more data comes.
    while (!port->canReadLine() && port->bytesAvailable() < MAX_REPLY_BYTES) {
        const qint64 left = deadline.remainingTime();
        if (left <= 0 || stopping() || !port->waitForReadyRead(int(left)))
            break;
    }
    // No byte at all disconnects the unit; a partial reply without a line end is still returned.
    if (port->bytesAvailable() <= 0) {
        lock.unlock();
        disconnectUnit(port);
        return CONNECTION_ERROR;
    }
    // readLine() with MAX_REPLY_BYTES + 1 reads at most 4096 bytes, matching read() in the other
    // branch.
    QByteArray line = port->canReadLine() ? port->readLine(MAX_REPLY_BYTES + 1)
                                          : port->read(MAX_REPLY_BYTES);
    const int nul = line.indexOf('\0');
    // Text after a NUL byte is dropped.
    if (nul >= 0)
        line.truncate(nul);
    QString reply = QString::fromUtf8(line);
    qDebug() << message << reply << port->portName() << QThread::currentThread();
    lock.unlock();

    // reply now holds only the payload.
    const int status = responceDecoder(reply);
    // A nonzero status sends one "CL"; the flag stops that exchange's own error status from
    // sending another.
    if (status != 0 && !isSendingClear) {
        isSendingClear = true;
        sendMessageToPort(unit, QStringLiteral("CL"), CLEAR_TIMEOUT_MS);
        isSendingClear = false;
    }
    return reply;
}

int ComunicatorVN::responceDecoder(QString &reply)
{
    // "0,ABC123\r\n" gives payload "ABC123" and status 0; "1F" without a comma gives an empty
    // payload and 31; "OK" is not hex, so the status is 1 and the payload empty.
    const int comma = reply.indexOf(QLatin1Char(','));
    const QString status = comma < 0 ? reply : reply.left(comma);
    QString payload = comma < 0 ? QString() : reply.mid(comma + 1);
    // The reply's line end (CR LF); a line cut short keeps all its text.
    while (payload.endsWith(QLatin1Char('\n')) || payload.endsWith(QLatin1Char('\r')))
        payload.chop(1);
    reply = payload;
    bool ok = false;
    const uint value = status.trimmed().toUInt(&ok, 16);
    return ok ? int(value) : 1;
}

// --- Disconnection and port errors ------------------------------------------------

UnitVN *ComunicatorVN::getUnitFromPort(QSerialPort *port) const
{
    for (UnitVN *unit : units) {
        if (unit->port == port)
            return unit;
    }
    return nullptr;
}

void ComunicatorVN::disconnectUnit(QSerialPort *port)
{
    // A copy, because matching units are removed inside the loop.
    const QList<UnitVN *> listed = units;
    for (UnitVN *unit : listed) {
        if (unit->port != port)
            continue;
        qDebug() << "DISCONNECTING " << unit->serialNumber;
        port->close();
        // Announced before it leaves the list; the unit is kept in retired, not deleted.
        emit removeUnit(unit);
        units.removeAll(unit);
        retired.append(unit);
        if (auto *window = port->findChild<QTimer *>(ERROR_WINDOW_NAME, Qt::FindDirectChildrenOnly))
            window->stop();
        const QString name = port->portName();
        const QList<PortRecord> infos = connectedPortInfos;
        // Every recorded entry for the device whose port name or system location matches is
        // dropped, so the next scan may reconnect it.
        for (const PortRecord &info : infos) {
            if (info.portName != name && info.systemLocation != name)
                continue;
            for (int i = connectedPortInfos.size() - 1; i >= 0; --i) {
                if (isSameDevice(connectedPortInfos.at(i), info))
                    connectedPortInfos.removeAt(i);
            }
        }
    }
}

void ComunicatorVN::serialPortErrorHandler(QSerialPort::SerialPortError error, QSerialPort *port,
                                           QTimer *window)
{
    // Errors of a port whose unit is gone (or not listed yet) are over.
    UnitVN *unit = getUnitFromPort(port);
    // Errors for a port with no listed unit are ignored.
    if (error == QSerialPort::NoError || !unit)
        return;
    switch (error) {
    case QSerialPort::DeviceNotFoundError:
    case QSerialPort::PermissionError:
    case QSerialPort::OpenError:
    case QSerialPort::WriteError:
    case QSerialPort::UnsupportedOperationError:
    case QSerialPort::UnknownError:
    case QSerialPort::TimeoutError:
    case QSerialPort::NotOpenError:
        qDebug() << QMetaEnum::fromType<QSerialPort::SerialPortError>().valueToKey(error);
        break;
    case QSerialPort::ResourceError:
    case QSerialPort::ReadError:
        // A vanished device raises these on every read: the second within
        // the window ends the connection instead of spinning on them.
        qDebug() << QMetaEnum::fromType<QSerialPort::SerialPortError>().valueToKey(error)
                 << (window->isActive() ? "true" : "false");
        if (window->isActive()) {
            disconnectUnit(port);
            return;
        }
        // The first error opens the window and probes with "LO"; a probe with no reply disconnects
        // the unit on its own.
        window->start();
        sendMessageToPort(unit, QStringLiteral("LO"), PROBE_LO_TIMEOUT_MS);
        break;
    default:
        break;
    }
    // Only while open: the probe may already have closed the port.
    if (port->isOpen())
        port->clearError();
}

// --- Channel commands -------------------------------------------------------------

bool ComunicatorVN::isChannel(const UnitVN *unit, int channelNumber, const char *what) const
{
    if (!unit)
        return false;
    // Channel numbers run from 1 to channelCount and must also index targetGains.
    if (channelNumber >= 1 && channelNumber <= unit->channelCount
        && size_t(channelNumber) <= unit->targetGains.size())
        return true;
    qDebug() << "comunicatorVN:" << what << "for no channel" << channelNumber << unit->serialNumber;
    return false;
}

void ComunicatorVN::sendSetting(UnitVN *unit, const QString &message)
{
    sendMessageToPort(unit, message, REQUEST_TIMEOUT_MS);
}

void ComunicatorVN::textChangedChannel(UnitVN *unit, int channelNumber, QString newText)
{
    // The "SH" and "SN" commands end with a space after the text.
    if (isChannel(unit, channelNumber, "SH"))
        sendSetting(unit, QStringLiteral("SH,%1,%2 ").arg(QString::number(channelNumber),
                                                          UnitVN::commandText(newText)));
}

void ComunicatorVN::textChangedDevice(UnitVN *unit, QString newText)
{
    if (unit)
        sendSetting(unit, QStringLiteral("SN,%1 ").arg(UnitVN::commandText(newText)));
}

void ComunicatorVN::phantomPowerChanged(UnitVN *unit, int channelNumber, bool newState)
{
    if (isChannel(unit, channelNumber, "SM"))
        sendSetting(unit, QStringLiteral("SM,%1,%2").arg(QString::number(channelNumber), flag(newState)));
}

void ComunicatorVN::terminatorChanged(UnitVN *unit, int channelNumber, bool newState)
{
    if (isChannel(unit, channelNumber, "ST"))
        sendSetting(unit, QStringLiteral("ST,%1,%2").arg(QString::number(channelNumber), flag(newState)));
}

void ComunicatorVN::signalTypeChanged(UnitVN *unit, int channelNumber, int newType)
{
    if (isChannel(unit, channelNumber, "SY"))
        sendSetting(unit, QStringLiteral("SY,%1,%2").arg(QString::number(channelNumber),
                                                         QString::number(newType)));
}

void ComunicatorVN::confirmMark(quint64 mark)
{
    // The mark is emitted back unchanged.
    emit markReached(mark);
}

void ComunicatorVN::gainChanged(UnitVN *unit, int channelNumber, int newGain)
{
    if (!isChannel(unit, channelNumber, "gain"))
        return;
    // 10 dB at 3 dB per step gives 3 steps (integer division), then clamped to 0..maxGainStep(); a
    // step size of 0 gives 0.
    const int step = unit->gainStepDb > 0 ? newGain / unit->gainStepDb : 0;
    unit->targetGains[size_t(channelNumber - 1)] = qBound(0, step, unit->maxGainStep());
    // A running ramp picks the new goal up at its next step.
    const QPair<UnitVN *, int> key(unit, channelNumber);
    // ramping holds the (unit, channel) pairs whose ramp is running, so one ramp runs per channel.
    if (ramping.contains(key))
        return;
    ramping.insert(key);
    emit gainChangedSignal(unit, channelNumber);
}

void ComunicatorVN::rampGainStep(UnitVN *unit, int channelNumber)
{
    const QPair<UnitVN *, int> key(unit, channelNumber);
    if (!isChannel(unit, channelNumber, "gain step")) {
        ramping.remove(key);
        return;
    }
    const size_t i = size_t(channelNumber - 1);
    int current = unit->currentGains[i];
    const int target = unit->targetGains[i];
    if (current == target || stopping()) {
        ramping.remove(key);
        return;
    }
    // One step towards the target per call: from 2 to 5 it sends 3, 4 and 5 RampStepPauseMs apart,
    // and the next call finds them equal and ends the ramp.
    current += current < target ? 1 : -1;
    sendMessageToPort(unit, QStringLiteral("SG,%1,%2").arg(channelNumber).arg(current),
                      GAIN_TIMEOUT_MS);
    unit->currentGains[i] = current;
    QTimer::singleShot(RampStepPauseMs, this,
                       [this, unit, channelNumber] { rampGainRetrigger(unit, channelNumber); });
}

void ComunicatorVN::rampGainRetrigger(UnitVN *unit, int channelNumber)
{
    // The next step goes through the same signal connection as the first.
    emit gainChangedSignal(unit, channelNumber);
}
