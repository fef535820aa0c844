#pragma once

#include "simdevice.h"

#include <QHash>
#include <QSet>
#include <QVector>

// One simulated VN expander unit (vendor 0x2050, product 0x19) with eight
// channel strips: answers every message of the expander protocol on its pty
// and keeps what the set commands change.
//
// Replies are "STATUS,PAYLOAD" CR LF for requests and "STATUS" CR LF for
// settings; STATUS is hexadecimal, 0 for success, 2 for a bad argument and 4
// for an unknown command, unless setCommandStatus() fixes another for a
// command. Gains are in the device's steps of 3 dB, 0 to 20.
//
// Knobs besides SimDevice's faults (silence, delay, garbage): identity
// (serial number, firmware, nickname), the eight channels, the "GA" reading,
// the status per command and scripted payloads (overrideReply()).
class SimExpander : public SimDevice
{
public:
    static constexpr quint16 ProductId = 0x19;
    static constexpr int ChannelCount = 8;
    static constexpr int MaxGainStep = 20;
    static constexpr quint32 StatusBadParameters = 0x2;
    static constexpr quint32 StatusUnknownCommand = 0x4;

    struct Channel
    {
        QString name;
        int gain = 0; // steps
        bool phantom = false;
        bool terminator = false;
        int signalType = 0;
    };

    explicit SimExpander(const QString &serialNumber = QStringLiteral("VN0001"),
                         const QString &firmware = QStringLiteral("1.0"),
                         const QString &nickName = QString());
    ~SimExpander() override;

    quint16 productId() const override;

    // Knobs.
    void setFirmware(const QString &firmware);
    void setNickName(const QString &nickName);
    void setChannel(int channelNumber, const Channel &channel); // 1 to 8
    void setGaReading(const QString &reading);                  // "GA,5" payload, "3.30" by default
    // Status word of every reply to command (e.g. "SG"); 0 restores success.
    void setCommandStatus(const QByteArray &command, quint32 status);
    // The next `times` replies to command carry payload instead of the real
    // one (e.g. an empty or odd "GS").
    void overrideReply(const QByteArray &command, const QByteArray &payload, int times = 1);

    // State as the commands left it.
    QString nickName() const;
    Channel channel(int channelNumber) const;
    QSet<int> phantomChannels() const; // channels (1 to 8) with 48 V on ("SM")
    bool unlocked() const;             // "SU,1" received

protected:
    QByteArray reply(const QByteArray &frame) override;

private:
    QByteArray answer(quint32 status, const QByteArray &payload, bool isRequest) const;

    mutable QMutex m_stateMutex;
    QString m_firmware;
    QString m_nickName;
    QString m_gaReading = QStringLiteral("3.30");
    QVector<Channel> m_channels;
    QHash<QByteArray, quint32> m_statuses;
    QList<QPair<QByteArray, QByteArray>> m_overrides;
    bool m_unlocked = false;
};
