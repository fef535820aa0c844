#include <QtTest>

#include <QElapsedTimer>
#include <QScopeGuard>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <functional>
#include <iterator>
#include <memory>
#include <vector>

#include "fixedportlister.h"
#include "framefilter.h"
#include "kit/globals.h"
#include "link/appnapdisabler.h"
#include "link/command.h"
#include "link/communicator.h"
#include "link/dispatcher.h"
#include "link/serialnumbersregistry.h"
#include "link/systemportlister.h"
#include "link/unit.h"
#include "simunit.h"
#include "testwait.h"
#include "unitsfixture.h"

namespace {

bool waitFor(const std::function<bool()> &condition, int timeoutMs = 4000)
{
    return QTest::qWaitFor(condition, waitMs(timeoutMs));
}

// Waits until the start-up re-sends are through: a fresh unit reports
// "rebooted" until its first "CL", so its state goes out twice, each ending
// with the front outputs and their "CL".
bool waitForStartupResends(const std::vector<const SimUnit *> &units)
{
    const auto through = [](const SimUnit *unit) {
        const QStringList frames = unit->frameTexts();
        return commandsOnly(frames).count("SO,0") >= 2
               && frames.lastIndexOf("SO,0") < frames.size() - 1;
    };
    return waitFor([&] { return std::all_of(units.begin(), units.end(), through); },
                   UnitStateWaitMs);
}

// Long enough for two scans: what has not happened by then does not happen.
void waitTwoScans()
{
    QTest::qWait(2 * Dispatcher::SCAN_INTERVAL_MS + 300);
}

// The program's set-up: unit slots, registry and the recorded dispatcher
// signals in the test's (GUI) thread, the dispatcher in a thread of its own,
// its ports from a FixedPortLister naming simulated units.
class Rig : public QObject
{
    Q_OBJECT
public:
    Rig() : settings(dir.filePath("settings.ini"), QSettings::IniFormat), registry(&settings) {}

    ~Rig() override { stop(); }

    struct Port
    {
        std::unique_ptr<SimUnit> sim;
        quint16 vendorId;
        quint16 productId;
        QString serial; // as the port reports it
        bool listed;
    };

    // A simulated unit, plugged and (when listed) named by the port lister.
    SimUnit &add(int ioCount, const QString &serial, bool listed = true)
    {
        return addPort(ioCount, serial, VID, SimUnit::productIdFor(ioCount), listed);
    }

    SimUnit &addPort(int ioCount, const QString &serial, quint16 vid, quint16 pid, bool listed = true)
    {
        ports.push_back(Port{std::make_unique<SimUnit>(ioCount, serial.isEmpty() ? "NONE" : serial,
                                                       QStringLiteral("1.2.0")),
                             vid, pid, serial, listed});
        SimUnit &sim = *ports.back().sim;
        sim.plug();
        relist();
        return sim;
    }

    Port &port(SimUnit &sim)
    {
        for (Port &p : ports) {
            if (p.sim.get() == &sim)
                return p;
        }
        qFatal("unknown simulated unit");
    }

    void setListed(SimUnit &sim, bool listed)
    {
        port(sim).listed = listed;
        relist();
    }

    void unplug(SimUnit &sim)
    {
        setListed(sim, false);
        sim.unplug();
    }

    void replug(SimUnit &sim)
    {
        sim.plug();
        setListed(sim, true);
    }

    void relist()
    {
        QList<PortRecord> records;
        for (const Port &p : ports) {
            if (!p.listed || !p.sim->isPlugged())
                continue;
            PortRecord r;
            r.systemLocation = p.sim->devicePath();
            r.portName = r.systemLocation.mid(5);
            r.vendorId = p.vendorId;
            r.productId = p.productId;
            r.serialNumber = p.serial;
            records << r;
        }
        lister.setPorts(records);
    }

    // other: a lister of the test's own instead of the fixed one.
    void start(PortLister *other = nullptr)
    {
        dispatcher = new Dispatcher(&units.list, &registry, nullptr, other ? other : &lister);
        connect(dispatcher, &Dispatcher::deviceConnected, this,
                [this](bool on) { events << QString("connected %1").arg(on); });
        connect(dispatcher, &Dispatcher::unitsAllocatedBad, this, [this] { events << "bad"; });
        connect(dispatcher, &Dispatcher::gotFirmwareVersion, this,
                [this](const QStringList &list) { firmwares = list; });
        dispatcher->moveToThread(&thread);
        connect(&thread, &QThread::finished, dispatcher, &QObject::deleteLater);
        thread.start();
        QMetaObject::invokeMethod(dispatcher, &Dispatcher::start);
    }

