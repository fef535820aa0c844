/*
 * Simulates an expander unit on top of SimDevice. reply() splits each frame into a command name
 * and comma-separated arguments. It reads or changes the identity and channel state under
 * m_stateMutex and formats the reply through answer(). The knob setters and state getters take the
 * same mutex from the caller's thread, so they can run while the serving thread answers. After a
 * command's own result, a status fixed by setCommandStatus() replaces the status, and the first
 * queued overrideReply() entry for that name replaces the payload.
 */
#include "simexpander.h"

#include <QMutexLocker>

namespace {

// Parses decimal text and checks the range; "9" fails for 1 to 8, and non-numeric text fails.
// *value is written even on failure.
bool toInt(const QByteArray &text, int min, int max, int *value)
{
    bool ok = false;
    *value = text.toInt(&ok, 10);
    return ok && *value >= min && *value <= max;
}

// The text of "SN" and "SH" ends with one space the device does not keep.
QString commandText(const QByteArray &text)
{
    // Only one trailing space goes, so "Kick " becomes "Kick" but "Kick  " keeps one space.
    QString result = QString::fromUtf8(text);
    if (result.endsWith(QLatin1Char(' ')))
        result.chop(1);
    return result;
}

// The expanders run at 115200 baud, 8N1.
SimLineSettings expanderLine()
{
    // Only the speed differs from the SimLineSettings defaults.
    SimLineSettings line;
    line.baudRate = 115200;
    return line;
}

} // namespace

// Channels start default-built: no name, gain 0, and everything off.
SimExpander::SimExpander(const QString &serialNumber, const QString &firmware,
                         const QString &nickName)
    : SimDevice(serialNumber, expanderLine()),
      m_firmware(firmware),
      m_nickName(nickName),
      m_channels(ChannelCount)
{
}

SimExpander::~SimExpander()
{
    // Stop the serving thread while reply() is still ours.
    unplug();
}

quint16 SimExpander::productId() const
{
    return ProductId;
}

void SimExpander::setFirmware(const QString &firmware)
{
    QMutexLocker lock(&m_stateMutex);
    m_firmware = firmware;
}

void SimExpander::setNickName(const QString &nickName)
{
    QMutexLocker lock(&m_stateMutex);
    m_nickName = nickName;
}

// Channel numbers outside 1 to 8 are ignored.
void SimExpander::setChannel(int channelNumber, const Channel &channel)
{
    QMutexLocker lock(&m_stateMutex);
    if (channelNumber >= 1 && channelNumber <= ChannelCount)
        m_channels[channelNumber - 1] = channel;
}

void SimExpander::setGaReading(const QString &reading)
{
    QMutexLocker lock(&m_stateMutex);
    m_gaReading = reading;
}

// Status 0 removes the entry, so reply() falls back to its own computed status, which may still
// report a bad argument.
void SimExpander::setCommandStatus(const QByteArray &command, quint32 status)
{
    QMutexLocker lock(&m_stateMutex);
    if (status == 0)
        m_statuses.remove(command);
    else
        m_statuses.insert(command, status);
}

// Each queued copy serves one reply, and a times of zero or less queues nothing.
void SimExpander::overrideReply(const QByteArray &command, const QByteArray &payload, int times)
{
    QMutexLocker lock(&m_stateMutex);
    for (int i = 0; i < times; ++i)
        m_overrides.append({command, payload});
}

QString SimExpander::nickName() const
{
    QMutexLocker lock(&m_stateMutex);
    return m_nickName;
}

SimExpander::Channel SimExpander::channel(int channelNumber) const
{
    QMutexLocker lock(&m_stateMutex);
    // value() returns a default Channel for numbers out of range, such as 0 or 9.
    return m_channels.value(channelNumber - 1);
}

QSet<int> SimExpander::phantomChannels() const
{
    QMutexLocker lock(&m_stateMutex);
    QSet<int> on;
    for (int k = 0; k < m_channels.size(); ++k) {
        if (m_channels.at(k).phantom)
            on.insert(k + 1);
    }
    return on;
}

bool SimExpander::unlocked() const
{
    QMutexLocker lock(&m_stateMutex);
    return m_unlocked;
}

