/*
 * Simulates a unit with 16, 32, 64 or 96 I/O on top of SimDevice. reply() checks the command name
 * against a fixed list and applies set commands to the routing, phantom, front-panel, sleep and
 * fan state under m_stateMutex. It answers with a 16-digit hexadecimal status word, plus a value
 * for GV, GZ and GB. Error bits accumulate in m_status until CL clears it. reboot() only marks a
 * reboot; the first later frame other than CL performs it and raises StatusRebooted.
 */
#include "simunit.h"

#include <QMutexLocker>

namespace {

// No range check here; callers check positions and channels separately.
bool toInt(const QByteArray &text, int *value)
{
    bool ok = false;
    *value = text.toInt(&ok, 10);
    return ok;
}

// Only exactly "0" or "1" is accepted; "true" or " 1" fail.
bool toBool(const QByteArray &text, bool *value)
{
    if (text != "0" && text != "1")
        return false;
    *value = text == "1";
    return true;
}

} // namespace

// A count with no product id falls back to 32, so 48 makes a 32-I/O unit.
SimUnit::SimUnit(int ioCount, const QString &serialNumber, const QString &firmware)
    : SimDevice(serialNumber), m_ioCount(productIdFor(ioCount) ? ioCount : 32), m_firmware(firmware)
{
}

SimUnit::~SimUnit()
{
    // Stop the serving thread while reply() is still ours.
    unplug();
}

// Returns 0 for an unsupported count, which callers use as the validity test.
quint16 SimUnit::productIdFor(int ioCount)
{
    switch (ioCount) {
    case 16: return 0x16;
    case 32: return 0x15;
    case 64: return 0x18;
    case 96: return 0x17;
    default: return 0;
    }
}

int SimUnit::ioCount() const
{
    return m_ioCount;
}

quint16 SimUnit::productId() const
{
    return productIdFor(m_ioCount);
}

// Returns false without change while plugged. Otherwise it reboots at once, raising
// StatusRebooted, and drops the fan values and ADC levels.
bool SimUnit::becomeModel(int ioCount)
{
    if (isPlugged())
        return false;
    QMutexLocker lock(&m_stateMutex);
    m_ioCount = productIdFor(ioCount) ? ioCount : 32;
    rebootNowLocked();
    m_fan.clear();
    m_adcLevels.clear();
    return true;
}

void SimUnit::setFirmware(const QString &firmware)
{
    QMutexLocker lock(&m_stateMutex);
    m_firmware = firmware;
}

QString SimUnit::firmware() const
{
    QMutexLocker lock(&m_stateMutex);
    return m_firmware;
}

void SimUnit::raiseStatusBits(quint64 bits)
{
    QMutexLocker lock(&m_stateMutex);
    m_status |= bits;
}

void SimUnit::reboot()
{
    QMutexLocker lock(&m_stateMutex);
    m_rebootPending = true;
}

// The caller holds m_stateMutex. Status bits are OR-ed in, so earlier error bits survive the
// reboot.
void SimUnit::rebootNowLocked()
{
    m_rebootPending = false;
    m_routes.clear();
    m_phantom.clear();
    m_frontInputs = false;
    m_frontOutputs = false;
    m_master48v = false;
    m_awake = true;
    m_sleepTimeout = 0;
    m_status |= StatusRebooted;
}

void SimUnit::setAdcLevel(int channel, float level)
{
    QMutexLocker lock(&m_stateMutex);
    m_adcLevels.insert(channel, level);
}

void SimUnit::setHeldState(const QMap<int, int> &routes, const QSet<int> &phantom, bool frontInputs,
                           bool frontOutputs, bool master48v)
{
    QMutexLocker lock(&m_stateMutex);
    m_routes = routes;
    m_phantom = phantom;
    m_frontInputs = frontInputs;
    m_frontOutputs = frontOutputs;
    m_master48v = master48v;
}

void SimUnit::setAwake(bool awake)
{
    QMutexLocker lock(&m_stateMutex);
    m_awake = awake;
}

quint64 SimUnit::statusWord() const
{
    QMutexLocker lock(&m_stateMutex);
    return m_status;
}

QMap<int, int> SimUnit::routes() const
{
    QMutexLocker lock(&m_stateMutex);
    return m_routes;
}

bool SimUnit::frontInputs() const
{
    QMutexLocker lock(&m_stateMutex);
    return m_frontInputs;
}

bool SimUnit::frontOutputs() const
{
    QMutexLocker lock(&m_stateMutex);
    return m_frontOutputs;
}

bool SimUnit::master48v() const
{
    QMutexLocker lock(&m_stateMutex);
    return m_master48v;
}

QSet<int> SimUnit::phantomChannels() const
{
    QMutexLocker lock(&m_stateMutex);
    return m_phantom;
}

QVector<double> SimUnit::fanValues() const
{
    QMutexLocker lock(&m_stateMutex);
    return m_fan;
}

bool SimUnit::isAwake() const
{
    QMutexLocker lock(&m_stateMutex);
    return m_awake;
}

