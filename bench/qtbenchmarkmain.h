#pragma once

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>

// The body of a benchmark's main(): runs the registered benchmarks inside an
// offscreen QApplication. The code measured writes timings to the debug log;
// those lines are dropped, warnings still show. `beforeQuit` runs while the
// application still exists (widgets a benchmark kept must go before it).
inline int runQtBenchmarks(int argc, char **argv, const std::function<void()> &beforeQuit = {})
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &message) {
        if (type != QtDebugMsg)
            fprintf(stderr, "%s\n", qPrintable(message));
    });
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    if (beforeQuit)
        beforeQuit();
    return 0;
}

// The same for benchmarks that build a MainWindow: the window reads and
// writes its settings store, which goes to a temporary folder, away from the
// user's.
inline int runWindowBenchmarks(int argc, char **argv)
{
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    QCoreApplication::setOrganizationName("Tarsel Audio");
    QCoreApplication::setApplicationName("TarselOrbik");
    return runQtBenchmarks(argc, argv);
}