    void stop()
    {
        thread.quit();
        thread.wait();
    }

    QString serialOf(int unitNumber) { return units.unit(unitNumber)->getSerialNumber(); }

    QTemporaryDir dir;
    QSettings settings;
    UnitsFixture units;
    SerialNumbersRegistry registry;
    FixedPortLister lister;
    std::vector<Port> ports;
    QThread thread;
    Dispatcher *dispatcher = nullptr;
    QStringList events;
    QStringList firmwares;
};

} // namespace

class TestDispatcher : public QObject
{
    Q_OBJECT
private slots:
    void init() { IS_MASTER_48V_ON = false; }

    // Units are told by vendor and product id; the product id gives the
    // slot's I/O count whatever the unit says of itself.
    void productIdTable()
    {
        Rig rig;
        struct Row
        {
            quint16 vid, pid;
            QString serial;
            int ioCount; // 0: not a unit
        };
        const Row rows[] = {
            {VID, 0x15, "P15", 32},   {VID, 0x16, "P16", 16}, {VID, 0x17, "P17", 96},
            {VID, 0x18, "P18", 64},   {VID, PIDVN, "P19", 0}, {0x1234, 0x17, "OTHER", 0},
        };
        std::vector<SimUnit *> sims;
        for (const Row &row : rows)
            sims.push_back(&rig.addPort(16, row.serial, row.vid, row.pid));
        rig.start();
        QVERIFY(waitFor([&] { return rig.registry.currentSerials().count(QString()) == 6; }));
        waitTwoScans();
        for (size_t i = 0; i < std::size(rows); ++i) {
            const Row &row = rows[i];
            const int slot = rig.registry.currentSerials().indexOf(row.serial);
            if (row.ioCount == 0) {
                QCOMPARE(slot, -1);
                QVERIFY2(sims[i]->frames().isEmpty(), qPrintable(row.serial));
            } else {
                QVERIFY2(slot >= 0, qPrintable(row.serial));
                QCOMPARE(rig.units.unit(slot + 1)->getNumIO(), row.ioCount);
                QCOMPARE(rig.registry.unitTypes().at(slot), row.ioCount);
            }
        }
    }

    void newUnitIsProbedPlacedAndStarted()
    {
        Rig rig;
        SimUnit &sim = rig.add(96, "ZO0001");
        QVERIFY(AppNapDisabler::instanceCount() == 0);
        rig.start();
        QCOMPARE(AppNapDisabler::instanceCount(), 1);
        // The slot takes the unit a moment before the registry records it,
        // both in the dispatcher's thread.
        QVERIFY(waitFor([&] {
            return rig.serialOf(1) == "ZO0001"
                   && rig.registry.currentSerials().value(0) == QString("ZO0001");
        }));
        QCOMPARE(rig.units.unit(1)->getNumIO(), 96);
        // The state is updated at the end of the scan that placed the unit.
        QVERIFY(waitFor(
            [&] { return rig.dispatcher->connectionState() == Dispatcher::STATE_CONNECTED; }));
        // Once from the state machine, once forwarded when the port opened.
        QVERIFY(waitFor([&] { return rig.events.count("connected 1") == 2; }));
        // The firmware query 200 ms after each; its "GV" goes out with a
        // later queue run, which may come only after the whole state.
        QVERIFY(waitFor([&] { return rig.firmwares.value(0) == "1.2.0"; }, UnitStateWaitMs));
        const QStringList frames = sim.frameTexts();
        QCOMPARE(frames.first(), QString("LO")); // the probe
        QStringList whole{"SF"};
        for (int channel = 1; channel <= 98; ++channel)
            whole << QString("SP,%1,0").arg(Communicator::phantomChannel(96, channel));
        whole << "EP,0"
              << "SI,0"
              << "SO,0";
        QCOMPARE(commandsOnly(frames).mid(0, whole.size()), whole);
        QVERIFY(frames.contains("GV"));
        rig.stop();
        QCOMPARE(AppNapDisabler::instanceCount(), 0);
    }

