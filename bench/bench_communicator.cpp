// Full re-send of a 96-I/O unit (SF, a route on every output, EP, SP on per
// 48 V input and off for every other channel, SI, SO; each command followed
// by "CL") through a running
// Communicator to the simulated unit, against the bare request/reply loop
// over the same kind of pseudo-terminal with the same exchanges: the limit.
//
// Diagnostics are dropped by a message handler in both cases, so that the
// terminal does not set the pace; pass --log to keep them.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QSemaphore>
#include <QSerialPort>
#include <QThread>

#include <atomic>
#include <cstring>
#include <functional>
#include <memory>

#include "kit/globals.h"
#include "link/communicator.h"
#include "link/unit.h"
#include "simunit.h"

namespace {

constexpr int IO_COUNT = 96;
constexpr int PHANTOM_INPUTS = 16;

// The command texts of one full re-send, in order (48 V inputs 1 to 16 are
// remapped on this model, which does not change their number).
QList<QByteArray> resendTexts()
{
    QList<QByteArray> texts{"SF"};
    for (int out = 1; out <= IO_COUNT; ++out)
        texts << "SR," + QByteArray::number(out) + ',' + QByteArray::number(out) + ",1";
    texts << "EP,0";
    for (int in = 1; in <= PHANTOM_INPUTS; ++in)
        texts << "SP," + QByteArray::number(Communicator::phantomChannel(IO_COUNT, in)) + ",1";
    // The rest of the rear inputs and the two front jacks.
    for (int in = PHANTOM_INPUTS + 1; in <= IO_COUNT + 2; ++in)
        texts << "SP," + QByteArray::number(Communicator::phantomChannel(IO_COUNT, in)) + ",0";
    texts << "SI,0"
          << "SO,0";
    return texts;
}

void spin(const std::function<bool()> &done, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!done() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
}

// A communicator in its own thread, as the dispatcher runs it, on a
// simulated unit; the slot lives in the benchmark's thread.
struct RunningCommunicator
{
    SimUnit sim{IO_COUNT, QStringLiteral("ZO0001")};
    Unit unit;
    QThread thread;
    Communicator *comm = nullptr;
    bool ok = false;
    // Frames counted in the unit's thread; the benchmark thread sleeps until
    // the last one (waiting on the unit's frame record would wake it for
    // every frame, on the exchanges' critical path).
    std::atomic<int> received{0};
    std::atomic<int> target{-1};
    QSemaphore done;

    RunningCommunicator()
    {
        sim.setFrameObserver([this](const SimDevice &, const SimFrame &) {
            if (++received == target.load())
                done.release();
        });
        unit.setNumber(1);
        unit.setNumIO(IO_COUNT);
        unit.setSerialNumber(sim.serialNumber());
        for (int in = 1; in <= PHANTOM_INPUTS; ++in)
            unit.device48vChangeHandler(in, true);
        QObject::connect(&unit, &Unit::allRoutingsRequested, [this] {
            for (int out = 1; out <= IO_COUNT; ++out)
                unit.sendRouteCommand(out, out, true);
        });
        if (!sim.plug())
            return;
        PortRecord port;
        port.systemLocation = sim.devicePath();
        comm = new Communicator(&unit, port);
        comm->moveToThread(&thread);
        QObject::connect(&thread, &QThread::started, comm, &Communicator::start);
        thread.start();
        // The start-up re-sends (two: a fresh unit reports "rebooted" once).
        const int frames = 2 * 2 * resendTexts().size();
        spin([&] { return received.load() >= frames; }, 10000);
        ok = received.load() >= frames;
    }

    ~RunningCommunicator()
    {
        if (comm)
            QMetaObject::invokeMethod(comm, &QObject::deleteLater);
        thread.quit();
        thread.wait();
    }
};

void BM_FullResend_Communicator(benchmark::State &state)
{
    RunningCommunicator rc;
    if (!rc.ok) {
        state.SkipWithError("communicator did not start");
        return;
    }
    const int frames = 2 * resendTexts().size();
    for (auto _ : state) {
        rc.sim.clearFrames();
        rc.received = 0;
        rc.target = frames;
        rc.unit.clearAndSendAllCommands();
        if (!rc.done.tryAcquire(1, 10000)) {
            state.SkipWithError("re-send incomplete");
            return;
        }
    }
    state.counters["exchanges"] = frames;
}

void BM_FullResend_BareLoop(benchmark::State &state)
{
    SimUnit sim(IO_COUNT, QStringLiteral("ZO0002"));
    QSerialPort port;
    if (!sim.plug()) {
        state.SkipWithError("no pty");
        return;
    }
    port.setPortName(sim.devicePath());
    if (!port.open(QIODevice::ReadWrite)) {
        state.SkipWithError("port did not open");
        return;
    }
    QList<QByteArray> frames;
    for (const QByteArray &text : resendTexts())
        frames << text + "\n\r"
               << QByteArrayLiteral("CL\n\r");
    for (auto _ : state) {
        for (const QByteArray &frame : qAsConst(frames)) {
            port.write(frame);
            if (!port.waitForBytesWritten(2500) || !port.waitForReadyRead(2500)) {
                state.SkipWithError("no reply");
                return;
            }
            benchmark::DoNotOptimize(port.readAll());
        }
    }
    state.counters["exchanges"] = frames.size();
}

BENCHMARK(BM_FullResend_Communicator)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FullResend_BareLoop)->Unit(benchmark::kMillisecond)->UseRealTime();

void dropMessages(QtMsgType, const QMessageLogContext &, const QString &) {}

} // namespace

int main(int argc, char **argv)
{
    bool log = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--log") == 0) {
            log = true;
            for (int j = i; j < argc - 1; ++j)
                argv[j] = argv[j + 1];
            --argc;
            break;
        }
    }
    if (!log)
        qInstallMessageHandler(dropMessages);
    QCoreApplication app(argc, argv);
    IS_MASTER_48V_ON = false;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
