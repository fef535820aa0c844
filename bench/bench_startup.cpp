// Start-up time to the first painted window, each program launched afresh
// per iteration: a bare Qt Widgets program that only shows an empty window
// (the yardstick), the application with no unit, and the application with
// ten simulated 96-I/O units plugged in and stored as its set-up (256
// paths). The clock runs from the launch until the program prints its
// first-paint line (ORBIK_REPORT_SHOWN, see src/app/firstpaintreporter.h);
// stopping the program is not measured. Every run of the application starts
// from the same settings store in a scratch folder.
//
// Also measured on the launched program, from /proc/<pid>:
// - the ten-unit against the no-unit first paint, launches alternated
//   (counter "ratio": median ten-unit time over median no-unit time);
// - the resident memory (VmRSS of /proc/<pid>/status) once the window has
//   settled, with no unit and with the ten units connected ("rss_MB");
// - the CPU load while idle with no unit: utime+stime of /proc/<pid>/stat
//   over a fixed wall interval after the window has settled ("cpu_pct", in
//   percent of one core; the iteration time is the CPU time spent).
// Load from other programs slows the first paint but hardly the CPU time.
//
// Run under a display for realistic figures, e.g.
//   xvfb-run -a -s "-screen 0 1440x900x24" build/bench/bench_startup
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include <unistd.h>

#include "kit/globals.h"
#include "simunit.h"

namespace {

struct Scratch
{
    QTemporaryDir root;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();

    Scratch()
    {
        for (const char *name : {"home", "config", "data", "cache", "runtime"})
            QDir(root.path()).mkpath(name);
        QFile::setPermissions(root.filePath("runtime"), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                            | QFileDevice::ExeOwner);
        env.insert("HOME", root.filePath("home"));
        env.insert("XDG_CONFIG_HOME", root.filePath("config"));
        env.insert("XDG_DATA_HOME", root.filePath("data"));
        env.insert("XDG_CACHE_HOME", root.filePath("cache"));
        env.insert("XDG_RUNTIME_DIR", root.filePath("runtime"));
        env.insert("ORBIK_REPORT_SHOWN", "1");
        if (!env.contains("DISPLAY") && !env.contains("QT_QPA_PLATFORM"))
            env.insert("QT_QPA_PLATFORM", "offscreen");
    }

    QString settingsFile() const
    {
        return root.filePath("config/Tarsel Audio/TarselOrbik.conf");
    }
};

// A launched program, stopped when it goes out of scope (terminated, so the
// application closes as a user would, or killed).
class Launched
{
public:
    Launched(const QString &program, const QProcessEnvironment &env, bool terminate)
        : terminate(terminate)
    {
        process.setProcessEnvironment(env);
        process.setStandardErrorFile(QProcess::nullDevice());
        clock.start();
        process.start(program, QStringList());
    }

    ~Launched()
    {
        if (terminate)
            process.terminate();
        else
            process.kill();
        if (!process.waitForFinished(10000)) {
            process.kill();
            process.waitForFinished();
        }
    }

    // Seconds from the launch to the first-paint line, or -1. A loaded
    // machine may take many seconds for ten units.
    double waitForFirstPaint()
    {
        while (process.waitForReadyRead(60000)) {
            if (process.readAll().contains("ORBIK_SHOWN"))
                return clock.nsecsElapsed() / 1e9;
        }
        return -1;
    }

    // Lets the program run its event loop undisturbed for ms.
    static void idle(int ms) { QThread::msleep(static_cast<unsigned long>(ms)); }

    bool running() const { return process.state() == QProcess::Running; }

    // utime + stime of every thread, in seconds; -1 when unreadable.
    double cpuSeconds() const
    {
        QFile stat(QString("/proc/%1/stat").arg(process.processId()));
        if (!stat.open(QIODevice::ReadOnly))
            return -1;
        const QByteArray text = stat.readAll();
        // The command name may hold spaces; the fields follow its ')'.
        const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
        // utime and stime are fields 14 and 15 of the line, 12 and 13 here.
        if (fields.size() < 13)
            return -1;
        return (fields.at(11).toDouble() + fields.at(12).toDouble()) / ::sysconf(_SC_CLK_TCK);
    }

