// Building and first painting the routing table grid: 32 paths (one 32-I/O
// unit) and 256 paths (ten 96-I/O units, some 16,600 cell widgets), the
// whole main window's construction with those units stored, and a full
// repaint of that window with and without the text fit. Destruction is not
// measured.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <memory>

#include "app/mainwindowform.h"
#include "gridwindow.h"
#include "kit/fittedfont.h"
#include "kit/globals.h"
#include "model/qdevice.h"
#include "model/tablewidget.h"
#include "qtbenchmarkmain.h"

namespace {

QVector<int> unitsFor(int paths)
{
    return paths == 32 ? QVector<int>{32} : QVector<int>(UNITS_NUMBER, 96);
}

// The grid's columns built from none by updateTableWidgetColumns(), as for
// the units read at start; the window is not shown.
void BM_BuildGrid(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto grid = std::make_unique<GridWindow>(QVector<int>{});
        state.ResumeTiming();
        grid->setUnits(unitsFor(int(state.range(0))));
        state.PauseTiming();
        grid.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}

// The same, then the window shown and painted once: polishing, laying out and
// drawing the cells in view.
void BM_BuildAndPaintGrid(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto grid = std::make_unique<GridWindow>(QVector<int>{});
        grid->window.resize(905, 610);
        state.ResumeTiming();
        grid->setUnits(unitsFor(int(state.range(0))));
        grid->window.show();
        QCoreApplication::processEvents();
        grid->window.repaint();
        state.PauseTiming();
        grid.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}

// The whole window as the program constructs it, with the units of the
// settings store: form, grid, the 1,920 devices, routing engine, threads.
void BM_ConstructWindow(benchmark::State &state)
{
    {
        // Unit 1 alone (32 I/O), or ten 96-I/O units each enabled by the
        // send pass of the one before.
        QSettings store;
        store.clear();
        if (state.range(0) == 256) {
            store.setValue("Units/versionINT", APP_VERSION_INT);
            for (int n = 1; n <= UNITS_NUMBER; ++n) {
                store.setValue(QString("Units/%1/numIO").arg(n), 96);
                store.setValue(QString("Units/%1/sendPassIndex").arg(n), n < UNITS_NUMBER ? 1 : 0);
            }
        }
    }
    for (auto _ : state) {
        auto window = std::make_unique<MainWindow>();
        state.PauseTiming();
        window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}

// A full repaint of the shown window with ten 96-I/O units, devices placed
// in the paths in view: with the application's text fit (1) and without it
// (0), side by side in one run. The fit must not cost a repaint anything.
void BM_RepaintWindow(benchmark::State &state)
{
    const bool fit = state.range(0) != 0;
    if (fit)
        fitTextsWhereShown();
    else
        stopFittingTextsWhereShown();
    auto grid = std::make_unique<GridWindow>(QVector<int>(UNITS_NUMBER, 96));
    for (int path = 0; path < 8; ++path) {
        for (int rack = 0; rack < 4; ++rack)
            grid->device(2 * (path * 4 + rack))->changeTablePosition(1 + 2 * rack, 2 * path, false);
    }
    grid->window.resize(905, 610);
    grid->window.show();
    QCoreApplication::processEvents();
    for (auto _ : state)
        grid->window.repaint();
    grid.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    fitTextsWhereShown();
}

} // namespace

BENCHMARK(BM_RepaintWindow)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BuildGrid)->Arg(32)->Arg(256)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildAndPaintGrid)->Arg(32)->Arg(256)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConstructWindow)->Arg(32)->Arg(256)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return runWindowBenchmarks(argc, argv);
}
