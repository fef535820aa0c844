#include "link/command.h"

#include "link/debugdialog.h"

#include <QDeadlineTimer>
#include <QDebug>
#include <QIODevice>
#include <QSerialPort>

#include <chrono>
#include <cstdio>
#include <ctime>

namespace {

void logWindow(const QString &line)
{
    if (DebugDialog *window = dbgWnd.loadAcquire())
        window->appendLog(line);
}

// Serial numbers come from the unit, so they are filled in one pass: with
// chained arg() a serial holding "%1" would swallow the following field.
void logWindowSerialAndText(const QString &serialNumber, const QString &text)
{
    logWindow(QStringLiteral("%1 %2").arg(serialNumber, text));
}

// "yyyy/MM/dd hh:mm:ss,zzz" in local time. Written once per route, on the
// path of every route exchange: QDateTime's local-time conversion re-reads the
// system's time-zone settings on every call, localtime_r() does not.
QString localTimeStamp()
{
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[64];
    std::snprintf(text, sizeof text, "%04d/%02d/%02d %02d:%02d:%02d,%03d", local.tm_year + 1900,
                  local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec,
                  int(millis));
    return QString::fromLatin1(text);
}

QString flag(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

// Bytes still waiting from an earlier exchange (a reply that came after its
// time-out, the tail of a longer one) would be read as this command's reply.
// A serial port also drops what the system holds but has not handed over yet.
void discardStaleInput(QIODevice *device)
{
    if (!device->isOpen())
        return;
    if (auto *port = qobject_cast<QSerialPort *>(device))
        port->clear(QSerialPort::Input);
    device->readAll();
}

// A reply is one line that may come in several pieces: reads go on until its
// line end (the LF of CR LF) has arrived or the exchange's time is up.
bool readReplyLine(QIODevice *device, QByteArray *line, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    QByteArray bytes;
    int end = -1;
    while (end < 0) {
        // A wait that runs out is the port's time-out error, as for a unit
        // that does not answer at all.
        if (!device->isOpen() || !device->waitForReadyRead(int(deadline.remainingTime())))
            return false;
        bytes += device->readAll();
        end = bytes.indexOf('\n');
    }
    bytes.truncate(end + 1);
    *line = bytes;
    return true;
}

} // namespace

Command::Command(const QString &serialNumber) : m_serialNumber(serialNumber) {}

Command::~Command() = default;

bool Command::exec(QIODevice *device)
{
    if (!sendCommand(device, commandString(), &m_response))
        return false;
    return clearStatusWord(device);
}

bool Command::sendCommand(QIODevice *device, const QString &text, QString *reply)
{
    const QByteArray frame = QStringLiteral("%1\n\r").arg(text).toLatin1();
    discardStaleInput(device);
    device->write(frame);
    bool ok = true;
    QByteArray bytes;
    if (!device->waitForBytesWritten(m_replyTimeoutMs)) {
        qDebug() << "Command sendCommand waitForBytesWritten failed" << m_serialNumber << text;
        ok = false;
    } else if (!readReplyLine(device, &bytes, m_replyTimeoutMs)) {
        qDebug() << "Command sendCommand waitForReadyRead failed" << m_serialNumber << ":" << text;
        ok = false;
    }
    if (!ok) {
        qDebug() << "Command sendCommand failed " << m_serialNumber << text;
        logWindow(QStringLiteral("Command::sendCommand failed %1 %2").arg(m_serialNumber, text));
        return false;
    }

    const int nul = bytes.indexOf('\0');
    if (nul >= 0)
        bytes.truncate(nul);
    *reply = QString::fromUtf8(bytes);
    if (text != QLatin1String("LO") && text != QLatin1String("CL") && text != QLatin1String("GZ"))
        logWindow(QStringLiteral("Response: %1 %2 %3").arg(m_serialNumber, text, *reply));
    return true;
}

bool Command::clearStatusWord(QIODevice *device)
{
    QString discarded;
    return sendCommand(device, QStringLiteral("CL"), &discarded);
}

QString Command::response() const
{
    return m_response;
}

QString Command::serialNumber() const
{
    return m_serialNumber;
}

int Command::cmdType() const
{
    return m_cmdType;
}

void Command::setReplyTimeout(int ms)
{
    m_replyTimeoutMs = qMax(1, ms);
}

CommandLO::CommandLO(const QString &serialNumber) : Command(serialNumber) {}

QString CommandLO::commandString() const
{
    return QStringLiteral("LO");
}

CommandGZ::CommandGZ(const QString &serialNumber) : Command(serialNumber)
{
    m_cmdType = SleepingState;
}

QString CommandGZ::commandString() const
{
    return QStringLiteral("GZ");
}

CommandSF::CommandSF(const QString &serialNumber) : Command(serialNumber) {}

QString CommandSF::commandString() const
{
    const QString text = QStringLiteral("SF");
    qDebug() << "CommandSF::commandString" << m_serialNumber << text;
    logWindowSerialAndText(m_serialNumber, text);
    return text;
}

CommandSR::CommandSR(int outId, int inId, bool enable, const QString &serialNumber)
    : Command(serialNumber), m_out(outId), m_in(inId), m_enable(enable)
{
}

QString CommandSR::commandString() const
{
    const QString text = QStringLiteral("SR,%1,%2,%3")
                             .arg(QString::number(m_out), QString::number(m_in), flag(m_enable));
    qDebug() << "TIME AT MESSAGE WRITE" << localTimeStamp();
    qDebug() << "CommandSR::commandString" << m_serialNumber << text;
    logWindowSerialAndText(m_serialNumber, text);
    return text;
}

CommandSI::CommandSI(bool on, const QString &serialNumber) : Command(serialNumber), m_on(on) {}

QString CommandSI::commandString() const
{
    const QString text = QStringLiteral("SI,%1").arg(flag(m_on));
    logWindowSerialAndText(m_serialNumber, text);
    return text;
}

CommandSO::CommandSO(bool on, const QString &serialNumber) : Command(serialNumber), m_on(on) {}

QString CommandSO::commandString() const
{
    const QString text = QStringLiteral("SO,%1").arg(flag(m_on));
    logWindowSerialAndText(m_serialNumber, text);
    return text;
}

CommandEP::CommandEP(bool on, const QString &serialNumber) : Command(serialNumber), m_on(on) {}

QString CommandEP::commandString() const
{
    const QString text = QStringLiteral("EP,%1").arg(flag(m_on));
    qDebug() << "CommandEP::commandString" << m_serialNumber << text;
    logWindowSerialAndText(m_serialNumber, text);
    return text;
}

CommandSP::CommandSP(int channel, bool on, const QString &serialNumber)
    : Command(serialNumber), m_channel(channel), m_on(on)
{
}

QString CommandSP::commandString() const
{
    const QString text = QStringLiteral("SP,%1,%2").arg(QString::number(m_channel), flag(m_on));
    qDebug() << "CommandSP::commandString" << m_serialNumber << text;
    logWindowSerialAndText(m_serialNumber, text);
    return text;
}

CommandSL::CommandSL(const QString &serialNumber) : Command(serialNumber) {}

QString CommandSL::commandString() const
{
    return QStringLiteral("SL");
}

CommandWA::CommandWA(const QString &serialNumber) : Command(serialNumber) {}

QString CommandWA::commandString() const
{
    const QString text = QStringLiteral("WA");
    qDebug() << "CommandWA::commandString" << m_serialNumber << text;
    return text;
}

CommandST::CommandST(int seconds, const QString &serialNumber)
    : Command(serialNumber), m_seconds(seconds)
{
}

QString CommandST::commandString() const
{
    const QString text = QStringLiteral("ST,%1").arg(m_seconds);
    qDebug() << "CommandST::commandString" << m_serialNumber << text;
    return text;
}

CommandGV::CommandGV(const QString &serialNumber) : Command(serialNumber)
{
    m_cmdType = FirmwareVersion;
}

QString CommandGV::commandString() const
{
    return QStringLiteral("GV");
}

CommandSC::CommandSC(const QString &serialNumber, double v1, double v2, double v3, double v4)
    : Command(serialNumber), m_v1(v1), m_v2(v2), m_v3(v3), m_v4(v4)
{
    m_cmdType = FanControl;
}

QString CommandSC::commandString() const
{
    // arg(double) defaults: format g, six significant digits.
    const QString text = QStringLiteral("SC,%1,%2,%3,%4").arg(m_v1).arg(m_v2).arg(m_v3).arg(m_v4);
    qDebug() << "CommandSC::commandString" << m_serialNumber << text;
    return text;
}

CommandGB::CommandGB(int channel, const QString &serialNumber)
    : Command(serialNumber), m_channel(channel)
{
    m_cmdType = AdcValue;
}

QString CommandGB::commandString() const
{
    return QStringLiteral("GB,%1").arg(m_channel);
}

int CommandGB::getID() const
{
    return m_channel;
}
