#include <QtTest>

#include "app/mainwindow.h"
#include "app/mainwindowform.h"
#include "frontjackunits.h"
#include "kit/globals.h"
#include "link/unit.h"
#include "promptanswerer.h"
#include "routingfixture.h"
#include "simlink.h"
#include "testwait.h"
#include "unitstateoracle.h"

#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QUndoStack>

#include <memory>
#include <vector>

using Routes = QMap<int, int>;

namespace {

// The gear of the routing "r": in path k, the k-th of these inputs over
// the input after it, as far as the unit's model has both.
const QVector<int> GearTops{5, 15, 31, 63, 95};

int inputId(int slot, int position)
{
    return 2 * DEVICES_PER_UNIT * (slot - 1) + 2 * (position - 1);
}

// Where r places its gear for a unit of `io` I/O: device → (row, column),
// and every other device of the five paths out of the table.
Cells gearCells(int slot, int io)
{
    Cells cells;
    for (int k = 0; k < GearTops.size(); ++k) {
        const int top = GearTops.at(k);
        const bool fits = top + 1 <= io;
        cells.insert(inputId(slot, top), fits ? qMakePair(1, 2 * k) : qMakePair(-1, -1));
        cells.insert(inputId(slot, top + 1), fits ? qMakePair(3, 2 * k) : qMakePair(-1, -1));
    }
    return cells;
}

Routes gearRoutes(int io)
{
    Routes routes;
    for (int top : GearTops) {
        if (top + 1 <= io)
            routes.insert(top + 1, top);
    }
    return routes;
}

void placeGear(MainWindow &window, int slot, int io)
{
    const Cells cells = gearCells(slot, io);
    for (auto it = cells.cbegin(); it != cells.cend(); ++it) {
        if (it.value().first >= 0)
            dropFromList(window, it.key(), it.value().first, it.value().second);
    }
}

// Empty when the routing file places exactly `cells`; else what differs.
QString storedCellsProblem(const QString &path, const Cells &cells)
{
    const QSettings file(path, QSettings::IniFormat);
    QStringList problems;
    for (auto it = cells.cbegin(); it != cells.cend(); ++it) {
        const QString key = QStringLiteral("Devices/%1/").arg(it.key() + 1);
        const QPair<int, int> stored(file.value(key + "row", -1).toInt(),
                                     file.value(key + "col", -1).toInt());
        if (stored != it.value())
            problems << QStringLiteral("device %1 stored at %2,%3, not %4,%5")
                            .arg(it.key())
                            .arg(stored.first)
                            .arg(stored.second)
                            .arg(it.value().first)
                            .arg(it.value().second);
    }
    return problems.join('\n');
}

QString cellsText(const Cells &cells)
{
    QStringList texts;
    for (auto it = cells.cbegin(); it != cells.cend(); ++it)
        texts << QStringLiteral("%1@%2,%3").arg(it.key()).arg(it.value().first).arg(it.value().second);
    return texts.join(' ');
}

bool recalled(MainWindow &window, const QString &name)
{
    PromptAnswerer answerer({});
    window.loadRoutingFromName(name);
    return answerer.titles().isEmpty();
}

// The unit plugged in, its "rebooted" report cleared so that the window
// sends its state once; the window finds it at its next look for units.
bool pluggedAfresh(SimUnit &sim)
{
    if (!sim.plug())
        return false;
    QSerialPort port(sim.devicePath());
    return port.open(QIODevice::ReadWrite)
           && exchangeFrame(port, "CL") == "0000000000000000\r\n";
}

// The unit (unplugged) switched on as a unit of `io` I/O under its serial
// number.
bool poweredAs(SimUnit &sim, int io)
{
    return sim.becomeModel(io) && pluggedAfresh(sim);
}

// The program closed, the unit in `slot` switched off and on again as
// another model (or the same), the program started again: true once both
// units are there with their state.
bool restartedWith(FrontJackUnits &units, SimUnit &sim, int io)
{
    units.window.reset();
    sim.unplug();
    return poweredAs(sim, io) && units.restart();
}

// The same within one run: the unit pulled, and plugged in again as a
// unit of `io` I/O.
bool replugAs(FrontJackUnits &units, SimUnit &sim, int io)
{
    return units.unplug(sim) && poweredAs(sim, io) && units.plugIn(sim);
}

// What an older program leaves: no model lines, and a unit order without
// the units' models.
void makeStoreOlder(QSettings &store)
{
    editStoredFile(store, noModelLines());
    editStoredFile(store, {{"Serials/unitTypes", QVariant()}, {"Serials/firmwares", QVariant()}});
}

// FrontJackUnits for the gear of one slot: the unit there of `io` I/O
// (slot 2's unit is the 32-I/O OR0002 made another model), no model stored
// for slot 2, started with the units' reports cleared.
struct OneSlotsGear
{
    OneSlotsGear(int slot, int io) : slot(slot), sim(slot == 1 ? units.zo : units.orbik)
    {
        units.slotTwoModelStored = false;
        ready = sim.becomeModel(io) && units.start(false, false);
    }
    MainWindow &window() { return *units.window; }
    QSettings &store() { return *units.window->getSettings(); }
    // r's gear for a unit of `io` placed, the unit holding its routes, and
    // the table saved AS "r": keeps the table as drawn and r's path.
    void placeAndSaveR(int io)
    {
        placeGear(window(), slot, io);
        QTRY_COMPARE_WITH_TIMEOUT(sim.routes(), gearRoutes(io), waitMs(5000));
        drawn = drawnTable(window());
        r = savedAs(window(), "r");
        QVERIFY(!r.isEmpty());
    }
    // r SAVEd over: it places r's gear for a unit of `io`, nothing lost.
    void checkSaved(int io)
    {
        QVERIFY(savedOver(window()));
        const QString problem = storedCellsProblem(r, gearCells(slot, io));
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }
    // The table shows r's gear for a unit of `io` as drawn at its SAVE, and
    // the unit holds it.
    void checkGear(int io)
    {
        QCOMPARE(drawnTable(window()), drawn);
        const Cells expected = gearCells(slot, io);
        QCOMPARE(cellsText(cellsOf(window(), expected.keys().toVector())), cellsText(expected));
        QVERIFY2(units.differs(slot).isEmpty(), qPrintable(units.differs(slot)));
        QCOMPARE(sim.routes(), gearRoutes(io));
    }

