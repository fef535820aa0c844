/*
 * Runs a simulated serial device on a pseudo-terminal. plug() opens the master/slave pair and
 * starts serve() on a thread of its own; serve() reads the master side, drops reads made at other
 * line settings, cuts the rest into frames at CR or LF and hands each to handleFrame().
 * handleFrame() records the frame, calls the observer and the subclass's reply(), then writes the
 * answer or applies the first matching fault. m_mutex guards the record, faults, path, error and
 * refusal count that the serving thread shares with callers. unplug() sets m_stopping and writes
 * to the wake pipe so that every poll() on the thread returns, then joins it.
 */
#include "simdevice.h"

#include <QDeadlineTimer>
#include <QMutexLocker>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

// The other factories start from this one. A times of -1 keeps the fault until clearFaults(),
// because takeFault() only counts down positive values.
SimFault SimFault::silence(const QByteArray &command, int times)
{
    SimFault f;
    f.kind = Silence;
    f.command = command;
    f.times = times;
    return f;
}

SimFault SimFault::delay(int ms, const QByteArray &command, int times)
{
    SimFault f = silence(command, times);
    f.kind = Delay;
    f.delayMs = ms;
    return f;
}

// Reuses delay(), so delayMs holds the gap. For example, split(3, 50) sends the first 3 bytes of
// the answer and the rest 50 ms later.
SimFault SimFault::split(int splitAt, int gapMs, const QByteArray &command, int times)
{
    SimFault f = delay(gapMs, command, times);
    f.kind = Split;
    f.splitAt = splitAt;
    return f;
}

SimFault SimFault::garbage(const QByteArray &bytes, const QByteArray &command, int times)
{
    SimFault f = silence(command, times);
    f.kind = Garbage;
    f.bytes = bytes;
    return f;
}

bool SimLineSettings::operator==(const SimLineSettings &other) const
{
    return baudRate == other.baudRate && dataBits == other.dataBits && parity == other.parity
           && stopBits == other.stopBits;
}

// For example, 115200 baud, 8 data bits, no parity and 1 stop bit give "115200 baud, 8N1".
QString SimLineSettings::toString() const
{
    return QStringLiteral("%1 baud, %2%3%4")
        .arg(baudRate)
        .arg(dataBits)
        .arg(QLatin1Char(parity ? 'P' : 'N'))
        .arg(stopBits);
}

namespace {

// Maps termios speed codes to rates. B0 gives 0, which lineMatches() reads as "input speed same as
// output". A code missing from the table gives -1, which fails the comparison with any positive
// configured rate.
int baudRateOf(speed_t speed)
{
    struct Speed
    {
        speed_t code;
        int rate;
    };
    static const Speed speeds[] = {{B0, 0},           {B1200, 1200},     {B2400, 2400},
                                   {B4800, 4800},     {B9600, 9600},     {B19200, 19200},
                                   {B38400, 38400},   {B57600, 57600},   {B115200, 115200},
                                   {B230400, 230400}, {B460800, 460800}, {B921600, 921600}};
    for (const Speed &s : speeds) {
        if (s.code == speed)
            return s.rate;
    }
    return -1;
}

} // namespace

SimFault SimFault::unended(const QByteArray &command, int times)
{
    SimFault f = silence(command, times);
    f.kind = Unended;
    return f;
}

SimDevice::SimDevice(const QString &serialNumber, const SimLineSettings &line)
    : m_serialNumber(serialNumber), m_line(line)
{}

SimDevice::~SimDevice()
{
    // Subclasses unplug in their own destructor, while reply() still exists;
    // this only catches a device that was never plugged or already stopped.
    unplug();
}