    // One unit listed under two device names: only the first is probed.
    // With the system's lister, the ports are enumerated only when the
    // device folder changed: never while the idle scans go on, once when a
    // unit's node appears, and that unit is connected by that very scan.
    void appearingPortFoundWithoutIdleEnumeration()
    {
        Rig rig;
        SimUnit &sim = rig.add(96, "ZO0001", false);
        QTemporaryDir dev;
        QAtomicInt enumerations;
        const QString node = dev.filePath("ttyACM0");
        const QString path = sim.devicePath();
        // No periodic refresh: only the folder can make the unit show.
        SystemPortLister lister({dev.path()}, [&] {
            enumerations.fetchAndAddOrdered(1);
            QList<PortRecord> ports;
            if (QFile::exists(node)) {
                PortRecord r;
                r.systemLocation = path;
                r.portName = "ttyACM0";
                r.vendorId = VID;
                r.productId = 0x17;
                r.serialNumber = "ZO0001";
                ports << r;
            }
            return ports;
        }, 0);
        qunsetenv(SystemPortLister::EXTRA_PORTS_VARIABLE);
        // The dispatcher stops before the lister goes, however the test ends.
        const auto stopFirst = qScopeGuard([&] { rig.stop(); });
        rig.start(&lister);
        QVERIFY(waitFor([&] { return enumerations.loadAcquire() == 1; }));
        waitTwoScans();
        QCOMPARE(enumerations.loadAcquire(), 1);

        QFile file(node);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        QVERIFY(waitFor([&] { return rig.serialOf(1) == "ZO0001"; }));
        QCOMPARE(enumerations.loadAcquire(), 2);
        QCOMPARE(sim.frameTexts().value(0), QString("LO"));
        waitTwoScans();
        QCOMPARE(enumerations.loadAcquire(), 2);
    }

    void duplicateSerialConnectedOnce()
    {
        Rig rig;
        SimUnit &first = rig.add(32, "OR0001");
        SimUnit &second = rig.add(32, "OR0001");
        rig.start();
        QVERIFY(waitFor([&] { return rig.serialOf(1) == "OR0001"; }));
        waitTwoScans();
        QVERIFY(!first.frames().isEmpty());
        QVERIFY(second.frames().isEmpty());
        QCOMPARE(rig.registry.currentSerials().count("OR0001"), 1);
        QVERIFY(rig.serialOf(2).isEmpty());
    }

    // With all ten slots taken the eleventh unit is not even probed; it
    // connects on the first scan after a slot is freed.
    void eleventhUnitWaitsForAFreeSlot()
    {
        Rig rig;
        std::vector<SimUnit *> sims;
        for (int i = 1; i <= UNITS_NUMBER + 1; ++i)
            sims.push_back(&rig.add(16, QString("KE%1").arg(i, 4, 10, QChar('0'))));
        rig.start();
        QVERIFY(waitFor([&] { return rig.registry.currentSerials().count(QString()) == 0; }));
        waitTwoScans();
        QVERIFY(sims.back()->frames().isEmpty());
        QVERIFY(!rig.registry.currentSerials().contains("KE0011"));

        rig.unplug(*sims.front());
        QVERIFY(waitFor([&] { return rig.registry.currentSerials().contains("KE0011"); }));
        QCOMPARE(rig.serialOf(1), QString("KE0011"));
    }

    void unplugAndReplug()
    {
        Rig rig;
        SimUnit &sim = rig.add(96, "ZO0001");
        rig.units.unit(1)->device48vChangeHandler(3, true);
        rig.units.unit(1)->device48vChangeHandler(5, true);
        rig.start();
        QVERIFY(waitFor([&] { return rig.events.count("connected 1") == 2; }));
        QVERIFY(waitFor([&] { return sim.phantomChannels() == QSet<int>({3, 5}); },
                        UnitStateWaitMs));
        rig.events.clear();

        rig.unplug(sim);
        // The communicator's own report, then the state machine's.
        QVERIFY(waitFor([&] { return rig.events.count("connected 0") == 2; }));
        QCOMPARE(rig.dispatcher->connectionState(), Dispatcher::STATE_DISCONNECTED);
        QVERIFY(rig.serialOf(1).isEmpty());
        QCOMPARE(rig.units.unit(1)->getNumIO(), 96); // the model stays
        QVERIFY(rig.registry.currentSerials().at(0).isEmpty());
        // Switched off while the unit is away: it keeps its 48 V until told.
        rig.units.unit(1)->device48vChangeHandler(5, false);

        rig.events.clear();
        sim.clearFrames();
        rig.replug(sim);
        QVERIFY(waitFor([&] { return rig.events.count("connected 1") == 2; }));
        QCOMPARE(rig.serialOf(1), QString("ZO0001"));
        QVERIFY(waitFor([&] { return commandsOnly(sim.frameTexts()).contains("SO,0"); },
                        UnitStateWaitMs));
        // Input 3 on; every other channel off, 5 among them.
        QStringList whole{"SF"};
        for (int channel = 1; channel <= 98; ++channel) {
            if (channel != 3)
                whole << QString("SP,%1,0").arg(Communicator::phantomChannel(96, channel));
        }
        whole << "EP,0"
              << "SP,3,1"
              << "SI,0"
              << "SO,0";
        QCOMPARE(commandsOnly(sim.frameTexts()).mid(0, whole.size()), whole);
        QCOMPARE(sim.phantomChannels(), QSet<int>{3});
    }

