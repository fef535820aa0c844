#include <QtTest>

#include "app/mainwindow.h"
#include "app/mainwindowform.h"
#include "dialogs/hardwaredetailsmenu.h"
#include "dialogs/multiunitdialog.h"
#include "filedialoganswerer.h"
#include "frontjackunits.h"
#include "kit/globals.h"
#include "link/unit.h"
#include "model/devicelist.h"
#include "model/qdevice.h"
#include "model/qmylistwidget.h"
#include "multiunitsetupdriver.h"
#include "promptanswerer.h"
#include "routingfixture.h"
#include "simlink.h"
#include "testwait.h"
#include "unitstateoracle.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>

#include <memory>

using Routes = QMap<int, int>;

namespace {

// Three units chained: ZO0001 (96 I/O), RA0002 (64) and KE0003 (16) in
// slots 1 to 3, each sending INDEPENDENT (or the pass given) to the next,
// slot 2's model never stored. The window has registered all three and sent
// each its state; with `withUnitTwo` false RA0002 stays unplugged.
struct ThreeUnits
{
    QVector<SimUnit *> sims{new SimUnit(96, "ZO0001"), new SimUnit(64, "RA0002"),
                            new SimUnit(16, "KE0003")};
    std::unique_ptr<MainWindow> window;
    std::unique_ptr<QSignalSpy> timeouts;
    std::unique_ptr<QSignalSpy> setupsRead;

    ~ThreeUnits()
    {
        window.reset();
        qDeleteAll(sims);
        qunsetenv("ORBIK_EXTRA_PORTS");
    }

    // `passes`: the send pass index of slots 1 and 2 (INDEPENDENT unless
    // given).
    bool start(QVector<int> passes = {1, 1}, bool withUnitTwo = true)
    {
        QSettings store;
        store.clear();
        store.setValue("oncePerVersion/versionINTmulti", APP_VERSION_INT);
        QStringList order{"ZO0001", "RA0002", "KE0003"};
        while (order.size() < UNITS_NUMBER)
            order << QString();
        store.setValue("Serials/serials", order);
        store.setValue("prefrences/wakeOnConnect", false);
        store.setValue("Globals/FrontNoShow", 2);
        store.setValue("Units/versionINT", APP_VERSION_INT);
        store.setValue("Units/1/numIO", 96);
        store.setValue("Units/1/sendPassIndex", passes.at(0));
        store.setValue("Units/2/sendPassIndex", passes.at(1));
        store.setValue("Units/3/numIO", 16);
        for (SimUnit *sim : qAsConst(sims)) {
            if (!withUnitTwo && sim == sims.at(1))
                continue;
            if (!sim->plug())
                return false;
            // Its "rebooted" report cleared: the state goes out once.
            QSerialPort port(sim->devicePath());
            if (!port.open(QIODevice::ReadWrite) || exchangeFrame(port, "CL").isEmpty())
                return false;
        }
        updatePorts();
        window.reset(new MainWindow);
        timeouts =
            std::make_unique<QSignalSpy>(window->getUnitList()->list().at(0), &Unit::setTimeout);
        setupsRead = std::make_unique<QSignalSpy>(window.get(), &MainWindow::deviceConnected);
        window->show();
        if (!withUnitTwo)
            return handled({"ZO0001", QString(), "KE0003"});
        return handled({"ZO0001", "RA0002", "KE0003"})
               && QTest::qWaitFor([this] { return slot(3)->isEnabled(); }, waitMs(5000));
    }

    Unit *slot(int number) const { return window->getUnitList()->list().at(number - 1); }

    void updatePorts()
    {
        QList<const SimDevice *> plugged;
        for (const SimUnit *sim : qAsConst(sims)) {
            if (sim->isPlugged())
                plugged << sim;
        }
        qputenv("ORBIK_EXTRA_PORTS", SimDevice::extraPortsValue(plugged).toLocal8Bit());
    }

    // The slots hold the units `order` names, and every report of a unit
    // coming or going has been handled to its end (the unit setup read
    // again 200 ms after each).
    bool handled(const QStringList &order)
    {
        return QTest::qWaitFor(
            [&] {
                for (int number = 1; number <= 3; ++number) {
                    if (slot(number)->getSerialNumber() != order.at(number - 1))
                        return false;
                }
                return timeouts->count() > 0 && timeouts->count() == setupsRead->count();
            },
            waitMs(10000));
    }

