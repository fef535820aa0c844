// Start-up time to the first painted window, each program launched afresh
// per iteration: a bare Qt Widgets program that only shows an empty window
// (the yardstick), the application with no unit, and the application with
// ten simulated 96-I/O units plugged in and stored as its set-up (256
// paths). The clock runs from the launch until the program prints its
// first-paint line (ORBIK_REPORT_SHOWN, see src/app/firstpaintreporter.h);
// stopping the program is not measured. Every run of the application starts
// from the same settings store in a scratch folder.
//
// Run under a display for realistic figures, e.g.
//   xvfb-run -a -s "-screen 0 1440x900x24" build/bench/bench_startup
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>

#include <memory>
#include <vector>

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

// One launch: the time until the first-paint line, or -1.
double launch(const QString &program, const QProcessEnvironment &env, bool terminate)
{
    QProcess process;
    process.setProcessEnvironment(env);
    process.setStandardErrorFile(QProcess::nullDevice());
    QElapsedTimer clock;
    clock.start();
    process.start(program, QStringList());
    double seconds = -1;
    while (process.waitForReadyRead(10000)) {
        if (process.readAll().contains("ORBIK_SHOWN")) {
            seconds = clock.nsecsElapsed() / 1e9;
            break;
        }
    }
    if (terminate)
        process.terminate();
    else
        process.kill();
    if (!process.waitForFinished(10000)) {
        process.kill();
        process.waitForFinished();
    }
    return seconds;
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

// Ten 96-I/O units, known from an earlier run: stored in the order they
// hold, each enabled by the send pass of the one before, and the reminder
// to check their order already seen.
void BM_AppTenUnits(benchmark::State &state)
{
    Scratch scratch;
    std::vector<std::unique_ptr<SimUnit>> units;
    QList<const SimDevice *> devices;
    QStringList serials;
    for (int n = 1; n <= UNITS_NUMBER; ++n) {
        units.push_back(std::make_unique<SimUnit>(96, QStringLiteral("ZO%1").arg(n, 4, 10, QChar('0'))));
        if (!units.back()->plug()) {
            state.SkipWithError("cannot open a pseudo-terminal");
            return;
        }
        devices << units.back().get();
        serials << units.back()->serialNumber();
    }
    scratch.env.insert("ORBIK_EXTRA_PORTS", SimDevice::extraPortsValue(devices));
    auto seed = [&] {
        QFile::remove(scratch.settingsFile());
        QSettings store(scratch.settingsFile(), QSettings::IniFormat);
        store.setValue("oncePerVersion/versionINTmulti", APP_VERSION_INT);
        store.setValue("Serials/serials", serials);
        store.setValue("Units/versionINT", APP_VERSION_INT);
        for (int n = 1; n <= UNITS_NUMBER; ++n) {
            store.setValue(QString("Units/%1/numIO").arg(n), 96);
            store.setValue(QString("Units/%1/sendPassIndex").arg(n), n < UNITS_NUMBER ? 1 : 0);
        }
    };
    run(state, QStringLiteral(ORBIK_APP_PATH), scratch.env, true, seed);
}

} // namespace

BENCHMARK(BM_BareWindow)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AppNoUnits)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AppTenUnits)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