    // A unit with 48 V on, unplugged, comes back in another slot (the
    // stored order no longer names it, another unit's name holds its old
    // place): that slot has no 48 V, so the unit is told to switch its
    // input off, which the old slot's full re-sends alone never say.
    void unitBackInAnotherSlotLosesItsOldPower()
    {
        Rig rig;
        SimUnit &sim = rig.add(96, "ZO0002");
        rig.units.unit(1)->device48vChangeHandler(3, true);
        rig.start();
        QVERIFY(waitFor([&] { return sim.phantomChannels() == QSet<int>{3}; }, UnitStateWaitMs));

        rig.unplug(sim);
        QVERIFY(waitFor([&] { return rig.serialOf(1).isEmpty(); }));
        QStringList order{"ELSE0001"};
        while (order.size() < UNITS_NUMBER)
            order << QString();
        rig.registry.putNewOrderedSerialNumbers(order, false);
        sim.clearFrames();
        rig.replug(sim);
        QVERIFY(waitFor([&] { return rig.serialOf(2) == "ZO0002"; }));
        QVERIFY(waitFor([&] { return commandsOnly(sim.frameTexts()).contains("SO,0"); },
                        UnitStateWaitMs));
        QVERIFY2(commandsOnly(sim.frameTexts()).contains("SP,3,0"),
                 qPrintable(sim.frameTexts().join(' ')));
        QVERIFY(sim.phantomChannels().isEmpty());
        // The old slot keeps its 48 V for the unit that takes it next.
        QCOMPARE(rig.units.unit(1)->get48vInputs(), (Unit::Inputs48v{{3, false}}));
    }

    // The user's order A, B with only B present: B takes its remembered
    // slot 1 and the allocation is bad until A fills slot 0.
    void userOrderAndBadAllocation()
    {
        Rig rig;
        QStringList order{"AAAA", "BBBB"};
        while (order.size() < UNITS_NUMBER)
            order << QString();
        rig.registry.putNewOrderedSerialNumbers(order, false);
        SimUnit &a = rig.add(32, "AAAA", false);
        rig.add(64, "BBBB");
        rig.start();
        QVERIFY(waitFor([&] { return rig.serialOf(2) == "BBBB"; }));
        QVERIFY(waitFor([&] { return rig.events.contains("bad"); }));
        QVERIFY(waitFor([&] { return rig.events.contains("connected 1"); }));
        waitTwoScans();
        QCOMPARE(rig.dispatcher->connectionState(), Dispatcher::STATE_BAD_ALLOCATION);
        QVERIFY(rig.serialOf(1).isEmpty());
        QCOMPARE(rig.events, QStringList({"bad", "connected 1"})); // only the forwarded one

        rig.events.clear();
        rig.setListed(a, true);
        QVERIFY(waitFor([&] { return rig.serialOf(1) == "AAAA"; }));
        QVERIFY(waitFor([&] {
            return rig.dispatcher->connectionState() == Dispatcher::STATE_CONNECTED
                && rig.events.count("connected 1") == 2;
        }));
    }

    void pauseStopsRegistration()
    {
        Rig rig;
        rig.start();
        QMetaObject::invokeMethod(rig.dispatcher, &Dispatcher::onPauseScanning);
        QVERIFY(waitFor([&] { return rig.dispatcher->isPaused(); }));
        SimUnit &sim = rig.add(32, "OR0001");
        waitTwoScans();
        QVERIFY(sim.frames().isEmpty());
        QVERIFY(rig.serialOf(1).isEmpty());
        QMetaObject::invokeMethod(rig.dispatcher, &Dispatcher::onResumeScanning);
        QVERIFY(waitFor([&] { return rig.serialOf(1) == "OR0001"; }));
    }

