#pragma once

#include <QList>
#include <QMetaType>
#include <QMutex>
#include <QStringList>

#include <atomic>

class QSerialPort;

// The record of one connected VN expander unit. The expander link creates,
// fills and owns it and is its only writer; the GUI reads it after the link
// announced the unit.
//
// First version: the fields other code needs to compile against; the
// expander link fills in the rest of its behaviour.
struct UnitVN
{
    UnitVN();
    ~UnitVN();
    UnitVN(const UnitVN &) = delete;
    UnitVN &operator=(const UnitVN &) = delete;

    QSerialPort *port = nullptr; // not owned
    QMutex mutex;                // held for one whole message exchange
    QString serialNumber;
    QString nickName;
    QString firmware;
    std::atomic<bool> powered{false};
    int channelCount = 8;
    int gainStepDb = 3;

    // Per channel, index = channel number - 1.
    QStringList channelNames;
    QList<int> currentGains;
    QList<int> targetGains;
    QList<int> signalTypes;
    QList<bool> phantomPower;
    QList<bool> terminators;
};

Q_DECLARE_METATYPE(UnitVN *)
