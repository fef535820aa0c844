#include <QtTest>

#include "app/mainwindow.h"
#include "app/mainwindowform.h"
#include "devicesfixture.h"
#include "dialogs/hardwaresetupdialog.h"
#include "filedialoganswerer.h"
#include "frontjackunits.h"
#include "gridwindow.h"
#include "hardwaresetupdriver.h"
#include "kit/globals.h"
#include "link/unit.h"
#include "model/devicelist.h"
#include "model/movedevicecommand.h"
#include "model/qdevice.h"
#include "model/qmylistwidget.h"
#include "model/routing.h"
#include "multiunitsetupdriver.h"
#include "promptanswerer.h"
#include "routingfixture.h"
#include "testwait.h"
#include "unitstateoracle.h"

#include <QCheckBox>
#include <QDir>
#include <QSettings>
#include <QUndoStack>

using Routes = QMap<int, int>;

// What the table and the units hold as the unit setup changes under them: a
// unit that comes back as another model, the front switches beside a pass,
// a lock that comes back to a position whose output is placed.
class TestUnitSetupChanges : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QCoreApplication::setOrganizationName("Tarsel Audio");
        QCoreApplication::setApplicationName("TarselOrbik");
    }

    void init()
    {
        QDir(folder()).removeRecursively();
        QSettings().clear();
        QSettings().setValue("oncePerVersion/versionINTmulti", APP_VERSION_INT);
        QSettings().setValue("Globals/FrontNoShow", 2);
    }

    // Unit 1, a 96-I/O unit, passes to unit 2, whose gear is in the table
    // (input 20 feeding input 25, locked gear). The unit in slot 1 is
    // replaced by a smaller one under the same serial number: a pass that
    // model has stays on the same positions, and unit 2 with its gear and
    // its route; a pass it lacks is gone, unit 2 leaves the system, its gear
    // the table and the unit its route.
    void passKeptOnItsPositions_data()
    {
        QTest::addColumn<QString>("pass");
        QTest::addColumn<int>("ioCount");
        QTest::addColumn<bool>("kept");
        QTest::newRow("INPUTS 1-4 on 64") << "INPUTS 1-4" << 64 << true;
        QTest::newRow("INPUTS 1-4 on 32") << "INPUTS 1-4" << 32 << true;
        QTest::newRow("OUTPUTS 9-12 on 64") << "OUTPUTS 9-12" << 64 << true;
        QTest::newRow("OUTPUTS 65-68 on 64") << "OUTPUTS 65-68" << 64 << false;
        QTest::newRow("INPUTS/OUTPUTS 1-16 on 32") << "INPUTS/OUTPUTS 1-16" << 32 << false;
    }
    void passKeptOnItsPositions()
    {
        QFETCH(QString, pass);
        QFETCH(int, ioCount);
        QFETCH(bool, kept);
        FrontJackUnits units;
        QVERIFY(units.start(false, false));
        MainWindow &window = *units.window;
        QVERIFY(passSaved(window, pass));
        Unit *slot1 = window.getUnitList()->list().at(0);
        const Unit *slot2 = window.getUnitList()->list().at(1);
        QCOMPARE(slot1->passName(), pass);
        QVERIFY(slot2->isEnabled());

        DeviceList &devices = *window.getDeviceList();
        const int input20 = 192 + 38, input25 = 192 + 48;
        window.undoStack()->push(new MoveDeviceCommand(devices.at(input20), 1, 0));
        window.undoStack()->push(new MoveDeviceCommand(devices.at(input25), 3, 0));
        QTRY_COMPARE_WITH_TIMEOUT(units.orbik.routes(), (QMap<int, int>{{25, 20}}), waitMs(5000));

        QVERIFY(units.unplug(units.zo));
        QVERIFY(units.zo.becomeModel(ioCount));
        QVERIFY(units.plugIn(units.zo));
        QCOMPARE(slot1->getNumIO(), ioCount);

        QCOMPARE(slot1->passName(), kept ? pass : QStringLiteral("UNASSIGNED"));
        QCOMPARE(slot2->isEnabled(), kept);
        QCOMPARE(devices.at(input20)->row(), kept ? 1 : -1);
        QCOMPARE(devices.at(input25)->row(), kept ? 3 : -1);
        const QString shown = placementsShownProblem(window);
        QVERIFY2(shown.isEmpty(), qPrintable(shown));
        for (int slot : {1, 2})
            QVERIFY2(units.differs(slot).isEmpty(), qPrintable(units.differs(slot)));
        const QMap<int, int> unit2Routes = kept ? QMap<int, int>{{25, 20}} : QMap<int, int>();
        QCOMPARE(units.orbik.routes(), unit2Routes);
    }

    // Slot 1 holds a 96-I/O unit and slot 2 a 32-I/O one, neither model
    // stored (a user who has not saved the multi-unit setup, recalled or
    // imported anything). Gear of the unit down path 1; the cable pulled:
    // the slot keeps the model of the unit that left, so the gear stays in
    // the table as drawn and the list offers the unit's positions. The
    // routing saved meanwhile, as the default, stores that model and
    // recalls as saved; the program closed, the unit switched on, the
    // program started again: the start's recall shows the gear and the unit
    // holds its route. Also beside a front jack (output 1 is gear of its
    // own beside an engaged FRONT IN 1 on the 96-I/O unit, not on a 32).
    void gearStaysWhileItsUnitIsAway_data()
    {
        QTest::addColumn<int>("slot");
        QTest::addColumn<bool>("frontInputs");
        QTest::addColumn<int>("top"); // device ids, dropped in path 1
        QTest::addColumn<int>("under");
        QTest::addColumn<int>("offered"); // one of the unit's positions, not placed
        QTest::addColumn<Routes>("routes");
        QTest::newRow("slot 1, racks 40 and 41")
            << 1 << false << 78 << 80 << 190 << Routes{{41, 40}};
        QTest::newRow("slot 2, racks 3 and 5") << 2 << false << 196 << 200 << 254 << Routes{{5, 3}};
        QTest::newRow("slot 1, output 1 beside FRONT IN 1")
            << 1 << true << 4 << 1 << 190 << Routes{{1, 3}};
    }
    void gearStaysWhileItsUnitIsAway()
    {
        QFETCH(int, slot);
        QFETCH(bool, frontInputs);
        QFETCH(int, top);
        QFETCH(int, under);
        QFETCH(int, offered);
        QFETCH(Routes, routes);
        FrontJackUnits units;
        units.slotTwoModelStored = false;
        QVERIFY(units.start(true, true));
        MainWindow *window = units.window.get();
        SimUnit &sim = units.sim(slot);
        if (frontInputs)
            window->getUI()->frontInputsCheckBox->click();
        dropFromList(*window, top, 1, 0);
        dropFromList(*window, under, 3, 0);
        const DeviceList &devices = *window->getDeviceList();
        QCOMPARE(devices.at(top)->row(), 1);
        QCOMPARE(devices.at(under)->row(), 3);
        QTRY_COMPARE_WITH_TIMEOUT(sim.routes(), routes, waitMs(5000));
        const QStringList drawn = drawnTable(*window);

        QVERIFY(units.unplug(sim));
        QCOMPARE(window->getUnitList()->list().at(slot - 1)->getNumIO(), sim.ioCount());
        QCOMPARE(drawnTable(*window), drawn);
        QVERIFY(!window->getUI()->_hardwareList->isRowHidden(offered));
        for (const QString &problem :
             {placementsShownProblem(*window), lockedOutputsInTable(*window)})
            QVERIFY2(problem.isEmpty(), qPrintable(problem));
        {
            FileDialogAnswerer files({folder() + "/A"});
            window->saveRoutingSlot();
            QCOMPARE(files.titles(), QStringList{"Save as"});
        }
        window->getSettings()->setValue("Globals/DefaultRouting", "A");
        const QFileInfoList saved = QDir(folder()).entryInfoList(QDir::Files);
        QCOMPARE(saved.size(), 1);
        QSettings file(saved.first().filePath(), QSettings::IniFormat);
        QCOMPARE(file.value(QStringLiteral("Units/%1/numIO").arg(slot)).toInt(), sim.ioCount());
        // Recalled while the unit is still away, it shows as it was saved.
        window->loadRoutingFromName("A");
        QCOMPARE(drawnTable(*window), drawn);

        PromptAnswerer answerer({});
        QVERIFY(window->close());
        QCOMPARE(answerer.titles(), QStringList());
        QVERIFY(units.restart());
        window = units.window.get();
        QCOMPARE(drawnTable(*window), drawn);
        QVERIFY2(units.differs(slot).isEmpty(), qPrintable(units.differs(slot)));
        QCOMPARE(sim.routes(), routes);
    }

    // FRONT INPUTS on makes input 1 of the 96-I/O unit its front jack, FRONT
    // IN 1, placed under input 3; output 1 stays gear of its own, offered in
    // the list. The same whether the unit is there or away while the switch
    // is clicked and the jack placed: the unit back holds no route.
    void frontSwitchWhileItsUnitIsAway_data()
    {
        QTest::addColumn<bool>("away");
        QTest::newRow("unit there") << false;
        QTest::newRow("unit away") << true;
    }
    void frontSwitchWhileItsUnitIsAway()
    {
        QFETCH(bool, away);
        FrontJackUnits units;
        QVERIFY(units.start(true, false));
        MainWindow &window = *units.window;
        if (away)
            QVERIFY(units.unplug(units.zo));
        window.getUI()->frontInputsCheckBox->click();
        const int input1 = 0, output1 = 1, input3 = 4;
        dropFromList(window, input3, 1, 0);
        dropFromList(window, input1, 3, 0);
        const DeviceList &devices = *window.getDeviceList();
        QCOMPARE(devices.at(input1)->displayName(), QStringLiteral("FRONT IN 1"));
        if (away)
            QVERIFY(units.plugIn(units.zo));
        QCOMPARE(devices.at(input1)->row(), 3);
        QVERIFY(!window.getUI()->_hardwareList->isRowHidden(output1));
        for (const QString &problem :
             {placementsShownProblem(window), lockedOutputsInTable(window)})
            QVERIFY2(problem.isEmpty(), qPrintable(problem));
        QVERIFY2(units.differs(1).isEmpty(), qPrintable(units.differs(1)));
        QVERIFY(units.zo.routes().isEmpty());
    }

    // FRONT OUTPUTS on, FRONT OUT 1 placed under input 3 (the unit routes
    // input 3 to output 1); or the mirror, FRONT INPUTS on and FRONT IN 1
    // placed. The other switch on and off again: while one jack of position
    // 1 stays engaged its lock stays where that jack put it, so nothing
    // leaves the table or the hardware list and the unit holds what it held.
    void oneSwitchOffKeepsTheOtherJacksLock_data()
    {
        QTest::addColumn<bool>("inputsFirst");
        QTest::addColumn<int>("placed");
        QTest::newRow("FRONT INPUTS on and off, FRONT OUT 1 placed") << false << 1;
        QTest::newRow("FRONT OUTPUTS on and off, FRONT IN 1 placed") << true << 0;
    }
    void oneSwitchOffKeepsTheOtherJacksLock()
    {
        QFETCH(bool, inputsFirst);
        QFETCH(int, placed);
        FrontJackUnits units;
        QVERIFY(units.start(true, false));
        MainWindow &window = *units.window;
        QCheckBox *frontInputs = window.getUI()->frontInputsCheckBox;
        QCheckBox *frontOutputs = window.getUI()->frontOutputsCheckBox;
        (inputsFirst ? frontInputs : frontOutputs)->click();
        dropFromList(window, 4, 1, 0); // input 3
        dropFromList(window, placed, 3, 0);
        QVERIFY2(units.differs(1).isEmpty(), qPrintable(units.differs(1)));
        const QStringList drawn = drawnTable(window);
        const QMap<int, int> routes = units.zo.routes();
        const QListWidget *list = window.getUI()->_hardwareList;
        const QVector<bool> offered{list->isRowHidden(0), list->isRowHidden(1)};

        QCheckBox *other = inputsFirst ? frontOutputs : frontInputs;
        other->click();
        other->click();
        QCOMPARE(drawnTable(window), drawn);
        QCOMPARE((QVector<bool>{list->isRowHidden(0), list->isRowHidden(1)}), offered);
        for (const QString &problem :
             {placementsShownProblem(window), lockedOutputsInTable(window), units.differs(1)})
            QVERIFY2(problem.isEmpty(), qPrintable(problem));
        QCOMPARE(units.zo.routes(), routes);
    }

    // Unit 1 passes inputs 1-4; unit 2's output 3, a SEND, dropped at the
    // top of path 1 brings its RECEIVE (unit 1's input 3) under it. That
    // routing saved, the pass set to INDEPENDENT (the SEND leaves: its input
    // takes the lock back), then recalled: the pass it brings back gives the
    // SEND its place again, whether unit 2 is plugged in or away.
    void recallBringsTheSendBack_data()
    {
        QTest::addColumn<bool>("away");
        QTest::newRow("unit 2 plugged in") << false;
        QTest::newRow("unit 2 away") << true;
    }
    void recallBringsTheSendBack()
    {
        QFETCH(bool, away);
        FrontJackUnits units;
        QVERIFY(units.start(false, false));
        MainWindow &window = *units.window;
        QVERIFY(passSaved(window, "INPUTS 1-4"));
        const int send = 192 + 5, receive = 4;
        dropFromList(window, send, 1, 0);
        QCOMPARE(window.getDeviceList()->at(receive)->row(), 3);
        const QStringList drawn = drawnTable(window);
        QTemporaryDir folder;
        const QString file = folder.filePath("A.tarsel");
        QVERIFY(window.writeRoutingsToFile(file, false));
        QVERIFY(passSaved(window, "INDEPENDENT"));
        QCOMPARE(window.getDeviceList()->at(send)->row(), -1);
        if (away)
            QVERIFY(units.unplug(units.orbik));

        QVERIFY(window.readRoutingsFromFile(file, false));
        QCOMPARE(drawnTable(window), drawn);
        for (const QString &problem :
             {placementsShownProblem(window), lockedOutputsInTable(window)})
            QVERIFY2(problem.isEmpty(), qPrintable(problem));
        if (away)
            QVERIFY(units.plugIn(units.orbik));
        QCOMPARE(drawnTable(window), drawn);
        for (int slot : {1, 2})
            QVERIFY2(units.differs(slot).isEmpty(), qPrintable(units.differs(slot)));
    }

    // Output 1 placed as gear of its own under input 3 (the unit routes
    // input 3 to output 1), the routing saved; then position 1 locked in
    // the hardware setup, which takes the output out of the table and the
    // route off. The recall shows the output where it was saved and the
    // unit routes it again: the file placed it as gear of its own. At an
    // ordinary position its position was unlocked for the drop; with FRONT
    // INPUTS on, the engaged jack gave the output the lock.
    void recallShowsAnOutputSavedAsGearOfItsOwn_data()
    {
        QTest::addColumn<bool>("frontInputs");
        QTest::newRow("ordinary position, unlocked") << false;
        QTest::newRow("FRONT INPUTS on") << true;
    }
    void recallShowsAnOutputSavedAsGearOfItsOwn()
    {
        QFETCH(bool, frontInputs);
        FrontJackUnits units;
        QVERIFY(units.start(frontInputs, false));
        MainWindow &window = *units.window;
        const int input3 = 4, input1 = 0, output1 = 1;
        const auto lockPosition1 = [&window](bool locked) {
            HardwareSetupDriver setup(window);
            QVERIFY(setup.open());
            QCheckBox *lock = setup.rowSwitch(input1, "lockBox");
            QVERIFY(lock);
            if (lock->isChecked() != locked)
                lock->click();
            QVERIFY(setup.save());
        };
        if (frontInputs)
            window.getUI()->frontInputsCheckBox->click();
        else
            lockPosition1(false);
        dropFromList(window, input3, 1, 0);
        dropFromList(window, output1, 3, 0);
        QTRY_COMPARE_WITH_TIMEOUT(units.zo.routes(), (Routes{{1, 3}}), waitMs(5000));
        const QStringList drawn = drawnTable(window);
        QTemporaryDir folder;
        const QString file = folder.filePath("A.tarsel");
        QVERIFY(window.writeRoutingsToFile(file, false));
        lockPosition1(true);
        QCOMPARE(window.getDeviceList()->at(output1)->row(), -1);
        QTRY_VERIFY_WITH_TIMEOUT(units.zo.routes().isEmpty(), waitMs(5000));

        QVERIFY(window.readRoutingsFromFile(file, false));
        QCOMPARE(drawnTable(window), drawn);
        for (const QString &problem :
             {placementsShownProblem(window), lockedOutputsInTable(window), units.differs(1)})
            QVERIFY2(problem.isEmpty(), qPrintable(problem));
        QCOMPARE(units.zo.routes(), (Routes{{1, 3}}));
    }

    // Unit 1 receives inputs 1-4 from unit 2, whose outputs 1 and 2 are
    // front jacks. FRONT INPUTS on: the inputs whose cable comes from a jack
    // now engaged (inputs 1 and 2, same positions) become gear of their own;
    // inputs 3 and 4 stay the pass.
    void inputAsksTheFrontJacksOfItsOwnPosition_data()
    {
        QTest::addColumn<int>("ioCount");
        QTest::newRow("unit 2 of 64 I/O") << 64;
        QTest::newRow("unit 2 of 96 I/O") << 96;
    }
    void inputAsksTheFrontJacksOfItsOwnPosition()
    {
        QFETCH(int, ioCount);
        GridWindow grid({96, ioCount});
        MainWindow &window = grid.window;
        grid.unit(1)->setFrontIOEnable(false);
        grid.unit(2)->setFrontIOEnable(true);
        DevicesFixture::selectPass(grid.unit(1), "INPUTS 1-4");
        for (int input = 1; input <= 4; ++input)
            QCOMPARE(grid.device(2 * (input - 1))->displayName(), QStringLiteral("RECEIVE"));
        window.getUI()->frontInputsCheckBox->click();
        for (int input = 1; input <= 4; ++input) {
            const QDevice *device = grid.device(2 * (input - 1));
            QCOMPARE(device->isDeviceSendPass(), input > 2);
            QCOMPARE(device->displayName() == QStringLiteral("RECEIVE"), input > 2);
        }
        const QString shown = placementsShownProblem(window);
        QVERIFY2(shown.isEmpty(), qPrintable(shown));
    }

    // The units swapped: slot 1 holds the 32-I/O unit, slot 2 the 96-I/O
    // one (or that unit come back as a 64-I/O one), whose outputs 1 and 2
    // are front jacks. Unit 1's inputs 2 and 1, gear at the top of path 1 and
    // under it, become RECEIVE as unit 1's pass is set to INPUTS 1-4: position
    // 1's lock goes to its output. FRONT INPUTS on makes them gear again and
    // gives input 1 its lock back, in the same step everywhere: output 1
    // leaves the hardware list, and the table and unit 1 route input 2 into
    // input 1 (1<2). FRONT INPUTS off undoes all of it.
    void lockFollowsTheSwitchBesideAPass_data()
    {
        QTest::addColumn<int>("ioCount");
        QTest::addColumn<bool>("frontOutputs");
        QTest::newRow("96 I/O, FRONT OUTPUTS off") << 96 << false;
        QTest::newRow("96 I/O, FRONT OUTPUTS on") << 96 << true;
        QTest::newRow("64 I/O, FRONT OUTPUTS off") << 64 << false;
    }
    void lockFollowsTheSwitchBesideAPass()
    {
        QFETCH(int, ioCount);
        QFETCH(bool, frontOutputs);
        FrontJackUnits units;
        QVERIFY(units.start(true, false));
        QVERIFY(units.swapUnits());
        if (ioCount != 96) {
            QVERIFY(units.unplug(units.zo));
            QVERIFY(units.zo.becomeModel(ioCount));
            QVERIFY(units.plugIn(units.zo));
        }
        MainWindow &window = *units.window;
        QCOMPARE(window.getUnitList()->list().at(1)->getNumIO(), ioCount);
        const QDevice *input1 = window.getDeviceList()->at(0);
        const QDevice *output1 = window.getDeviceList()->at(1);
        dropFromList(window, 2, 1, 0);
        dropFromList(window, 0, 3, 0);
        QVERIFY(passSaved(window, "INPUTS 1-4"));
        QCOMPARE(input1->displayName(), QStringLiteral("RECEIVE"));
        if (frontOutputs)
            window.getUI()->frontOutputsCheckBox->click();

        const QListWidget *list = window.getUI()->_hardwareList;
        for (bool engaged : {true, false}) {
            window.getUI()->frontInputsCheckBox->click();
            QCOMPARE(input1->displayName() == QStringLiteral("RECEIVE"), !engaged);
            QCOMPARE(list->isRowHidden(1), engaged);
            QCOMPARE(output1->row(), -1);
            QVERIFY2(lockedOutputsInTable(window).isEmpty(),
                     qPrintable(lockedOutputsInTable(window)));
            const QString shown = placementsShownProblem(window);
            QVERIFY2(shown.isEmpty(), qPrintable(shown));
            QVERIFY2(units.differs(1).isEmpty(), qPrintable(units.differs(1)));
            const QMap<int, int> routes = engaged ? QMap<int, int>{{1, 2}} : QMap<int, int>();
            QCOMPARE(units.sim(1).routes(), routes);
        }
    }

    // Unit 1, of 96 I/O with its front I/O on, passes positions 1-4 on one
    // side: position 1's lock goes to its output. The front switch of that
    // side engages position 1's jack there (the jack wins over the pass) and
    // is switched off again; the pass set back to INDEPENDENT gives position
    // 1 its lock back: output 1 is no item of its own.
    void lockKeptThroughTheSwitchAtAPass_data()
    {
        QTest::addColumn<QString>("pass");
        QTest::addColumn<bool>("inputs");
        QTest::newRow("INPUTS 1-4, FRONT INPUTS") << "INPUTS 1-4" << true;
        QTest::newRow("OUTPUTS 1-4, FRONT OUTPUTS") << "OUTPUTS 1-4" << false;
    }
    void lockKeptThroughTheSwitchAtAPass()
    {
        QFETCH(QString, pass);
        QFETCH(bool, inputs);
        FrontJackUnits units;
        QVERIFY(units.start(true, false));
        MainWindow &window = *units.window;
        const QListWidget *list = window.getUI()->_hardwareList;
        QCheckBox *front =
            inputs ? window.getUI()->frontInputsCheckBox : window.getUI()->frontOutputsCheckBox;
        for (const QString &chosen : {pass, QStringLiteral("INDEPENDENT")}) {
            QVERIFY(passSaved(window, chosen));
            QCOMPARE(list->isRowHidden(1), chosen != pass);
            if (chosen == pass) {
                front->click();
                front->click();
            }
        }
    }

    // Two outputs PAIRed and placed together, the upper or the lower one on
    // a front-jack position, each under gear of its own (locked inputs 10
    // and 11). That position's input takes its lock back (FRONT INPUTS off,
    // or a model on which the position is no front jack): that output alone
    // leaves the table; the other stays, with its route.
    void lockedOutputLeavesAlone_data()
    {
        QTest::addColumn<int>("ioCount");
        QTest::addColumn<int>("top");
        QTest::addColumn<int>("jack");
        QTest::addColumn<bool>("bySwitch");
        QTest::newRow("FRONT INPUTS off, outputs 2 and 3") << 96 << 3 << 3 << true;
        QTest::newRow("a 96-I/O model, outputs 30 and 31") << 32 << 59 << 61 << false;
    }
    void lockedOutputLeavesAlone()
    {
        QFETCH(int, ioCount);
        QFETCH(int, top);
        QFETCH(int, jack);
        QFETCH(bool, bySwitch);
        GridWindow grid({ioCount});
        MainWindow &window = grid.window;
        grid.unit(1)->setFrontIOEnable(true);
        const int other = top == jack ? top + 2 : top;
        // The other output's position is unlocked (both sides keep the
        // lock): that output is gear of its own whatever the switches.
        QMap<int, QVariantMap> description;
        description[top]["linkedDown"] = true;
        description[top + 2]["linkedUp"] = true;
        description[other - 1]["ioLocked"] = false;
        description[other]["ioLocked"] = false;
        DevicesFixture::loadDescription(*window.getDeviceList(), description);
        QCheckBox *frontInputs = window.getUI()->frontInputsCheckBox;
        frontInputs->click();
        dropFromList(window, 18, 1, 0); // input 10
        dropFromList(window, 20, 1, 2); // input 11
        dropFromList(window, top, 3, 0);
        QCOMPARE(grid.device(top + 2)->row(), 3);
        QCOMPARE(grid.device(top + 2)->col(), 2);
        const int jackNumber = jack / 2 + 1, otherNumber = other / 2 + 1;
        const int otherCol = other == top ? 0 : 2;
        const int inputNumber = otherCol == 0 ? 10 : 11;

        if (bySwitch) {
            frontInputs->click();
        } else {
            // As the window's connection handler: the redraw, then the routes.
            grid.setUnits({96});
            window.redrawDevices();
            window.getRouting()->updateRoutes();
        }
        QCOMPARE(grid.device(jack)->row(), -1);
        QCOMPARE(grid.device(other)->row(), 3);
        QCOMPARE(grid.device(other)->col(), otherCol);
        QVERIFY2(lockedOutputsInTable(window).isEmpty(), qPrintable(lockedOutputsInTable(window)));
        const QString shown = placementsShownProblem(window);
        QVERIFY2(shown.isEmpty(), qPrintable(shown));
        const QMap<int, int> routes = window.getRouting()->routeMaps().at(0);
        QVERIFY(!routes.contains(jackNumber));
        QCOMPARE(routes.value(otherNumber), inputNumber);
    }
};

QTEST_MAIN(TestUnitSetupChanges)
#include "tst_unitsetupchanges.moc"