    FrontJackUnits units;
    int slot;
    SimUnit &sim;
    bool ready = false;
    QStringList drawn;
    QString r;
};

// Ten units ZO0001 to ZO0010 (96 and 64 I/O in turn) in slots 1 to 10, each
// sending INDEPENDENT to the next, their models stored.
struct TenUnits
{
    TenUnits()
    {
        for (int n = 1; n <= UNITS_NUMBER; ++n)
            sims.emplace_back(std::make_unique<SimUnit>(n % 2 ? 96 : 64, serial(n)));
        QSettings store;
        store.clear();
        store.setValue("oncePerVersion/versionINTmulti", APP_VERSION_INT);
        QStringList order;
        for (int n = 1; n <= UNITS_NUMBER; ++n)
            order << serial(n);
        store.setValue("Serials/serials", order);
        store.setValue("prefrences/wakeOnConnect", false);
        store.setValue("Globals/FrontNoShow", 2);
        store.setValue("Units/versionINT", APP_VERSION_INT);
        store.setValue("Devices/version", APP_VERSION_INT);
        for (int n = 1; n <= UNITS_NUMBER; ++n) {
            store.setValue(QStringLiteral("Units/%1/numIO").arg(n), sim(n).ioCount());
            if (n < UNITS_NUMBER)
                store.setValue(QStringLiteral("Units/%1/sendPassIndex").arg(n), 1);
        }
    }
    ~TenUnits()
    {
        window.reset();
        qunsetenv("ORBIK_EXTRA_PORTS");
    }
    static QString serial(int n) { return QStringLiteral("ZO%1").arg(n, 4, 10, QLatin1Char('0')); }
    SimUnit &sim(int n) { return *sims.at(size_t(n - 1)); }