    bool replug(SimUnit &sim, bool in)
    {
        QStringList order;
        for (const SimUnit *each : qAsConst(sims))
            order << ((each == &sim ? in : each->isPlugged()) ? each->serialNumber() : QString());
        timeouts->clear();
        setupsRead->clear();
        if (in && !sim.plug())
            return false;
        if (!in)
            sim.unplug();
        updatePorts();
        return handled(order);
    }

    // Empty when the unit in `number` holds what the screen shows, once all
    // the window sent it has arrived; else both, as text.
    QString differs(int number)
    {
        SimUnit &sim = *sims.at(number - 1);
        // Sent last, the disconnect of a route the window never makes
        // arrives after everything sent before it and changes nothing.
        const QString marker = QStringLiteral("SR,%1,%1,0").arg(sim.ioCount());
        const int before = sim.frameTexts().count(marker);
        slot(number)->sendRouteCommand(sim.ioCount(), sim.ioCount(), false);
        if (!QTest::qWaitFor([&] { return sim.frameTexts().count(marker) > before; },
                             waitMs(10000)))
            return QStringLiteral("unit %1 got nothing more").arg(number);
        const UnitState shown = expectedState(*window, number);
        const UnitState held = heldState(sim);
        return shown == held ? QString()
                             : QStringLiteral("unit %1 holds [%2], the screen shows [%3]")
                                   .arg(number)
                                   .arg(held.text(), shown.text());
    }
};

// Counts the routing engine's computations of the routes (its log line)
// while it lives.
class RouteComputations
{
public:
    RouteComputations() { previous = qInstallMessageHandler(count); }
    ~RouteComputations() { qInstallMessageHandler(previous); }
    static int counted;

private:
    static void count(QtMsgType type, const QMessageLogContext &context, const QString &text)
    {
        if (text.startsWith(QLatin1String("ROUTINGS CALCULATED")))
            ++counted;
        previous(type, context, text);
    }
    static QtMessageHandler previous;
};
int RouteComputations::counted = 0;
QtMessageHandler RouteComputations::previous = nullptr;

QString rowSerial(MultiunitDialog &dialog, int row)
{
    const auto *label = dialog.findChild<QLabel *>(QStringLiteral("serialLabel%1").arg(row));
    return label ? label->text() : QStringLiteral("(no label)");
}

bool saveSetup(MultiunitDialog &dialog)
{
    QTest::keyClick(&dialog, Qt::Key_Return);
    return QTest::qWaitFor([&dialog] { return dialog.isHidden(); }, waitMs(5000));
}

// Quick strip 1 made routing `name`, `unit` pulled first when `away`, and
// the strip clicked: true when it asked nothing.
bool recallByQuickStrip(FrontJackUnits &units, SimUnit &unit, bool away, const QString &name)
{
    MainWindow &window = *units.window;
    window.getSettings()->setValue("quick strip/1", name);
    window.loadQuickStrip();
    if (away && !units.unplug(unit))
        return false;
    PromptAnswerer answerer({});
    window.getUI()->quickStripButton1->click();
    return answerer.titles().isEmpty();
}

} // namespace

