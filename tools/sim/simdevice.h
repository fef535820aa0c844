#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <QWaitCondition>

#include <atomic>
#include <functional>
#include <thread>

// One frame a simulated device received: its text without the line end,
// the moment it was complete, and its place among the frames every
// simulated device of this process received (a device records a frame
// before it answers it, so a frame sent only after another's answer has a
// higher sequence number).
struct SimFrame
{
    QString text;
    QDateTime time;
    quint64 sequence = 0;
};

// A misbehaviour of the simulated device, applied to the replies of the
// frames whose command name (the text before the first comma) matches.
struct SimFault
{
    enum Kind {
        Silence, // no reply at all
        Delay,   // reply after delayMs
        Split,   // first splitAt bytes, then the rest delayMs later
        Garbage, // write bytes instead of the reply
        Unended  // the reply without its line end
    };

    Kind kind = Silence;
    QByteArray command; // e.g. "CL"; empty: every frame
    int times = -1;     // number of replies affected; -1 until clearFaults()
    int delayMs = 0;
    int splitAt = 0;
    QByteArray bytes;

    static SimFault silence(const QByteArray &command = {}, int times = -1);
    static SimFault delay(int ms, const QByteArray &command = {}, int times = -1);
    static SimFault split(int splitAt, int gapMs, const QByteArray &command = {}, int times = -1);
    static SimFault garbage(const QByteArray &bytes, const QByteArray &command = {}, int times = -1);
    static SimFault unended(const QByteArray &command = {}, int times = -1);
};

// The line settings a device answers at. A pty carries the settings its
// client opened it with; a real device reads bytes sent at another speed or
// framing as noise, so the simulated one answers nothing then. (A Linux pty
// keeps the speed and the stop bits, but always shows 8 data bits and no
// parity.)
struct SimLineSettings
{
    int baudRate = 9600; // the serial library's defaults, which the units use
    int dataBits = 8;
    bool parity = false;
    int stopBits = 1;

    bool operator==(const SimLineSettings &other) const;
    bool operator!=(const SimLineSettings &other) const { return !(*this == other); }
    QString toString() const; // e.g. "9600 baud, 8N1"
};

// A simulated USB serial device on a pseudo-terminal. The base class owns the
// pty, the serving thread, the frame record and the fault injection; a
// subclass speaks the protocol by answering one frame at a time in reply().
// Frames are ASCII text ended by LF and/or CR (the program sends LF CR).
//
// plug() opens a new pty (a new device path each time) and serves it in a
// thread of its own, so a client in another thread can block on the slave
// side; unplug() closes it, which the client sees as a port error. Bytes
// that arrive while the client's line settings differ from the device's are
// neither recorded nor answered (lineRefusals() counts them, with a warning).
class SimDevice
{
public:
    using FrameObserver = std::function<void(const SimDevice &device, const SimFrame &frame)>;

    static constexpr quint16 VendorId = 0x2050;

    explicit SimDevice(const QString &serialNumber, const SimLineSettings &line = {});
    virtual ~SimDevice();
    SimDevice(const SimDevice &) = delete;
    SimDevice &operator=(const SimDevice &) = delete;

    bool plug();
    void unplug();
    bool isPlugged() const;
    QString devicePath() const; // slave side, e.g. /dev/pts/7; empty while unplugged
    QString errorString() const;

    QString serialNumber() const;
    virtual quint16 productId() const = 0;
    // "PATH,2050,PID,SERIAL" (ids in hex without 0x), one entry of the
    // ORBIK_EXTRA_PORTS list.
    QString portsEntry() const;
    static QString extraPortsValue(const QList<const SimDevice *> &devices);

    // Everything received since the last clearFrames(), thread-safe.
    QList<SimFrame> frames() const;
    QStringList frameTexts() const;
    QByteArray receivedBytes() const;
    void clearFrames();
    // Waits until at least count frames were received since clearFrames().
    bool waitForFrames(int count, int timeoutMs) const;
    // Called in the device's thread for every frame, before it is answered.
    // Set it while unplugged.
    void setFrameObserver(FrameObserver observer);

    void addFault(const SimFault &fault);
    void clearFaults();

    SimLineSettings lineSettings() const;
    // Reads that came at other line settings since plug(), thread-safe.
    int lineRefusals() const;

protected:
    // Answers one frame (text without line end); runs in the device's
    // thread. An empty result sends nothing.
    virtual QByteArray reply(const QByteArray &frame) = 0;

private:
    void serve();
    void handleFrame(const QByteArray &frame);
    bool takeFault(const QByteArray &command, SimFault *fault);
    bool lineMatches(); // notes a refusal when not
    bool pause(int ms); // false when stopping
    void writeAll(const QByteArray &bytes);
    void closeFds();

    const QString m_serialNumber;
    const SimLineSettings m_line;
    FrameObserver m_observer;

    mutable QMutex m_mutex; // guards everything below but the fds and the thread
    mutable QWaitCondition m_frameAdded;
    QList<SimFrame> m_frames;
    QByteArray m_received;
    QList<SimFault> m_faults;
    QString m_path;
    QString m_error;
    int m_lineRefusals = 0;

    int m_master = -1;
    int m_slave = -1; // held open so the master side never sees a hang-up
    int m_wake[2] = {-1, -1};
    std::atomic<bool> m_stopping{false};
    std::thread m_thread;
};
