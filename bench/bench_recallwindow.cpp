// Recall and save as a user meets them: a shown main window with simulated
// units on pseudo-terminals (orbiksim), driven through the real widgets.
//
//   Recall*: from the click (a routings-list item, or a quick strip) to the
//            last route command the simulated units received, with every
//            unit then holding the routes the window computed.
//   Save:    from PROCEED on the overwrite prompt of SAVE to the file
//            written.
//
// The recalls run with the application's text fit (argument 1) and without
// it (0), side by side. Each reports, besides the time, the longest stretch in which the event
// loop could not run ("stall_ms"): the worst lateness of a 5 ms timer from
// the click until the loop is free again after the last route.
//
// Ten 96-I/O units with a routing of all 1,920 devices, recalled from an
// empty routing; and one 96-I/O with one 32-I/O unit and a routing of six
// devices, the case a new user tries with `tools/run.sh --sim`.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>

#include "app/mainwindow.h"
#include "app/mainwindowform.h"
#include "app/widgetwithenterhit.h"
#include "kit/applicationfonts.h"
#include "kit/fittedfont.h"
#include "kit/globals.h"
#include "kit/mylistwidget.h"
#include "link/unit.h"
#include "model/devicelist.h"
#include "model/qdevice.h"
#include "model/routing.h"
#include "promptanswerer.h"
#include "qtbenchmarkmain.h"
#include "simunit.h"

namespace {

qint64 nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The worst lateness of a short repeating timer while it is armed.
class StallMeter
{
public:
    StallMeter()
    {
        timer.setTimerType(Qt::PreciseTimer);
        timer.setInterval(kIntervalMs);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            const qint64 now = nowNs();
            if (last)
                worst = std::max(worst, now - last - kIntervalMs * 1000000LL);
            last = now;
            ++ticks;
        });
        timer.start();
    }
    // Starts a measurement once the timer runs.
    void arm()
    {
        const int before = ticks;
        (void)QTest::qWaitFor([&] { return ticks > before; }, 1000);
        worst = 0;
    }
    // Lets the loop run until `count` timely ticks came after now.
    void settle(int count = 3)
    {
        const int before = ticks;
        (void)QTest::qWaitFor([&] { return ticks >= before + count; }, 5000);
    }
    double worstMs() const { return worst / 1e6; }

private:
    static constexpr int kIntervalMs = 5;
    QTimer timer;
    qint64 last = 0;
    qint64 worst = 0;
    int ticks = 0;
};

// A window started with simulated units plugged in, and two stored
// routings: "Full" (the routing measured) and "Empty".
class SimWindow
{
public:
    explicit SimWindow(const QVector<int> &ioCounts)
    {
        QStringList serials;
        for (int i = 0; i < ioCounts.size(); ++i) {
            serials << QStringLiteral("ZO%1").arg(i + 1, 4, 10, QLatin1Char('0'));
            sims.emplace_back(std::make_unique<SimUnit>(ioCounts.at(i), serials.last()));
            std::atomic<qint64> *stamp = &lastRoute;
            sims.back()->setFrameObserver([stamp](const SimDevice &, const SimFrame &frame) {
                if (frame.text.startsWith(QLatin1String("SR,")))
                    stamp->store(nowNs());
            });
        }
        {
            QSettings store;
            store.clear();
            store.setValue("oncePerVersion/versionINTmulti", APP_VERSION_INT);
            QStringList order = serials;
            while (order.size() < UNITS_NUMBER)
                order << QString();
            store.setValue("Serials/serials", order);
            store.setValue("prefrences/wakeOnConnect", false);
            store.setValue("Globals/FrontNoShow", 2);
            store.setValue("Units/versionINT", APP_VERSION_INT);
            // Each unit enables the next one, as a stored multi-unit setup does.
            for (int n = 1; n <= ioCounts.size(); ++n) {
                store.setValue(QStringLiteral("Units/%1/numIO").arg(n), ioCounts.at(n - 1));
                if (n < ioCounts.size())
                    store.setValue(QStringLiteral("Units/%1/sendPassIndex").arg(n), 1);
            }
            store.setValue("Devices/version", APP_VERSION_INT);
            store.setValue("quick strip/1", "Full");
            store.setValue("quick strip/2", "Empty");
        }
        QList<const SimDevice *> plugged;
        for (auto &sim : sims) {
            if (!sim->plug())
                return;
            plugged << sim.get();
        }
        qputenv("ORBIK_EXTRA_PORTS", SimDevice::extraPortsValue(plugged).toLocal8Bit());
        window = std::make_unique<MainWindow>();
        window->show();
        ui = window->getUI();
        (void)QTest::qWaitForWindowExposed(window.get());
        const QVector<Unit *> &units = window->getUnitList()->list();
        ready = QTest::qWaitFor(
            [&] {
                for (int i = 0; i < ioCounts.size(); ++i) {
                    if (units.at(i)->getSerialNumber() != serials.at(i) || !units.at(i)->isEnabled()
                        || !sims.at(i)->frameTexts().contains("SO,0"))
                        return false;
                }
                return true;
            },
            30000);
        qunsetenv("ORBIK_EXTRA_PORTS");
    }