    // A new window on the store (the program started), the units on: true
    // once each is in its slot, has had its whole state once, and every
    // report of a unit coming was handled to its end.
    bool start()
    {
        window.reset();
        QList<const SimDevice *> plugged;
        for (auto &each : sims) {
            if (!each->isPlugged() && !pluggedAfresh(*each))
                return false;
            each->clearFrames();
            plugged << each.get();
        }
        qputenv("ORBIK_EXTRA_PORTS", SimDevice::extraPortsValue(plugged).toLocal8Bit());
        window.reset(new MainWindow);
        const QVector<Unit *> &inSlots = window->getUnitList()->list();
        QSignalSpy timeouts(inSlots.at(0), &Unit::setTimeout);
        QSignalSpy setupsRead(window.get(), &MainWindow::deviceConnected);
        window->show();
        return QTest::qWaitFor(
            [&] {
                for (int n = 1; n <= UNITS_NUMBER; ++n) {
                    const QStringList frames = sim(n).frameTexts();
                    const int clear = frames.indexOf("SF");
                    if (inSlots.at(n - 1)->getSerialNumber() != serial(n) || clear < 0
                        || frames.indexOf(QRegularExpression("SO,[01]"), clear) < 0)
                        return false;
                }
                return timeouts.count() > 0 && timeouts.count() == setupsRead.count();
            },
            waitMs(UnitStateWaitMs));
    }

    // Empty when unit `n` holds what the table shows, once all the window
    // sent it has arrived (a disconnect of its last position from itself,
    // which the window never routes, sent last); else both, as text.
    QString differs(int n)
    {
        const QString marker = QStringLiteral("SR,%1,%1,0").arg(sim(n).ioCount());
        const int before = sim(n).frameTexts().count(marker);
        window->getUnitList()->list().at(n - 1)->sendRouteCommand(sim(n).ioCount(),
                                                                  sim(n).ioCount(), false);
        if (!QTest::qWaitFor([&] { return sim(n).frameTexts().count(marker) > before; },
                             waitMs(10000)))
            return QStringLiteral("unit %1 got nothing more").arg(n);
        const UnitState shown = expectedState(*window, n);
        const UnitState held = heldState(sim(n));
        return shown == held ? QString()
                             : QStringLiteral("unit %1 holds [%2], the table shows [%3]")
                                   .arg(n)
                                   .arg(held.text(), shown.text());
    }

    // The slots whose unit is out of the system, as text.
    QString outOfTheSystem() const
    {
        QStringList out;
        for (int n = 1; n <= UNITS_NUMBER; ++n) {
            if (!window->getUnitList()->list().at(n - 1)->isEnabled())
                out << QString::number(n);
        }
        return out.join(' ');
    }

    std::vector<std::unique_ptr<SimUnit>> sims;
    std::unique_ptr<MainWindow> window;
};

} // namespace