QByteArray SimExpander::answer(quint32 status, const QByteArray &payload, bool isRequest) const
{
    // The status is uppercase hex without padding, so 2 gives "2" and 10 gives "A".
    const QByteArray word = QByteArray::number(status, 16).toUpper();
    return isRequest ? word + ',' + payload + "\r\n" : word + "\r\n";
}

QByteArray SimExpander::reply(const QByteArray &frame)
{
    const int comma = frame.indexOf(',');
    const QByteArray name = comma < 0 ? frame : frame.left(comma);
    const QByteArray rest = comma < 0 ? QByteArray() : frame.mid(comma + 1);
    // The empty list applies only when there is no comma; "LO," yields one empty argument, which
    // LO and CL reject.
    const QList<QByteArray> args = rest.isEmpty() && comma < 0 ? QList<QByteArray>() : rest.split(',');
    QMutexLocker lock(&m_stateMutex);

    quint32 status = 0;
    QByteArray payload;
    bool isRequest = false;
    int ch = 0;
    int value = 0;
    // Requires at least expectedArgs arguments and a first argument from 1 to 8, which is stored
    // in ch.
    auto channelArg = [&](int expectedArgs) {
        return args.size() >= expectedArgs && toInt(args.value(0), 1, ChannelCount, &ch);
    };

    if (name == "LO" || name == "CL") {
        status = args.isEmpty() ? 0 : StatusBadParameters;
    } else if (name == "GS" || name == "GV" || name == "GN") {
        isRequest = true;
        payload = (name == "GS" ? serialNumber() : name == "GV" ? m_firmware : m_nickName).toUtf8();
    } else if (name == "SU") {
        const bool ok = args.size() == 1 && toInt(args.value(0), 0, 1, &value);
        // A malformed SU leaves the lock state as it was.
        m_unlocked = ok ? value == 1 : m_unlocked;
        status = ok ? 0 : StatusBadParameters;
    } else if (name == "GH" || name == "GG" || name == "GT" || name == "GY") {
        isRequest = true;
        if (args.size() == 1 && channelArg(1)) {
            const Channel &c = m_channels.at(ch - 1);
            payload = name == "GH"   ? c.name.toUtf8()
                : name == "GG"       ? QByteArray::number(c.gain)
                : name == "GT"       ? QByteArray(c.terminator ? "1" : "0")
                                     : QByteArray::number(c.signalType);
        } else {
            status = StatusBadParameters;
        }
    } else if (name == "SM" || name == "ST" || name == "SG" || name == "SY") {
        // SG accepts 0 to 20, SY 0 to 4, and SM and ST 0 or 1. "SG,2,21" reports bad parameters
        // and leaves channel 2 unchanged.
        const int max = name == "SG" ? MaxGainStep : name == "SY" ? 4 : 1;
        if (args.size() == 2 && channelArg(2) && toInt(args.value(1), 0, max, &value)) {
            Channel &c = m_channels[ch - 1];
            if (name == "SM")
                c.phantom = value == 1;
            else if (name == "ST")
                c.terminator = value == 1;
            else if (name == "SG")
                c.gain = value;
            else
                c.signalType = value;
        } else {
            status = StatusBadParameters;
        }
    } else if (name == "SN") {
        // Everything after the first comma, commas included, becomes the nickname: "SN,A,B " sets
        // "A,B".
        if (comma >= 0)
            m_nickName = commandText(rest);
        else
            status = StatusBadParameters;
    } else if (name == "SH") {
        // The second comma separates the channel from the name, so "SH,2,Kick " names channel 2
        // "Kick".
        const int second = rest.indexOf(',');
        if (second >= 0 && toInt(rest.left(second), 1, ChannelCount, &ch))
            m_channels[ch - 1].name = commandText(rest.mid(second + 1));
        else
            status = StatusBadParameters;
    } else if (name == "GA") {
        isRequest = true;
        payload = m_gaReading.toUtf8();
    } else {
        // Unknown commands still get a status-only reply.
        status = StatusUnknownCommand;
    }

    if (m_statuses.contains(name))
        status = m_statuses.value(name);
    // An override turns any reply into a request reply, even for settings or unknown commands.
    // Only the first queued entry for the name is consumed.
    for (int i = 0; i < m_overrides.size(); ++i) {
        if (m_overrides.at(i).first == name) {
            payload = m_overrides.takeAt(i).second;
            isRequest = true;
            break;
        }
    }
    return answer(status, payload, isRequest);
}
