// Saving and recalling a routing of ten 96-I/O units (256 paths) with every
// one of the 1,920 devices placed: the save from the table to the file on
// disk, and the recall from the file read to the last route queued for the
// units and the table drawn (the whole readRoutingsFromFile, which also
// stores the recalled hardware list in the settings store).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <memory>

#include "gridwindow.h"
#include "kit/filefunctions.h"
#include "kit/globals.h"
#include "link/unit.h"
#include "model/devicelist.h"
#include "model/qdevice.h"
#include "qtbenchmarkmain.h"

namespace {

std::unique_ptr<GridWindow> fullTable()
{
    auto grid = std::make_unique<GridWindow>(QVector<int>(UNITS_NUMBER, 96));
    UnitList *units = grid->window.getUnitList();
    // Each unit enables the next one, as a stored multi-unit setup does.
    for (int n = 1; n < UNITS_NUMBER; ++n)
        grid->unit(n)->setSendPassIndex(1);
    units->updateAllReturnPasses();
    DeviceList &devices = *grid->window.getDeviceList();
    // Outputs placed apart from their inputs: every position unlocked.
    for (QDevice *device : devices) {
        if (device->isInput())
            device->changeIoLocked(Qt::Unchecked);
    }
    for (QDevice *device : devices)
        device->saveChangesFromHardwareSetupMenu();
    // Eight consecutive devices (four positions, input above output) per
    // path: each output is routed from the input above it.
    constexpr int perPath = 8;
    for (QDevice *device : devices) {
        const int id = device->getId();
        device->setMoving(true);
        device->changeTablePosition(2 * (id % perPath) + 1, 2 * (id / perPath), false);
        device->setMoving(false);
    }
    grid->window.getRouting()->updateRoutes();
    return grid;
}

void BM_SaveRouting(benchmark::State &state)
{
    auto grid = fullTable();
    if (grid->window.getDeviceList()->getAllUsedDevices().size() != UNITS_NUMBER * 96 * 2)
        state.SkipWithError("not every device is placed");
    for (auto _ : state) {
        if (!grid->window.writeRoutingsToFile(QStringLiteral("Bench"), false))
            state.SkipWithError("the routing was not written");
    }
}

void BM_RecallRouting(benchmark::State &state)
{
    auto grid = fullTable();
    grid->window.writeRoutingsToFile(QStringLiteral("Bench"), false);
    const QString path = getAbsoluteFilePath(QStringLiteral("Bench"), ROUTINGS);
    int routes = 0;
    for (auto _ : state) {
        if (!grid->window.readRoutingsFromFile(path, true))
            state.SkipWithError("the routing was not read");
        state.PauseTiming();
        routes = 0;
        for (const auto &map : grid->window.getRouting()->routeMaps())
            routes += map.size();
        state.ResumeTiming();
    }
    state.counters["placed"] = grid->window.getDeviceList()->getAllUsedDevices().size();
    state.counters["routes"] = routes;
}

} // namespace

BENCHMARK(BM_SaveRouting)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecallRouting)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    // The settings store and the routings folder stay away from the user's.
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toLocal8Bit());
    qputenv("XDG_DATA_HOME", (home.path() + "/data").toLocal8Bit());
    QCoreApplication::setOrganizationName("Tarsel Audio");
    QCoreApplication::setApplicationName("TarselOrbik");
    return runQtBenchmarks(argc, argv);
}
