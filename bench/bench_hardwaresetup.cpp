// Opening the hardware setup on the largest system: ten enabled 96-I/O units
// (960 rows), every device named. Measured from construction until the
// shown dialog has painted once; target below 300 ms. A second case scrolls
// through the whole list, which builds every row.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QListWidget>
#include <QScrollBar>

#include "devicesfixture.h"
#include "dialogs/hardwaresetupdialog.h"
#include "dialogs/hardwaresetupdialogform.h"
#include "kit/globals.h"
#include "link/unit.h"
#include "qtbenchmarkmain.h"

namespace {

// Built once on first use and shared by both benchmarks: every unit enabled with 96 I/O, and each
// device given a name, every fourth one (ids 0, 4, 8, …) also I/O-locked.
struct Setup
{
    Setup()
    {
        QMap<int, QVariantMap> gear;
        for (int n = 1; n <= UNITS_NUMBER; ++n) {
            f.unit(n)->setNumIO(96);
            f.unit(n)->setEnabled(true);
        }
        for (int id = 0; id < 1920; ++id)
            gear.insert(id, {{"name", QString("GEAR %1").arg(id)}, {"ioLocked", id % 4 == 0}});
        f.loadDescription(gear);
        // Drains the events queued by the loading, so that the first timed iteration does not pay
        // for them.
        DevicesFixture::flushPostedEvents();
    }

    DevicesFixture f;
};

// A raw pointer, so that the cleanup given to runQtBenchmarks in main deletes the fixture at a
// chosen point rather than at static destruction.
Setup *setupInstance = nullptr;

Setup &setup()
{
    if (!setupInstance)
        setupInstance = new Setup;
    return *setupInstance;
}

void BM_OpenHardwareSetup(benchmark::State &state)
{
    Setup &s = setup();
    for (auto _ : state) {
        // Timed from construction through the first paint and the events it queues.
        auto *dialog = new HardwareSetupDialog(&s.f.list);
        dialog->show();
        dialog->repaint();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(dialog->rowWidgetsBuilt());
        // Deleting the dialog is left out of the measurement.
        state.PauseTiming();
        delete dialog;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}

void BM_ScrollThroughHardwareSetup(benchmark::State &state)
{
    Setup &s = setup();
    for (auto _ : state) {
        // Opening is untimed here; only the scrolling is measured.
        state.PauseTiming();
        auto *dialog = new HardwareSetupDialog(&s.f.list);
        dialog->show();
        QCoreApplication::processEvents();
        QScrollBar *bar = dialog->form()->_hardwareListSetup->verticalScrollBar();
        state.ResumeTiming();
        // Steps one page at a time, e.g. maximum 1000 with page step 300 gives 0, 300, 600, 900.
        for (int value = 0; value <= bar->maximum(); value += bar->pageStep())
            bar->setValue(value);
        // Reaches the end when the maximum is not a multiple of the page step, as 1000 in that
        // example.
        bar->setValue(bar->maximum());
        benchmark::DoNotOptimize(dialog->rowWidgetsBuilt());
        state.PauseTiming();
        delete dialog;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(BM_OpenHardwareSetup)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ScrollThroughHardwareSetup)->Unit(benchmark::kMillisecond)->Iterations(2);

int main(int argc, char **argv)
{
    return runQtBenchmarks(argc, argv, [] {
        delete setupInstance;
        setupInstance = nullptr;
    });
}
