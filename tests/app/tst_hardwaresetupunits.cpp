#include <QtTest>

#include <QCheckBox>
#include <QSettings>
#include <QUndoStack>

#include "devicesfixture.h"
#include "frontjackunits.h"
#include "hardwaresetupdriver.h"
#include "unitstateoracle.h"

#include "app/mainwindow.h"
#include "app/mainwindowform.h"
#include "dialogs/hardwaresetupdialog.h"
#include "kit/button48v.h"
#include "kit/globals.h"
#include "link/unit.h"
#include "model/devicelist.h"
#include "model/movedevicecommand.h"
#include "model/qmylistwidget.h"

namespace {
using Routes = QMap<int, int>;

// Input and output device ids of unit 1's rack position `rack`.
int inputOf(int rack)
{
    return 2 * (rack - 1);
}
int outputOf(int rack)
{
    return 2 * (rack - 1) + 1;
}

// Unit 1's positions 1 to 3: 1 and 3 I/O locked, 2 not; all may have 48 V.
QMap<int, QVariantMap> threePositions()
{
    QMap<int, QVariantMap> description;
    for (int rack = 1; rack <= 3; ++rack) {
        const bool locked = rack != 2;
        description[inputOf(rack)] = {{"name", QStringLiteral("GEAR %1").arg(rack)},
                                      {"ioLocked", locked},
                                      {"allow48v", true}};
        description[outputOf(rack)] = {{"name", QStringLiteral("RETURN %1").arg(rack)},
                                       {"ioLocked", locked}};
    }
    return description;
}

void place(MainWindow &window, int id, int row)
{
    window.undoStack()->push(new MoveDeviceCommand(window.getDeviceList()->at(id), row, 0));
}

} // namespace