    // A new order closes the units whose slot changed, and only those; they
    // come back in their new slots. The fan broadcast reaches every unit.
    void reorderAndFanBroadcast()
    {
        Rig rig;
        SimUnit &a = rig.add(32, "AAAA");
        SimUnit &b = rig.add(32, "BBBB");
        SimUnit &c = rig.add(32, "CCCC");
        rig.start();
        QVERIFY(waitFor([&] { return rig.registry.currentSerials().count(QString()) == 7; }));
        QVERIFY(waitFor([&] { return rig.events.count("connected 1") == 4; }));
        // A fresh unit's power-up bit asks for a second full re-send; it must
        // be through before C's frames are watched below.
        QVERIFY(waitForStartupResends({&a, &b, &c}));

        rig.dispatcher->setFanControl(60, 80, 30, 90); // from the GUI thread
        for (SimUnit *sim : {&a, &b, &c})
            QVERIFY(waitFor([&] { return sim->fanValues() == QVector<double>({60, 80, 30, 90}); }));

        QCOMPARE(rig.registry.currentSerials().mid(0, 3), QStringList({"AAAA", "BBBB", "CCCC"}));
        rig.events.clear();
        c.clearFrames();
        QStringList order{"BBBB", "AAAA", "CCCC"};
        while (order.size() < UNITS_NUMBER)
            order << QString();
        rig.registry.putNewOrderedSerialNumbers(order, false);
        QVERIFY(waitFor([&] { return rig.serialOf(1) == "BBBB" && rig.serialOf(2) == "AAAA"; }));
        QCOMPARE(rig.serialOf(3), QString("CCCC"));
        // Forwarded from A and B; the state machine may add one between.
        QVERIFY(waitFor([&] { return rig.events.count("connected 1") >= 2; }));
        QCOMPARE(rig.events.count("connected 0"), 2);
        QVERIFY(!c.frameTexts().contains("SF")); // C kept its connection
    }

