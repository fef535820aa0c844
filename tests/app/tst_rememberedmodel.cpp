#include <QtTest>

#include "app/mainwindow.h"
#include "app/mainwindowform.h"
#include "frontjackunits.h"
#include "kit/globals.h"
#include "link/unit.h"
#include "promptanswerer.h"
#include "routingfixture.h"
#include "testwait.h"
#include "unitstateoracle.h"

#include <QPushButton>
#include <QSettings>

using Routes = QMap<int, int>;

namespace {

// Unit 1's inputs 40 and 41 (96 I/O only), and unit 2's inputs 40 and 41
// (64 I/O and up).
constexpr int Input40 = 78, Input41 = 80, Unit2Input40 = 192 + 78, Unit2Input41 = 192 + 80;

} // namespace

// What the program believes of a unit the stored unit order remembers but
// that is not connected comes from the unit: the model it reported when it
// last connected (or the one the multi-unit setup gave its slot since),
// never a value the program wrote itself while it knew nothing of the slot.
// Files from an older program, a store a first run leaves and a unit come
// back as another model keep their gear from one start to the next.
class TestRememberedModel : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { nameTheProgram(); }

    void init()
    {
        SHOW_ANIMATIONS = true; // 1 ms fades
        clearRoutingsAndStore();
    }

    // An older store and an older default routing: no model lines in
    // either, and a unit order without the units' models. The first start
    // recalls the routing before unit 1 connects, so its slot reads the
    // default 32 I/O and the recall stores it. Inputs 40 over 41 are placed
    // once the 96-I/O unit is there and the routing is SAVEd. Every later
    // start, with the unit on at the start or switched on later, shows them
    // and the unit holds 41<40; a SAVE keeps them. The control: a default
    // routing that stores its models from the first start on.
    void olderFilesKeepTheGearAboveTheDefault_data()
    {
        QTest::addColumn<bool>("routingStoresModels");
        QTest::addColumn<bool>("onAtStart");
        QTest::newRow("older routing, unit on at start") << false << true;
        QTest::newRow("older routing, unit on later") << false << false;
        QTest::newRow("routing with its models, unit on at start") << true << true;
        QTest::newRow("routing with its models, unit on later") << true << false;
    }
    void olderFilesKeepTheGearAboveTheDefault()
    {
        QFETCH(bool, routingStoresModels);
        QFETCH(bool, onAtStart);
        FrontJackUnits units;
        units.slotTwoModelStored = false;
        QVERIFY(units.start(false, false));
        // Made by an older program: input 3 over 5 on unit 1.
        dropFromList(*units.window, 4, 1, 0);
        dropFromList(*units.window, 8, 3, 0);
        const QString home = savedAs(*units.window, "Home");
        QVERIFY(!home.isEmpty());
        if (!routingStoresModels)
            editStoredFile(home, noModelLines());
        QSettings *store = units.window->getSettings();
        store->setValue("Globals/DefaultRouting", "Home");
        QVERIFY(closedPlainly(*units.window));
        editStoredFile(*store, noModelLines());
        editStoredFile(*store,
                       {{"Serials/unitTypes", QVariant()}, {"Serials/firmwares", QVariant()}});

        QVERIFY(units.restart());
        dropFromList(*units.window, Input40, 1, 2);
        dropFromList(*units.window, Input41, 3, 2);
        QTRY_COMPARE_WITH_TIMEOUT(units.zo.routes().value(41), 40, waitMs(5000));
        QVERIFY(savedOver(*units.window));
        QCOMPARE(storedRow(home, Input40), 1);
        const QStringList drawn = drawnTable(*units.window);
        QVERIFY(closedPlainly(*units.window));

        for (int run = 2; run <= 3; ++run) {
            QVERIFY(units.restart(onAtStart ? nullptr : &units.zo));
            MainWindow &window = *units.window;
            if (!onAtStart) {
                QCOMPARE(drawnTable(window), drawn);
                QVERIFY(units.plugIn(units.zo));
            }
            QCOMPARE(drawnTable(window), drawn);
            QVERIFY2(units.differs(1).isEmpty(), qPrintable(units.differs(1)));
            QCOMPARE(units.zo.routes().value(41), 40);
            if (run == 2) {
                QVERIFY(savedOver(window));
                QCOMPARE(storedRow(home, Input40), 1);
                QCOMPARE(storedRow(home, Input41), 3);
            }
            QVERIFY(closedPlainly(window));
        }
    }

    // A first run closed plainly leaves the unit order with each unit's
    // model and no model lines. The next starts with unit 1 switched off: a
    // quick strip recalls an older routing (no model lines), unit 2 is
    // pulled and plugged in again (the store is read again each time), and
    // routing A, which stores the 96-I/O model and inputs 40 over 41, is
    // recalled. Unit 1 switched on gets 41<40, and a SAVE keeps them in A.
    // The control: a store that holds the model lines.
    void firstRunStoreKeepsTheModelOfAnAwayUnit_data()
    {
        QTest::addColumn<bool>("storeModels");
        QTest::newRow("store as a first run leaves it") << false;
        QTest::newRow("store with its model lines") << true;
    }
    void firstRunStoreKeepsTheModelOfAnAwayUnit()
    {
        QFETCH(bool, storeModels);
        FrontJackUnits units;
        units.slotTwoModelStored = false;
        QVERIFY(units.start(false, false));
        MainWindow *window = units.window.get();
        dropFromList(*window, Input40, 1, 0);
        dropFromList(*window, Input41, 3, 0);
        const QStringList drawn = drawnTable(*window);
        const QString a = savedAs(*window, "A");
        QVERIFY(!a.isEmpty());
        {
            PromptAnswerer answerer({PromptAnswerer::ClickYes});
            window->clearAllPathsSlot();
        }
        const QString old = savedAs(*window, "Old");
        QVERIFY(!old.isEmpty());
        editStoredFile(old, noModelLines());
        window->getSettings()->setValue("quick strip/1", "Old");
        QVERIFY(closedPlainly(*window));
        QSettings &store = *window->getSettings();
        editStoredFile(store, noModelLines());
        if (storeModels)
            editStoredFile(store, {{"Units/1/numIO", 96}, {"Units/2/numIO", 32}});

        QVERIFY(units.restart(&units.zo));
        window = units.window.get();
        QCOMPARE(window->getUnitList()->list().at(0)->getNumIO(), 96);
        {
            PromptAnswerer answerer({});
            window->getUI()->quickStripButton1->click();
            QCOMPARE(answerer.titles(), QStringList());
        }
        QVERIFY(units.unplug(units.orbik));
        QVERIFY(units.plugIn(units.orbik));
        {
            PromptAnswerer answerer({});
            window->loadRoutingFromName("A");
            QCOMPARE(answerer.titles(), QStringList());
        }
        QCOMPARE(window->getUnitList()->list().at(0)->getNumIO(), 96);
        QCOMPARE(drawnTable(*window), drawn);
        QVERIFY(units.plugIn(units.zo));
        QCOMPARE(drawnTable(*window), drawn);
        QVERIFY2(units.differs(1).isEmpty(), qPrintable(units.differs(1)));
        QCOMPARE(units.zo.routes().value(41), 40);
        QVERIFY(savedOver(*window));
        QCOMPARE(storedRow(a, Input40), 1);
        QCOMPARE(storedRow(a, Input41), 3);
    }

    // Slot 2 stored as 32 I/O; its unit comes back as a 64-I/O unit, input
    // 40 goes over input 41 and the routing is saved as "Home", the default
    // routing. The program started again with both units on shows them and
    // unit 2 holds 41<40. The control: Home recalled before the close
    // (a recall stores the slots' models).
    void unitBackAsAnotherModelKeepsItsGearAtTheNextStart_data()
    {
        QTest::addColumn<bool>("recalledBeforeClose");
        QTest::newRow("closed after the SAVE") << false;
        QTest::newRow("Home recalled before the close") << true;
    }
    void unitBackAsAnotherModelKeepsItsGearAtTheNextStart()
    {
        QFETCH(bool, recalledBeforeClose);
        FrontJackUnits units;
        QVERIFY(units.start(false, false));
        MainWindow *window = units.window.get();
        QCOMPARE(window->getSettings()->value("Units/2/numIO").toInt(), 32);
        QVERIFY(units.unplug(units.orbik));
        QVERIFY(units.orbik.becomeModel(64));
        QVERIFY(units.plugIn(units.orbik));
        QCOMPARE(window->getUnitList()->list().at(1)->getNumIO(), 64);
        dropFromList(*window, Unit2Input40, 1, 0);
        dropFromList(*window, Unit2Input41, 3, 0);
        QTRY_COMPARE_WITH_TIMEOUT(units.orbik.routes().value(41), 40, waitMs(5000));
        const QStringList drawn = drawnTable(*window);
        QVERIFY(!savedAs(*window, "Home").isEmpty());
        window->getSettings()->setValue("Globals/DefaultRouting", "Home");
        if (recalledBeforeClose) {
            PromptAnswerer answerer({});
            window->loadRoutingFromName("Home");
            QCOMPARE(answerer.titles(), QStringList());
        }
        QVERIFY(closedPlainly(*window));

        QVERIFY(units.restart());
        QCOMPARE(units.window->getUnitList()->list().at(1)->getNumIO(), 64);
        QCOMPARE(drawnTable(*units.window), drawn);
        QVERIFY2(units.differs(2).isEmpty(), qPrintable(units.differs(2)));
        QCOMPARE(units.orbik.routes().value(41), 40);
    }

    // An older store (the unit order holds no model) whose line for slot 2
    // is what the program wrote, 32 I/O, while unit 2 stays unplugged: unit
    // 1 comes at the start and the store is read again; routing "B", which
    // stores unit 2 as the 96-I/O unit it is with input 40 over 41, is
    // recalled: slot 2 is a 96 and shows them, and unit 2 plugged in gets
    // 41<40.
    void olderStoreReadAgainLeavesAnAwaySlotUnknown()
    {
        FrontJackUnits units;
        QVERIFY(units.start(false, false));
        MainWindow *window = units.window.get();
        QVERIFY(units.unplug(units.orbik));
        QVERIFY(units.orbik.becomeModel(96));
        QVERIFY(units.plugIn(units.orbik));
        dropFromList(*window, Unit2Input40, 1, 0);
        dropFromList(*window, Unit2Input41, 3, 0);
        QTRY_COMPARE_WITH_TIMEOUT(units.orbik.routes().value(41), 40, waitMs(5000));
        const QStringList drawn = drawnTable(*window);
        QVERIFY(!savedAs(*window, "B").isEmpty());
        QVERIFY(closedPlainly(*window));
        editStoredFile(*window->getSettings(),
                       {{"Units/2/numIO", 32},
                        {"Serials/unitTypes", QVariant()},
                        {"Serials/firmwares", QVariant()}});

        QVERIFY(units.restart(&units.orbik));
        window = units.window.get();
        {
            PromptAnswerer answerer({});
            window->loadRoutingFromName("B");
            QCOMPARE(answerer.titles(), QStringList());
        }
        QCOMPARE(window->getUnitList()->list().at(1)->getNumIO(), 96);
        QCOMPARE(drawnTable(*window), drawn);
        QVERIFY(units.plugIn(units.orbik));
        QVERIFY2(units.differs(2).isEmpty(), qPrintable(units.differs(2)));
        QCOMPARE(units.orbik.routes().value(41), 40);
    }

    // Unit 2 away, its slot given a 64-I/O model in the multi-unit setup:
    // the program started again while the unit stays away keeps that model
    // (the unit order remembers it); the unit switched on brings its own.
    void modelChosenWhileAwayOutlivesARestart()
    {
        FrontJackUnits units;
        QVERIFY(units.start(false, false));
        QVERIFY(units.unplug(units.orbik));
        QVERIFY(units.setSlotModel(2, 64));
        QCOMPARE(units.window->getUnitList()->list().at(1)->getNumIO(), 64);
        QVERIFY(closedPlainly(*units.window));

        QVERIFY(units.restart(&units.orbik));
        const Unit *slot2 = units.window->getUnitList()->list().at(1);
        QCOMPARE(slot2->getNumIO(), 64);
        QVERIFY(units.plugIn(units.orbik));
        QCOMPARE(slot2->getNumIO(), 32);
        QVERIFY(closedPlainly(*units.window));
        QVERIFY(units.restart(&units.orbik));
        QCOMPARE(units.window->getUnitList()->list().at(1)->getNumIO(), 32);
    }
};

QTEST_MAIN(TestRememberedModel)
#include "tst_rememberedmodel.moc"
