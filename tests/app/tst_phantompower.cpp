#include <QtTest>

#include "devicesfixture.h"
#include "frontjackunits.h"
#include "gridwindow.h"
#include "promptanswerer.h"
#include "simunit.h"
#include "testwait.h"
#include "unitstateoracle.h"

#include "app/mainwindow.h"
#include "app/mainwindowform.h"
#include "kit/button48v.h"
#include "kit/globals.h"
#include "link/unit.h"
#include "model/devicelist.h"
#include "model/movedevicecommand.h"
#include "model/qdevice.h"

#include <QCheckBox>
#include <QSettings>
#include <QUndoStack>

namespace {
// Device id of input `position` (1-based) of the unit in `slot`.
int inputId(int slot, int position)
{
    return 2 * ((slot - 1) * DEVICES_PER_UNIT + position - 1);
}

QList<int> sorted(const QSet<int> &channels)
{
    QList<int> list = channels.values();
    std::sort(list.begin(), list.end());
    return list;
}
} // namespace

// 48 V is what a studio must never get wrong: a unit powers exactly the
// inputs the screen shows powered, from the first state the window sends it
// (a unit keeps its 48 V while no program drives it) to a unit of another
// model taking the slot; and one rule says when a path's 48 V may be on.
class TestPhantomPower : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QCoreApplication::setOrganizationName("Tarsel Audio");
        QCoreApplication::setApplicationName("TarselOrbik");
        SHOW_ANIMATIONS = true; // 1 ms fades
    }

    // A unit that comes with a state of its own (from before the program
    // started, or from another computer: routes, 48 V on rear inputs and
    // front jacks, the front switches on) holds what the screen shows once
    // the window has sent it its first state: no 48 V at all.
    void firstStateReplacesWhatTheUnitHeld_data()
    {
        QTest::addColumn<int>("ioCount");
        QTest::addColumn<QSet<int>>("held"); // channels as the unit numbers them
        QTest::newRow("96: rear 90, front 97 and 98") << 96 << QSet<int>{90, 97, 98};
        QTest::newRow("64: rear 1, front 98") << 64 << QSet<int>{2, 98};
        QTest::newRow("32: rear 5, front 33 and 34") << 32 << QSet<int>{5, 33, 34};
        QTest::newRow("16: rear 16, front 17") << 16 << QSet<int>{16, 17};
    }
    void firstStateReplacesWhatTheUnitHeld()
    {
        QFETCH(int, ioCount);
        QFETCH(QSet<int>, held);
        QSettings().clear();
        QSettings().setValue("oncePerVersion/versionINTmulti", APP_VERSION_INT);
        SimUnit sim(ioCount, "UN0001");
        sim.setHeldState({{3, 5}, {7, 1}}, held, true, true, false);
        QVERIFY(sim.plug());
        qputenv("ORBIK_EXTRA_PORTS", sim.portsEntry().toLocal8Bit());
        MainWindow window;
        Unit *unit = window.getUnitList()->list().at(0);
        QTRY_VERIFY_WITH_TIMEOUT(unit->getSerialNumber() == "UN0001"
                                     && sim.frameTexts().contains("SO,0"),
                                 waitMs(10000));
        // All sent so far has arrived once a route command sent now has.
        unit->sendRouteCommand(ioCount, ioCount, false);
        QTRY_VERIFY_WITH_TIMEOUT(sim.frameTexts().contains(QString("SR,%1,%1,0").arg(ioCount)),
                                 waitMs(5000));
        QCOMPARE(heldState(sim), expectedState(window, 1));
        QVERIFY(sim.phantomChannels().isEmpty());
        qunsetenv("ORBIK_EXTRA_PORTS");
    }

    // 48 V on path 3 (its first device on input 90 of the 96-I/O unit), the
    // program closed (DON'T SAVE) and started again: the table comes back
    // with no 48 V, and the unit, which kept its 48 V meanwhile, is told so.
    void restartTakesThe48vTheScreenNoLongerShows()
    {
        FrontJackUnits units;
        QVERIFY(units.start(true, false));
        DevicesFixture::loadDescription(*units.window->getDeviceList(),
                                        {{inputId(1, 90), {{"allow48v", true}}}});
        units.place48v(inputId(1, 90), 3);
        QCOMPARE(units.takeCommands(1), QStringList{"SP,90,1"});
        QCOMPARE(units.zo.phantomChannels(), QSet<int>{90});

        PromptAnswerer answerer({PromptAnswerer::ClickNo});
        QVERIFY(units.window->close());
        QCOMPARE(answerer.titles(), QStringList{"SAVE ACTIVATE ROUTING"});
        QVERIFY(units.restart());
        QCOMPARE(units.window->chain48vOn.count(true), 0);
        QVERIFY2(units.differs(1).isEmpty(), qPrintable(units.differs(1)));
        QVERIFY(units.zo.phantomChannels().isEmpty());
    }

    // A 96-I/O unit in slot 1, a 32-I/O unit in slot 2, FRONT INPUTS on and
    // 48 V on an input of slot 2. The units swap slots: the 96-I/O unit
    // powers the same input in its own numbering (input 31 is a rear input
    // on it; input 2 is its engaged front jack 2), the 32-I/O unit powers
    // nothing of it any more, and the path's 48 V button switches it off,
    // also after a replug.
    void swappedModelsPowerTheInputTheScreenShows_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("before"); // the 32-I/O unit's channel
        QTest::addColumn<int>("after");  // the 96-I/O unit's channel
        QTest::newRow("input 31, a front jack of the 32-I/O unit") << 31 << 33 << 31;
        QTest::newRow("input 2, a front jack of the 96-I/O unit") << 2 << 2 << 98;
    }
    void swappedModelsPowerTheInputTheScreenShows()
    {
        QFETCH(int, position);
        QFETCH(int, before);
        QFETCH(int, after);
        FrontJackUnits units;
        QVERIFY(units.start(true, true));
        MainWindow &window = *units.window;
        DevicesFixture::loadDescription(*window.getDeviceList(),
                                        {{inputId(2, position), {{"allow48v", true}}}});
        window.getUI()->frontInputsCheckBox->setChecked(true);
        QCOMPARE(units.takeCommands(2), QStringList{"SI,1"});
        units.place48v(inputId(2, position), 1);
        QCOMPARE(units.takeCommands(2), QStringList{QString("SP,%1,1").arg(before)});

        QVERIFY(units.swapUnits());
        QCOMPARE(units.window->getUnitList()->list().at(1)->getSerialNumber(), QString("ZO0001"));
        QVERIFY2(units.differs(1).isEmpty(), qPrintable(units.differs(1)));
        QVERIFY2(units.differs(2).isEmpty(), qPrintable(units.differs(2)));
        QCOMPARE(sorted(units.zo.phantomChannels()), QList<int>{after});
        QVERIFY(units.orbik.phantomChannels().isEmpty());

        window.chain48vButtons.at(0)->setOn(false);
        QVERIFY2(units.differs(2).isEmpty(), qPrintable(units.differs(2)));
        QVERIFY(units.zo.phantomChannels().isEmpty());

        QVERIFY(units.unplug(units.zo));
        QVERIFY(units.plugIn(units.zo));
        QVERIFY2(units.differs(2).isEmpty(), qPrintable(units.differs(2)));
        QVERIFY(units.zo.phantomChannels().isEmpty());
    }

    // The one rule of a path's 48 V: it may be on only while the path's
    // first rack space holds a device that takes 48 V and the master 48 V is
    // on. The button is drawn by it (shown, unless the buttons show
    // automatically, only where 48 V may be on), and the hardware setup's
    // SAVE switches off where it is not met.
    void path48vRule_data()
    {
        QTest::addColumn<QString>("first"); // "none", "refusing", "taking"
        QTest::addColumn<bool>("master");
        QTest::addColumn<bool>("lastPath");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("empty first rack space") << "none" << true << false << false;
        QTest::newRow("first device refusing 48 V") << "refusing" << true << false << false;
        QTest::newRow("first device taking 48 V") << "taking" << true << false << true;
        QTest::newRow("master 48 V off") << "taking" << false << false << false;
        QTest::newRow("the last path") << "taking" << true << true << true;
        QTest::newRow("the last path, empty") << "none" << true << true << false;
    }
    void path48vRule()
    {
        QFETCH(QString, first);
        QFETCH(bool, master);
        QFETCH(bool, lastPath);
        QFETCH(bool, allowed);
        QSettings().clear(); // the 48 V buttons show by the rule (AUTO-DISPLAY on)
        GridWindow grid({32});
        MainWindow &window = grid.window;
        const int paths = window.chain48vOn.size();
        const int path = lastPath ? paths - 1 : 1;
        // A device that takes 48 V on every other path's first rack space,
        // so a rule that looks at another path's column shows.
        DevicesFixture::loadDescription(*window.getDeviceList(),
                                        {{inputId(1, 1), {{"allow48v", true}}},
                                         {inputId(1, 2), {{"allow48v", true}}},
                                         {inputId(1, 3), {{"allow48v", first == "taking"}}}});
        const int neighbour = lastPath ? path - 1 : path + 1;
        window.undoStack()->push(new MoveDeviceCommand(grid.device(inputId(1, 1)), 1, 0));
        window.undoStack()->push(
            new MoveDeviceCommand(grid.device(inputId(1, 2)), 1, 2 * neighbour));
        if (first != "none")
            window.undoStack()->push(
                new MoveDeviceCommand(grid.device(inputId(1, 3)), 1, 2 * path));
        window.ensurePathControls(2 * path);
        IS_MASTER_48V_ON = master;
        QDevice *any = grid.device(0);
        QCOMPARE(any->path48vAllowed(path), allowed);

        // Drawn: the button shows where 48 V may be on.
        any->updateAllPand48vSigns();
        Button48v *button = window.chain48vButtons.at(path);
        QVERIFY(button);
        QCOMPARE(button->isHidden(), !allowed);

        // SAVE of the hardware setup: a path whose 48 V is on keeps it only
        // where the rule is met.
        button->setOn(true);
        window.chain48vOn[path] = true;
        window.onHardwareSetupSaved();
        QCOMPARE(window.chain48vOn.at(path), allowed);
        QCOMPARE(window.chain48vButtons.at(path)->isOn(), allowed);
        IS_MASTER_48V_ON = true;
    }
};

QTEST_MAIN(TestPhantomPower)
#include "tst_phantompower.moc"