    // A unit listed after the anonymous one connects: the scan that saw the
    // anonymous port is through, and it neither probed nor registered it.
    void emptySerialRefused()
    {
        Rig rig;
        SimUnit &anonymous = rig.add(32, QString());
        SimUnit &named = rig.add(32, "OR0001");
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression("^Unit refused: it reports no serial number"));
        rig.start();
        QVERIFY(waitFor([&] { return rig.events.count("connected 1") == 2; }));
        QVERIFY(!named.frames().isEmpty());
        QVERIFY(anonymous.frames().isEmpty());
        QCOMPARE(rig.registry.currentSerials().mid(0, 2), QStringList({"OR0001", QString()}));
        QCOMPARE(rig.registry.currentSerials().count(QString()), UNITS_NUMBER - 1);
        QCOMPARE(rig.dispatcher->connectionState(), Dispatcher::STATE_CONNECTED);
    }

    // A unit stops answering while a command is on the wire and more wait
    // in the queue (sleep, time-out and wake wait for the next queue run, as
    // may the firmware query).
    // Stopping waits out the exchange in flight but does not try each queued
    // command for another 2500 ms.
    void stopWithSilentUnitIsBounded()
    {
        Rig rig;
        SimUnit &sim = rig.add(96, "ZO0001");
        rig.start();
        QVERIFY(waitFor([&] { return rig.events.count("connected 1") == 2; }));
        QVERIFY(waitForStartupResends({&sim}));
        sim.clearFrames();
        sim.addFault(SimFault::silence());
        Unit *unit = rig.units.unit(1);
        emit unit->sleepDevice();
        emit unit->setTimeout(600);
        emit unit->wakeDevice();
        emit unit->routeCommandSent(1, 2, true); // runs the queue
        QVERIFY(waitFor([&] { return !sim.frames().isEmpty(); }));

        QElapsedTimer clock;
        clock.start();
        rig.thread.quit();
        QVERIFY(rig.thread.wait(2 * Command::ReplyTimeoutMs));
        qDebug() << "stopped after" << clock.elapsed() << "ms";
        QCOMPARE(sim.frames().size(), 1); // the rest was dropped unsent
    }

    // scanned() comes after a scan once every unit it found takes commands:
    // a sleep sent then reaches each of them, even when the program ends
    // right away (a close asked for while the program was starting).
    void scannedWhenTheUnitsFoundTakeCommands_data()
    {
        QTest::addColumn<int>("units");
        QTest::newRow("none") << 0;
        QTest::newRow("one") << 1;
        QTest::newRow("two") << 2;
    }
    void scannedWhenTheUnitsFoundTakeCommands()
    {
        QFETCH(int, units);
        Rig rig;
        std::vector<SimUnit *> sims;
        for (int n = 1; n <= units; ++n)
            sims.push_back(&rig.add(96, QString("ZO000%1").arg(n)));
        rig.start();
        // Sent at once, in the dispatcher's thread: no hop that would give
        // a unit's start the time it needs.
        std::atomic<int> scans{0};
        connect(
            rig.dispatcher, &Dispatcher::scanned, rig.dispatcher,
            [&] {
                if (scans++ == 0) {
                    for (int n = 1; n <= UNITS_NUMBER; ++n)
                        emit rig.units.unit(n)->sleepDevice();
                }
            },
            Qt::DirectConnection);
        QVERIFY(waitFor([&] { return scans > 0; }));
        rig.stop();
        for (SimUnit *sim : sims) {
            const QStringList commands = commandsOnly(sim->frameTexts());
            QVERIFY2(commands.contains("SL"), qPrintable(sim->frameTexts().join(' ')));
            QVERIFY(!sim->isAwake());
        }
    }

    // The close sequence queues the sleep commands just before the threads
    // stop: every unit still gets them, in order. A unit that fails one
    // exchange is sent nothing more, and the stop stays within a few
    // seconds while it is silent.
    void queuedCommandsAreSentAtExit()
    {
        Rig rig;
        SimUnit &a = rig.add(96, "ZO0001");
        SimUnit &b = rig.add(96, "ZO0002");
        rig.start();
        QVERIFY(waitFor([&] { return !rig.serialOf(1).isEmpty() && !rig.serialOf(2).isEmpty(); }));
        QVERIFY(waitFor([&] { return rig.events.count("connected 1") == 3; }));
        QVERIFY(waitForStartupResends({&a, &b}));
        a.clearFrames();
        b.clearFrames();
        b.addFault(SimFault::silence("SL"));
        for (int n : {1, 2}) {
            Unit *unit = rig.units.unit(n);
            emit unit->setTimeout(600);
            emit unit->sleepDevice();
            emit unit->wakeDevice();
        }
        QElapsedTimer clock;
        clock.start();
        rig.stop();
        const qint64 elapsed = clock.elapsed();
        QVERIFY2(elapsed < Command::ReplyTimeoutMs + 1500, qPrintable(QString::number(elapsed)));
        // Firmware queries still waiting for the next queue run go out too.
        const auto sent = [](SimUnit &sim) {
            QStringList commands = commandsOnly(sim.frameTexts());
            commands.removeAll("GV");
            return commands;
        };
        QCOMPARE(sent(a), QStringList({"ST,600", "SL", "WA"}));
        QCOMPARE(sent(b), QStringList({"ST,600", "SL"}));
    }

    // A unit's whole state still going out as the program ends (it takes
    // longer than the exit's budget on a slow unit or a loaded machine):
    // what is queued before the close commands is cut short, and the close
    // commands reach the unit, last, within the budget.
    void closeCommandsGoOutBehindALongQueue()
    {
        Rig rig;
        SimUnit &sim = rig.add(96, "ZO0001");
        rig.start();
        QVERIFY(waitFor([&] { return rig.events.count("connected 1") == 2; }));
        QVERIFY(waitForStartupResends({&sim}));
        sim.clearFrames();
        // 40 ms a reply: each route and its "CL" take 80 ms, the 96 routes
        // about 8 s.
        sim.addFault(SimFault::delay(40));
        Unit *unit = rig.units.unit(1);
        for (int out = 1; out <= 96; ++out)
            emit unit->routeCommandSent(out, 1, true);
        emit unit->setTimeout(600);
        emit unit->sleepDevice();
        QElapsedTimer clock;
        clock.start();
        rig.stop();
        const qint64 elapsed = clock.elapsed();
        // The exit's budget is 3 s; an exchange in flight is waited out.
        QVERIFY2(elapsed < 3000 + Command::ReplyTimeoutMs, qPrintable(QString::number(elapsed)));
        QStringList commands = commandsOnly(sim.frameTexts());
        commands.removeAll("GV");
        QVERIFY2(commands.size() < 96 + 2
                     && commands.mid(commands.size() - 2) == QStringList({"ST,600", "SL"}),
                 qPrintable(commands.join(' ')));
        QVERIFY(!sim.isAwake());
    }
};

QTEST_GUILESS_MAIN(TestDispatcher)
#include "tst_dispatcher.moc"