    ~SimWindow()
    {
        window.reset();
        for (auto &sim : sims)
            sim->unplug();
    }

    // Outputs placed apart from their inputs: every position unlocked, and
    // each output below the input of its position.
    void storeRoutings(const QVector<QPair<int, int>> &placements)
    {
        DeviceList &devices = *window->getDeviceList();
        for (QDevice *device : devices) {
            if (device->isInput())
                device->changeIoLocked(Qt::Unchecked);
        }
        for (QDevice *device : devices)
            device->saveChangesFromHardwareSetupMenu();
        window->resetRoutingsTableAndUndoStack();
        window->writeRoutingsToFile(QStringLiteral("Empty"), false);
        for (int id = 0; id < placements.size(); ++id) {
            if (placements.at(id).first < 0)
                continue;
            QDevice *device = devices.at(id);
            device->setMoving(true);
            device->changeTablePosition(placements.at(id).first, placements.at(id).second, false);
            device->setMoving(false);
        }
        window->getRouting()->updateRoutes();
        window->writeRoutingsToFile(QStringLiteral("Full"), false);
        placed = devices.getAllUsedDevices().size();
        ready = ready && unitsHoldTheRoutes();
    }

    // Waits until every unit holds the routes the window computed.
    bool unitsHoldTheRoutes()
    {
        const auto &maps = window->getRouting()->routeMaps();
        return QTest::qWaitFor(
            [&] {
                for (size_t i = 0; i < sims.size(); ++i) {
                    if (sims.at(i)->routes() != maps.value(int(i)))
                        return false;
                }
                return true;
            },
            30000);
    }

    std::vector<std::unique_ptr<SimUnit>> sims;
    std::unique_ptr<MainWindow> window;
    Ui_MainWindow *ui = nullptr;
    std::atomic<qint64> lastRoute{0};
    int placed = 0;
    bool ready = false;
};

std::unique_ptr<SimWindow> fixture;

// The ten-unit fixture, or the two-unit one, built once each in turn.
SimWindow *windowWith(bool tenUnits)
{
    // The fonts and their fit, as the program has them.
    loadApplicationFonts();
    static bool builtTen = false;
    if (fixture && builtTen == tenUnits)
        return fixture.get();
    fixture.reset();
    builtTen = tenUnits;
    if (tenUnits) {
        fixture = std::make_unique<SimWindow>(QVector<int>(UNITS_NUMBER, 96));
        // Eight consecutive devices (four positions, input above output)
        // per path: each output is routed from the input above it.
        QVector<QPair<int, int>> placements;
        for (int id = 0; id < UNITS_NUMBER * 96 * 2; ++id)
            placements.append({2 * (id % 8) + 1, 2 * (id / 8)});
        fixture->storeRoutings(placements);
    } else {
        fixture = std::make_unique<SimWindow>(QVector<int>{96, 32});
        // Positions 1 and 2 of the 96-I/O unit down paths 1 and 2, position
        // 1 of the 32-I/O unit (devices from 192 on) down path 3.
        QVector<QPair<int, int>> placements(194, {-1, -1});
        placements[0] = {1, 0};
        placements[1] = {3, 0};
        placements[2] = {1, 2};
        placements[3] = {3, 2};
        placements[192] = {1, 4};
        placements[193] = {3, 4};
        fixture->storeRoutings(placements);
    }
    return fixture.get();
}

enum class Path { RoutingsList, QuickStrip };

