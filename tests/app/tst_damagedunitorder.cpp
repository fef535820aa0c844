#include <QtTest>

#include "app/mainwindow.h"
#include "frontjackunits.h"
#include "kit/globals.h"
#include "link/unit.h"
#include "promptanswerer.h"
#include "routingfixture.h"
#include "testwait.h"
#include "unitstateoracle.h"

#include <QSettings>

namespace {

// Unit 1's inputs 40 and 41 (96 I/O only); unit 2's inputs 3 and 5.
constexpr int Input40 = 78, Input41 = 80, Unit2Input3 = 192 + 4, Unit2Input5 = 192 + 8;

QStringList padded(QStringList list)
{
    while (list.size() < UNITS_NUMBER)
        list << QString();
    return list;
}

} // namespace

// A unit order edited by hand (another length than ten, a serial number
// twice) still tells where the units it names belong: a unit that comes
// first into such an order takes its own slot and gear, never another's.
class TestDamagedUnitOrder : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { nameTheProgram(); }

    void init()
    {
        SHOW_ANIMATIONS = true; // 1 ms fades
        clearRoutingsAndStore();
    }

    // Run 1 places input 40 over 41 on ZO0001 (96 I/O, slot 1) and input 3
    // over 5 on OR0002 (32 I/O, slot 2) in path 2, saved as the default routing. The
    // store's order is then edited; OR0002 comes first in the next run,
    // ZO0001 later. The control: the order as the program wrote it.
    void eachUnitKeepsItsSlotAndGear_data()
    {
        QTest::addColumn<QStringList>("serials");
        QTest::newRow("as written") << padded({"ZO0001", "OR0002"});
        QTest::newRow("two entries") << QStringList{"ZO0001", "OR0002"};
        QTest::newRow("nine entries") << QStringList(padded({"ZO0001", "OR0002"}).mid(0, 9));
        QTest::newRow("eleven entries") << (padded({"ZO0001", "OR0002"}) << "KE0009");
        // OR0002 is not in it: a new unit goes behind ZO0001's first place.
        QTest::newRow("a serial twice") << padded({"ZO0001", "ZO0001"});
    }
    void eachUnitKeepsItsSlotAndGear()
    {
        QFETCH(QStringList, serials);
        FrontJackUnits units;
        QVERIFY(units.start(false, false));
        MainWindow *window = units.window.get();
        dropFromList(*window, Input40, 1, 0);
        dropFromList(*window, Input41, 3, 0);
        dropFromList(*window, Unit2Input3, 1, 2);
        dropFromList(*window, Unit2Input5, 3, 2);
        QTRY_COMPARE_WITH_TIMEOUT(units.orbik.routes().value(5), 3, waitMs(5000));
        const QStringList drawn = drawnTable(*window);
        const QString home = savedAs(*window, "Home");
        QVERIFY(!home.isEmpty());
        window->getSettings()->setValue("Globals/DefaultRouting", "Home");
        QVERIFY(closedPlainly(*window));
        editStoredFile(*window->getSettings(), {{"Serials/serials", serials}});

        QVERIFY(units.restart(&units.zo));
        window = units.window.get();
        QCOMPARE(drawnTable(*window), drawn);
        QVERIFY2(units.differs(2).isEmpty(), qPrintable(units.differs(2)));
        QCOMPARE(units.orbik.routes().value(5), 3);
        QVERIFY(!units.orbik.routes().contains(41));
        // A SAVE while ZO0001 is away keeps its gear above 32.
        {
            PromptAnswerer answerer({PromptAnswerer::ClickYes});
            window->saveRoutingSlot();
            QCOMPARE(answerer.titles(), QStringList{"OVERWRITE EXISTING ROUTINGS"});
        }
        QCOMPARE(storedRow(home, Input40), 1);

        QVERIFY(units.plugIn(units.zo));
        QCOMPARE(drawnTable(*window), drawn);
        QVERIFY2(units.differs(1).isEmpty(), qPrintable(units.differs(1)));
        QCOMPARE(units.zo.routes().value(41), 40);
        QCOMPARE(window->getSettings()->value("Serials/serials").toStringList(),
                 padded({"ZO0001", "OR0002"}));
    }
};

QTEST_MAIN(TestDamagedUnitOrder)
#include "tst_damagedunitorder.moc"