int SimUnit::sleepTimeout() const
{
    QMutexLocker lock(&m_stateMutex);
    return m_sleepTimeout;
}

// Rear positions of the model, plus the two front-panel jacks (97, 98).
bool SimUnit::isPosition(int n) const
{
    // On the 16-I/O model, 1 to 16, 97 and 98 are positions and 17 is not.
    return (n >= 1 && n <= m_ioCount) || n == 97 || n == 98;
}

// 48 V channels: the positions, and the front jacks' own channels right after
// the rear ones on the smaller models (16 I/O: 17; 32 I/O: 33 and 34).
bool SimUnit::isPhantomChannel(int n) const
{
    // On the 32-I/O model, SP accepts 33 even though SR rejects it as a position.
    return isPosition(n) || (m_ioCount == 16 && n == 17)
           || (m_ioCount == 32 && (n == 33 || n == 34));
}

QByteArray SimUnit::statusText() const
{
    // Padded to 16 digits, so status 0x5 gives "0000000000000005".
    return QByteArray::number(m_status, 16).toUpper().rightJustified(16, '0');
}

QByteArray SimUnit::dataReply(const QByteArray &value) const
{
    return statusText() + ',' + value + "\r\n";
}

QByteArray SimUnit::reply(const QByteArray &frame)
{
    // A frame without commas leaves args empty after takeFirst(); "CL," leaves one empty argument,
    // which CL rejects.
    QList<QByteArray> args = frame.split(',');
    const QByteArray name = args.takeFirst();
    QMutexLocker lock(&m_stateMutex);
    // A pending reboot survives CL frames and happens on the next other command, whose reply then
    // carries StatusRebooted.
    if (m_rebootPending && name != "CL")
        rebootNowLocked();

    static const QList<QByteArray> known = {"LO", "CL", "SF", "SR", "SI", "SO", "EP", "SP",
                                            "SL", "WA", "ST", "SC", "GV", "GZ", "GB"};
    // Unknown names set a bit and get a status-only reply, without argument checks.
    if (!known.contains(name)) {
        m_status |= StatusUnknownCommand;
        return statusText() + "\r\n";
    }

    bool ok = false;
    int a = 0, b = 0;
    bool on = false;
    if (name == "LO") {
        ok = args.isEmpty();
    } else if (name == "CL") {
        ok = args.isEmpty();
        // Clears every bit, StatusRebooted and StatusUnknownCommand included.
        if (ok)
            m_status = 0;
    } else if (name == "SF") {
        ok = args.isEmpty();
        if (ok)
            m_routes.clear();
    } else if (name == "SR") {
        // Each source maps to one destination, since insert() replaces it. Turning a route off
        // removes it only when it points to b, so with 5→3 held, "SR,5,7,0" changes nothing yet
        // succeeds.
        ok = args.size() == 3 && toInt(args[0], &a) && toInt(args[1], &b) && toBool(args[2], &on)
             && isPosition(a) && isPosition(b);
        if (ok && on)
            m_routes.insert(a, b);
        else if (ok && m_routes.value(a) == b)
            m_routes.remove(a);
    } else if (name == "SI" || name == "SO" || name == "EP") {
        ok = args.size() == 1 && toBool(args[0], &on);
        if (ok)
            (name == "SI" ? m_frontInputs : name == "SO" ? m_frontOutputs : m_master48v) = on;
    } else if (name == "SP") {
        ok = args.size() == 2 && toInt(args[0], &a) && toBool(args[1], &on) && isPhantomChannel(a);
        if (ok && on)
            m_phantom.insert(a);
        else if (ok)
            m_phantom.remove(a);
    } else if (name == "SL" || name == "WA") {
        ok = args.isEmpty();
        if (ok)
            m_awake = name == "WA";
    } else if (name == "ST") {
        ok = args.size() == 1 && toInt(args[0], &a);
        if (ok)
            m_sleepTimeout = a;
    } else if (name == "SC") {
        QVector<double> values;
        ok = args.size() == 4;
        // Every argument is parsed, but the values are stored only when there are exactly four and
        // all are numbers.
        for (const QByteArray &arg : qAsConst(args)) {
            bool number = false;
            values << arg.toDouble(&number);
            ok = ok && number;
        }
        if (ok)
            m_fan = values;
    } else if (name == "GV" && args.isEmpty()) {
        // The unit pads the version with a space before the line end; the
        // application strips exactly that " \r\n" sequence.
        return dataReply(m_firmware.toLatin1() + ' ');
    } else if (name == "GZ" && args.isEmpty()) {
        return dataReply(m_awake ? "1" : "0");
    } else if (name == "GB") {
        // Unset channels read 0. A missing, negative or non-numeric argument falls through to the
        // bad-parameters status.
        if (args.size() == 1 && toInt(args[0], &a) && a >= 0)
            return dataReply(QByteArray::number(double(m_adcLevels.value(a, 0.0f))));
    }
    // ok stays false for every rejected branch, including GV or GZ sent with arguments.
    if (!ok)
        m_status |= StatusBadParameters;
    return statusText() + "\r\n";
}