// Each failing step goes through fail(). fail() formats errno before closeFds(), because close()
// may change errno. It then closes whatever was opened and stores the error. The thread starts
// only after every descriptor is open.
bool SimDevice::plug()
{
    // A device that is already serving keeps its pty and path.
    if (m_thread.joinable())
        return true;

    auto fail = [this](const char *what) {
        const QString error = QStringLiteral("%1: %2").arg(QString::fromLatin1(what),
                                                         QString::fromLocal8Bit(strerror(errno)));
        closeFds();
        QMutexLocker lock(&m_mutex);
        m_error = error;
        return false;
    };

    // O_NOCTTY keeps the pty from becoming this process's controlling terminal.
    m_master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (m_master < 0)
        return fail("posix_openpt");
    if (grantpt(m_master) != 0 || unlockpt(m_master) != 0)
        return fail("grantpt/unlockpt");
    char name[128];
    if (ptsname_r(m_master, name, sizeof name) != 0)
        return fail("ptsname");
    m_slave = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (m_slave < 0)
        return fail("open slave");
    // Raw line discipline: no echo, no CR/LF translation, bytes as written.
    termios tio;
    if (tcgetattr(m_slave, &tio) != 0)
        return fail("tcgetattr");
    // cfmakeraw() starts the pty at 8 data bits without parity. The client may change these later,
    // and lineMatches() reads whatever the client set.
    cfmakeraw(&tio);
    if (tcsetattr(m_slave, TCSANOW, &tio) != 0)
        return fail("tcsetattr");
    // The master is nonblocking, so the read after poll() and the writes in writeAll() never stall
    // the thread; writeAll() relies on EAGAIN.
    if (fcntl(m_master, F_SETFL, fcntl(m_master, F_GETFL) | O_NONBLOCK) != 0)
        return fail("fcntl");
    // The wake pipe lets unplug() interrupt both the blocking poll() in serve() and the timed one
    // in pause().
    if (pipe2(m_wake, O_CLOEXEC | O_NONBLOCK) != 0)
        return fail("pipe2");

    {
        QMutexLocker lock(&m_mutex);
        m_path = QString::fromLocal8Bit(name);
        m_error.clear();
        m_lineRefusals = 0;
    }
    // Reset before the thread starts; otherwise a device plugged again after unplug() would leave
    // serve() at once.
    m_stopping = false;
    m_thread = std::thread([this] { serve(); });
    return true;
}

// The order matters: stop, wake, join, then close. Closing first would leave the thread polling
// closed descriptors. A second call finds nothing to join and only clears the path, which makes
// isPlugged() false.
void SimDevice::unplug()
{
    if (m_thread.joinable()) {
        m_stopping = true;
        const char byte = 0;
        (void)!::write(m_wake[1], &byte, 1);
        m_thread.join();
    }
    closeFds();
    QMutexLocker lock(&m_mutex);
    m_path.clear();
}

// Resetting each fd to -1 means a second call, or fail() after a partial open, never closes a
// descriptor twice.
void SimDevice::closeFds()
{
    for (int *fd : {&m_master, &m_slave, &m_wake[0], &m_wake[1]}) {
        if (*fd >= 0)
            ::close(*fd);
        *fd = -1;
    }
}

bool SimDevice::isPlugged() const
{
    QMutexLocker lock(&m_mutex);
    return !m_path.isEmpty();
}

QString SimDevice::devicePath() const
{
    QMutexLocker lock(&m_mutex);
    return m_path;
}

QString SimDevice::errorString() const
{
    QMutexLocker lock(&m_mutex);
    return m_error;
}

QString SimDevice::serialNumber() const
{
    return m_serialNumber;
}

// For example, path /dev/pts/7, product 0x19 and serial VN0001 give "/dev/pts/7,2050,19,VN0001".
// While unplugged, the entry starts with a comma.
QString SimDevice::portsEntry() const
{
    return QStringLiteral("%1,%2,%3,%4")
        .arg(devicePath(), QString::number(VendorId, 16), QString::number(productId(), 16),
             m_serialNumber);
}

QString SimDevice::extraPortsValue(const QList<const SimDevice *> &devices)
{
    QStringList entries;
    for (const SimDevice *device : devices)
        entries << device->portsEntry();
    // An empty device list gives an empty string.
    return entries.join(QLatin1Char(';'));
}

QList<SimFrame> SimDevice::frames() const
{
    QMutexLocker lock(&m_mutex);
    return m_frames;
}

QStringList SimDevice::frameTexts() const
{
    QMutexLocker lock(&m_mutex);
    QStringList texts;
    for (const SimFrame &frame : m_frames)
        texts << frame.text;
    return texts;
}

QByteArray SimDevice::receivedBytes() const
{
    QMutexLocker lock(&m_mutex);
    return m_received;
}

