// The routing engine and table moves in the largest system: ten 96-I/O units,
// 256 paths, all 1,920 devices placed (960 routes), the table shown
// (offscreen) so that a move is measured up to the next painted frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <QTableWidget>

#include "devicesfixture.h"
#include "kit/globals.h"
#include "model/qdevice.h"
#include "model/routing.h"
#include "qtbenchmarkmain.h"

namespace {

// Outputs of positions 88 to 91 of unit 10, paired into one group.
constexpr int kGroup[] = {9 * 192 + 177, 9 * 192 + 179, 9 * 192 + 181, 9 * 192 + 183};
// An output placed in the table, and free paths of unit 10 (paths 245 to 255).
constexpr int kSingle = 4 * 192 + 101;
constexpr int kFreeColumn = 2 * 246;

struct Setup
{
    Setup()
    {
        f.setUpFullSystem(true);
        for (int id : kGroup)
            f.device(id)->changeTablePosition(-1, -1, false);
        QMap<int, QVariantMap> description;
        for (int id = 0; id < f.list.size(); ++id)
            description.insert(id, {{"ioLocked", false}});
        for (int i = 0; i < 4; ++i) {
            description[kGroup[i]]["linkedUp"] = i > 0;
            description[kGroup[i]]["linkedDown"] = i < 3;
        }
        f.loadDescription(description);
        f.device(kGroup[0])->changeTablePosition(3, kFreeColumn, false);
        f.table.resize(1400, 700);
        f.table.show();
        // The moves below happen in view.
        f.table.scrollTo(f.table.model()->index(1, kFreeColumn));
        settle();
        f.routing.updateRoutes();
    }

    // What the event loop does after a user action: deletes the replaced
    // widgets and paints.
    static void settle()
    {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    DevicesFixture f;
};

std::unique_ptr<Setup> instance;

Setup &setup()
{
    if (!instance)
        instance = std::make_unique<Setup>();
    return *instance;
}

void BM_UpdateRoutesUnchanged(benchmark::State &state)
{
    Setup &s = setup();
    for (auto _ : state)
        s.f.routing.updateRoutes();
}

// One output bypassed and back again: one disconnect, then one connect.
void BM_UpdateRoutesOneChange(benchmark::State &state)
{
    Setup &s = setup();
    QDevice *device = s.f.device(kSingle);
    for (auto _ : state) {
        state.PauseTiming();
        device->toggleBypass();
        state.ResumeTiming();
        s.f.routing.updateRoutes();
    }
    if (device->isBypass()) {
        device->toggleBypass();
        s.f.routing.updateRoutes();
    }
}

// One device moved to a free path and back, alternately: placement, routes
// and the next frame.
void BM_MoveDevice(benchmark::State &state)
{
    Setup &s = setup();
    QDevice *device = s.f.device(kSingle);
    const int homeRow = device->row();
    const int homeCol = device->col();
    bool away = false;
    for (auto _ : state) {
        if (away)
            device->changeTablePosition(homeRow, homeCol, false);
        else
            device->changeTablePosition(7, kFreeColumn + 2, false);
        away = !away;
        s.f.routing.updateRoutes();
        Setup::settle();
    }
    device->changeTablePosition(homeRow, homeCol, false);
    Setup::settle();
}

// A group of four paired outputs moved one path right and back.
void BM_MoveGroup(benchmark::State &state)
{
    Setup &s = setup();
    QDevice *top = s.f.device(kGroup[0]);
    bool right = false;
    for (auto _ : state) {
        top->changeTablePosition(3, right ? kFreeColumn : kFreeColumn + 2, false);
        right = !right;
        s.f.routing.updateRoutes();
        Setup::settle();
    }
}

} // namespace

BENCHMARK(BM_UpdateRoutesUnchanged)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UpdateRoutesOneChange)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MoveDevice)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MoveGroup)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    // The engine writes two time stamps per run to the debug log: their
    // formatting is measured, their printing dropped.
    return runQtBenchmarks(argc, argv, [] { instance.reset(); });
}
