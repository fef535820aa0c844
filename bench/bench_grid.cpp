// Building and first painting the routing table grid: 32 paths (one 32-I/O
// unit) and 256 paths (ten 96-I/O units, some 16,600 cell widgets).
// Construction of the window, its form and its units is not measured, nor
// its destruction.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <memory>

#include "app/mainwindowform.h"
#include "gridwindow.h"
#include "kit/globals.h"
#include "model/tablewidget.h"
#include "qtbenchmarkmain.h"

namespace {

QVector<int> unitsFor(int paths)
{
    return paths == 32 ? QVector<int>{32} : QVector<int>(UNITS_NUMBER, 96);
}

// initTableWidget(0) and updateTableWidgetColumns(), as the constructor runs
// them; the window is not shown.
void BM_BuildGrid(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto grid = std::make_unique<GridWindow>(unitsFor(int(state.range(0))), GridWindow::FormOnly);
        state.ResumeTiming();
        grid->buildGrid();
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
        auto grid = std::make_unique<GridWindow>(unitsFor(int(state.range(0))), GridWindow::FormOnly);
        grid->window.resize(905, 610);
        state.ResumeTiming();
        grid->buildGrid();
        grid->window.show();
        QCoreApplication::processEvents();
        grid->window.repaint();
        state.PauseTiming();
        grid.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}

// The rest of the table's construction: the 1,920 devices, their first
// drawing, the routing engine and the master 48 V state.
void BM_AddDevices(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto grid = std::make_unique<GridWindow>(unitsFor(int(state.range(0))), GridWindow::Grid);
        state.ResumeTiming();
        grid->addDevices();
        state.PauseTiming();
        grid.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(BM_BuildGrid)->Arg(32)->Arg(256)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildAndPaintGrid)->Arg(32)->Arg(256)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AddDevices)->Arg(32)->Arg(256)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return runQtBenchmarks(argc, argv);
}
