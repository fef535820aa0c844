// Writing and reading the "Devices" group of a routing file: 1,920 devices,
// two enabled units (32 and 96 I/O) with named gear, 40 devices placed.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QSettings>
#include <QTemporaryDir>

#include "devicesfixture.h"
#include "kit/globals.h"
#include "link/unit.h"
#include "model/devicelist.h"
#include "model/qdevice.h"
#include "qtbenchmarkmain.h"

namespace {

struct Setup
{
    Setup()
    {
        f.unit(2)->setEnabled(true);
        f.unit(2)->setNumIO(96);
        QMap<int, QVariantMap> gear;
        for (int id = 0; id < 2 * (96 + 96); ++id)
            gear.insert(id, {{"name", QString("GEAR %1").arg(id)}});
        f.loadDescription(gear);
        // 10 rack spaces × 4 paths.
        for (int i = 0; i < 40; ++i)
            f.device(4 * i)->changeTablePosition(2 * (i % 10) + 1, 2 * (i / 10), false);
    }

    QTemporaryDir dir;
    DevicesFixture f;
};

Setup &setup()
{
    static Setup instance;
    return instance;
}

void BM_WriteRoutingDevices(benchmark::State &state)
{
    Setup &s = setup();
    const QString path = s.dir.filePath("write.tarsel");
    for (auto _ : state) {
        QSettings file(path, QSettings::IniFormat);
        benchmark::DoNotOptimize(s.f.list.writeAllDevices(file, true));
        // The list drops the entries it replaced: count that too.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

void BM_ReadRoutingDevices(benchmark::State &state)
{
    Setup &s = setup();
    const QString path = s.dir.filePath("read.tarsel");
    {
        QSettings file(path, QSettings::IniFormat);
        s.f.list.writeAllDevices(file, true);
    }
    const bool redrawList = state.range(0) != 0;
    for (auto _ : state) {
        QSettings file(path, QSettings::IniFormat);
        s.f.list.readAllDevices(file, true, false, redrawList);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace

BENCHMARK(BM_WriteRoutingDevices)->Unit(benchmark::kMillisecond);
// 0: the routing agrees with the hardware list (entries kept); 1: redrawn.
BENCHMARK(BM_ReadRoutingDevices)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return runQtBenchmarks(argc, argv);
}
