#pragma once

#include <atomic>

#include "simdevice.h"

#include <QHash>
#include <QMap>
#include <QSet>
#include <QVector>

// One simulated ORBIK unit: answers the unit command protocol on its pty and
// keeps the state the commands set. Status replies are sixteen upper-case hex
// digits and CR LF; data replies ("GV", "GZ", "GB") are the status word, a
// comma, the value and CR LF.
//
// Like a unit that was just powered on, it reports bit 0 ("rebooted") until
// the first "CL". A command it does not know raises bit 39, a malformed or
// out-of-range argument raises bit 37; "CL" clears the word and answers the
// cleared word.
class SimUnit : public SimDevice
{
public:
    static constexpr quint64 StatusRebooted = quint64(1) << 0;
    static constexpr quint64 StatusBadParameters = quint64(1) << 37;
    static constexpr quint64 StatusUnknownCommand = quint64(1) << 39;

    // ioCount 16, 32, 64 or 96; anything else is taken as 32.
    explicit SimUnit(int ioCount = 96, const QString &serialNumber = QStringLiteral("ZO0001"),
                     const QString &firmware = QStringLiteral("1.0.0"));
    ~SimUnit() override;

    // Product id of the model with this I/O count: 16 → 0x16, 32 → 0x15,
    // 64 → 0x18, 96 → 0x17; 0 when no model has it.
    static quint16 productIdFor(int ioCount);

    int ioCount() const;
    quint16 productId() const override;
    // A unit of another model takes this one's place under its serial number
    // (a slot's unit comes back as another model): fresh from power-up, with
    // nothing of this one's state. Only while unplugged; false otherwise.
    // ioCount as for the constructor.
    bool becomeModel(int ioCount);

    // Knobs.
    void setFirmware(const QString &firmware); // sent verbatim after the comma of "GV"
    QString firmware() const;
    void raiseStatusBits(quint64 bits); // kept until the next "CL"
    // As after a power cycle just before the next command other than "CL"
    // arrives: routes, 48 V, front I/O and sleep forgotten, "rebooted"
    // reported until the next "CL". (A unit that rebooted between a command
    // and its "CL" could tell nobody: that reply is not read.)
    void reboot();
    void setAdcLevel(int channel, float level); // "GB" value, 0 unless set
    // A state of its own, as a unit holds it from before the program started
    // or from another computer (a unit keeps its state while unplugged).
    void setHeldState(const QMap<int, int> &routes, const QSet<int> &phantom, bool frontInputs,
                      bool frontOutputs, bool master48v);
    void setAwake(bool awake);

    // State as the commands left it.
    quint64 statusWord() const;
    QMap<int, int> routes() const; // output number → input number ("SR", "SF")
    bool frontInputs() const;      // "SI"
    bool frontOutputs() const;     // "SO"
    bool master48v() const;        // "EP"
    QSet<int> phantomChannels() const; // channels with 48 V on ("SP")
    QVector<double> fanValues() const; // last "SC", empty before
    bool isAwake() const;              // "SL" / "WA"
    int sleepTimeout() const;          // "ST", 0 before

protected:
    QByteArray reply(const QByteArray &frame) override;

private:
    bool isPosition(int n) const;
    bool isPhantomChannel(int n) const;
    void rebootNowLocked();
    QByteArray statusText() const;
    QByteArray dataReply(const QByteArray &value) const;

    // Read by the serving thread; changed only while unplugged.
    std::atomic<int> m_ioCount;
    mutable QMutex m_stateMutex;
    QString m_firmware;
    quint64 m_status = StatusRebooted;
    QHash<int, float> m_adcLevels;
    QMap<int, int> m_routes;
    bool m_frontInputs = false;
    bool m_frontOutputs = false;
    bool m_master48v = false;
    QSet<int> m_phantom;
    QVector<double> m_fan;
    bool m_awake = true;
    int m_sleepTimeout = 0;
    bool m_rebootPending = false;
};