// The hardware setup changes which devices take signal (locks), which
// outputs stay in the table, which inputs may have 48 V and, by IMPORT, the
// units' setup: the units follow at once, SAVE or IMPORT, with the routes a
// restart on the same table would send.
class TestHardwareSetupUnits : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QCoreApplication::setOrganizationName("Tarsel Audio");
        QCoreApplication::setApplicationName("TarselOrbik");
        SHOW_ANIMATIONS = true; // 1 ms fades
    }

    // Input 1 in rack space 1 of path 1, another position below it; its lock
    // switched in the hardware setup, then SAVE.
    void saveSendsTheRoutes_data()
    {
        QTest::addColumn<int>("below");
        QTest::addColumn<int>("switched");
        QTest::addColumn<Routes>("before");
        QTest::addColumn<Routes>("after");
        QTest::newRow("input 2 locked") << inputOf(2) << 2 << Routes{} << Routes{{2, 1}};
        QTest::newRow("input 3 unlocked") << inputOf(3) << 3 << Routes{{3, 1}} << Routes{};
        QTest::newRow("output 2's position locked")
            << outputOf(2) << 2 << Routes{{2, 1}} << Routes{};
    }

    void saveSendsTheRoutes()
    {
        QFETCH(int, below);
        QFETCH(int, switched);
        QFETCH(Routes, before);
        QFETCH(Routes, after);
        FrontJackUnits units;
        QVERIFY(units.start(false, false));
        MainWindow &window = *units.window;
        DevicesFixture::loadDescription(*window.getDeviceList(), threePositions());
        place(window, inputOf(1), 1);
        place(window, below, 3);
        QVERIFY2(units.differs(1).isEmpty(), qPrintable(units.differs(1)));
        QCOMPARE(units.sim(1).routes(), before);

        HardwareSetupDriver setup(window);
        QVERIFY(setup.open());
        QCheckBox *lock = setup.rowSwitch(inputOf(switched), "lockBox");
        QVERIFY(lock);
        lock->click();
        QVERIFY(setup.save());
        const QString differs = units.differs(1);
        QVERIFY2(differs.isEmpty(), qPrintable(differs));
        QCOMPARE(units.sim(1).routes(), after);
    }

    // 48 V on path 1 (input 1, which may have it), then denied in the
    // hardware setup: SAVE switches it off on the unit and on the screen.
    void saveTakesDenied48vOff()
    {
        FrontJackUnits units;
        QVERIFY(units.start(false, false));
        MainWindow &window = *units.window;
        units.place48v(inputOf(1), 1);
        QCOMPARE(units.takeCommands(1), QStringList{"SP,2,1"}); // input 1 is channel 2

        HardwareSetupDriver setup(window);
        QVERIFY(setup.open());
        QCheckBox *allow = setup.rowSwitch(inputOf(1), "allow48vSwitch");
        QVERIFY(allow && allow->isChecked());
        allow->click();
        QVERIFY(setup.save());
        QCOMPARE(units.takeCommands(1), QStringList{"SP,2,0"});
        QVERIFY(!window.chain48vButtons.at(0)->isOn());
        QVERIFY(units.sim(1).phantomChannels().isEmpty());
    }

    // An imported hardware list takes effect at once, and so do the units:
    // locks (routes), a unit's front I/O flag (its front switches) and 48 V
    // permission, whether the dialog then ends with SAVE or its close button.
    void importSendsWhatItChanges_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("save");
        for (const char *change : {"locks", "front I/O flag", "48 V permission"}) {
            QTest::addRow("%s, SAVE", change) << QString(change) << true;
            QTest::addRow("%s, close", change) << QString(change) << false;
        }
    }

    void importSendsWhatItChanges()
    {
        QFETCH(QString, change);
        QFETCH(bool, save);
        FrontJackUnits units;
        QVERIFY(units.start(true, false));
        MainWindow &window = *units.window;
        DevicesFixture::loadDescription(*window.getDeviceList(), threePositions());
        window.getUI()->frontInputsCheckBox->setChecked(true);
        place(window, inputOf(1), 1);
        place(window, inputOf(2), 3);
        // Input 1 is an engaged front jack: the 48 V goes to a rear input,
        // rack 3 at the top of path 2.
        window.undoStack()->push(
            new MoveDeviceCommand(window.getDeviceList()->at(inputOf(3)), 1, 2));
        window.ensurePathControls(2);
        window.chain48vButtons.at(1)->setOn(true);
        QVERIFY2(units.differs(1).isEmpty(), qPrintable(units.differs(1)));
        QVERIFY(units.sim(1).frontInputs());
        QCOMPARE(units.sim(1).phantomChannels(), QSet<int>{3});

        HardwareSetupDriver setup(window);
        QVERIFY(setup.open());
        QVariantMap changes;
        if (change == "locks") {
            changes[QStringLiteral("Devices/%1/ioLocked").arg(inputOf(2) + 1)] = true;
            changes[QStringLiteral("Devices/%1/ioLocked").arg(outputOf(2) + 1)] = true;
        } else if (change == "front I/O flag") {
            changes["Units/1/frontIOEnable"] = false;
        } else {
            changes[QStringLiteral("Devices/%1/allow48v").arg(inputOf(3) + 1)] = false;
        }
        QVERIFY(setup.importEdited(changes));
        const QString atImport = units.differs(1);
        QVERIFY2(atImport.isEmpty(), qPrintable(atImport));
        QVERIFY(save ? setup.save() : setup.close());
        const QString atEnd = units.differs(1);
        QVERIFY2(atEnd.isEmpty(), qPrintable(atEnd));

        const SimUnit &zo = units.sim(1);
        if (change == "locks") {
            QCOMPARE(zo.routes(), (Routes{{2, 1}}));
        } else if (change == "front I/O flag") {
            QVERIFY(!zo.frontInputs());
            // A unit connecting re-reads the setup from the store.
            QCOMPARE(window.getSettings()->value("Units/1/frontIOEnable").toBool(), false);
        } else {
            QVERIFY(zo.phantomChannels().isEmpty());
            QVERIFY(!window.chain48vButtons.at(1)->isOn());
        }
    }

    // 48 V on paths 1, 2 and 3, on inputs 1 to 3 that take it; input 1's 48 V
    // permission taken away by SAVE or by an imported list: path 1 loses
    // its 48 V, paths 2 and 3 keep theirs, on the screen and on the unit.
    void otherPathsKeepTheir48v_data()
    {
        QTest::addColumn<bool>("import");
        QTest::newRow("SAVE") << false;
        QTest::newRow("IMPORT") << true;
    }

    void otherPathsKeepTheir48v()
    {
        QFETCH(bool, import);
        FrontJackUnits units;
        QVERIFY(units.start(false, false));
        MainWindow &window = *units.window;
        DevicesFixture::loadDescription(*window.getDeviceList(), threePositions());
        for (int rack = 1; rack <= 3; ++rack)
            units.place48v(inputOf(rack), rack);
        QVERIFY2(units.differs(1).isEmpty(), qPrintable(units.differs(1)));
        QCOMPARE(units.sim(1).phantomChannels(), (QSet<int>{1, 2, 3}));

        HardwareSetupDriver setup(window);
        QVERIFY(setup.open());
        if (import) {
            QVERIFY(setup.importEdited(
                {{QStringLiteral("Devices/%1/allow48v").arg(inputOf(1) + 1), false}}));
        } else {
            QCheckBox *allow = setup.rowSwitch(inputOf(1), "allow48vSwitch");
            QVERIFY(allow && allow->isChecked());
            allow->click();
        }
        QVERIFY(setup.save());
        QVERIFY2(units.differs(1).isEmpty(), qPrintable(units.differs(1)));
        QCOMPARE(window.chain48vOn.mid(0, 3), (QVector<bool>{false, true, true}));
        QCOMPARE(units.sim(1).phantomChannels(), (QSet<int>{1, 3})); // inputs 2 and 3
    }

    // A hardware list stands for what was exported, not for the units
    // there: imported while a unit is away, it leaves the slot the model of
    // that unit, as it leaves a connected unit's. The 96-I/O unit's own list
    // without its model lines (40 over 41 and 5 over 6 placed), or a list
    // whose slot 2 stores 16 I/O for the 32-I/O unit (16 over 17 placed):
    // nothing changes, the store keeps the unit's model, and the unit back
    // holds its routes, as with the unit plugged in throughout.
    void importKeepsTheModelOfAnAwayUnit_data()
    {
        QTest::addColumn<int>("slot");
        QTest::addColumn<QVariantMap>("changes");
        QTest::addColumn<QVector<QVector<int>>>("gear"); // id, row, col
        QTest::addColumn<Routes>("routes");
        QTest::addColumn<bool>("away");
        QVariantMap noModelLines;
        for (int number = 1; number <= UNITS_NUMBER; ++number)
            noModelLines.insert(QStringLiteral("Units/%1/numIO").arg(number), QVariant());
        const QVector<QVector<int>> unit1Gear{
            {inputOf(40), 1, 0}, {inputOf(41), 3, 0}, {inputOf(5), 1, 2}, {inputOf(6), 3, 2}};
        const int unit2 = 2 * DEVICES_PER_UNIT;
        const QVector<QVector<int>> unit2Gear{{unit2 + inputOf(16), 1, 0},
                                              {unit2 + inputOf(17), 3, 0}};
        for (bool away : {true, false}) {
            const char *unit = away ? "unit away" : "unit plugged in throughout";
            QTest::addRow("own list without model lines, %s", unit)
                << 1 << noModelLines << unit1Gear << Routes{{41, 40}, {6, 5}} << away;
            QTest::addRow("slot 2 stored as 16 I/O, %s", unit)
                << 2 << QVariantMap{{"Units/2/numIO", 16}} << unit2Gear << Routes{{17, 16}}
                << away;
        }
    }
    void importKeepsTheModelOfAnAwayUnit()
    {
        QFETCH(int, slot);
        QFETCH(QVariantMap, changes);
        QFETCH(QVector<QVector<int>>, gear);
        QFETCH(Routes, routes);
        QFETCH(bool, away);
        FrontJackUnits units;
        QVERIFY(units.start(false, false));
        MainWindow &window = *units.window;
        for (const QVector<int> &placed : qAsConst(gear))
            window.undoStack()->push(new MoveDeviceCommand(window.getDeviceList()->at(placed.at(0)),
                                                           placed.at(1), placed.at(2)));
        SimUnit &sim = units.sim(slot);
        QVERIFY2(units.differs(slot).isEmpty(), qPrintable(units.differs(slot)));
        QCOMPARE(sim.routes(), routes);
        const QStringList drawn = drawnTable(window);

        const Unit *unit = window.getUnitList()->list().at(slot - 1);
        if (away)
            QVERIFY(units.unplug(sim));
        HardwareSetupDriver setup(window);
        QVERIFY(setup.open());
        QVERIFY(setup.importEdited(changes));
        QVERIFY(setup.close());
        QCOMPARE(unit->getNumIO(), sim.ioCount());
        QCOMPARE(drawnTable(window), drawn);
        QCOMPARE(window.getSettings()->value(QStringLiteral("Units/%1/numIO").arg(slot)).toInt(),
                 sim.ioCount());

        if (away)
            QVERIFY(units.plugIn(sim));
        QCOMPARE(drawnTable(window), drawn);
        QVERIFY2(units.differs(slot).isEmpty(), qPrintable(units.differs(slot)));
        QCOMPARE(sim.routes(), routes);
    }

    // Outputs 2 to 4 paired as one piece of gear, position 2 locked: its
    // input stands for it, and its output is in no list. Output 3 dropped
    // under input 1 brings its group along, but not output 2, which would
    // be a second destination of unit output 2 beside input 2's gear; nor
    // when output 3 is dropped on other gear, where the group's head, output
    // 2, takes that gear's cell first.
    void pairedOutputsLeaveALockedPositionOut_data()
    {
        QTest::addColumn<bool>("onGear");
        QTest::newRow("empty cell") << false;
        QTest::newRow("on gear") << true;
    }
    void pairedOutputsLeaveALockedPositionOut()
    {
        QFETCH(bool, onGear);
        FrontJackUnits units;
        QVERIFY(units.start(false, false));
        MainWindow &window = *units.window;
        DevicesFixture::loadDescription(
            *window.getDeviceList(),
            {{inputOf(2), {{"ioLocked", true}}},
             {outputOf(2), {{"ioLocked", true}, {"linkedDown", true}}},
             {inputOf(3), {{"ioLocked", false}}},
             {outputOf(3), {{"ioLocked", false}, {"linkedUp", true}, {"linkedDown", true}}},
             {inputOf(4), {{"ioLocked", false}}},
             {outputOf(4), {{"ioLocked", false}, {"linkedUp", true}}}});
        QVERIFY(window.getDeviceList()->at(outputOf(2))->isOutputAndConnected());
        place(window, inputOf(1), 1);
        if (onGear)
            window.undoStack()->push(
                new MoveDeviceCommand(window.getDeviceList()->at(inputOf(5)), 3, 2));
        window.undoStack()->push(
            new MoveDeviceCommand(window.getDeviceList()->at(outputOf(3)), 3, 2));
        if (onGear)
            QCOMPARE(window.getDeviceList()->at(inputOf(5))->row(), -1);
        QCOMPARE(window.getDeviceList()->at(outputOf(3))->row(), 3);
        QCOMPARE(window.getDeviceList()->at(outputOf(4))->row(), 3);
        QCOMPARE(window.getDeviceList()->at(outputOf(2))->row(), -1);
        QVERIFY2(units.differs(1).isEmpty(), qPrintable(units.differs(1)));
        QVERIFY(units.sim(1).routes().isEmpty());
    }

    void lockKeepsTheNamesOfAFrontJack_data()
    {
        QTest::addColumn<bool>("frontOutputs");
        QTest::newRow("FRONT INPUTS on") << false;
        QTest::newRow("FRONT INPUTS and OUTPUTS on") << true;
    }

    // Position 2 of the 96-I/O unit, a front jack, unlocked, its gear named
    // GEAR 2 and RETURN 2. With its front switch on, the row's input field
    // shows the jack's label ("FRONT IN 2"); locking the position and SAVE
    // gives the output the input's own name, not the label, and the gear
    // keeps its name once the switches are off again.
    void lockKeepsTheNamesOfAFrontJack()
    {
        QFETCH(bool, frontOutputs);
        FrontJackUnits units;
        QVERIFY(units.start(true, false));
        MainWindow &window = *units.window;
        DevicesFixture::loadDescription(*window.getDeviceList(), threePositions());
        const QDevice *input = window.getDeviceList()->at(inputOf(2));
        const QDevice *output = window.getDeviceList()->at(outputOf(2));
        QVector<QCheckBox *> switches{window.getUI()->frontInputsCheckBox};
        if (frontOutputs)
            switches << window.getUI()->frontOutputsCheckBox;
        for (QCheckBox *box : switches)
            box->click();
        QCOMPARE(input->displayName(), QStringLiteral("FRONT IN 2"));

        HardwareSetupDriver setup(window);
        QVERIFY(setup.open());
        setup.rowSwitch(inputOf(2), "lockBox")->click();
        QVERIFY(setup.save());
        QCOMPARE(input->getName(), QStringLiteral("GEAR 2"));
        QCOMPARE(output->getName(), QStringLiteral("GEAR 2"));
        for (QCheckBox *box : switches)
            box->click();
        QCOMPARE(input->displayName(), QStringLiteral("GEAR 2"));
    }
};

QTEST_MAIN(TestHardwareSetupUnits)
#include "tst_hardwaresetupunits.moc"
