#pragma once

#include "simunit.h"

#include <QSerialPort>

// Sends one frame (text, LF, CR) on an open port and reads until a line end
// or timeoutMs; returns what arrived.
QByteArray exchangeFrame(QSerialPort &port, const QByteArray &text, int timeoutMs = 1000);

// A simulated unit with a real QSerialPort opened on its pty: the client side
// of the unit protocol as the application sees it.
struct SimLink
{
    explicit SimLink(int ioCount = 96, const QString &serialNumber = QStringLiteral("ZO0001"));

    // Plugs the unit and opens the port; false (with a warning) on failure.
    bool open();
    // Sends one frame (text, LF, CR) and reads until a line end or timeoutMs;
    // returns what arrived.
    QByteArray exchange(const QByteArray &text, int timeoutMs = 1000);

    SimUnit unit;
    QSerialPort port; // declared after unit: closed before the pty goes away
};