    // VmRSS in MB; -1 when unreadable.
    double residentMegabytes() const
    {
        QFile status(QString("/proc/%1/status").arg(process.processId()));
        if (!status.open(QIODevice::ReadOnly))
            return -1;
        for (const QByteArray &line : status.readAll().split('\n')) {
            if (line.startsWith("VmRSS:"))
                return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
        }
        return -1;
    }

private:
    QProcess process;
    QElapsedTimer clock;
    const bool terminate;
};

// One launch: the time until the first-paint line, or -1.
double launch(const QString &program, const QProcessEnvironment &env, bool terminate)
{
    Launched launched(program, env, terminate);
    return launched.waitForFirstPaint();
}

void run(benchmark::State &state, const QString &program, const QProcessEnvironment &env,
         bool terminate, const std::function<void()> &beforeEach = {})
{
    for (auto _ : state) {
        if (beforeEach)
            beforeEach();
        const double seconds = launch(program, env, terminate);
        if (seconds < 0) {
            state.SkipWithError("no first-paint line from the program");
            break;
        }
        state.SetIterationTime(seconds);
    }
}

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Ten 96-I/O units, known from an earlier run: stored in the order they
// hold, each enabled by the send pass of the one before, and the reminder
// to check their order already seen.
struct TenUnits
{
    std::vector<std::unique_ptr<SimUnit>> units;
    QStringList serials;
    QString extraPorts;

    // Plugs the units and names them in the scratch environment; false
    // when a pseudo-terminal cannot be opened.
    bool plugInto(Scratch &scratch)
    {
        QList<const SimDevice *> devices;
        for (int n = 1; n <= UNITS_NUMBER; ++n) {
            units.push_back(
                std::make_unique<SimUnit>(96, QStringLiteral("ZO%1").arg(n, 4, 10, QChar('0'))));
            if (!units.back()->plug())
                return false;
            devices << units.back().get();
            serials << units.back()->serialNumber();
        }
        extraPorts = SimDevice::extraPortsValue(devices);
        scratch.env.insert("ORBIK_EXTRA_PORTS", extraPorts);
        return true;
    }

    void seed(const Scratch &scratch) const
    {
        QFile::remove(scratch.settingsFile());
        QSettings store(scratch.settingsFile(), QSettings::IniFormat);
        store.setValue("oncePerVersion/versionINTmulti", APP_VERSION_INT);
        store.setValue("Serials/serials", serials);
        store.setValue("Units/versionINT", APP_VERSION_INT);
        for (int n = 1; n <= UNITS_NUMBER; ++n) {
            store.setValue(QString("Units/%1/numIO").arg(n), 96);
            store.setValue(QString("Units/%1/sendPassIndex").arg(n), n < UNITS_NUMBER ? 1 : 0);
        }
    }

    void clearFrames()
    {
        for (const auto &unit : units)
            unit->clearFrames();
    }