void SimDevice::clearFrames()
{
    QMutexLocker lock(&m_mutex);
    m_frames.clear();
    m_received.clear();
}

// The deadline starts before locking, so time spent waiting for the mutex counts toward it. The
// loop absorbs spurious wakeups. A count of zero or less returns true at once, and a timeout still
// reports whether the count was reached.
bool SimDevice::waitForFrames(int count, int timeoutMs) const
{
    QDeadlineTimer deadline(timeoutMs);
    QMutexLocker lock(&m_mutex);
    while (m_frames.size() < count) {
        if (!m_frameAdded.wait(&m_mutex, deadline))
            return m_frames.size() >= count;
    }
    return true;
}

void SimDevice::setFrameObserver(FrameObserver observer)
{
    m_observer = std::move(observer);
}

void SimDevice::addFault(const SimFault &fault)
{
    QMutexLocker lock(&m_mutex);
    m_faults << fault;
}

void SimDevice::clearFaults()
{
    QMutexLocker lock(&m_mutex);
    m_faults.clear();
}

SimLineSettings SimDevice::lineSettings() const
{
    return m_line;
}

int SimDevice::lineRefusals() const
{
    QMutexLocker lock(&m_mutex);
    return m_lineRefusals;
}

// If tcgetattr() fails, the bytes are served rather than refused. Otherwise the client's output
// speed, CSIZE, PARENB and CSTOPB are compared with m_line. For example, a client at 9600 talking
// to a 115200 device is refused.
bool SimDevice::lineMatches()
{
    // On Linux the master side reads the settings the client gave the slave.
    termios tio;
    if (tcgetattr(m_master, &tio) != 0)
        return true;
    SimLineSettings client;
    client.baudRate = baudRateOf(cfgetospeed(&tio));
    const int inRate = baudRateOf(cfgetispeed(&tio));
    // In termios, an input speed of B0 means "same as output". Only a different nonzero input rate
    // splits the speeds, and -1 then matches no configured rate.
    if (inRate != 0 && inRate != client.baudRate)
        client.baudRate = -1; // split speeds: nothing a device reads
    switch (tio.c_cflag & CSIZE) {
    case CS5:
        client.dataBits = 5;
        break;
    case CS6:
        client.dataBits = 6;
        break;
    case CS7:
        client.dataBits = 7;
        break;
    default:
        client.dataBits = 8;
        break;
    }
    client.parity = (tio.c_cflag & PARENB) != 0;
    client.stopBits = (tio.c_cflag & CSTOPB) ? 2 : 1;
    if (client == m_line)
        return true;
    QMutexLocker lock(&m_mutex);
    // m_lineRefusals is reset only in plug(), so the warning appears at most once per plug while
    // the count keeps rising.
    if (++m_lineRefusals == 1) // once per plug: a client retries for long
        qWarning("Simulated device %s: ignores bytes sent at %s; it answers at %s",
                 qPrintable(m_serialNumber), qPrintable(client.toString()),
                 qPrintable(m_line.toString()));
    return false;
}

// The first fault in insertion order whose command is empty or equal wins. It is copied out before
// the countdown. With times 2, the first match leaves 1 and the second removes the fault; times of
// zero or less never expire.
bool SimDevice::takeFault(const QByteArray &command, SimFault *fault)
{
    QMutexLocker lock(&m_mutex);
    for (int i = 0; i < m_faults.size(); ++i) {
        SimFault &f = m_faults[i];
        if (!f.command.isEmpty() && f.command != command)
            continue;
        *fault = f;
        if (f.times > 0 && --f.times == 0)
            m_faults.removeAt(i);
        return true;
    }
    return false;
}

