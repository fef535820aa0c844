/*
 * Plugs a simulated unit and opens its device path as a serial port, then trades one written frame
 * for one reply line; SimLink::exchange and bare ports share exchangeFrame.
 */
#include "simlink.h"

#include <QDeadlineTimer>
#include <QtDebug>

SimLink::SimLink(int ioCount, const QString &serialNumber) : unit(ioCount, serialNumber) {}

bool SimLink::open()
{
    if (!unit.plug()) {
        qWarning() << "SimLink: plug failed:" << unit.errorString();
        return false;
    }
    port.setPortName(unit.devicePath());
    if (!port.open(QIODevice::ReadWrite)) {
        qWarning() << "SimLink: open failed:" << port.errorString();
        return false;
    }
    return true;
}

QByteArray SimLink::exchange(const QByteArray &text, int timeoutMs)
{
    return exchangeFrame(port, text, timeoutMs);
}

QByteArray exchangeFrame(QSerialPort &port, const QByteArray &text, int timeoutMs)
{
    port.write(text + "\n\r");
    port.waitForBytesWritten(timeoutMs);
    QByteArray reply;
    QDeadlineTimer deadline(timeoutMs);
    // A reply may arrive in pieces: reads are joined until it ends in CR LF, and on timeout
    // whatever arrived, possibly empty, is returned.
    while (!reply.endsWith("\r\n") && !deadline.hasExpired()) {
        if (port.waitForReadyRead(int(deadline.remainingTime())))
            reply += port.readAll();
    }
    return reply;
}
