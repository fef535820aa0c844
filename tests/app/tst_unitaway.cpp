#include <QtTest>

#include "app/mainwindow.h"
#include "app/mainwindowform.h"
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
#include <QSettings>
#include <QSignalSpy>

#include <memory>

using Routes = QMap<int, int>;

namespace {

// Three units chained: ZO0001 (96 I/O), RA0002 (64) and KE0003 (16) in
// slots 1 to 3, each sending INDEPENDENT to the next, slot 2's model never
// stored. The window has registered all three and sent each its state;
// with `withUnitTwo` false RA0002 stays unplugged.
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

    bool start(bool withUnitTwo = true)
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
        store.setValue("Units/1/sendPassIndex", 1); // INDEPENDENT
        store.setValue("Units/2/sendPassIndex", 1);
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
        QVERIFY(units.start(false));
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
};

QTEST_MAIN(TestUnitAway)
#include "tst_unitaway.moc"