void SimDevice::serve()
{
    QByteArray pending;
    char buffer[512];
    while (!m_stopping) {
        pollfd fds[2] = {{m_master, POLLIN, 0}, {m_wake[0], POLLIN, 0}};
        if (poll(fds, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        // Readiness of the wake pipe ends the thread even when client bytes are waiting too; those
        // bytes stay unread.
        if (fds[1].revents)
            return;
        if (fds[0].revents & (POLLHUP | POLLERR)) {
            // Cannot happen while the held slave fd is open; avoid spinning anyway.
            pause(20);
            continue;
        }
        const ssize_t n = ::read(m_master, buffer, sizeof buffer);
        // A return of 0, or -1 for EAGAIN or EINTR, simply polls again.
        if (n <= 0)
            continue;
        // Checked per read. A refused read also discards any partial frame, so no frame mixes
        // bytes taken at two settings.
        if (!lineMatches()) {
            pending.clear();
            continue;
        }
        {
            QMutexLocker lock(&m_mutex);
            // The raw bytes, line ends included, are kept before framing.
            m_received.append(buffer, int(n));
        }
        for (ssize_t i = 0; i < n && !m_stopping; ++i) {
            const char c = buffer[i];
            // Either CR or LF ends a frame and empty frames are skipped, so "CL\r\nGS\n" gives
            // "CL" and "GS". Checking m_stopping per byte keeps unplug() from waiting on the
            // replies to a long read.
            if (c == '\n' || c == '\r') {
                if (!pending.isEmpty())
                    handleFrame(pending);
                pending.clear();
            } else {
                pending.append(c);
            }
        }
    }
}

void SimDevice::handleFrame(const QByteArray &frame)
{
    // Static, so one counter serves every SimDevice in the process; that gives the cross-device
    // ordering of SimFrame::sequence.
    static std::atomic<quint64> lastSequence{0};
    const SimFrame record{QString::fromLatin1(frame), QDateTime::currentDateTime(), ++lastSequence};
    {
        QMutexLocker lock(&m_mutex);
        m_frames << record;
        // Waking under the mutex keeps waitForFrames() from missing the signal between its size
        // check and its wait.
        m_frameAdded.wakeAll();
    }
    if (m_observer)
        m_observer(*this, record);

    // reply() runs even when a fault suppresses the answer, so set commands still change the
    // subclass's state.
    const QByteArray answer = reply(frame);
    const int comma = frame.indexOf(',');
    SimFault fault;
    // Faults match the text before the first comma, so "SG,3,10" hits a fault on "SG".
    if (!takeFault(comma < 0 ? frame : frame.left(comma), &fault)) {
        writeAll(answer);
        return;
    }
    switch (fault.kind) {
    case SimFault::Silence:
        break;
    case SimFault::Delay:
        // pause() returns false on unplug, so a delayed answer is dropped rather than written
        // while stopping.
        if (pause(fault.delayMs))
            writeAll(answer);
        break;
    case SimFault::Split:
        // For example, answer "0,1\r\n" with splitAt 2 sends "0," and then "1\r\n". A splitAt past
        // the end sends everything first and nothing after the gap.
        writeAll(answer.left(fault.splitAt));
        if (pause(fault.delayMs))
            writeAll(answer.mid(fault.splitAt));
        break;
    case SimFault::Garbage:
        writeAll(fault.bytes);
        break;
    case SimFault::Unended: {
        QByteArray cut = answer;
        // Strips every trailing CR and LF, so "0\r\n" becomes "0".
        while (cut.endsWith('\n') || cut.endsWith('\r'))
            cut.chop(1);
        writeAll(cut);
        break;
    }
    }
}

// A ms of zero or less returns true at once. A readable wake pipe or m_stopping returns false. Any
// other early return from poll() recomputes the remaining time and waits again.
bool SimDevice::pause(int ms)
{
    pollfd fd{m_wake[0], POLLIN, 0};
    QDeadlineTimer deadline(ms);
    while (!m_stopping) {
        const int left = int(deadline.remainingTime());
        if (left <= 0)
            return true;
        if (poll(&fd, 1, left) > 0)
            return false;
    }
    return false;
}

// Loops over partial writes and retries on EINTR or a zero-byte write. On EAGAIN it waits up to
// 500 ms for room, then drops the rest; any other error also drops the rest.
void SimDevice::writeAll(const QByteArray &bytes)
{
    const char *data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0 && !m_stopping) {
        const ssize_t n = ::write(m_master, data, size_t(left));
        if (n > 0) {
            data += n;
            left -= n;
        } else if (n < 0 && errno == EAGAIN) {
            // The client does not read; give it a moment, then drop the rest.
            pollfd fd{m_master, POLLOUT, 0};
            if (poll(&fd, 1, 500) <= 0)
                return;
        } else if (n < 0 && errno != EINTR) {
            return;
        }
    }
}
