#include <QtTest>

#include "app/mainwindow.h"
#include "app/mainwindowform.h"
#include "dialogs/hardwaresetupdialog.h"
#include "filedialoganswerer.h"
#include "frontjackunits.h"
#include "hardwaresetupdriver.h"
#include "kit/globals.h"
#include "model/devicelist.h"
#include "model/qdevice.h"
#include "model/qmylistwidget.h"
#include "promptanswerer.h"
#include "routingfixture.h"
#include "testwait.h"
#include "unitstateoracle.h"

#include <QCheckBox>
#include <QPushButton>
#include <QSettings>
#include <QUndoStack>

namespace {
// Unit 1's devices of the positions with rack numbers 1, 2 and 3.
constexpr int kInput1 = 0;
constexpr int kOutput2 = 3;
constexpr int kOutput3 = 5;
constexpr int kInput3 = 4;
constexpr int kOutput5 = 9;

// The hardware setup's lock switch of the position whose input is
// `inputId` clicked, SAVE.
void toggleLock(MainWindow &window, int inputId)
{
    HardwareSetupDriver setup(window);
    QVERIFY(setup.open());
    setup.rowSwitch(inputId, "lockBox")->click();
    QVERIFY(setup.save());
}

// The hardware setup as the user leaves it: position 3 unlocked, position
// 2 locked (`lock2`), output 2 PAIRed with output 3, SAVE.
void pairOutputs2And3(MainWindow &window, bool lock2)
{
    HardwareSetupDriver setup(window);
    QVERIFY(setup.open());
    setup.rowSwitch(4, "lockBox")->click();
    if (!lock2)
        setup.rowSwitch(2, "lockBox")->click();
    setup.rowSwitch(2, "outputPairBox")->click();
    QVERIFY(setup.save());
    QVERIFY(window.getDeviceList()->at(kOutput2)->getPairedDown());
    QVERIFY(window.getDeviceList()->at(kOutput3)->getPairedUp());
}

// The program closed (the table's changes not saved) and started again.
void closeAndStartAgain(FrontJackUnits &units)
{
    PromptAnswerer answerer({PromptAnswerer::ClickNo});
    QVERIFY(units.window->close());
    QVERIFY(answerer.unexpected() == 0);
    QVERIFY(units.restart());
}

// A device dragged from the list with Shift held: it leaves its group.
void shiftDropFromList(MainWindow &window, int id, int row, int col)
{
    QWidget receiver;
    QTest::keyPress(&receiver, Qt::Key_Shift, Qt::ShiftModifier);
    dropFromList(window, id, row, col);
    QTest::keyRelease(&receiver, Qt::Key_Shift, Qt::NoModifier);
}

// The routing saved with the SAVE button; a first SAVE asks for a name.
void saveAs(MainWindow &window, const QString &name)
{
    FileDialogAnswerer files({folder() + "/" + name});
    window.saveRoutingSlot();
    QCOMPARE(files.titles(), QStringList{"Save as"});
}

// Empty when the table and the hardware list as drawn agree with the
// devices and unit 1 holds what the screen shows.
QString screenAndUnitProblems(FrontJackUnits &units)
{
    QStringList problems;
    for (const QString &problem : {placementsShownProblem(*units.window), units.differs(1)}) {
        if (!problem.isEmpty())
            problems << problem;
    }
    return problems.join('\n');
}
} // namespace

