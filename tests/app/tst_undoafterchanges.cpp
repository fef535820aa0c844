#include <QtTest>

#include "app/mainwindow.h"
#include "app/mainwindowform.h"
#include "dialogs/hardwaresetupdialog.h"
#include "dialogs/multiunitdialog.h"
#include "frontjackunits.h"
#include "hardwaresetupdriver.h"
#include "kit/globals.h"
#include "link/unit.h"
#include "model/devicelist.h"
#include "model/movedevicecommand.h"
#include "model/qdevice.h"
#include "model/routing.h"
#include "model/tablewidget.h"
#include "multiunitsetupdriver.h"
#include "promptanswerer.h"
#include "routingfixture.h"
#include "simunit.h"
#include "slotoneunit.h"
#include "testwait.h"
#include "unitstateoracle.h"

#include <QCheckBox>
#include <QPushButton>
#include <QSettings>
#include <QUndoStack>

// Undo and redo after the world an edit was made in changed: a hardware
// setup SAVE, a unit of another model. A step puts back exactly what it
// changed, or is refused whole and moves nothing; the table, the hardware
// list and the units agree with what the screen shows either way.
class TestUndoAfterChanges : public QObject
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
        SHOW_ANIMATIONS = true; // 1 ms fades
        QSettings().clear();
        // No multi-unit reminder over the tests.
        QSettings().setValue("oncePerVersion/versionINTmulti", APP_VERSION_INT);
        qunsetenv("ORBIK_EXTRA_PORTS");
    }

    void pairedMoveAcrossASetupSave_data()
    {
        QTest::addColumn<int>("lockSwitchedAfter");
        QTest::addColumn<bool>("undone");
        // Another unit's lock: the step's gear is where the move left it.
        QTest::newRow("unit 2 position 4 unlocked, undo and redo") << 192 + 6 << true;
        // The displaced output's input takes the lock: it left the table.
        QTest::newRow("position 6 locked, undo refused") << 10 << false;
    }

    // Input 12 of unit 1 sits in rack 1 of path 2, output 6 (its position
    // unlocked) in rack 1 of path 3; input 12 is then PAIRed with input 13,
    // which stays in the list. Input 12 dropped on output 6: the pair takes
    // paths 3 and 4, output 6 path 2. A hardware setup SAVE switches a
    // lock, then UNDO: input 13 goes back to the list, input 12 and output
    // 6 to their cells, and REDO does the move again; or, where output 6
    // has left the table, the undo is refused and nothing moves.
    void pairedMoveAcrossASetupSave()
    {
        QFETCH(int, lockSwitchedAfter);
        QFETCH(bool, undone);
        const int input12 = 22, input13 = 24, output6 = 11;
        FrontJackUnits units;
        QVERIFY(units.start(false, false));
        MainWindow &window = *units.window;
        {
            HardwareSetupDriver setup(window);
            QVERIFY(setup.open());
            setup.rowSwitch(10, "lockBox")->click();
            QVERIFY(setup.save());
        }
        dropFromList(window, input12, 1, 2);
        dropFromList(window, output6, 1, 4);
        {
            HardwareSetupDriver setup(window);
            QVERIFY(setup.open());
            setup.rowSwitch(input12, "inputPairBox")->click();
            QVERIFY(setup.save());
        }
        const QVector<int> ids{input12, input13, output6};
        const Cells before{{input12, {1, 2}}, {input13, {-1, -1}}, {output6, {1, 4}}};
        QCOMPARE(cellsOf(window, ids), before);
        QVERIFY(dropOnCell(window, tableShowing(window, 1, 2), 1, 4));
        const Cells after{{input12, {1, 4}}, {input13, {1, 6}}, {output6, {1, 2}}};
        QCOMPARE(cellsOf(window, ids), after);
        {
            HardwareSetupDriver setup(window);
            QVERIFY(setup.open());
            setup.rowSwitch(lockSwitchedAfter, "lockBox")->click();
            QVERIFY(setup.save());
        }
        const Cells saved = cellsOf(window, ids);
        QCOMPARE(saved.value(output6).first, undone ? 1 : -1);

        const auto screenAgrees = [&] {
            const QString shown = placementsShownProblem(window);
            QVERIFY2(shown.isEmpty(), qPrintable(shown));
            QVERIFY2(units.differs(1).isEmpty(), qPrintable(units.differs(1)));
        };
        QUndoStack *stack = window.undoStack();
        const int index = stack->index();
        PromptAnswerer answerer({PromptAnswerer::ClickYes});
        window.getUI()->undoButton->click();
        QCOMPARE(answerer.titles(), undone ? QStringList() : QStringList{"UNDO NOT POSSIBLE"});
        QCOMPARE(cellsOf(window, ids), undone ? before : saved);
        QCOMPARE(stack->index(), undone ? index - 1 : index);
        screenAgrees();
        if (!undone)
            return;
        window.getUI()->redoButton->click();
        QCOMPARE(cellsOf(window, ids), after);
        screenAgrees();
    }

    void undoNeverPlacesWhatTheUnitLacks_data()
    {
        QTest::addColumn<QString>("edits");
        QTest::addColumn<QString>("afterPlugging");
        QTest::addColumn<QVector<int>>("placedAfter");
        QTest::addColumn<QStringList>("heldAfter");
        // "paths": inputs 90 and 96 (positions a 16-I/O unit lacks) dropped
        // in path 3 and dragged to path 1, inputs 3 and 5 dropped in path 2.
        const QVector<int> none;
        const QStringList bothInPath1{"178@1,0", "190@3,0"};
        // Every step undone: 90 and 96 went back to the hardware list.
        QTest::newRow("UNDO six times")
            << "paths" << "UNDO UNDO UNDO UNDO UNDO UNDO" << none << QStringList();
        // The drag of 96 undone: it waits in path 3 again.
        QTest::newRow("UNDO by its key") << "paths"
                                         << "KEY-UNDO KEY-UNDO KEY-UNDO" << none
                                         << QStringList{"178@1,0", "190@3,4"};
        QTest::newRow("CLEAR ALL, UNDO") << "paths CLEAR"
                                         << "UNDO" << QVector<int>{4, 8} << bothInPath1;
        QTest::newRow("CLEAR ALL") << "paths"
                                   << "CLEAR" << none << QStringList();
        // Undone before the unit came: the redo drags 96 to path 1.
        QTest::newRow("REDO") << "paths UNDO UNDO UNDO UNDO"
                              << "REDO REDO REDO REDO" << QVector<int>{4, 8} << bothInPath1;
        QTest::newRow("REDO by its key") << "paths UNDO UNDO UNDO UNDO"
                                         << "KEY-REDO" << none
                                         << QStringList{"178@1,0", "190@3,4"};
        // Path 1, which shows nothing now, shifted right into path 2: what
        // waits there goes with it.
        QTest::newRow("path 1 shifted") << "paths"
                                        << "UNDO UNDO SHIFT" << none
                                        << QStringList{"178@1,2", "190@3,2"};
        QTest::newRow("path 1 shifted, UNDO") << "paths"
                                              << "UNDO UNDO SHIFT UNDO" << none << bothInPath1;
        QTest::newRow("path 2 undone and redone")
            << "paths"
            << "UNDO UNDO REDO REDO" << QVector<int>{4, 8} << bothInPath1;
    }

    // Slot 1 set up as a 96-I/O model; a 16-I/O unit with its serial
    // plugged in takes the gear on positions it lacks out of the table, and
    // the routing keeps it waiting in its cell. UNDO and REDO move it as
    // they would on screen, but never draw it, and the unit is never given
    // a route the screen does not show. The 96-I/O unit plugged in again
    // gets the gear that still waits, drawn where it waited.
    void undoNeverPlacesWhatTheUnitLacks()
    {
        QFETCH(QString, edits);
        QFETCH(QString, afterPlugging);
        QFETCH(QVector<int>, placedAfter);
        QFETCH(QStringList, heldAfter);
        const QString serial = QStringLiteral("SMALL16");
        storeSlotOne(serial, 96);
        const int input3 = 4, input5 = 8, input90 = 178, input96 = 190;
        MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        Unit *slot = window.getUnitList()->list().at(0);
        QCOMPARE(slot->getNumIO(), 96);
        QUndoStack *stack = window.undoStack();
        const auto act = [&](const QString &what) {
            if (what == "paths") {
                dropFromList(window, input90, 1, 4);
                dropFromList(window, input96, 3, 4);
                QVERIFY(dropOnCell(window, tableShowing(window, 1, 4), 1, 0));
                QVERIFY(dropOnCell(window, tableShowing(window, 3, 4), 3, 0));
                dropFromList(window, input3, 1, 2);
                dropFromList(window, input5, 3, 2);
                QCOMPARE(window.getRouting()->routeMaps().at(0),
                         (QMap<int, int>{{5, 3}, {96, 90}}));
            } else if (what == "SHIFT") {
                window.shiftColumnRight(0);
            } else if (what == "CLEAR") {
                PromptAnswerer answerer({PromptAnswerer::ClickYes});
                window.clearAllPathsSlot();
                QCOMPARE(answerer.unexpected(), 0);
            } else {
                const bool undo = what.endsWith("UNDO");
                const int index = stack->index();
                PromptAnswerer answerer({});
                if (what.startsWith("KEY-")) {
                    window.activateWindow();
                    QVERIFY(QTest::qWaitForWindowActive(&window));
                    QTest::keySequence(&window, undo ? QKeySequence::Undo : QKeySequence::Redo);
                } else {
                    (undo ? window.getUI()->undoButton : window.getUI()->redoButton)->click();
                }
                // Taken, without a word.
                QCOMPARE(stack->index(), index + (undo ? -1 : 1));
                QCOMPARE(answerer.titles(), QStringList());
            }
        };
        for (const QString &what : edits.split(' '))
            act(what);

        SimUnit unit(16, serial);
        QVERIFY(plugIntoSlotOne(window, unit));
        QCOMPARE(slot->getNumIO(), 16);
        for (const QString &what : afterPlugging.split(' '))
            act(what);

        const auto placedAndHeld = [&window](QVector<int> &placed, QStringList &held) {
            for (int id = 0; id < 2 * DEVICES_PER_UNIT; ++id) {
                const QDevice *device = window.getDeviceList()->at(id);
                if (device->row() >= 0)
                    placed << id;
                if (device->isHeld())
                    held << QStringLiteral("%1@%2,%3")
                                .arg(id)
                                .arg(device->heldRow())
                                .arg(device->heldCol());
            }
        };
        QVector<int> placed;
        QStringList held;
        placedAndHeld(placed, held);
        QCOMPARE(placed, placedAfter);
        QCOMPARE(held, heldAfter);
        const QString shown = placementsShownProblem(window, {{1, 16}});
        QVERIFY2(shown.isEmpty(), qPrintable(shown));
        QVERIFY(allSentArrived(window, unit));
        QCOMPARE(heldState(unit).routes, expectedState(window, 1).routes);

        // The unit with all its positions back: what waited is drawn.
        QVERIFY(unplugFromSlotOne(window, unit));
        SimUnit big(96, serial);
        QVERIFY(plugIntoSlotOne(window, big));
        QCOMPARE(slot->getNumIO(), 96);
        QVector<int> placedBack;
        QStringList heldBack;
        placedAndHeld(placedBack, heldBack);
        QCOMPARE(heldBack, QStringList());
        QVector<int> expected = placedAfter;
        for (const QString &entry : heldAfter)
            expected << entry.section('@', 0, 0).toInt();
        std::sort(expected.begin(), expected.end());
        QCOMPARE(placedBack, expected);
        for (const QString &entry : heldAfter) {
            const QDevice *device = window.getDeviceList()->at(entry.section('@', 0, 0).toInt());
            QCOMPARE(QStringLiteral("%1,%2").arg(device->row()).arg(device->col()),
                     entry.section('@', 1));
        }
        const QString shownBack = placementsShownProblem(window, {{1, 96}});
        QVERIFY2(shownBack.isEmpty(), qPrintable(shownBack));
        QVERIFY(allSentArrived(window, big));
        QCOMPARE(heldState(big).routes, expectedState(window, 1).routes);
    }

    // Input 90 bypassed in path 1; a 16-I/O unit under the slot's serial
    // takes it out of the table: the routing keeps it waiting with its
    // bypass, a save writes both, and the 96-I/O unit back shows it
    // bypassed where it was.
    void heldGearKeepsItsBypass()
    {
        const QString serial = QStringLiteral("SMALL16");
        storeSlotOne(serial, 96);
        const int input90 = 178;
        MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QDevice *device = window.getDeviceList()->at(input90);
        dropFromList(window, input90, 1, 0);
        device->toggleBypass();
        QVERIFY(device->isBypass());

        SimUnit small(16, serial);
        QVERIFY(plugIntoSlotOne(window, small));
        QVERIFY(device->isHeld());
        const QString path = folder() + "/bypassed.tarsel";
        QVERIFY(window.writeRoutingsToFile(path, true));
        QSettings file(path, QSettings::IniFormat);
        QCOMPARE(file.value("Devices/179/row").toInt(), 1);
        QCOMPARE(file.value("Devices/179/col").toInt(), 0);
        QCOMPARE(file.value("Devices/179/byPass").toBool(), true);

        QVERIFY(unplugFromSlotOne(window, small));
        SimUnit big(96, serial);
        QVERIFY(plugIntoSlotOne(window, big));
        QCOMPARE(device->row(), 1);
        QCOMPARE(device->col(), 0);
        QVERIFY(device->isBypass());
        QVERIFY(allSentArrived(window, big));
        QCOMPARE(heldState(big).routes, expectedState(window, 1).routes);
    }

    // Input 3 in path 20 while slot 1 is set up as a 96-I/O model, saved
    // as "wide". The next window believes the unit a 16 (16 paths): the
    // recall keeps input 3 waiting for its path, a save writes it there,
    // and the 96-I/O unit plugged in brings the paths and draws and routes
    // it where it was.
    void gearBeyondTheBelievedPathsWaits()
    {
        const QString serial = QStringLiteral("SMALL16");
        storeSlotOne(serial, 96);
        const int input3 = 4, input5 = 8;
        {
            MainWindow window;
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            window.undoStack()->push(
                new MoveDeviceCommand(window.getDeviceList()->at(input3), 1, 38));
            window.undoStack()->push(
                new MoveDeviceCommand(window.getDeviceList()->at(input5), 3, 38));
            QCOMPARE(window.getDeviceList()->at(input3)->col(), 38);
            QVERIFY(window.writeRoutingsToFile(folder() + "/wide.tarsel", false));
        }
        storeSlotOne(serial, 16);
        MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.getUI()->tableWidget->columnCount(), 31);
        window.loadRoutingFromName("wide");
        const QDevice *device = window.getDeviceList()->at(input3);
        QCOMPARE(device->row(), -1);
        QVERIFY(device->isHeld());
        const QString copy = folder() + "/copy.tarsel";
        QVERIFY(window.writeRoutingsToFile(copy, true));
        {
            QSettings file(copy, QSettings::IniFormat);
            QCOMPARE(file.value("Devices/5/row").toInt(), 1);
            QCOMPARE(file.value("Devices/5/col").toInt(), 38);
        }

        SimUnit big(96, serial);
        QVERIFY(plugIntoSlotOne(window, big));
        QCOMPARE(window.getUI()->tableWidget->columnCount(), 191);
        QCOMPARE(device->row(), 1);
        QCOMPARE(device->col(), 38);
        QVERIFY(allSentArrived(window, big));
        QCOMPARE(heldState(big).text(), expectedState(window, 1).text());
        QCOMPARE(heldState(big).routes, (QMap<int, int>{{5, 3}}));
    }

    // Position 6 unlocked; input 3 over output 6 down path 1, path 1 named
    // and the diversion switch beside output 6 set; CLEAR ALL; position 6
    // locked again, so that output 6 may not come back beside its input.
    // The clear cannot be undone whole: UNDO is refused as a whole (nothing
    // of the macro is undone: names, switches and the routing's name stay
    // cleared, the stack stays, REDO stays unlit) and a prompt says so.
    void clearAllUndoRefusedWhole()
    {
        const int input3 = 4, output6 = 11;
        FrontJackUnits units;
        QVERIFY(units.start(false, false));
        MainWindow &window = *units.window;
        Ui_MainWindow *ui = window.getUI();
        const auto switchLock = [&] {
            HardwareSetupDriver setup(window);
            QVERIFY(setup.open());
            setup.rowSwitch(10, "lockBox")->click();
            QVERIFY(setup.save());
        };
        switchLock();
        dropFromList(window, input3, 1, 0);
        dropFromList(window, output6, 3, 0);
        window.showPathName(0, "VOX");
        window.onDiversionCheckBoxClicked(true, 1, 1);
        QVERIFY(window.diversions[1][0]);
        {
            PromptAnswerer answerer({PromptAnswerer::ClickYes});
            window.clearAllPathsSlot();
            QCOMPARE(answerer.unexpected(), 0);
        }
        switchLock();
        const auto stillCleared = [&] {
            QCOMPARE(window.getDeviceList()->at(input3)->row(), -1);
            QCOMPARE(window.getDeviceList()->at(output6)->row(), -1);
            QCOMPARE(window.pathNames.value(0), QString());
            QVERIFY(!window.diversions[1][0]);
            QCOMPARE(ui->dropDownListBtn->text(), QStringLiteral("DEFAULT"));
        };
        stillCleared();

        QUndoStack *stack = window.undoStack();
        const int index = stack->index();
        PromptAnswerer answerer({PromptAnswerer::PressEscape});
        // Nothing of the step comes back, neither before the prompt nor after.
        answerer.setBeforeAnswer(stillCleared);
        ui->undoButton->click();
        stillCleared();
        QCOMPARE(stack->index(), index);
        QVERIFY(!stack->canRedo());
        QVERIFY(ui->redoButton->styleSheet().contains("Redo_idle.png"));
        QVERIFY(ui->undoButton->styleSheet().contains("Undo.png"));
        QCOMPARE(answerer.titles(), QStringList{"UNDO NOT POSSIBLE"});
        QVERIFY2(units.differs(1).isEmpty(), qPrintable(units.differs(1)));
    }

    // Unit 2's input 1 dropped in the table, UNDO; unit 2 then taken out
    // of the system in the multi-unit setup (unit 1's send pass
    // UNASSIGNED). REDO would place gear of a unit out of the system: it is
    // refused, as a prompt says, and the input stays in the list.
    void redoRefusedForAUnitOutOfTheSystem()
    {
        const int unit2Input1 = 2 * DEVICES_PER_UNIT;
        FrontJackUnits units;
        QVERIFY(units.start(false, false));
        MainWindow &window = *units.window;
        const QDevice *input = window.getDeviceList()->at(unit2Input1);
        Unit *second = window.getUnitList()->list().at(1);
        QVERIFY(second->isEnabled());
        dropFromList(window, unit2Input1, 1, 0);
        QCOMPARE(input->row(), 1);
        window.getUI()->undoButton->click();
        QCOMPARE(input->row(), -1);

        MultiunitDialog *dialog = openMultiUnitSetup(window);
        QVERIFY(dialog);
        choosePass(*dialog, 1, "UNASSIGNED");
        QTest::keyClick(dialog, Qt::Key_Return); // SAVE
        QTRY_VERIFY_WITH_TIMEOUT(dialog->isHidden(), waitMs(5000));
        QVERIFY(!second->isEnabled());

        QUndoStack *stack = window.undoStack();
        QVERIFY(stack->canRedo());
        const int index = stack->index();
        PromptAnswerer answerer({PromptAnswerer::ClickYes});
        window.getUI()->redoButton->click();
        QCOMPARE(input->row(), -1);
        QCOMPARE(stack->index(), index);
        QCOMPARE(answerer.titles(), QStringList{"REDO NOT POSSIBLE"});
        const QString shown = placementsShownProblem(window);
        QVERIFY2(shown.isEmpty(), qPrintable(shown));
        QVERIFY2(units.differs(1).isEmpty(), qPrintable(units.differs(1)));
    }
};

QTEST_MAIN(TestUndoAfterChanges)
#include "tst_undoafterchanges.moc"
