#pragma once

#include <QList>
#include <QObject>
#include <QPair>
#include <QSerialPort>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>

#include "link/portrecord.h"

class PortLister;
class QTimer;
struct UnitVN;

// The expander link: the only code that talks to VN expander units.
//
// Twice a second (while scanning is on, bypassVN(true)) it looks for new
// expander ports: vendor VID, product PIDVN, and a device name of a USB
// serial port ("ttyACM"/"ttyUSB" here, the call-out "cu" devices on macOS);
// ports named in ORBIK_EXTRA_PORTS (simulated expanders on pseudo-terminals)
// are taken as named. Each new port is opened at 115200 8N1, the
// connect-time query fills a UnitVN record, and the unit is announced with
// newUnit(). Every 2500 ms each listed unit is asked "GA,5" (keep-alive and
// powered flag); a unit that does not answer in time is disconnected
// (removeUnit()) and found again by a later scan.
//
// Protocol: one command line out ("XX,arg,...", then LF CR), one reply line
// back ("STATUS[,payload]" then CR LF). STATUS is hexadecimal, 0 meaning
// success; any other status (or an unreadable one) is followed by one "CL".
//
// Threading: construct it, move it to a worker thread and reach it only
// through queued signals; every operation runs in that thread and blocks it
// for one exchange at most 50 ms plus the reply time-out. To stop, call
// requestInterruption() on the thread before quit(): pending exchanges then
// give up at once, so a silent expander cannot hold the shut-down.
//
// Records stay valid until the link is destroyed (see UnitVN). Port errors
// are handled from the event loop, after the exchange that raised them, so
// a handler never locks a record its exchange still holds.
class ComunicatorVN : public QObject
{
    Q_OBJECT
public:
    static constexpr int ScanIntervalMs = 500;
    static constexpr int KeepAliveIntervalMs = 2500;
    static constexpr int ErrorWindowMs = 2500;
    static constexpr int WriteTimeoutMs = 50;
    static constexpr int RampStepPauseMs = 50;

    // The system's ports and those named in ORBIK_EXTRA_PORTS.
    explicit ComunicatorVN(QObject *parent = nullptr);
    // Ports from the given lister (tests).
    explicit ComunicatorVN(std::shared_ptr<PortLister> lister, QObject *parent = nullptr);
    ~ComunicatorVN() override;

    // The records of the connected units, in connection order.
    QList<UnitVN *> &getConnectedPorts();

    // Splits a reply line into status and payload: leaves the payload in
    // reply and returns the status (0 = success, 1 for an unreadable one).
    static int responceDecoder(QString &reply);
    // Expander port: vendor, product and device-name rule (see above).
    static bool isLegitimateDevice(const PortRecord &info);
    // Two descriptions of one device: same manufacturer and serial number.
    static bool isSameDevice(const PortRecord &a, const PortRecord &b);

    // One exchange with the unit; the result is the reply's payload,
    // "CONNECTION ERROR" when no reply came within timeoutMs (the unit is
    // then disconnected), or an empty text when nothing could be sent.
    QString sendMessageToPort(UnitVN *unit, QString message, int timeoutMs);

public slots:
    // false stops scanning and disconnects every unit; true starts scanning.
    void bypassVN(bool state);
    void sendKeepAliveMessages();

    // Channel numbers are 1 to the unit's channelCount; a null unit record or
    // another channel number gets nothing.
    void textChangedChannel(UnitVN *unit, int channelNumber, QString newText);
    void textChangedDevice(UnitVN *unit, QString newText);
    void phantomPowerChanged(UnitVN *unit, int channelNumber, bool newState);
    void terminatorChanged(UnitVN *unit, int channelNumber, bool newState);
    // newGain in dB (0 to 60); the device is moved there one gain step
    // every RampStepPauseMs.
    void gainChanged(UnitVN *unit, int channelNumber, int newGain);
    void signalTypeChanged(UnitVN *unit, int channelNumber, int newType);
    // Answers with markReached(mark): the requests queued before it have
    // had their exchanges by then, as the link handles them in order.
    void confirmMark(quint64 mark);

signals:
    void newUnit(UnitVN *unit);
    void removeUnit(UnitVN *unit);
    void updatedUnitState();
    void markReached(quint64 mark);
    // Internal: one gain ramp step is due.
    void gainChangedSignal(UnitVN *unit, int channelNumber);

private:
    void startScanner();
    void scanAndConnectToNewPorts();
    QList<PortRecord> getAvailablePorts() const;
    bool connectToPort(const PortRecord &info, QSerialPort *&port);
    void releasePort(QSerialPort *port);
    UnitVN *generateDeviceStruct(const PortRecord &info, QSerialPort *port);
    void addUnitToList(UnitVN *unit);
    void disconnectUnit(QSerialPort *port);
    UnitVN *getUnitFromPort(QSerialPort *port) const;
    void serialPortErrorHandler(QSerialPort::SerialPortError error, QSerialPort *port,
                                QTimer *window);
    void rampGainStep(UnitVN *unit, int channelNumber);
    void rampGainRetrigger(UnitVN *unit, int channelNumber);
    bool isChannel(const UnitVN *unit, int channelNumber, const char *what) const;
    void sendSetting(UnitVN *unit, const QString &message);
    bool stopping() const;

    std::shared_ptr<PortLister> lister;
    QTimer *scanTimer;
    QTimer *keepAliveTimer;
    QList<PortRecord> connectedPortInfos;
    QList<UnitVN *> units;
    // Disconnected records, kept (with their closed ports) until the link
    // goes: the GUI or a pending ramp step may still hold them.
    QList<UnitVN *> retired;
    // Channels whose gain ramp is running: a new request only moves its goal.
    QSet<QPair<UnitVN *, int>> ramping;
    bool isSendingClear = false;
};