// A unit that is away (its cable pulled, switched off, silent) keeps its
// place while it is gone: its slot's model, its gear and the gear of the
// units behind it, and its place in the unit order.
class TestUnitAway : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { nameTheProgram(); }

    void init()
    {
        SHOW_ANIMATIONS = true; // 1 ms fades
        clearRoutingsAndStore();
    }

    // Unit 3 holds 12<10, through unit 2's INDEPENDENT send pass. Unit 2
    // pulled: its slot keeps the 64-I/O model and its pass, so unit 3 stays
    // in the system, its gear in the table and its route at the unit; unit
    // 2 back holds what the screen shows.
    void chainKeepsItsPassesThroughADeparture()
    {
        ThreeUnits units;
        QVERIFY(units.start());
        MainWindow &window = *units.window;
        const int input10 = 384 + 18, input12 = 384 + 22;
        dropFromList(window, input10, 1, 0);
        dropFromList(window, input12, 3, 0);
        SimUnit &ke = *units.sims.at(2);
        QTRY_COMPARE_WITH_TIMEOUT(ke.routes(), (Routes{{12, 10}}), waitMs(5000));
        const QStringList drawn = drawnTable(window);
        ke.clearFrames();

        SimUnit &ra = *units.sims.at(1);
        QVERIFY(units.replug(ra, false));
        QCOMPARE(units.slot(2)->getNumIO(), 64);
        QCOMPARE(units.slot(2)->passName(), QStringLiteral("INDEPENDENT"));
        QVERIFY(units.slot(3)->isEnabled());
        QCOMPARE(drawnTable(window), drawn);
        QVERIFY2(units.differs(3).isEmpty(), qPrintable(units.differs(3)));
        QVERIFY2(!ke.frameTexts().contains("SR,12,10,0"), qPrintable(ke.frameTexts().join(' ')));

        QVERIFY(units.replug(ra, true));
        QCOMPARE(drawnTable(window), drawn);
        for (int number : {2, 3})
            QVERIFY2(units.differs(number).isEmpty(), qPrintable(units.differs(number)));
        QCOMPARE(ke.routes(), (Routes{{12, 10}}));
    }

    // Slot 2's model never stored and its unit away as the program starts:
    // the slot reads no model, so no pass, and unit 3 is out of the system.
    // Unit 2 plugged in: the unit setup read again gives the slot the pass
    // stored for it, the devices are drawn again, the list offers unit 3's
    // gear and unit 3 routes it. Unit 2 plugged out and in again changes
    // nothing in the setup: the routes are worked out once for each report,
    // not again for the read that follows it.
    void storedPassComesWithItsUnit()
    {
        ThreeUnits units;
        QVERIFY(units.start({1, 1}, false));
        MainWindow &window = *units.window;
        QCOMPARE(units.slot(2)->passName(), QStringLiteral("UNASSIGNED"));
        QVERIFY(!units.slot(3)->isEnabled());
        const int input10 = 384 + 18, input12 = 384 + 22;
        const QListWidget *list = window.getUI()->_hardwareList;
        QVERIFY(list->isRowHidden(input10));

        SimUnit &ra = *units.sims.at(1);
        QVERIFY(units.replug(ra, true));
        QCOMPARE(units.slot(2)->passName(), QStringLiteral("INDEPENDENT"));
        QVERIFY(units.slot(3)->isEnabled());
        QVERIFY(!list->isRowHidden(input10) && !list->isRowHidden(input12));
        dropFromList(window, input10, 1, 0);
        dropFromList(window, input12, 3, 0);
        SimUnit &ke = *units.sims.at(2);
        QTRY_COMPARE_WITH_TIMEOUT(ke.routes(), (Routes{{12, 10}}), waitMs(5000));
        QVERIFY2(units.differs(3).isEmpty(), qPrintable(units.differs(3)));

        // The report is handled to its end as the window tells the units
        // their sleep time; the read comes 200 ms later and ends with
        // deviceConnected().
        const QStringList drawn = drawnTable(window);
        RouteComputations computations;
        int byTheRead = -1;
        connect(units.slot(1), &Unit::setTimeout, this, [] { RouteComputations::counted = 0; });
        connect(&window, &MainWindow::deviceConnected, this,
                [&byTheRead] { byTheRead = RouteComputations::counted; });
        for (bool in : {false, true}) {
            QVERIFY(units.replug(ra, in));
            QCOMPARE(byTheRead, 0);
        }
        QCOMPARE(drawnTable(window), drawn);
        for (int number : {2, 3})
            QVERIFY2(units.differs(number).isEmpty(), qPrintable(units.differs(number)));
    }

    // Unit 1's cable pulled, the multi-unit setup saved with nothing
    // changed: its row stands for the unit that left (its serial number),
    // the stored order and model keep it in slot 1, and the unit plugged in
    // again returns there, in the system, and holds its routes. Also when
    // the setup was opened and closed before the departure.
    void setupSaveKeepsTheUnitAway_data()
    {
        QTest::addColumn<bool>("openedBefore");
        QTest::newRow("first opened while away") << false;
        QTest::newRow("opened before the departure") << true;
    }
    void setupSaveKeepsTheUnitAway()
    {
        QFETCH(bool, openedBefore);
        FrontJackUnits units;
        QVERIFY(units.start(false, false));
        MainWindow &window = *units.window;
        const int input40 = 78, input41 = 80, unit2Input3 = 196, unit2Input5 = 200;
        dropFromList(window, input40, 1, 0);
        dropFromList(window, input41, 3, 0);
        dropFromList(window, unit2Input3, 1, 2);
        dropFromList(window, unit2Input5, 3, 2);
        QTRY_COMPARE_WITH_TIMEOUT(units.zo.routes(), (Routes{{41, 40}}), waitMs(5000));
        QTRY_COMPARE_WITH_TIMEOUT(units.orbik.routes(), (Routes{{5, 3}}), waitMs(5000));
        const QStringList drawn = drawnTable(window);
        if (openedBefore) {
            MultiunitDialog *dialog = openMultiUnitSetup(window);
            QVERIFY(dialog);
            QTest::keyClick(dialog, Qt::Key_Escape);
            QTRY_VERIFY_WITH_TIMEOUT(dialog->isHidden(), waitMs(5000));
        }

        QVERIFY(units.unplug(units.zo));
        MultiunitDialog *dialog = openMultiUnitSetup(window);
        QVERIFY(dialog);
        QCOMPARE(rowSerial(*dialog, 1), QStringLiteral("ZO0001"));
        QCOMPARE(rowSerial(*dialog, 2), QStringLiteral("OR0002"));
        QVERIFY(saveSetup(*dialog));
        const QStringList order = window.getSettings()->value("Serials/serials").toStringList();
        QCOMPARE(order.mid(0, 2), (QStringList{"ZO0001", "OR0002"}));
        QCOMPARE(window.getSettings()->value("Units/1/numIO").toInt(), 96);
        QCOMPARE(drawnTable(window), drawn);

        QVERIFY(units.plugIn(units.zo));
        QVERIFY(window.getUnitList()->list().at(0)->isEnabled());
        QCOMPARE(drawnTable(window), drawn);
        for (int slot : {1, 2})
            QVERIFY2(units.differs(slot).isEmpty(), qPrintable(units.differs(slot)));
        QCOMPARE(units.zo.routes(), (Routes{{41, 40}}));
    }

    // A send pass chosen for unit 1's slot, OUTPUTS 9-12: its SEND outputs
    // take their positions' locks and the list offers them, whether the
    // unit is there or away; the unit back holds what the screen shows.
    void sendPassChosenWhileAwayTakesTheLocks_data()
    {
        QTest::addColumn<bool>("away");
        QTest::newRow("unit there") << false;
        QTest::newRow("unit away") << true;
    }
    void sendPassChosenWhileAwayTakesTheLocks()
    {
        QFETCH(bool, away);
        FrontJackUnits units;
        QVERIFY(units.start(false, false));
        MainWindow &window = *units.window;
        if (away)
            QVERIFY(units.unplug(units.zo));
        QVERIFY(passSaved(window, "OUTPUTS 9-12"));
        for (int output = 9; output <= 12; ++output) {
            const int id = 2 * (output - 1) + 1;
            QVERIFY2(!window.getUI()->_hardwareList->isRowHidden(id),
                     qPrintable(QString::number(output)));
        }
        if (away)
            QVERIFY(units.plugIn(units.zo));
        QVERIFY2(units.differs(1).isEmpty(), qPrintable(units.differs(1)));
    }

    // Unit 1 away, input 96 placed; the user gives slot 1 a 64-I/O model in
    // the multi-unit setup, which has no input 96: the gear leaves the table
    // at once, as for a slot with no unit, so the routing saved then
    // recalls after a restart as it was on screen at the SAVE.
    void modelChosenWhileAwayRecallsAsSaved()
    {
        FrontJackUnits units;
        QVERIFY(units.start(false, false));
        const int input3 = 4, input96 = 190;
        dropFromList(*units.window, input3, 1, 0);
        dropFromList(*units.window, input96, 3, 0);
        QVERIFY(units.unplug(units.zo));
        QCOMPARE(units.window->getDeviceList()->at(input96)->row(), 3);

        QVERIFY(units.setSlotModel(1, 64));
        // Another model starts with no send pass: unit 2 back in the system.
        QVERIFY(passSaved(*units.window, "INDEPENDENT"));
        QCOMPARE(units.window->getUnitList()->list().at(0)->getNumIO(), 64);
        QCOMPARE(units.window->getDeviceList()->at(input96)->row(), -1);
        {
            FileDialogAnswerer files({folder() + "/A"});
            units.window->saveRoutingSlot();
            QCOMPARE(files.titles(), QStringList{"Save as"});
        }
        const QStringList saved = drawnTable(*units.window);
        PromptAnswerer answerer({});
        QVERIFY(units.window->close());
        QCOMPARE(answerer.titles(), QStringList());

        QVERIFY(units.restart());
        units.window->loadRoutingFromName("A");
        QCOMPARE(drawnTable(*units.window), saved);
        QVERIFY2(units.differs(1).isEmpty(), qPrintable(units.differs(1)));
    }
    // A file stands for what was saved, not for the units there: read while
    // a unit is away, it leaves the slot the model of that unit, as it
    // leaves a connected unit's. Routing r2 places unit 1's inputs 40 over
    // 41 and 5 over 6, in an older file without model lines; quick strip 1
    // recalls it while the table shows another routing (20 over 21). The
    // unit back holds 41<40 and 6<5, as with the unit plugged in
    // throughout, and a SAVE keeps 40 and 41 in r2, with the 96-I/O model.
    void quickStripKeepsTheModelOfAnAwayUnit_data()
    {
        QTest::addColumn<bool>("away");
        QTest::newRow("unit away") << true;
        QTest::newRow("unit plugged in throughout") << false;
    }
    void quickStripKeepsTheModelOfAnAwayUnit()
    {
        QFETCH(bool, away);
        FrontJackUnits units;
        QVERIFY(units.start(false, false));
        MainWindow &window = *units.window;
        window.getSettings()->setValue("Units/1/numIO", 96); // the multi-unit setup saved
        const int input40 = 78, input41 = 80, input5 = 8, input6 = 10;
        dropFromList(window, input40, 1, 0);
        dropFromList(window, input41, 3, 0);
        dropFromList(window, input5, 1, 2);
        dropFromList(window, input6, 3, 2);
        const QStringList drawn = drawnTable(window);
        const QString r2 = savedAs(window, "r2");
        QVERIFY(!r2.isEmpty());
        editStoredFile(r2, noModelLines());
        {
            PromptAnswerer answerer({PromptAnswerer::ClickYes});
            window.clearAllPathsSlot();
        }
        dropFromList(window, 38, 1, 0); // input 20
        dropFromList(window, 40, 3, 0); // input 21
        QVERIFY(!savedAs(window, "Home").isEmpty());
        QVERIFY(recallByQuickStrip(units, units.zo, away, "r2"));
        QCOMPARE(window.getUnitList()->list().at(0)->getNumIO(), 96);
        QCOMPARE(drawnTable(window), drawn);
        if (away)
            QVERIFY(units.plugIn(units.zo));
        QCOMPARE(drawnTable(window), drawn);
        QVERIFY2(units.differs(1).isEmpty(), qPrintable(units.differs(1)));
        QCOMPARE(units.zo.routes(), (Routes{{41, 40}, {6, 5}}));

        {
            PromptAnswerer answerer({PromptAnswerer::ClickYes}); // OVERWRITE
            window.saveRoutingSlot();
            QCOMPARE(answerer.titles(), QStringList{"OVERWRITE EXISTING ROUTINGS"});
        }
        QCOMPARE(storedRow(r2, input40), 1);
        QCOMPARE(storedRow(r2, input41), 3);
        QCOMPARE(QSettings(r2, QSettings::IniFormat).value("Units/1/numIO").toInt(), 96);
    }

    // Unit 1 receives INPUTS 1-4 from unit 2. Routing r2, without model
    // lines, places gear of both units: unit 2's output 3 (a SEND) over its
    // RECEIVE, unit 1's input 3, over unit 1's input 10; and unit 2's input
    // 3 over its input 7. Recalled by quick strip 1 while unit 2 is away:
    // unit 2's gear stays, the unit back holds 7<3, and r2 saved stores its
    // 32-I/O model, as with the unit plugged in throughout.
    void recallKeepsTheGearOfAnAwayUnit_data()
    {
        QTest::addColumn<bool>("away");
        QTest::newRow("unit 2 away") << true;
        QTest::newRow("unit 2 plugged in throughout") << false;
    }
    void recallKeepsTheGearOfAnAwayUnit()
    {
        QFETCH(bool, away);
        FrontJackUnits units;
        units.slotTwoModelStored = false;
        QVERIFY(units.start(false, false));
        MainWindow &window = *units.window;
        QVERIFY(passSaved(window, "INPUTS 1-4"));
        const int send = 192 + 5, receive = 4, input10 = 18, unit2Input3 = 196, unit2Input7 = 204;
        dropFromList(window, send, 1, 0);
        QCOMPARE(window.getDeviceList()->at(receive)->row(), 3);
        dropFromList(window, input10, 5, 0);
        dropFromList(window, unit2Input3, 1, 2);
        dropFromList(window, unit2Input7, 3, 2);
        QTRY_COMPARE_WITH_TIMEOUT(units.orbik.routes(), (Routes{{7, 3}}), waitMs(5000));
        const Routes unit1Routes = units.zo.routes();
        const QStringList drawn = drawnTable(window);
        const QString r2 = savedAs(window, "r2");
        QVERIFY(!r2.isEmpty());
        editStoredFile(r2, noModelLines());
        {
            PromptAnswerer answerer({PromptAnswerer::ClickYes});
            window.clearAllPathsSlot();
        }
        QVERIFY(recallByQuickStrip(units, units.orbik, away, "r2"));
        QCOMPARE(window.getUnitList()->list().at(1)->getNumIO(), 32);
        QCOMPARE(window.getUnitList()->list().at(0)->passName(), QStringLiteral("INPUTS 1-4"));
        QCOMPARE(drawnTable(window), drawn);
        if (away)
            QVERIFY(units.plugIn(units.orbik));
        QCOMPARE(drawnTable(window), drawn);
        for (int slot : {1, 2})
            QVERIFY2(units.differs(slot).isEmpty(), qPrintable(units.differs(slot)));
        QCOMPARE(units.orbik.routes(), (Routes{{7, 3}}));
        QCOMPARE(units.zo.routes(), unit1Routes);
        {
            PromptAnswerer answerer({PromptAnswerer::ClickYes}); // OVERWRITE
            window.saveRoutingSlot();
        }
        QCOMPARE(QSettings(r2, QSettings::IniFormat).value("Units/2/numIO").toInt(), 32);
        QCOMPARE(storedRow(r2, unit2Input7), 3);
    }

    // Units 1 to 3 as one system through the passes INPUTS/OUTPUTS 1-4 and
    // 5-8, gear of each down a path of its own. Unit 2 away, a copy of the
    // routing without model lines recalled: slot 2 keeps its model and its
    // send pass, unit 3 stays in the system, and all three hold their
    // routes once unit 2 is back, as with unit 2 plugged in throughout.
    void recallKeepsAChainThroughAnAwayUnit_data()
    {
        QTest::addColumn<bool>("away");
        QTest::newRow("unit 2 away") << true;
        QTest::newRow("unit 2 plugged in throughout") << false;
    }
    void recallKeepsAChainThroughAnAwayUnit()
    {
        QFETCH(bool, away);
        ThreeUnits units;
        QVERIFY(units.start({5, 6}));
        MainWindow &window = *units.window;
        QCOMPARE(units.slot(2)->passName(), QStringLiteral("INPUTS/OUTPUTS 5-8"));
        for (int number = 1; number <= 3; ++number) {
            const int first = 2 * DEVICES_PER_UNIT * (number - 1);
            dropFromList(window, first + 18, 1, 2 * (number - 1)); // input 10
            dropFromList(window, first + 22, 3, 2 * (number - 1)); // input 12
        }
        for (int number = 1; number <= 3; ++number)
            QTRY_COMPARE_WITH_TIMEOUT(units.sims.at(number - 1)->routes(), (Routes{{12, 10}}),
                                      waitMs(5000));
        const QStringList drawn = drawnTable(window);
        const QString copy = savedAs(window, "Copy");
        QVERIFY(!copy.isEmpty());
        editStoredFile(copy, noModelLines());

        SimUnit &ra = *units.sims.at(1);
        if (away)
            QVERIFY(units.replug(ra, false));
        {
            PromptAnswerer answerer({});
            window.loadRoutingFromName("Copy");
            QCOMPARE(answerer.titles(), QStringList());
        }
        QCOMPARE(units.slot(2)->getNumIO(), 64);
        QCOMPARE(units.slot(2)->passName(), QStringLiteral("INPUTS/OUTPUTS 5-8"));
        QVERIFY(units.slot(3)->isEnabled());
        QCOMPARE(drawnTable(window), drawn);
        if (away)
            QVERIFY(units.replug(ra, true));
        QCOMPARE(drawnTable(window), drawn);
        for (int number = 1; number <= 3; ++number) {
            QVERIFY2(units.differs(number).isEmpty(), qPrintable(units.differs(number)));
            QCOMPARE(units.sims.at(number - 1)->routes(), (Routes{{12, 10}}));
        }
    }

    // The default routing places gear of a unit the stored unit order
    // remembers: unit 1's inputs 40 over 41 (96 I/O) or unit 2's inputs 3
    // over 5 (32 I/O). The routing's file stores that model, none (an older
    // file) or another (32 or 16 I/O); the store holds the slot's model line
    // or not (as a first run closed plainly leaves it), and the unit order
    // holds the model the unit reported or not (an older store). The
    // program started with the unit on, or with the unit switched on later:
    // the start's recall keeps the model the unit reported (else the
    // store's), and takes the file's where nothing told the slot's, so the
    // gear stays, the store holds the unit's model and the unit its route.
    void startKeepsTheModelOfARememberedUnit_data()
    {
        QTest::addColumn<int>("slot");
        QTest::addColumn<QVariant>("fileModel"); // invalid: no model lines
        QTest::addColumn<bool>("storeModel");
        QTest::addColumn<bool>("orderModel");
        QTest::addColumn<bool>("onAtStart");
        for (bool onAtStart : {true, false}) {
            const char *unit = onAtStart ? "unit on at start" : "unit on later";
            QTest::addRow("slot 1, file as saved, %s", unit)
                << 1 << QVariant(96) << true << true << onAtStart;
            QTest::addRow("slot 1, no model lines, %s", unit)
                << 1 << QVariant() << true << true << onAtStart;
            QTest::addRow("slot 1, another model, %s", unit)
                << 1 << QVariant(32) << true << true << onAtStart;
            QTest::addRow("slot 1, no model lines, no store line, %s", unit)
                << 1 << QVariant() << false << true << onAtStart;
            QTest::addRow("slot 1, another model, no store line, %s", unit)
                << 1 << QVariant(32) << false << true << onAtStart;
            QTest::addRow("slot 2, no model lines, no store line, %s", unit)
                << 2 << QVariant() << false << true << onAtStart;
            QTest::addRow("slot 2, another model, no store line, %s", unit)
                << 2 << QVariant(16) << false << true << onAtStart;
            QTest::addRow("slot 2, older store, file as saved, %s", unit)
                << 2 << QVariant(32) << false << false << onAtStart;
        }
    }
    void startKeepsTheModelOfARememberedUnit()
    {
        QFETCH(int, slot);
        QFETCH(QVariant, fileModel);
        QFETCH(bool, storeModel);
        QFETCH(bool, orderModel);
        QFETCH(bool, onAtStart);
        FrontJackUnits units;
        units.slotTwoModelStored = false;
        QVERIFY(units.start(false, false));
        MainWindow *window = units.window.get();
        SimUnit &sim = units.sim(slot);
        const int top = slot == 1 ? 78 : 196, under = slot == 1 ? 80 : 200;
        const Routes routes = slot == 1 ? Routes{{41, 40}} : Routes{{5, 3}};
        dropFromList(*window, top, 1, 0);
        dropFromList(*window, under, 3, 0);
        const QStringList drawn = drawnTable(*window);
        const QString home = savedAs(*window, "Home");
        QVERIFY(!home.isEmpty());
        const QString modelKey = QStringLiteral("Units/%1/numIO").arg(slot);
        editStoredFile(home, {{modelKey, fileModel}});
        window->getSettings()->setValue("Globals/DefaultRouting", "Home");
        QVERIFY(!window->getSettings()->contains(modelKey));
        if (storeModel)
            window->getSettings()->setValue(modelKey, sim.ioCount());
        QCOMPARE(window->getSettings()->value("Serials/unitTypes").value<QList<int>>().mid(0, 2),
                 (QList<int>{96, 32}));
        if (!orderModel)
            window->getSettings()->remove("Serials/unitTypes");
        {
            PromptAnswerer answerer({});
            QVERIFY(window->close());
            QCOMPARE(answerer.titles(), QStringList());
        }

        {
            PromptAnswerer answerer({});
            QVERIFY(units.restart(onAtStart ? nullptr : &sim));
            QCOMPARE(answerer.titles(), QStringList());
        }
        window = units.window.get();
        QCOMPARE(window->getUnitList()->list().at(slot - 1)->getNumIO(), sim.ioCount());
        QCOMPARE(drawnTable(*window), drawn);
        QCOMPARE(window->getSettings()->value(modelKey).toInt(), sim.ioCount());
        if (!onAtStart)
            QVERIFY(units.plugIn(sim));
        QCOMPARE(drawnTable(*window), drawn);
        QVERIFY2(units.differs(slot).isEmpty(), qPrintable(units.differs(slot)));
        QCOMPARE(sim.routes(), routes);
        QCOMPARE(window->getSettings()->value(modelKey).toInt(), sim.ioCount());
    }

    // REMOVE in the hardware details forgets the unit that left slot 1 or
    // slot 2: the slot is empty then, and a routing recalled into it takes
    // the model its file stores (16 I/O), or keeps the slot's where the file
    // stores none. While the unit is only away, the slot keeps its model
    // (96 or 32 I/O) either way.
    void removedUnitsSlotTakesTheFilesModel_data()
    {
        QTest::addColumn<int>("slot");
        QTest::addColumn<bool>("removed");
        QTest::addColumn<QVariant>("fileModel"); // invalid: no model lines
        QTest::addColumn<int>("expected");
        for (int slot : {1, 2}) {
            const int own = slot == 1 ? 96 : 32;
            QTest::addRow("slot %d removed, file stores 16", slot)
                << slot << true << QVariant(16) << 16;
            QTest::addRow("slot %d removed, file stores none", slot)
                << slot << true << QVariant() << own;
            QTest::addRow("slot %d away, file stores 16", slot)
                << slot << false << QVariant(16) << own;
            QTest::addRow("slot %d away, file stores none", slot)
                << slot << false << QVariant() << own;
        }
    }
    void removedUnitsSlotTakesTheFilesModel()
    {
        QFETCH(int, slot);
        QFETCH(bool, removed);
        QFETCH(QVariant, fileModel);
        QFETCH(int, expected);
        FrontJackUnits units;
        QVERIFY(units.start(false, false));
        MainWindow &window = *units.window;
        const QString file = savedAs(window, "A");
        QVERIFY(!file.isEmpty());
        const QString modelKey = QStringLiteral("Units/%1/numIO").arg(slot);
        editStoredFile(file, {{modelKey, fileModel}});
        QVERIFY(units.unplug(units.sim(slot)));
        if (removed) {
            HardwareDetailsMenu details(&window);
            auto *remove = details.findChild<QPushButton *>(QStringLiteral("removeButton"));
            QVERIFY(remove);
            remove->click();
            QCOMPARE(window.getSettings()->value("Serials/serials").toStringList().value(slot - 1),
                     QString());
        }
        window.loadRoutingFromName("A");
        QCOMPARE(window.getUnitList()->list().at(slot - 1)->getNumIO(), expected);
        QCOMPARE(window.getSettings()->value(modelKey).toInt(), expected);
    }
};

QTEST_MAIN(TestUnitAway)
#include "tst_unitaway.moc"