// With the application's text fit (argument 1) or without it (0).
void recall(benchmark::State &state, bool tenUnits, Path path)
{
    SimWindow *sim = windowWith(tenUnits);
    if (state.range(0) != 0)
        fitTextsWhereShown();
    else
        stopFittingTextsWhereShown();
    if (!sim->ready) {
        state.SkipWithError("the simulated units did not come up");
        return;
    }
    Ui_MainWindow *ui = sim->ui;
    StallMeter stall;
    double worstStall = 0;
    double stallSum = 0;
    for (auto _ : state) {
        // Back to the empty routing, unmeasured.
        sim->window->loadRoutingFromName(QStringLiteral("Empty"));
        if (!sim->unitsHoldTheRoutes()) {
            state.SkipWithError("the units did not get the empty routing");
            break;
        }
        QPoint itemCentre;
        if (path == Path::RoutingsList) {
            QTest::mouseClick(ui->dropDownListBtn, Qt::LeftButton);
            (void)QTest::qWaitFor([&] { return ui->_topMenuPopup->isVisible(); }, 5000);
            const QList<QListWidgetItem *> items =
                ui->topMenuList->findItems(QStringLiteral("Full"), Qt::MatchExactly);
            if (items.size() != 1) {
                state.SkipWithError("no \"Full\" in the routings list");
                break;
            }
            itemCentre = ui->topMenuList->visualItemRect(items.first()).center();
        }
        stall.settle();
        stall.arm();
        sim->lastRoute = 0;
        const qint64 clicked = nowNs();
        if (path == Path::RoutingsList)
            QTest::mouseClick(ui->topMenuList->viewport(), Qt::LeftButton, {}, itemCentre);
        else
            QTest::mouseClick(ui->quickStripButton1, Qt::LeftButton);
        if (!sim->unitsHoldTheRoutes() || sim->lastRoute == 0) {
            state.SkipWithError("the units did not get the routing");
            break;
        }
        const qint64 routed = sim->lastRoute;
        stall.settle();
        state.SetIterationTime((routed - clicked) / 1e9);
        worstStall = std::max(worstStall, stall.worstMs());
        stallSum += stall.worstMs();
    }
    state.counters["stall_ms"] = benchmark::Counter(stallSum, benchmark::Counter::kAvgIterations);
    state.counters["worst_stall_ms"] = worstStall;
    state.counters["placed"] = sim->window->getDeviceList()->getAllUsedDevices().size();
    fitTextsWhereShown();
}

void BM_RecallTenUnitsRoutingsList(benchmark::State &state)
{
    recall(state, true, Path::RoutingsList);
}

void BM_RecallTenUnitsQuickStrip(benchmark::State &state)
{
    recall(state, true, Path::QuickStrip);
}

void BM_SaveTenUnits(benchmark::State &state)
{
    SimWindow *sim = windowWith(true);
    if (!sim->ready) {
        state.SkipWithError("the simulated units did not come up");
        return;
    }
    sim->window->loadRoutingFromName(QStringLiteral("Full"));
    (void)sim->unitsHoldTheRoutes();
    if (sim->window->getDeviceList()->getAllUsedDevices().size() != UNITS_NUMBER * 96 * 2) {
        state.SkipWithError("not every device is placed");
        return;
    }
    StallMeter stall;
    double worstStall = 0;
    double stallSum = 0;
    for (auto _ : state) {
        stall.settle();
        stall.arm();
        qint64 proceeded = 0;
        PromptAnswerer answerer({PromptAnswerer::ClickYes});
        answerer.setBeforeAnswer([&] {
            // The prompt's own time is the user's, not the save's.
            proceeded = nowNs();
            stall.arm();
        });
        QTest::mouseClick(sim->ui->saveBtn, Qt::LeftButton);
        const qint64 written = nowNs();
        if (answerer.answered() != 1 || sim->window->hasSomethingToWrite()) {
            state.SkipWithError("the routing was not saved");
            break;
        }
        stall.settle();
        state.SetIterationTime((written - proceeded) / 1e9);
        worstStall = std::max(worstStall, stall.worstMs());
        stallSum += stall.worstMs();
    }
    state.counters["stall_ms"] = benchmark::Counter(stallSum, benchmark::Counter::kAvgIterations);
    state.counters["worst_stall_ms"] = worstStall;
}

void BM_RecallTwoUnitsSixDevicesQuickStrip(benchmark::State &state)
{
    recall(state, false, Path::QuickStrip);
}

void BM_RecallTwoUnitsSixDevicesRoutingsList(benchmark::State &state)
{
    recall(state, false, Path::RoutingsList);
}

} // namespace

BENCHMARK(BM_RecallTenUnitsRoutingsList)
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(5);
BENCHMARK(BM_RecallTenUnitsQuickStrip)
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(5);
BENCHMARK(BM_SaveTenUnits)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK(BM_RecallTwoUnitsSixDevicesQuickStrip)
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(10);
BENCHMARK(BM_RecallTwoUnitsSixDevicesRoutingsList)
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(10);

int main(int argc, char **argv)
{
    // The settings store and the routings folder stay away from the user's.
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toLocal8Bit());
    qputenv("XDG_DATA_HOME", (home.path() + "/data").toLocal8Bit());
    QCoreApplication::setOrganizationName("Tarsel Audio");
    QCoreApplication::setApplicationName("TarselOrbik");
    return runQtBenchmarks(argc, argv, [] { fixture.reset(); });
}