// A routing SAVE leaves the table and the units as they are, and what the
// table held when it was saved comes back: by a recall, a quick strip or
// the program started again. The gear of interest: output 3, PAIRed with
// output 2, whose input holds the position's lock (the input stands for
// that gear, so output 2 is never in the table).
class TestRoutingSaveKeeps : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QCoreApplication::setOrganizationName("Tarsel Audio");
        QCoreApplication::setApplicationName("TarselOrbik");
        nameTheProgram();
    }

    void init()
    {
        SHOW_ANIMATIONS = true; // 1 ms fades
        clearRoutingsAndStore();
        qunsetenv("ORBIK_EXTRA_PORTS");
    }

    void saveChangesNothing_data()
    {
        QTest::addColumn<bool>("startedAgain");
        QTest::newRow("described in this run") << false;
        // The description loaded at start counts as the committed one: no
        // edit of the hardware setup is pending that the SAVE would commit.
        QTest::newRow("described before the program started") << true;
    }

    // Input 1 in rack 1 of path 2, output 3 under it (output 2, its group's
    // head, would take path 1): the SAVE keeps output 3 there and at the
    // unit, and records no undo step.
    void saveChangesNothing()
    {
        QFETCH(bool, startedAgain);
        FrontJackUnits units;
        QVERIFY(units.start(false, false));
        pairOutputs2And3(*units.window, true);
        if (startedAgain)
            closeAndStartAgain(units);
        MainWindow &window = *units.window;
        dropFromList(window, kInput1, 1, 2);
        dropFromList(window, kOutput3, 3, 2);
        QTRY_COMPARE_WITH_TIMEOUT(heldState(units.sim(1)).routes.value(3), 1, waitMs(5000));
        const Cells before = cellsOf(window, {kInput1, kOutput2, kOutput3});
        const int steps = window.undoStack()->count();

        saveAs(window, "Kept");
        QCOMPARE(cellsOf(window, {kInput1, kOutput2, kOutput3}), before);
        QCOMPARE(window.undoStack()->count(), steps);
        const QString problems = screenAndUnitProblems(units);
        QVERIFY2(problems.isEmpty(), qPrintable(problems));
        QCOMPARE(heldState(units.sim(1)).routes.value(3), 1);
    }

    void savedTableComesBack_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("recalled from the routings list") << "list";
        QTest::newRow("recalled by a quick strip") << "strip";
        QTest::newRow("the program started again") << "start";
    }

    // Output 3 dropped with Shift under input 1 (it leaves output 2's
    // group), the routing saved; after CLEAR ALL PATHS the routing comes
    // back with output 3 in its cell, still apart from its group, and the
    // unit is given 3<1 again.
    void savedTableComesBack()
    {
        QFETCH(QString, how);
        FrontJackUnits units;
        QVERIFY(units.start(false, false));
        pairOutputs2And3(*units.window, true);
        dropFromList(*units.window, kInput1, 1, 2);
        shiftDropFromList(*units.window, kOutput3, 3, 2);
        QVERIFY(!units.window->getDeviceList()->at(kOutput3)->getMoveTogether());
        QTRY_COMPARE_WITH_TIMEOUT(heldState(units.sim(1)).routes.value(3), 1, waitMs(5000));
        saveAs(*units.window, "Split");
        const Cells saved = cellsOf(*units.window, {kInput1, kOutput2, kOutput3});
        {
            PromptAnswerer answerer({PromptAnswerer::ClickYes});
            units.window->clearAllPathsSlot();
        }
        QTRY_VERIFY_WITH_TIMEOUT(!heldState(units.sim(1)).routes.contains(3), waitMs(5000));

        if (how == "list") {
            PromptAnswerer answerer({PromptAnswerer::ClickNo}); // DISCARD the clearing
            units.window->loadRoutingFromName("Split");
        } else if (how == "strip") {
            units.window->getSettings()->setValue("quick strip/1", "Split");
            units.window->loadQuickStrip();
            PromptAnswerer answerer({PromptAnswerer::ClickNo});
            units.window->getUI()->quickStripButton1->click();
        } else {
            units.window->getSettings()->setValue("Globals/DefaultRouting", "Split");
            closeAndStartAgain(units);
        }
        MainWindow &window = *units.window;
        QCOMPARE(cellsOf(window, {kInput1, kOutput2, kOutput3}), saved);
        QVERIFY(!window.getDeviceList()->at(kOutput3)->getMoveTogether());
        QTRY_COMPARE_WITH_TIMEOUT(heldState(units.sim(1)).routes.value(3), 1, waitMs(5000));
        const QString problems = screenAndUnitProblems(units);
        QVERIFY2(problems.isEmpty(), qPrintable(problems));
    }

    // Output 3 under input 1 (position 3 unlocked) saved; then position 3
    // locked in the hardware setup, which takes output 3 out. The recall
    // brings the routing's own description of the gear it places (position
    // 3 unlocked) and output 3 back in its cell, and the unit gets 3<1.
    void recallBringsBackAnOutputLockedSince()
    {
        FrontJackUnits units;
        QVERIFY(units.start(false, false));
        MainWindow &window = *units.window;
        const auto lock3 = [&window] {
            HardwareSetupDriver setup(window);
            QVERIFY(setup.open());
            setup.rowSwitch(4, "lockBox")->click();
            QVERIFY(setup.save());
        };
        lock3(); // unlocked
        dropFromList(window, kInput1, 1, 0);
        dropFromList(window, kOutput3, 3, 0);
        saveAs(window, "Unlocked");
        const Cells saved = cellsOf(window, {kInput1, kOutput3});
        lock3(); // locked again
        QCOMPARE(window.getDeviceList()->at(kOutput3)->row(), -1);
        QTRY_VERIFY_WITH_TIMEOUT(!heldState(units.sim(1)).routes.contains(3), waitMs(5000));
        {
            PromptAnswerer answerer({PromptAnswerer::ClickNo}); // DISCARD
            window.loadRoutingFromName("Unlocked");
        }
        QCOMPARE(cellsOf(window, {kInput1, kOutput3}), saved);
        QVERIFY(!window.getDeviceList()->at(4)->isInputAndConnected());
        QTRY_COMPARE_WITH_TIMEOUT(heldState(units.sim(1)).routes.value(3), 1, waitMs(5000));
        const QString problems = screenAndUnitProblems(units);
        QVERIFY2(problems.isEmpty(), qPrintable(problems));
    }

    void recallBringsBackTheLockOfItsGear_data()
    {
        QTest::addColumn<bool>("lockedInL");
        QTest::addColumn<QString>("changedBy");
        QTest::newRow("unlocked since by another routing recalled") << true << "recall";
        QTest::newRow("unlocked since by a hardware list imported") << true << "import";
        QTest::newRow("unlocked since in the stored list, at start") << true << "start";
        QTest::newRow("locked since in the hardware setup") << false << "setup";
    }

    // Routing L: input 1, input 3, output 5, down path 1. With position 3
    // locked (input 3 one piece of gear for both sides) the unit holds 3<1
    // and 5<3, without it 5<3 alone. The lock is changed afterwards; L
    // recalled (PROCEED at the warning) brings it back as saved: the table,
    // the hardware list showing position 3 once or twice, the unit's routes
    // and the next SAVE.
    void recallBringsBackTheLockOfItsGear()
    {
        QFETCH(bool, lockedInL);
        QFETCH(QString, changedBy);
        FrontJackUnits units;
        QVERIFY(units.start(false, false));
        toggleLock(*units.window, 8); // output 5 is gear of its own
        if (!lockedInL)
            toggleLock(*units.window, kInput3);
        dropFromList(*units.window, kInput1, 1, 0);
        dropFromList(*units.window, kInput3, 3, 0);
        dropFromList(*units.window, kOutput5, 5, 0);
        QTRY_COMPARE_WITH_TIMEOUT(heldState(units.sim(1)).routes.value(5), 3, waitMs(5000));
        QCOMPARE(heldState(units.sim(1)).routes.contains(3), lockedInL);
        saveAs(*units.window, "L");
        const QVector<int> gear{kInput1, kInput3, kOutput3, kOutput5};
        const Cells saved = cellsOf(*units.window, gear);

        QStringList prompts{"ROUTING CHANGED WARNING", "STORED ROUTING WARNING"};
        if (changedBy == "recall") {
            // "Alone" has output 3 under input 1 and input 3 atop path 2.
            {
                PromptAnswerer answerer({PromptAnswerer::ClickYes});
                units.window->clearAllPathsSlot();
            }
            toggleLock(*units.window, kInput3);
            dropFromList(*units.window, kInput1, 1, 0);
            dropFromList(*units.window, kOutput3, 3, 0);
            dropFromList(*units.window, kInput3, 1, 2);
            saveAs(*units.window, "Alone");
            toggleLock(*units.window, kInput3);
            PromptAnswerer answerer({PromptAnswerer::ClickNo, PromptAnswerer::ClickYes});
            units.window->loadRoutingFromName("Alone");
            QCOMPARE(answerer.titles(), prompts);
            QCOMPARE(units.window->getDeviceList()->at(kOutput3)->row(), 3);
            prompts.removeFirst();
        } else if (changedBy == "import") {
            HardwareSetupDriver setup(*units.window);
            QVERIFY(setup.open());
            QVERIFY(
                setup.importEdited({{"Devices/5/ioLocked", false}, {"Devices/6/ioLocked", false}}));
            QVERIFY(setup.save());
            prompts.removeFirst();
        } else {
            toggleLock(*units.window, kInput3);
            if (changedBy == "start")
                prompts.first() = "SAVE ACTIVATE ROUTING";
        }
        {
            // The table's changes not saved, PROCEED with the stored hardware.
            PromptAnswerer answerer({});
            for (const QString &prompt : qAsConst(prompts))
                answerer.enqueue(prompt == "STORED ROUTING WARNING" ? PromptAnswerer::ClickYes
                                                                    : PromptAnswerer::ClickNo);
            if (changedBy == "start") {
                units.window->getSettings()->setValue("Globals/DefaultRouting", "L");
                QVERIFY(units.window->close());
                QVERIFY(units.restart());
            } else {
                QCOMPARE(units.window->getUI()->_hardwareList->isRowHidden(kOutput3), !lockedInL);
                units.window->loadRoutingFromName("L");
            }
            QCOMPARE(answerer.titles(), prompts);
        }

        MainWindow &window = *units.window;
        QCOMPARE(cellsOf(window, gear), saved);
        // Locked, position 3 shows once: input 3 stands for both sides.
        QCOMPARE(window.getUI()->_hardwareList->isRowHidden(kOutput3), lockedInL);
        // Output 3 may hold 3<1 from before the recall: wait for 5<3 as well.
        QTRY_COMPARE_WITH_TIMEOUT(heldState(units.sim(1)).routes.value(5), 3, waitMs(5000));
        QTRY_COMPARE_WITH_TIMEOUT(heldState(units.sim(1)).routes.contains(3), lockedInL,
                                  waitMs(5000));
        QCOMPARE(heldState(units.sim(1)).routes.value(3, 1), 1);
        const QString problems = screenAndUnitProblems(units);
        QVERIFY2(problems.isEmpty(), qPrintable(problems));

        {
            PromptAnswerer answerer({PromptAnswerer::ClickYes}); // OVERWRITE: PROCEED
            window.saveRoutingSlot();
            QCOMPARE(answerer.titles(), QStringList{"OVERWRITE EXISTING ROUTINGS"});
        }
        QSettings file(folder() + "/L.tarsel", QSettings::IniFormat);
        QCOMPARE(file.value("Devices/5/ioLocked").toBool(), lockedInL);
        QCOMPARE(file.value("Devices/5/row").toInt(), 3);
    }

    // Output 2 dropped with its group (output 3 beside it), then position
    // 2 locked in the hardware setup: the SAVE takes output 2 out of the
    // table, for its input now stands for it; output 3 stays where it is.
    void lockTakesOutOnlyItsOutput()
    {
        FrontJackUnits units;
        QVERIFY(units.start(false, false));
        MainWindow &window = *units.window;
        pairOutputs2And3(window, false);
        dropFromList(window, kInput1, 1, 0);
        dropFromList(window, kOutput2, 3, 0);
        QCOMPARE(cellsOf(window, {kOutput2, kOutput3}),
                 (Cells{{kOutput2, {3, 0}}, {kOutput3, {3, 2}}}));
        {
            HardwareSetupDriver setup(window);
            QVERIFY(setup.open());
            setup.rowSwitch(2, "lockBox")->click();
            QVERIFY(setup.save());
        }
        QCOMPARE(cellsOf(window, {kOutput2, kOutput3}),
                 (Cells{{kOutput2, {-1, -1}}, {kOutput3, {3, 2}}}));
        const QString problems = screenAndUnitProblems(units);
        QVERIFY2(problems.isEmpty(), qPrintable(problems));
    }
};

QTEST_MAIN(TestRoutingSaveKeeps)
#include "tst_routingsavekeeps.moc"
