#pragma once

#include <QList>
#include <QMetaType>
#include <QMutex>
#include <QStringList>

#include <atomic>
#include <vector>

class QSerialPort;

// The record of one connected VN expander unit. The expander link
// (ComunicatorVN) creates it, fills it with the connect-time query, owns it
// and is its only writer; the GUI reads it after the link announced it with
// newUnit().
//
// Lifetime: a record stays valid until the link itself is destroyed, also
// after its unit was disconnected (removeUnit()); a unit that comes back gets
// a new record. A disconnected record keeps its closed port, so whatever is
// still sent to it yields an empty reply.
//
// Thread safety: the texts, channelCount, gainStepDb and the per-channel
// lists do not change after newUnit(). powered and the two gain lists are
// written by the link's thread at any time; they are atomics, so the GUI reads
// them without waiting for the link.
//
// Gains are held in one scale everywhere: the device's gain steps ("GG"
// answers and "SG" takes them), 0 to maxGainStep(), one step being
// gainStepDb dB. The setup menu shows step × gainStepDb dB and hands
// ComunicatorVN::gainChanged() whole dB, which the link turns into steps.
struct UnitVN
{
    static constexpr int MaxGainDb = 60;
    // Serial numbers name settings groups: at most this many characters.
    static constexpr int MaxSerialLength = 64;

    UnitVN();
    ~UnitVN();
    UnitVN(const UnitVN &) = delete;
    UnitVN &operator=(const UnitVN &) = delete;

    QSerialPort *port = nullptr; // owned by the link, which opens and closes it
    QMutex mutex;                // held for one whole message exchange
    QString serialNumber;        // "GS" reply without spaces
    QString nickName;            // "GN" reply trimmed, else the serial number
    QString firmware;            // "GV" reply unchanged
    std::atomic<bool> powered{false}; // keep-alive reading above 2.0
    int firmwareNumber = 0;
    int channelCount = 8;
    int gainStepDb = 3;

    // Per channel, index = channel number - 1.
    QStringList channelNames;                   // "GH" reply trimmed
    std::vector<std::atomic<int>> currentGains; // steps the device was last set to
    std::vector<std::atomic<int>> targetGains;  // requested steps (the ramp's goal)
    QList<bool> phantomPower;                   // 48 V, off after the query
    QList<bool> terminators;                    // 600 ohm, "GT" not 0
    QList<int> signalTypes;                     // "GY": 0 line level .. 4 ribbon

    // Sizes the six per-channel lists to channelCount with their empty values.
    void resetChannels();
    int maxGainStep() const;
    // The requested gain of a channel (1 based) in dB; 0 outside the channels.
    int targetGainDb(int channelNumber) const;

    // The firmware text without ".", "a" and "b" read as a decimal number,
    // 0 when it is not one ("1.2b" -> 12, "1.2B" -> 0).
    static int firmwareNumberOf(const QString &firmware);
    // Letters, digits, ".", "_" and "-", 1 to MaxSerialLength characters.
    static bool isValidSerialNumber(const QString &serialNumber);
    // A text as it may go into one command line: line breaks and other
    // control characters removed.
    static QString commandText(const QString &text);
};

Q_DECLARE_METATYPE(UnitVN *)