// A routing keeps the gear it places while the program believes the slot's
// unit smaller than the gear needs (a unit lent out and back, a unit
// swapped within a run, an older store or file, a model line no unit has):
// the unit that has the positions gets the gear back, and a SAVE loses
// none of it. Only the user's own acts give such gear up.
class TestHeldGear : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { nameTheProgram(); }

    void init()
    {
        SHOW_ANIMATIONS = true; // 1 ms fades
        clearRoutingsAndStore();
    }

    // The default routing r, saved with a 96-I/O unit in the slot, places
    // its inputs 5 over 6, 15 over 16, 31 over 32, 63 over 64 and 95 over
    // 96. The next run (or two) the unit under the same serial number is a
    // smaller model: it gets what it has, closed without a prompt, or after
    // a SAVE. The 96 back at the next start gets all five routes, the table
    // shows them and a SAVE keeps them. The control: the 96 each time.
    void lentUnitGetsItsGearBack_data()
    {
        QTest::addColumn<int>("slot");
        QTest::addColumn<QList<int>>("lentAs");
        QTest::addColumn<bool>("saveWhileLent");
        for (bool save : {false, true}) {
            const char *saved = save ? ", SAVE" : "";
            QTest::addRow("slot 1, a 16 for a run%s", saved) << 1 << QList<int>{16} << save;
            QTest::addRow("slot 2, a 64 for a run%s", saved) << 2 << QList<int>{64} << save;
            QTest::addRow("slot 1, control: the 96%s", saved) << 1 << QList<int>{96} << save;
            QTest::addRow("slot 2, control: the 96%s", saved) << 2 << QList<int>{96} << save;
        }
        QTest::addRow("slot 1, a 16 for two runs") << 1 << QList<int>{16, 16} << false;
        QTest::addRow("slot 2, a 16 for two runs") << 2 << QList<int>{16, 16} << false;
    }
    void lentUnitGetsItsGearBack()
    {
        QFETCH(int, slot);
        QFETCH(QList<int>, lentAs);
        QFETCH(bool, saveWhileLent);
        OneSlotsGear gear(slot, 96);
        QVERIFY(gear.ready);
        gear.placeAndSaveR(96);
        gear.store().setValue("Globals/DefaultRouting", "r");
        QVERIFY(closedPlainly(gear.window()));

        for (int run = 0; run < lentAs.size(); ++run) {
            const int io = lentAs.at(run);
            QVERIFY(restartedWith(gear.units, gear.sim, io));
            QVERIFY2(gear.units.differs(slot).isEmpty(), qPrintable(gear.units.differs(slot)));
            QCOMPARE(gear.sim.routes(), gearRoutes(io));
            if (saveWhileLent)
                QVERIFY(savedOver(gear.window()));
            QVERIFY(closedPlainly(gear.window()));
        }

        QVERIFY(restartedWith(gear.units, gear.sim, 96));
        gear.checkGear(96);
        if (!QTest::currentTestFailed())
            gear.checkSaved(96);
    }

    // The same within one run: the 96 pulled, a smaller unit with its
    // serial number plugged in (and r saved then, or not), pulled, the 96
    // plugged in again. The control: the 96 pulled and plugged in again.
    void unitSwappedWithinARunGetsItsGearBack_data()
    {
        QTest::addColumn<int>("slot");
        QTest::addColumn<int>("lentAs");
        QTest::addColumn<bool>("saveWhileLent");
        for (bool save : {false, true}) {
            const char *saved = save ? ", SAVE" : "";
            QTest::addRow("slot 1, a 16%s", saved) << 1 << 16 << save;
            QTest::addRow("slot 2, a 64%s", saved) << 2 << 64 << save;
            QTest::addRow("slot 1, control: the 96%s", saved) << 1 << 96 << save;
            QTest::addRow("slot 2, control: the 96%s", saved) << 2 << 96 << save;
        }
        QTest::addRow("slot 2, a 16") << 2 << 16 << false;
    }
    void unitSwappedWithinARunGetsItsGearBack()
    {
        QFETCH(int, slot);
        QFETCH(int, lentAs);
        QFETCH(bool, saveWhileLent);
        OneSlotsGear gear(slot, 96);
        QVERIFY(gear.ready);
        gear.placeAndSaveR(96);

        QVERIFY(replugAs(gear.units, gear.sim, lentAs));
        QVERIFY2(gear.units.differs(slot).isEmpty(), qPrintable(gear.units.differs(slot)));
        QCOMPARE(gear.sim.routes(), gearRoutes(lentAs));
        if (saveWhileLent)
            gear.checkSaved(96);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(replugAs(gear.units, gear.sim, 96));
        gear.checkGear(96);
        if (!QTest::currentTestFailed())
            gear.checkSaved(96);
    }

    // An older program's store (no model lines, a unit order without the
    // units' models) and default routing r: with no model lines, or with a
    // model line no unit has (48, -1, text) or a smaller model's (16) for
    // the slot while r places gear up to the unit's last positions. The
    // units on at the start: the unit gets all of r's routes and the table
    // shows them, in that run (SAVEd or not) and in the next. The control:
    // the store and r as this program leaves them, with their models.
    void olderStoreAndFileKeepTheGear_data()
    {
        QTest::addColumn<int>("slot");
        QTest::addColumn<int>("io");
        QTest::addColumn<bool>("older");
        QTest::addColumn<QVariant>("fileModel"); // invalid: no model lines
        QTest::addColumn<bool>("saveInFirstRun");
        for (int slot : {1, 2}) {
            for (bool save : {false, true}) {
                const char *saved = save ? ", SAVE" : "";
                QTest::addRow("slot %d, 96, no model lines%s", slot, saved)
                    << slot << 96 << true << QVariant() << save;
                QTest::addRow("slot %d, 96, control%s", slot, saved)
                    << slot << 96 << false << QVariant(96) << save;
                QTest::addRow("slot %d, 96, file says 16%s", slot, saved)
                    << slot << 96 << true << QVariant(16) << save;
            }
            QTest::addRow("slot %d, 64, no model lines", slot)
                << slot << 64 << true << QVariant() << false;
            QTest::addRow("slot %d, 96, file says 48", slot)
                << slot << 96 << true << QVariant(48) << false;
            QTest::addRow("slot %d, 96, file says -1", slot)
                << slot << 96 << true << QVariant(-1) << false;
            QTest::addRow("slot %d, 96, file says text", slot)
                << slot << 96 << true << QVariant("text") << false;
        }
    }
    void olderStoreAndFileKeepTheGear()
    {
        QFETCH(int, slot);
        QFETCH(int, io);
        QFETCH(bool, older);
        QFETCH(QVariant, fileModel);
        QFETCH(bool, saveInFirstRun);
        OneSlotsGear gear(slot, io);
        QVERIFY(gear.ready);
        gear.placeAndSaveR(io);
        gear.store().setValue("Globals/DefaultRouting", "r");
        QVERIFY(closedPlainly(gear.window()));
        if (older) {
            QVariantMap lines = noModelLines();
            if (fileModel.isValid())
                lines.insert(QStringLiteral("Units/%1/numIO").arg(slot), fileModel);
            editStoredFile(gear.r, lines);
            makeStoreOlder(gear.store());
        }

        for (int run = 1; run <= 2; ++run) {
            QVERIFY(gear.units.restart());
            gear.checkGear(io);
            if (run == 1 && saveInFirstRun && !QTest::currentTestFailed())
                gear.checkSaved(io);
            if (QTest::currentTestFailed())
                return;
            QVERIFY(closedPlainly(gear.window()));
        }
        QVERIFY(gear.units.restart());
        gear.checkSaved(io);
    }

    // Ten units and an older program's store and default routing r (no
    // model lines; the unit order without the units' models), r placing
    // each unit's inputs 40 over 41 down a path of its own. The units on at
    // the start each get 41<40 and the table shows all ten paths, in that
    // run (SAVEd or not) and the next; a SAVE keeps them. The control: the
    // store and r as this program leaves them.
    void tenUnitsFromAnOlderStoreGetTheirGear_data()
    {
        QTest::addColumn<bool>("older");
        QTest::addColumn<bool>("saveInFirstRun");
        QTest::newRow("older store") << true << false;
        QTest::newRow("older store, SAVE") << true << true;
        QTest::newRow("control") << false << false;
    }
    void tenUnitsFromAnOlderStoreGetTheirGear()
    {
        QFETCH(bool, older);
        QFETCH(bool, saveInFirstRun);
        TenUnits units;
        QVERIFY(units.start());
        QTRY_VERIFY2_WITH_TIMEOUT(units.outOfTheSystem().isEmpty(),
                                  qPrintable(units.outOfTheSystem()), waitMs(5000));
        Cells cells;
        for (int n = 1; n <= UNITS_NUMBER; ++n) {
            cells.insert(inputId(n, 40), {1, 2 * (n - 1)});
            cells.insert(inputId(n, 41), {3, 2 * (n - 1)});
        }
        for (auto it = cells.cbegin(); it != cells.cend(); ++it)
            dropFromList(*units.window, it.key(), it.value().first, it.value().second);
        for (int n = 1; n <= UNITS_NUMBER; ++n)
            QTRY_COMPARE_WITH_TIMEOUT(units.sim(n).routes(), (Routes{{41, 40}}), waitMs(5000));
        const QStringList drawn = drawnTable(*units.window);
        const QString r = savedAs(*units.window, "r");
        QVERIFY(!r.isEmpty());
        QSettings &store = *units.window->getSettings();
        store.setValue("Globals/DefaultRouting", "r");
        QVERIFY(closedPlainly(*units.window));
        if (older) {
            editStoredFile(r, noModelLines());
            makeStoreOlder(store);
        }

        for (int run = 1; run <= 2; ++run) {
            QVERIFY(units.start());
            QTRY_VERIFY2_WITH_TIMEOUT(units.outOfTheSystem().isEmpty(),
                                      qPrintable(units.outOfTheSystem()), waitMs(5000));
            QCOMPARE(drawnTable(*units.window), drawn);
            for (int n = 1; n <= UNITS_NUMBER; ++n) {
                QVERIFY2(units.differs(n).isEmpty(), qPrintable(units.differs(n)));
                QCOMPARE(units.sim(n).routes(), (Routes{{41, 40}}));
            }
            if (run == 1 && saveInFirstRun)
                QVERIFY(savedOver(*units.window));
            QVERIFY(closedPlainly(*units.window));
        }
        QVERIFY(units.start());
        QVERIFY(savedOver(*units.window));
        QVERIFY2(storedCellsProblem(r, cells).isEmpty(), qPrintable(storedCellsProblem(r, cells)));
    }

    // An older store and default routing "Home" (no model lines), unit 1
    // (or 2) off for two starts: the first start's recall of Home must not
    // make the second read a model for the slot. Routing "Big", saved with
    // the 96-I/O unit in the slot (its inputs 40 over 41), recalled in the
    // second start asks nothing; r SAVEd then or not, the unit switched on
    // holds 41<40, the table shows both and a SAVE keeps them. The
    // control: the store as this program leaves it.
    void unitOffForTwoStartsGetsItsGear_data()
    {
        QTest::addColumn<int>("slot");
        QTest::addColumn<bool>("older");
        QTest::addColumn<bool>("saveWhileAway");
        for (int slot : {1, 2}) {
            for (bool save : {false, true}) {
                const char *saved = save ? ", SAVE while away" : "";
                QTest::addRow("slot %d, older store%s", slot, saved) << slot << true << save;
                QTest::addRow("slot %d, control%s", slot, saved) << slot << false << save;
            }
        }
    }
    void unitOffForTwoStartsGetsItsGear()
    {
        QFETCH(int, slot);
        QFETCH(bool, older);
        QFETCH(bool, saveWhileAway);
        OneSlotsGear gear(slot, 96);
        QVERIFY(gear.ready);
        const QString home = savedAs(gear.window(), "Home");
        QVERIFY(!home.isEmpty());
        const int input40 = inputId(slot, 40), input41 = inputId(slot, 41);
        dropFromList(gear.window(), input40, 1, 0);
        dropFromList(gear.window(), input41, 3, 0);
        QTRY_COMPARE_WITH_TIMEOUT(gear.sim.routes(), (Routes{{41, 40}}), waitMs(5000));
        const QStringList drawn = drawnTable(gear.window());
        const QString big = savedAs(gear.window(), "Big");
        QVERIFY(!big.isEmpty());
        const Cells bigCells{{input40, {1, 0}}, {input41, {3, 0}}};
        gear.store().setValue("Globals/DefaultRouting", "Home");
        QVERIFY(closedPlainly(gear.window()));
        if (older) {
            editStoredFile(home, noModelLines());
            makeStoreOlder(gear.store());
        }

        QVERIFY(gear.units.restart(&gear.sim));
        QVERIFY(closedPlainly(gear.window()));
        QVERIFY(gear.units.restart(&gear.sim));
        QVERIFY(recalled(gear.window(), "Big"));
        if (saveWhileAway) {
            QVERIFY(savedOver(gear.window()));
            QVERIFY2(storedCellsProblem(big, bigCells).isEmpty(),
                     qPrintable(storedCellsProblem(big, bigCells)));
        }
        QVERIFY(gear.units.plugIn(gear.sim));
        QCOMPARE(drawnTable(gear.window()), drawn);
        QVERIFY2(gear.units.differs(slot).isEmpty(), qPrintable(gear.units.differs(slot)));
        QCOMPARE(gear.sim.routes(), (Routes{{41, 40}}));
        QVERIFY(savedOver(gear.window()));
        QVERIFY2(storedCellsProblem(big, bigCells).isEmpty(),
                 qPrintable(storedCellsProblem(big, bigCells)));
    }

    // r's gear above 16 held while a 16-I/O unit with the 96's serial number
    // is in slot 1; the user then recalls routing "Other" (input 3 over 4),
    // clears all paths, clears path 3 (31 over 32), or puts input 3 in the
    // cell of input 31, and takes the step back (UNDO) or back and again
    // (REDO), with the 16 there or once the 96 is back. With the 96 back,
    // what the user gave up stays out, an UNDO brings it back, a REDO gives
    // it up again, and the unit holds what the table shows.
    void userActsGiveHeldGearUp_data()
    {
        QTest::addColumn<QString>("act");
        QTest::addColumn<int>("steps"); // 1: UNDO, 2: UNDO and REDO
        QTest::addColumn<bool>("stepsWith96");
        QTest::newRow("nothing done") << QString() << 0 << false;
        QTest::newRow("Other recalled") << "recall" << 0 << false;
        for (const QString &act : {QStringLiteral("clear all"), QStringLiteral("clear path 3"),
                                   QStringLiteral("input 3 over input 31")}) {
            const QByteArray name = act.toLatin1();
            QTest::addRow("%s", name.constData()) << act << 0 << false;
            for (bool with96 : {false, true}) {
                const char *when = with96 ? "the 96 back" : "the 16 there";
                QTest::addRow("%s, UNDO, %s", name.constData(), when) << act << 1 << with96;
                QTest::addRow("%s, UNDO, REDO, %s", name.constData(), when) << act << 2 << with96;
            }
        }
    }
    void userActsGiveHeldGearUp()
    {
        QFETCH(QString, act);
        QFETCH(int, steps);
        QFETCH(bool, stepsWith96);
        OneSlotsGear gear(1, 96);
        QVERIFY(gear.ready);
        MainWindow &window = gear.window();
        const int input3 = inputId(1, 3), input4 = inputId(1, 4);
        dropFromList(window, input3, 1, 0);
        dropFromList(window, input4, 3, 0);
        QVERIFY(!savedAs(window, "Other").isEmpty());
        {
            PromptAnswerer answerer({PromptAnswerer::ClickYes});
            window.clearAllPathsSlot();
            QCOMPARE(answerer.titles(), QStringList{"CLEAR ALL PATHS WARNING"});
        }
        placeGear(window, 1, 96);
        QVERIFY(!savedAs(window, "r").isEmpty());
        QVERIFY(replugAs(gear.units, gear.sim, 16));
        QCOMPARE(gear.sim.routes(), gearRoutes(16));

        // What the table holds once the 96 is back.
        Cells expected = gearCells(1, 96);
        expected.insert(input3, {-1, -1});
        expected.insert(input4, {-1, -1});
        const bool undone = steps == 1;
        if (act == "recall") {
            QVERIFY(recalled(window, "Other"));
            for (auto &cell : expected)
                cell = {-1, -1};
            expected[input3] = {1, 0};
            expected[input4] = {3, 0};
        } else if (act == "clear all") {
            PromptAnswerer answerer({PromptAnswerer::ClickYes});
            window.clearAllPathsSlot();
            QCOMPARE(answerer.titles(), QStringList{"CLEAR ALL PATHS WARNING"});
            if (!undone) {
                for (auto &cell : expected)
                    cell = {-1, -1};
            }
        } else if (act == "clear path 3") {
            window.ensurePathControls(4);
            QPushButton *clear = window.getUI()->clearButtons.value(2);
            QVERIFY(clear);
            PromptAnswerer answerer({PromptAnswerer::ClickYes});
            clear->click();
            QCOMPARE(answerer.titles(), QStringList{"CLEAR THIS PATH WARNING"});
            if (!undone) {
                expected[inputId(1, 31)] = {-1, -1};
                expected[inputId(1, 32)] = {-1, -1};
            }
        } else if (!act.isEmpty()) {
            dropFromList(window, input3, 1, 4);
            if (!undone) {
                expected[inputId(1, 31)] = {-1, -1};
                expected[input3] = {1, 4};
            }
        }
        const auto takeSteps = [&] {
            for (int step = 0; step < steps; ++step) {
                QUndoStack *stack = window.undoStack();
                const int index = stack->index();
                PromptAnswerer answerer({});
                if (step == 0)
                    window.undoTableEdit();
                else
                    window.redoTableEdit();
                QCOMPARE(answerer.titles(), QStringList());
                QCOMPARE(stack->index(), step == 0 ? index - 1 : index + 1);
            }
        };
        if (!stepsWith96)
            takeSteps();
        QVERIFY(replugAs(gear.units, gear.sim, 96));
        if (stepsWith96)
            takeSteps();
        if (QTest::currentTestFailed())
            return;

        QCOMPARE(cellsText(cellsOf(window, expected.keys().toVector())), cellsText(expected));
        QVERIFY2(gear.units.differs(1).isEmpty(), qPrintable(gear.units.differs(1)));
        Routes routes;
        for (int top = 1; top < 96; ++top) {
            const QPair<int, int> upper = expected.value(inputId(1, top), {-1, -1});
            for (int under = 1; under <= 96 && upper.first == 1; ++under) {
                if (expected.value(inputId(1, under), {-1, -1}) == qMakePair(3, upper.second))
                    routes.insert(under, top);
            }
        }
        QCOMPARE(gear.sim.routes(), routes);
    }
};

QTEST_MAIN(TestHeldGear)
#include "tst_heldgear.moc"