    // True once every unit got its probe and a command of its communicator.
    bool waitForConnections(int timeoutMs)
    {
        QElapsedTimer clock;
        clock.start();
        for (const auto &unit : units) {
            const int left = timeoutMs - int(clock.elapsed());
            if (left <= 0 || !unit->waitForFrames(2, left))
                return false;
        }
        return true;
    }
};

// Time the window is left to settle after its first paint (and, with
// units, after they are connected) before it is measured.
constexpr int SETTLE_MS = 3000;
// Wall interval over which the idle CPU time is taken.
constexpr int IDLE_INTERVAL_MS = 10000;
constexpr int CONNECT_TIMEOUT_MS = 60000;

void BM_BareWindow(benchmark::State &state)
{
    Scratch scratch;
    run(state, QStringLiteral(ORBIK_BARE_WINDOW), scratch.env, false);
}

void BM_AppNoUnits(benchmark::State &state)
{
    Scratch scratch;
    run(state, QStringLiteral(ORBIK_APP_PATH), scratch.env, true,
        [&] { QFile::remove(scratch.settingsFile()); });
}

void BM_AppTenUnits(benchmark::State &state)
{
    Scratch scratch;
    TenUnits ten;
    if (!ten.plugInto(scratch)) {
        state.SkipWithError("cannot open a pseudo-terminal");
        return;
    }
    run(state, QStringLiteral(ORBIK_APP_PATH), scratch.env, true, [&] { ten.seed(scratch); });
}

// Each iteration launches the application with no unit, then with the ten
// units; the iteration time is the ten-unit launch.
void BM_TenToNoUnitRatio(benchmark::State &state)
{
    Scratch none;
    Scratch scratch;
    TenUnits ten;
    if (!ten.plugInto(scratch)) {
        state.SkipWithError("cannot open a pseudo-terminal");
        return;
    }
    std::vector<double> noUnit;
    std::vector<double> tenUnits;
    for (auto _ : state) {
        QFile::remove(none.settingsFile());
        const double first = launch(QStringLiteral(ORBIK_APP_PATH), none.env, true);
        ten.seed(scratch);
        const double second = launch(QStringLiteral(ORBIK_APP_PATH), scratch.env, true);
        if (first < 0 || second < 0) {
            state.SkipWithError("no first-paint line from the program");
            return;
        }
        noUnit.push_back(first);
        tenUnits.push_back(second);
        state.SetIterationTime(second);
    }
    state.counters["none_ms"] = median(noUnit) * 1000;
    state.counters["ten_ms"] = median(tenUnits) * 1000;
    state.counters["ratio"] = median(tenUnits) / median(noUnit);
}

// Resident memory once the window has settled; with units (range 1) after
// all ten are connected. The iteration time is the launch to the point of
// measuring.
void BM_AppResidentMemory(benchmark::State &state)
{
    const bool withUnits = state.range(0) != 0;
    Scratch scratch;
    TenUnits ten;
    if (withUnits) {
        if (!ten.plugInto(scratch)) {
            state.SkipWithError("cannot open a pseudo-terminal");
            return;
        }
    }
    std::vector<double> megabytes;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        if (withUnits) {
            ten.seed(scratch);
            ten.clearFrames();
        } else {
            QFile::remove(scratch.settingsFile());
        }
        Launched app(QStringLiteral(ORBIK_APP_PATH), scratch.env, true);
        if (app.waitForFirstPaint() < 0) {
            state.SkipWithError("no first-paint line from the program");
            return;
        }
        if (withUnits && !ten.waitForConnections(CONNECT_TIMEOUT_MS)) {
            state.SkipWithError("the units were not all connected");
            return;
        }
        Launched::idle(SETTLE_MS);
        const double mb = app.residentMegabytes();
        if (mb < 0 || !app.running()) {
            state.SkipWithError("cannot read the program's memory");
            return;
        }
        megabytes.push_back(mb);
        state.SetIterationTime(clock.nsecsElapsed() / 1e9);
    }
    state.counters["rss_MB"] = median(megabytes);
}

// CPU load of the idle application with no unit, after the window settled.
void BM_AppIdleCpuNoUnits(benchmark::State &state)
{
    Scratch scratch;
    std::vector<double> percents;
    for (auto _ : state) {
        QFile::remove(scratch.settingsFile());
        Launched app(QStringLiteral(ORBIK_APP_PATH), scratch.env, true);
        if (app.waitForFirstPaint() < 0) {
            state.SkipWithError("no first-paint line from the program");
            return;
        }
        Launched::idle(SETTLE_MS);
        const double before = app.cpuSeconds();
        Launched::idle(IDLE_INTERVAL_MS);
        const double after = app.cpuSeconds();
        if (before < 0 || after < 0 || !app.running()) {
            state.SkipWithError("cannot read the program's CPU time");
            return;
        }
        percents.push_back((after - before) * 100000.0 / IDLE_INTERVAL_MS);
        state.SetIterationTime(after - before);
    }
    state.counters["cpu_pct"] = median(percents);
}

} // namespace

BENCHMARK(BM_BareWindow)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AppNoUnits)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AppTenUnits)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TenToNoUnitRatio)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AppResidentMemory)
    ->ArgName("tenUnits")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AppIdleCpuNoUnits)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
