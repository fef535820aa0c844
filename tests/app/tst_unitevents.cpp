#include <QtTest>

#include "app/mainwindow.h"
#include "app/mainwindowform.h"
#include "devicesfixture.h"
#include "dialogs/multiunitdialog.h"
#include "framefilter.h"
#include "frontjackunits.h"
#include "gridwindow.h"
#include "kit/button48v.h"
#include "kit/elidedlabel.h"
#include "kit/globals.h"
#include "kit/promptdialog.h"
#include "link/communicator.h"
#include "link/unit.h"
#include "model/devicelist.h"
#include "model/movedevicecommand.h"
#include "model/qdevice.h"
#include "model/routing.h"
#include "multiunitsetupdriver.h"
#include "promptanswerer.h"
#include "routingfixture.h"
#include "simunit.h"
#include "slotoneunit.h"
#include "testwait.h"
#include "unitstateoracle.h"

#include <QCheckBox>
#include <QGraphicsColorizeEffect>
#include <QLabel>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QTranslator>
#include <QUndoStack>

namespace {
// The pre-sleep timer and the one-minute countdown timer of a window.
QTimer *windowTimer(MainWindow &window, bool countdown)
{
    for (QTimer *timer : window.findChildren<QTimer *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (timer->isSingleShot() && (timer->interval() == 60000) == countdown)
            return timer;
    }
    return nullptr;
}

// Another language, without depending on the compiled translations: every
// text of the main window, marked.
class MarkedMainWindowTexts : public QTranslator
{
public:
    QString translate(const char *context, const char *source, const char *, int) const override
    {
        return qstrcmp(context, "MainWindow") == 0 ? "FR " + QString::fromUtf8(source) : QString();
    }
    bool isEmpty() const override { return false; }
};

int count(const QStringList &frames, const QString &text)
{
    return static_cast<int>(std::count(frames.begin(), frames.end(), text));
}

} // namespace

// The main window's reactions to its bottom-bar switches and to the units:
// front I/O notice and 48 V, the sleep countdown, sleep and wake, the awake
// display.
class TestUnitEvents : public QObject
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

    void frontInputsNoticeAnd48v_data()
    {
        QTest::addColumn<QVector<int>>("ioCounts");
        QTest::addColumn<QVector<int>>("frontUnits");
        QTest::addColumn<QString>("labels");
        QTest::addColumn<QVector<int>>("frontJackIds");
        QTest::addColumn<bool>("silenced");
        QTest::newRow("32 in slot 2") << QVector<int>{96, 32} << QVector<int>{2} << " 31/32"
                                      << QVector<int>{252, 254} << false;
        QTest::newRow("64") << QVector<int>{64} << QVector<int>{1} << " 1/2" << QVector<int>{0, 2} << false;
        QTest::newRow("two 16, label once") << QVector<int>{16, 16} << QVector<int>{1, 2} << " 16"
                                            << QVector<int>{30, 222} << false;
        QTest::newRow("32 and 96") << QVector<int>{32, 96} << QVector<int>{1, 2} << " 31/32 1/2"
                                   << QVector<int>{60, 62, 192, 194} << false;
        QTest::newRow("do not show again") << QVector<int>{64} << QVector<int>{1} << " 1/2"
                                           << QVector<int>{0, 2} << true;
    }

    // The notice names the switched jacks; 48 V goes off on them whichever
    // way the switch goes (before the notice waits for its answer), and
    // unchecking shows nothing.
    void frontInputsNoticeAnd48v()
    {
        QFETCH(QVector<int>, ioCounts);
        QFETCH(QVector<int>, frontUnits);
        QFETCH(QString, labels);
        QFETCH(QVector<int>, frontJackIds);
        QFETCH(bool, silenced);
        QSettings().setValue("Globals/FrontNoShow", silenced ? 2 : 0);
        GridWindow grid(ioCounts);
        MainWindow &w = grid.window;
        for (int number = 1; number <= UNITS_NUMBER; ++number)
            grid.unit(number)->setFrontIOEnable(frontUnits.contains(number));
        // Every front jack in rack space 1 with its path's 48 V on.
        auto allOn = [&] {
            for (int k = 0; k < frontJackIds.size(); ++k) {
                w.chain48vButtons.at(k)->setOn(true);
                QVERIFY(w.chain48vButtons.at(k)->isOn());
            }
        };
        for (int k = 0; k < frontJackIds.size(); ++k)
            grid.device(frontJackIds.at(k))->changeTablePosition(1, 2 * k, false);
        allOn();

        PromptAnswerer answerer(silenced ? QList<PromptAnswerer::Answer>{}
                                         : QList<PromptAnswerer::Answer>{PromptAnswerer::ClickYes});
        QVector<bool> onWhilePrompted;
        answerer.setBeforeAnswer([&] {
            for (int k = 0; k < frontJackIds.size(); ++k)
                onWhilePrompted << w.chain48vButtons.at(k)->isOn();
        });
        grid.ui->frontInputsCheckBox->setChecked(true);
        if (!silenced)
            QCOMPARE(onWhilePrompted, QVector<bool>(frontJackIds.size(), false));
        QCOMPARE(answerer.answered(), silenced ? 0 : 1);
        QCOMPARE(answerer.unexpected(), 0);
        if (!silenced) {
            QCOMPARE(answerer.titles(), QStringList{"FRONT INPUT OUTPUT ENGAGED"});
            QVERIFY2(answerer.texts().first().contains("PLEASE NOTE INPUTS" + labels + "\n"),
                     qPrintable(answerer.texts().first()));
        }
        for (int k = 0; k < frontJackIds.size(); ++k)
            QVERIFY2(!w.chain48vButtons.at(k)->isOn(), qPrintable(QString::number(frontJackIds.at(k))));

        allOn();
        grid.ui->frontInputsCheckBox->setChecked(false);
        QCOMPARE(answerer.answered(), silenced ? 0 : 1);
        for (int k = 0; k < frontJackIds.size(); ++k)
            QVERIFY(!w.chain48vButtons.at(k)->isOn());
    }

    // What the units receive when FRONT INPUTS is switched, with 48 V on the
    // first front jack of both units (unit 1 rack 1 on path 1, unit 2 rack
    // 31 on path 2) and front I/O enabled on one of them: that unit switches
    // its jacks and has their 48 V, rear and front channel, taken off; the
    // other unit is told "off" and keeps its 48 V.
    void frontInputsSwitchCommands_data()
    {
        QTest::addColumn<int>("engaged");
        QTest::addColumn<QStringList>("switchedOn");
        QTest::addColumn<QString>("front48vOn");
        QTest::addColumn<QStringList>("switchedOff");
        QTest::addColumn<QString>("otherRear");
        QTest::newRow("96 I/O engaged")
            << 1 << QStringList{"SI,1", "SP,2,0", "SP,97,0"} << "SP,97,1"
            << QStringList{"SI,0", "SP,2,0", "SP,97,0"} << "SP,31";
        QTest::newRow("32 I/O engaged")
            << 2 << QStringList{"SI,1", "SP,31,0", "SP,33,0"} << "SP,33,1"
            << QStringList{"SI,0", "SP,31,0", "SP,33,0"} << "SP,2";
    }

    void frontInputsSwitchCommands()
    {
        QFETCH(int, engaged);
        QFETCH(QStringList, switchedOn);
        QFETCH(QString, front48vOn);
        QFETCH(QStringList, switchedOff);
        QFETCH(QString, otherRear);
        const int other = 3 - engaged;
        FrontJackUnits units;
        QVERIFY(units.start(engaged == 1, engaged == 2));
        MainWindow &window = *units.window;
        units.place48v(0, 1);
        units.place48v(252, 2);
        // Input 1 of a 96-I/O unit is its channel 2.
        QCOMPARE(units.takeCommands(1), QStringList{"SP,2,1"});
        QCOMPARE(units.takeCommands(2), QStringList{"SP,31,1"});
        const QSet<int> otherHeld = units.sim(other).phantomChannels();
        QVERIFY(!otherHeld.isEmpty());

        window.getUI()->frontInputsCheckBox->setChecked(true);
        QCOMPARE(units.takeCommands(engaged), switchedOn);
        QCOMPARE(units.takeCommands(other), QStringList{"SI,0"});
        QVERIFY(window.chain48vButtons.at(other - 1)->isOn());

        // The other unit's front I/O flag is off: its jack stays a rear
        // input, and so does its 48 V.
        window.chain48vButtons.at(other - 1)->setOn(false);
        window.chain48vButtons.at(other - 1)->setOn(true);
        QCOMPARE(units.takeCommands(other), (QStringList{otherRear + ",0", otherRear + ",1"}));

        // An engaged jack's 48 V goes to its front channel.
        window.chain48vButtons.at(engaged - 1)->setOn(true);
        QCOMPARE(units.takeCommands(engaged), QStringList{front48vOn});

        window.getUI()->frontInputsCheckBox->setChecked(false);
        QCOMPARE(units.takeCommands(engaged), switchedOff);
        QCOMPARE(units.takeCommands(other), QStringList{"SI,0"});
        QCOMPARE(units.sim(other).phantomChannels(), otherHeld);
        QVERIFY(window.chain48vButtons.at(other - 1)->isOn());
    }

    // A routing saved while unit 2's front I/O flag was on, recalled after
    // the flag went off: the recall gives the flag back, and the unit
    // follows the FRONT INPUTS switch at once, not at its next re-send.
    void recalledFrontIOFlagReachesTheUnit()
    {
        FrontJackUnits units;
        QVERIFY(units.start(true, true));
        MainWindow &window = *units.window;
        window.getUI()->frontInputsCheckBox->setChecked(true);
        QCOMPARE(units.takeCommands(2), QStringList{"SI,1"});
        QVERIFY(window.writeRoutingsToFile("FRONT RECALL", false));
        Unit *orbik = window.getUnitList()->list().at(1);
        // As the preferences leave it: the flag off in the store too, where
        // a late start-up step may read it again.
        window.getSettings()->setValue("Units/2/frontIOEnable", false);
        orbik->setFrontIOEnable(false);
        orbik->frontInputsChangeHandler(Qt::Checked);
        QCOMPARE(units.takeCommands(2), QStringList{"SI,0"});

        PromptAnswerer answerer({});
        window.loadRoutingFromName("FRONT RECALL");
        QCOMPARE(answerer.unexpected(), 0);
        QVERIFY(orbik->getFrontIOEnable());
        QCOMPARE(units.takeCommands(2), QStringList{"SI,1"});
        QVERIFY(units.sim(2).frontInputs());
    }

    void frontOutputsNoticeLeaves48v()
    {
        GridWindow grid({64});
        grid.unit(1)->setFrontIOEnable(true);
        grid.device(0)->changeTablePosition(1, 0, false);
        grid.window.chain48vButtons.at(0)->setOn(true);
        PromptAnswerer answerer({PromptAnswerer::ClickYes});
        grid.ui->frontOutputsCheckBox->setChecked(true);
        QCOMPARE(answerer.answered(), 1);
        QVERIFY2(answerer.texts().first().contains("PLEASE NOTE OUTPUTS 1/2\n"), qPrintable(answerer.texts().first().toUtf8().toHex()));
        QVERIFY(grid.window.chain48vButtons.at(0)->isOn());
    }

    // A 32-I/O unit's input 31, an I/O-locked front jack, below its input 1:
    // the unit routes output 31 from input 1 while the gear at 31 has both
    // its sides on the rear. Engaging either front switch takes a side to
    // the front jack (the lock goes to the output device) and the route goes
    // off; disengaging it brings the route back. The output, an item of its
    // own while the lock is on its side, placed under input 2 meanwhile,
    // leaves the table again, with its route: output 31 is fed from input 1
    // alone, or from nothing where input 31 is not in the table; undo and
    // redo do not bring it back. A position that is not locked keeps its
    // output in the table, and its route.
    void frontSwitchMovesTheJackRoute_data()
    {
        QTest::addColumn<bool>("inputs");
        QTest::addColumn<bool>("jackPlaced");
        QTest::addColumn<bool>("locked");
        QTest::newRow("FRONT INPUTS") << true << true << true;
        QTest::newRow("FRONT OUTPUTS") << false << true << true;
        QTest::newRow("FRONT INPUTS, output alone") << true << false << true;
        QTest::newRow("FRONT INPUTS, position not locked") << true << true << false;
    }

    void frontSwitchMovesTheJackRoute()
    {
        QFETCH(bool, inputs);
        QFETCH(bool, jackPlaced);
        QFETCH(bool, locked);
        QSettings().setValue("Globals/FrontNoShow", 2);
        SimUnit orbik(32, "OR0001");
        QVERIFY(orbik.plug());
        qputenv("ORBIK_EXTRA_PORTS", orbik.portsEntry().toLocal8Bit());
        MainWindow window;
        Unit *unit = window.getUnitList()->list().at(0);
        QTRY_VERIFY_WITH_TIMEOUT(unit->getSerialNumber() == "OR0001"
                                     && orbik.frameTexts().contains("SO,0"),
                                 waitMs(10000));
        // All sent so far has arrived once a route the window never sends
        // (a position to itself) has.
        const auto settled = [&] {
            orbik.clearFrames();
            unit->sendRouteCommand(32, 32, false);
            return QTest::qWaitFor([&] { return orbik.frameTexts().contains("SR,32,32,0"); },
                                   waitMs(5000));
        };
        unit->setFrontIOEnable(true);
        DeviceList &devices = *window.getDeviceList();
        if (!locked)
            DevicesFixture::loadDescription(
                devices, {{60, {{"ioLocked", false}}}, {61, {{"ioLocked", false}}}});
        window.undoStack()->push(new MoveDeviceCommand(devices.at(0), 1, 0)); // input 1
        if (jackPlaced)
            window.undoStack()->push(new MoveDeviceCommand(devices.at(60), 3, 0)); // input 31
        const QMap<int, int> fed =
            jackPlaced && locked ? QMap<int, int>{{31, 1}} : QMap<int, int>{};
        QTRY_COMPARE_WITH_TIMEOUT(orbik.routes(), fed, waitMs(5000));

        QCheckBox *box =
            inputs ? window.getUI()->frontInputsCheckBox : window.getUI()->frontOutputsCheckBox;
        box->click();
        const QMap<int, int> none;
        QTRY_COMPARE_WITH_TIMEOUT(orbik.routes(), none, waitMs(5000));
        window.undoStack()->push(new MoveDeviceCommand(devices.at(2), 1, 2));  // input 2
        window.undoStack()->push(new MoveDeviceCommand(devices.at(61), 3, 2)); // output 31
        const QMap<int, int> fromInput2{{31, 2}};
        QTRY_COMPARE_WITH_TIMEOUT(orbik.routes(), fromInput2, waitMs(5000));
        box->click();
        const QMap<int, int> after = locked ? fed : fromInput2;
        const int outputRow = locked ? -1 : 3;
        QTRY_COMPARE_WITH_TIMEOUT(orbik.routes(), after, waitMs(5000));
        QCOMPARE(devices.at(61)->row(), outputRow);
        QCOMPARE(window.getRouting()->routeMaps().at(0), after);

        // The redo that would place output 31 again is refused, and says so.
        PromptAnswerer answerer({PromptAnswerer::ClickYes});
        for (QPushButton *button : {window.getUI()->undoButton, window.getUI()->undoButton,
                                    window.getUI()->redoButton, window.getUI()->redoButton}) {
            button->click();
            QVERIFY(settled());
            QCOMPARE(heldState(orbik), expectedState(window, 1));
        }
        QCOMPARE(answerer.titles(), locked ? QStringList{"REDO NOT POSSIBLE"} : QStringList());
        QCOMPARE(devices.at(61)->row(), outputRow);
        QCOMPARE(orbik.routes(), after);
        qunsetenv("ORBIK_EXTRA_PORTS");
    }

    // The 96-I/O unit unplugged, its slot made a 32-I/O model meanwhile in
    // the multi-unit setup: FRONT INPUTS on engages position 31 as a
    // front jack, whose output is then an item of its own, placed under
    // input 4. The 96-I/O unit comes back: position 31 is an ordinary locked
    // one on it, so the input takes the lock back as the window redraws for
    // the unit, the output leaves the table and the unit routes nothing for it.
    void unitBackInAModelOfItsOwn()
    {
        FrontJackUnits units;
        QVERIFY(units.start(true, true));
        MainWindow &window = *units.window;
        QVERIFY(units.unplug(units.zo));
        QVERIFY(units.setSlotModel(1, 32));

        window.getUI()->frontInputsCheckBox->setChecked(true);
        DeviceList &devices = *window.getDeviceList();
        window.undoStack()->push(new MoveDeviceCommand(devices.at(6), 1, 0));  // input 4
        window.undoStack()->push(new MoveDeviceCommand(devices.at(61), 3, 0)); // output 31
        QCOMPARE(devices.at(61)->row(), 3);

        QVERIFY(units.plugIn(units.zo));
        QCOMPARE(window.getUnitList()->list().at(0)->getNumIO(), 96);
        QCOMPARE(devices.at(61)->row(), -1);
        QVERIFY2(units.differs(1).isEmpty(), qPrintable(units.differs(1)));
        QVERIFY(units.zo.routes().isEmpty());
    }

    // A 64-I/O unit comes to slot 2, set up for 32 I/O: with FRONT INPUTS on
    // its input 2 is a front jack, placed in the table as "FRONT IN 2". The
    // unit leaves: the slot keeps the 64-I/O model of the unit that left, not
    // the one stored, so the cell still shows the front jack; the unit back
    // holds what the table shows.
    void unitOfAnotherModelLeaves()
    {
        FrontJackUnits units;
        QVERIFY(units.start(false, true));
        MainWindow &window = *units.window;
        const Unit *slot = window.getUnitList()->list().at(1);
        QVERIFY(units.unplug(units.orbik));
        QVERIFY(units.orbik.becomeModel(64));
        QVERIFY(units.plugIn(units.orbik));
        QCOMPARE(slot->getNumIO(), 64);
        window.getUI()->frontInputsCheckBox->click();
        const int input2 = 194;
        dropFromList(window, input2, 1, 0);
        QCOMPARE(window.getDeviceList()->at(input2)->displayName(), QStringLiteral("FRONT IN 2"));

        QVERIFY(units.unplug(units.orbik));
        QCOMPARE(slot->getNumIO(), 64);
        QCOMPARE(window.getDeviceList()->at(input2)->displayName(), QStringLiteral("FRONT IN 2"));
        const QString shown = placementsShownProblem(window);
        QVERIFY2(shown.isEmpty(), qPrintable(shown));
        QVERIFY(units.plugIn(units.orbik));
        QCOMPARE(window.getDeviceList()->at(input2)->row(), 1);
        QVERIFY2(units.differs(2).isEmpty(), qPrintable(units.differs(2)));
    }

    // Unit 1 (32 I/O) passes its inputs and outputs 1-4 to unit 2, a 64-I/O
    // unit whose output 2 is a front jack. With FRONT INPUTS on, unit 1's
    // input 2, whose cable comes from that jack, is gear of its own, placed
    // in the table; FRONT INPUTS off makes it the pass again ("RECEIVE"),
    // and on its own gear once more: the cell and the hardware list show it
    // as it is after each switch.
    void passBesideAFrontJackFollowsTheSwitch()
    {
        QSettings().setValue("Globals/FrontNoShow", 2);
        GridWindow grid({32, 64});
        MainWindow &window = grid.window;
        grid.unit(2)->setFrontIOEnable(true);
        DevicesFixture::selectPass(grid.unit(1), "INPUTS/OUTPUTS 1-4");
        QCheckBox *frontInputs = window.getUI()->frontInputsCheckBox;
        frontInputs->click();
        const int input2 = 2;
        const QDevice *gear = grid.device(input2);
        QVERIFY(gear->displayName() != QStringLiteral("RECEIVE"));
        dropFromList(window, input2, 3, 0);
        for (const QString &name : {QStringLiteral("RECEIVE"), gear->getName()}) {
            frontInputs->click();
            QCOMPARE(gear->displayName(), name);
            const QString shown = placementsShownProblem(window);
            QVERIFY2(shown.isEmpty(), qPrintable(shown));
        }
    }

    // Inputs 1 and 2 of a 96-I/O unit, front jacks, PAIRed and placed side
    // by side: FRONT INPUTS on and off again relabel both cells, the second
    // member's as well as the group's head.
    void pairedFrontJacksFollowTheSwitch()
    {
        QSettings().setValue("Globals/FrontNoShow", 2);
        GridWindow grid({96});
        MainWindow &window = grid.window;
        grid.unit(1)->setFrontIOEnable(true);
        DevicesFixture::loadDescription(*window.getDeviceList(),
                                        {{0, {{"name", "KICK"}, {"linkedDown", true}}},
                                         {2, {{"name", "SNARE"}, {"linkedUp", true}}}});
        dropFromList(window, 0, 1, 0);
        QCOMPARE(grid.device(2)->col(), 2);
        for (const QString &name : {QStringLiteral("FRONT IN 2"), QStringLiteral("SNARE")}) {
            window.getUI()->frontInputsCheckBox->click();
            QCOMPARE(grid.device(2)->displayName(), name);
            const QString shown = placementsShownProblem(window);
            QVERIFY2(shown.isEmpty(), qPrintable(shown));
        }
    }

    // Inputs 30, 31 and 32 of a 32-I/O unit PAIRed and free: the head's
    // hardware-list entry shows the three. FRONT INPUTS on and off relabel
    // the lines of the two front jacks there, though the head is none.
    void frontJacksRelabelTheirGroupsEntry()
    {
        QSettings().setValue("Globals/FrontNoShow", 2);
        GridWindow grid({32});
        MainWindow &window = grid.window;
        grid.unit(1)->setFrontIOEnable(true);
        DevicesFixture::loadDescription(
            *window.getDeviceList(),
            {{58, {{"name", "SYNTH"}, {"linkedDown", true}}},
             {60, {{"name", "SYNTH L"}, {"linkedUp", true}, {"linkedDown", true}}},
             {62, {{"name", "SYNTH R"}, {"linkedUp", true}}}});
        QWidget *entry = grid.device(58)->ensureHardwareListEntryWidget();
        const auto lines = [&entry] {
            QList<ElidedLabel *> names = entry->findChildren<ElidedLabel *>();
            std::sort(names.begin(), names.end(),
                      [](const QLabel *a, const QLabel *b) { return a->y() < b->y(); });
            QStringList texts;
            for (const ElidedLabel *name : qAsConst(names))
                texts << name->fullText();
            return texts;
        };
        QCOMPARE(lines(), (QStringList{"SYNTH", "SYNTH L", "SYNTH R"}));
        for (const QStringList &shown : {QStringList{"SYNTH", "FRONT IN 31", "FRONT IN 32"},
                                         QStringList{"SYNTH", "SYNTH L", "SYNTH R"}}) {
            window.getUI()->frontInputsCheckBox->click();
            entry = grid.device(58)->ensureHardwareListEntryWidget();
            QCOMPARE(lines(), shown);
        }
    }

    // FRONT INPUTS on gives unit 1's output 1 an entry of its own, and a
    // drop exchanges it with gear in the table (input 5, locked, under input
    // 3), one way or the other; FRONT INPUTS off gives input 1 the lock back
    // and takes output 1 out. Undoing or redoing the drop then would put
    // output 1 back: that step moves nothing, the gear included, which stays
    // in its cell with its route.
    void lockRefusedStepMovesNothing_data()
    {
        QTest::addColumn<bool>("outputDropped");
        QTest::newRow("output 1 dropped on the gear, redo") << true;
        QTest::newRow("gear dropped on output 1, undo") << false;
    }
    void lockRefusedStepMovesNothing()
    {
        QFETCH(bool, outputDropped);
        FrontJackUnits units;
        QVERIFY(units.start(true, false));
        MainWindow &window = *units.window;
        const QDevice *output1 = window.getDeviceList()->at(1);
        const QDevice *gear = window.getDeviceList()->at(8); // input 5, locked
        dropFromList(window, 4, 1, 0);                       // input 3
        window.getUI()->frontInputsCheckBox->click();
        dropFromList(window, outputDropped ? 8 : 1, 3, 0);
        dropFromList(window, outputDropped ? 1 : 8, 3, 0);
        window.getUI()->frontInputsCheckBox->click();
        QCOMPARE(output1->row(), -1);
        QCOMPARE(gear->row(), outputDropped ? -1 : 3);

        const QMap<int, int> fed{{5, 3}};
        PromptAnswerer answerer({PromptAnswerer::ClickYes});
        for (QPushButton *button : {window.getUI()->undoButton, window.getUI()->redoButton}) {
            button->click();
            QCOMPARE(output1->row(), -1);
            QCOMPARE(gear->row(), 3);
            QCOMPARE(gear->col(), 0);
            QVERIFY2(units.differs(1).isEmpty(), qPrintable(units.differs(1)));
            QCOMPARE(units.zo.routes(), fed);
        }
        QCOMPARE(answerer.titles(),
                 QStringList{outputDropped ? "REDO NOT POSSIBLE" : "UNDO NOT POSSIBLE"});
    }

    // Input 31 of a 32-I/O unit under input 1 stands for its position (31<1);
    // FRONT INPUTS on makes output 31 an item of its own, placed under input 2
    // (31<2); CLEAR ALL; FRONT INPUTS off gives input 31 the lock back. The
    // clear cannot be undone whole (output 31 may not come back beside input
    // 31): the undo is refused and the table stays empty.
    void clearUndoRefusedAfterTheLockCameBack()
    {
        FrontJackUnits units;
        QVERIFY(units.start(false, true));
        MainWindow &window = *units.window;
        dropFromList(window, 192, 1, 0); // input 1
        dropFromList(window, 252, 3, 0); // input 31
        window.getUI()->frontInputsCheckBox->click();
        dropFromList(window, 194, 1, 2); // input 2
        dropFromList(window, 253, 3, 2); // output 31
        QTRY_COMPARE_WITH_TIMEOUT(units.orbik.routes(), (QMap<int, int>{{31, 2}}), waitMs(5000));
        {
            PromptAnswerer answerer({PromptAnswerer::ClickYes});
            window.clearAllPathsSlot();
            QCOMPARE(answerer.unexpected(), 0);
        }
        window.getUI()->frontInputsCheckBox->click();
        PromptAnswerer answerer({PromptAnswerer::ClickYes});
        window.getUI()->undoButton->click();
        QCOMPARE(answerer.titles(), QStringList{"UNDO NOT POSSIBLE"});

        QVERIFY2(lockedOutputsInTable(window).isEmpty(), qPrintable(lockedOutputsInTable(window)));
        QVERIFY2(units.differs(2).isEmpty(), qPrintable(units.differs(2)));
        QVERIFY(units.orbik.routes().isEmpty());
        for (int id : {192, 194, 252, 253})
            QCOMPARE(window.getDeviceList()->at(id)->row(), -1);
        QVERIFY(window.undoStack()->canUndo());
    }

    // Slot 1 set up as a 96-I/O model, with input 90 routed to input 96
    // (locked gear) down path 1 with its 48 V, and input 3 to input 5 down
    // path 2. A smaller unit plugs in there: the gear on positions it lacks
    // leaves the table, and the unit is never sent a route or a 48 V channel
    // outside its own I/O, neither in its first state nor around it. A
    // multi-unit setup opened and cancelled before leaves the unit's report
    // nothing to wait for.
    void smallerModelGetsOnlyItsOwnPositions_data()
    {
        QTest::addColumn<int>("ioCount");
        QTest::addColumn<bool>("setupCancelled");
        QTest::newRow("16") << 16 << false;
        QTest::newRow("32") << 32 << false;
        QTest::newRow("64") << 64 << false;
        QTest::newRow("16, after a cancelled multi-unit setup") << 16 << true;
    }
    void smallerModelGetsOnlyItsOwnPositions()
    {
        QFETCH(int, ioCount);
        QFETCH(bool, setupCancelled);
        const QString serial = QStringLiteral("SMALL%1").arg(ioCount);
        storeSlotOne(serial, 96);
        {
            QSettings store;
            store.setValue("Devices/version", APP_VERSION_INT);
            store.setValue("Devices/179/allow48v", true); // input 90
        }
        const int input3 = 4, input5 = 8, input90 = 178, input96 = 190;
        MainWindow window;
        window.show();
        Unit *slot = window.getUnitList()->list().at(0);
        QCOMPARE(slot->getNumIO(), 96);
        DeviceList &devices = *window.getDeviceList();
        window.undoStack()->push(new MoveDeviceCommand(devices.at(input90), 1, 0));
        window.undoStack()->push(new MoveDeviceCommand(devices.at(input96), 3, 0));
        window.undoStack()->push(new MoveDeviceCommand(devices.at(input3), 1, 2));
        window.undoStack()->push(new MoveDeviceCommand(devices.at(input5), 3, 2));
        window.ensurePathControls(0);
        window.chain48vButtons.at(0)->setOn(true);
        QVERIFY(window.chain48vOn.at(0));
        QCOMPARE(window.getRouting()->routeMaps().at(0), (QMap<int, int>{{5, 3}, {96, 90}}));
        if (setupCancelled) {
            MultiunitDialog *dialog = openMultiUnitSetup(window);
            QVERIFY(dialog);
            QTest::keyClick(dialog, Qt::Key_Escape);
            QTRY_VERIFY_WITH_TIMEOUT(dialog->isHidden(), waitMs(5000));
        }

        SimUnit unit(ioCount, serial);
        QVERIFY(plugIntoSlotOne(window, unit));
        QVERIFY(allSentArrived(window, unit));
        qunsetenv("ORBIK_EXTRA_PORTS");

        QCOMPARE(slot->getNumIO(), ioCount);
        const QVector<int> channels = Unit::phantomChannels(ioCount);
        QStringList outside;
        for (const QString &command : commandsOnly(unit.frameTexts())) {
            const QStringList fields = command.split(',');
            bool inside = true;
            if (fields.first() == "SR")
                inside = fields.at(1).toInt() >= 1 && fields.at(1).toInt() <= ioCount
                         && fields.at(2).toInt() >= 1 && fields.at(2).toInt() <= ioCount;
            else if (fields.first() == "SP")
                inside = channels.contains(fields.at(1).toInt());
            if (!inside)
                outside << command;
        }
        QVERIFY2(outside.isEmpty(), qPrintable(outside.join(' ')));
        QVERIFY(unit.frameTexts().contains("SR,5,3,1"));

        // The table holds only positions the unit has; the path that lost
        // its first device lost its 48 V.
        for (int id = 0; id < 2 * DEVICES_PER_UNIT; ++id) {
            if (devices.at(id)->row() >= 0)
                QVERIFY2(id / 2 < ioCount, qPrintable(QString::number(id)));
        }
        QCOMPARE(devices.at(input3)->row(), 1);
        QCOMPARE(devices.at(input5)->row(), 3);
        QVERIFY(!window.chain48vOn.at(0));
        QCOMPARE(window.getRouting()->routeMaps().at(0), (QMap<int, int>{{5, 3}}));
        QCOMPARE(heldState(unit), expectedState(window, 1));
    }

    // Unit 2 unplugged, its slot made a 96-I/O model meanwhile in the
    // multi-unit setup, and inputs 3, 40 and 5 of that slot down one path
    // (40<3, 5<40). The 32-I/O unit comes back while unit 1 stays connected,
    // so the window hears of it once: input 40 leaves the table, the path
    // shows 3 feeding 5, and the unit holds that route.
    void smallerUnitBackBesideAnother()
    {
        FrontJackUnits units;
        QVERIFY(units.start(false, false));
        MainWindow &window = *units.window;
        QVERIFY(units.unplug(units.orbik));
        QVERIFY(units.setSlotModel(2, 96));
        DeviceList &devices = *window.getDeviceList();
        const int input3 = 196, input40 = 270, input5 = 200;
        window.undoStack()->push(new MoveDeviceCommand(devices.at(input3), 1, 0));
        window.undoStack()->push(new MoveDeviceCommand(devices.at(input40), 3, 0));
        window.undoStack()->push(new MoveDeviceCommand(devices.at(input5), 5, 0));
        QCOMPARE(window.getRouting()->routeMaps().at(1), (QMap<int, int>{{5, 40}, {40, 3}}));

        QVERIFY(units.plugIn(units.orbik));
        QCOMPARE(window.getUnitList()->list().at(1)->getNumIO(), 32);
        QCOMPARE(devices.at(input40)->row(), -1);
        QVERIFY2(units.differs(2).isEmpty(), qPrintable(units.differs(2)));
        QCOMPARE(units.orbik.routes(), (QMap<int, int>{{5, 3}}));
    }

    // With a 96-I/O and a 32-I/O unit: the countdown opens after the
    // pre-sleep wait, counts down and, untouched, puts the units to sleep;
    // only the unit that can sleep is sent "SL".
    void countdownPutsTheUnitsToSleep()
    {
        SimUnit zo(96, "ZO0001");
        SimUnit orbik(32, "OR0002");
        QVERIFY(zo.plug() && orbik.plug());
        qputenv("ORBIK_EXTRA_PORTS", (zo.portsEntry() + ";" + orbik.portsEntry()).toLocal8Bit());
        MainWindow window;
        // Only the unit that can sleep gets a time-out.
        QTRY_VERIFY_WITH_TIMEOUT(zo.frameTexts().contains("ST,28800")
                                     && window.getUnitList()->list().at(1)->getSerialNumber()
                                            == "OR0002"
                                     && orbik.frameTexts().contains("CL"),
                                 waitMs(10000));
        QTRY_VERIFY_WITH_TIMEOUT(window.getUI()->sleepCheckBox->isChecked(), waitMs(5000));
        // A unit's first report says it rebooted, and it gets everything
        // again: that re-send ends before the countdown, which it would
        // otherwise restart.
        const auto sentAgain = [](const SimUnit &unit) {
            const QStringList sent = unit.frameTexts().filter(QRegularExpression("^(SF|SO,)"));
            return sent.count("SF") == 2 && sent.last().startsWith("SO,");
        };
        QTRY_VERIFY_WITH_TIMEOUT(sentAgain(zo) && sentAgain(orbik), waitMs(5000));
        QTimer *preSleep = windowTimer(window, false);
        QTimer *countdown = windowTimer(window, true);
        QVERIFY(preSleep && countdown);
        QCOMPARE(preSleep->interval(), 28800 * 1000 - 60000);

        countdown->setInterval(2500);
        preSleep->setInterval(50);
        QStringList seen;
        QTimer reader;
        connect(&reader, &QTimer::timeout, this, [&] {
            if (PromptDialog *prompt = PromptAnswerer::activePrompt()) {
                const auto *label = prompt->findChild<QLabel *>("label");
                const QString text = label ? label->text() : QString();
                if (!seen.contains(text))
                    seen << text;
            }
        });
        reader.start(20);
        window.restartSleepTimer();
        QTRY_VERIFY_WITH_TIMEOUT(count(zo.frameTexts(), "SL") == 2, waitMs(10000));
        reader.stop();
        QVERIFY(!orbik.frameTexts().contains("SL"));
        QVERIFY(!orbik.frameTexts().contains("ST,28800"));
        // The box shows the units asleep, and no second countdown comes (a
        // late command may restart the pre-sleep wait, which then finds
        // nothing awake).
        QTRY_VERIFY_WITH_TIMEOUT(!window.getUI()->sleepCheckBox->isChecked(), waitMs(5000));
        QVERIFY(!PromptAnswerer::activePrompt());
        QCOMPARE(count(zo.frameTexts(), "SL"), 2);
        // The text counts down from the full minute.
        QVERIFY2(seen.join('|').contains("COUNTDOWN: 60 SECONDS"), qPrintable(seen.join('|')));
        QVERIFY2(seen.join('|').contains("COUNTDOWN: 1 SECONDS"), qPrintable(seen.join('|')));
        qunsetenv("ORBIK_EXTRA_PORTS");
    }

    // The countdown's text stays in the user's language while it counts
    // down, not only in its first text.
    void countdownSpeaksTheUsersLanguage()
    {
        MarkedMainWindowTexts translation;
        QVERIFY(QCoreApplication::installTranslator(&translation));
        auto english = qScopeGuard([&] { QCoreApplication::removeTranslator(&translation); });
        MainWindow window;
        window.getUI()->sleepCheckBox->setChecked(true); // a unit is awake
        QTimer *preSleep = windowTimer(window, false);
        QTimer *countdown = windowTimer(window, true);
        QVERIFY(preSleep && countdown);
        countdown->setInterval(30000);
        preSleep->setInterval(50);
        QStringList texts;
        PromptAnswerer answerer({PromptAnswerer::ClickNo});
        answerer.setBeforeAnswer([&] {
            const QLabel *label = PromptAnswerer::activePrompt()->findChild<QLabel *>("label");
            QVERIFY(label);
            texts << label->text();
            // The first update comes 100 ms after the prompt opened.
            QVERIFY(QTest::qWaitFor([&] { return label->text() != texts.first(); }, waitMs(2000)));
            texts << label->text();
        });
        window.restartSleepTimer();
        QTRY_COMPARE_WITH_TIMEOUT(answerer.answered(), 1, waitMs(5000));
        QCOMPARE(answerer.titles(), QStringList{"FR ORBIK ZO SLEEP NOTIFICATION"});
        const QString sentence =
            "FR YOUR ORBIK ZO SYSTEM IS ABOUT TO GO TO SLEEP DUE TO INACTIVITY.\n\n"
            + QString(QChar(0xFEFF));
        const QRegularExpression update("\\A" + QRegularExpression::escape(sentence)
                                        + "FR COUNTDOWN: \\d+ SECONDS UNTIL SLEEP MODE\\.\\z");
        QVERIFY2(update.match(texts.value(1)).hasMatch(), qPrintable(texts.value(1)));
        QCOMPARE(texts.value(0), sentence + "FR COUNTDOWN: 60 SECONDS UNTIL SLEEP MODE.");
        QCOMPARE(answerer.unexpected(), 0);
    }

    void stayAwakeRestartsTheWait()
    {
        MainWindow window;
        window.getUI()->sleepCheckBox->setChecked(true); // a unit is awake
        QTimer *preSleep = windowTimer(window, false);
        QTimer *countdown = windowTimer(window, true);
        QSignalSpy sleeps(window.getUnitList()->list().at(0), &Unit::sleepDevice);
        preSleep->setInterval(50);
        PromptAnswerer answerer({PromptAnswerer::ClickNo});
        window.restartSleepTimer();
        QTRY_COMPARE_WITH_TIMEOUT(answerer.answered(), 1, waitMs(5000));
        QCOMPARE(answerer.titles(), QStringList{"ORBIK ZO SLEEP NOTIFICATION"});
        QVERIFY(!countdown->isActive());
        QVERIFY(preSleep->isActive());
        QCOMPARE(sleeps.count(), 0);

        // Nothing awake: no countdown.
        window.getUI()->sleepCheckBox->setChecked(false);
        QTRY_VERIFY_WITH_TIMEOUT(!preSleep->isActive(), waitMs(5000));
        QCOMPARE(answerer.answered(), 1);
        QCOMPARE(answerer.unexpected(), 0);
    }

    // The sleep button sends only sleep while the box shows AWAKE, and wake
    // with the whole state while it shows SLEEPING.
    void sleepButton()
    {
        MainWindow window;
        Unit *unit = window.getUnitList()->list().at(3);
        QSignalSpy sleeps(unit, &Unit::sleepDevice);
        QSignalSpy wakes(unit, &Unit::wakeDevice);
        QSignalSpy master(unit, &Unit::master48vChanged);
        QSignalSpy routes(unit, &Unit::allRoutingsRequested);
        window.getUI()->sleepCheckBox->setChecked(true);
        window.onSleepButtonClicked();
        QCOMPARE(sleeps.count(), 1);
        QCOMPARE(wakes.count() + master.count() + routes.count(), 0);
        window.getUI()->sleepCheckBox->setChecked(false);
        window.onSleepButtonClicked();
        QCOMPARE(sleeps.count(), 1);
        QCOMPARE(wakes.count(), 1);
        QCOMPARE(master.count(), 1);
        QCOMPARE(routes.count(), 1);
        // The box follows the units' reports, not the click.
        QVERIFY(!window.getUI()->sleepCheckBox->isChecked());
    }

    // A wake sends each input's 48 V again, to every unit: from the sleep
    // button while the box shows SLEEPING, and from an awake report during
    // the going-to-sleep pulse (which then clears and re-sends everything).
    void wakeResendsEachInputs48v_data()
    {
        QTest::addColumn<bool>("fromTheButton");
        QTest::addColumn<QStringList>("zoCommands");
        QTest::addColumn<QStringList>("orbikCommands");
        QTest::addColumn<int>("masterCommands"); // the wake's own "EP"
        QTest::newRow("sleep button")
            << true << QStringList{"SP,2,1"} << QStringList{"SP,31,1"} << 1;
        // The full re-send also tells every other channel off, before its
        // routes and its ons.
        const auto whole = [](int ioCount, int input) {
            const QString on = QString("SP,%1,1").arg(Communicator::phantomChannel(ioCount, input));
            QStringList commands{on};
            const int last = ioCount >= 64 ? 98 : ioCount + 2;
            for (int channel = 1; channel <= last; ++channel) {
                if (channel != input)
                    commands << QString("SP,%1,0").arg(
                        Communicator::phantomChannel(ioCount, channel));
            }
            return commands << on << "SI,0"
                            << "SO,0";
        };
        QTest::newRow("awake during the pulse") << false << whole(96, 1) << whole(32, 31) << 2;
    }
    void wakeResendsEachInputs48v()
    {
        QFETCH(bool, fromTheButton);
        QFETCH(QStringList, zoCommands);
        QFETCH(QStringList, orbikCommands);
        QFETCH(int, masterCommands);
        FrontJackUnits units;
        QVERIFY(units.start(false, false));
        MainWindow &window = *units.window;
        units.place48v(0, 1);
        units.place48v(252, 2);
        QCOMPARE(units.takeCommands(1), QStringList{"SP,2,1"});
        QCOMPARE(units.takeCommands(2), QStringList{"SP,31,1"});

        if (fromTheButton) {
            // The box as a sleep report leaves it; clicked at once, before
            // the unit's next awake report can check it again.
            window.getUI()->sleepCheckBox->setChecked(false);
            window.getUI()->sleepButton->click();
        } else {
            window.onDeviceAwakeState(false);
            window.onDeviceAwakeState(true);
        }
        // takeCommands() waits for a master 48 V command of its own: the
        // wake's must have arrived first.
        for (int slot : {1, 2})
            QTRY_COMPARE_WITH_TIMEOUT(units.sim(slot).frameTexts().count("EP,1"), masterCommands,
                                      waitMs(5000));
        QCOMPARE(units.takeCommands(1), zoCommands);
        QCOMPARE(units.takeCommands(2), orbikCommands);
    }

    // An awake report during the going-to-sleep pulse re-sends everything;
    // one after the pulse only updates the display.
    void awakeReportAfterSleep_data()
    {
        QTest::addColumn<bool>("duringPulse");
        QTest::newRow("during the pulse") << true;
        QTest::newRow("after the pulse") << false;
    }

    void awakeReportAfterSleep()
    {
        QFETCH(bool, duringPulse);
        MainWindow window;
        QCheckBox *box = window.getUI()->sleepCheckBox;
        Unit *unit = window.getUnitList()->list().at(0);
        QSignalSpy wakes(unit, &Unit::wakeDevice);
        QSignalSpy clears(unit, &Unit::clearCommandSent);

        window.onDeviceAwakeState(false);
        QCOMPARE(box->text(), QString("SLEEPING"));
        QVERIFY(!box->isChecked());
        QVERIFY(box->styleSheet().contains("QCheckBox:unchecked {color: #000000;}"));
        QGraphicsEffect *first = box->graphicsEffect();
        QVERIFY(qobject_cast<QGraphicsColorizeEffect *>(first));
        if (!duringPulse) {
            // The pulse is over when its second fade has run out: each fade
            // deletes itself when it stops.
            QTRY_VERIFY_WITH_TIMEOUT(box->graphicsEffect() != first
                                         && !box->findChild<QPropertyAnimation *>(),
                                     waitMs(10000));
            QCOMPARE(static_cast<QGraphicsColorizeEffect *>(box->graphicsEffect())->color(),
                     QColor("#4a4a4a"));
        }
        window.onDeviceAwakeState(true);
        QCOMPARE(box->text(), QString("AWAKE"));
        QVERIFY(box->isChecked());
        QVERIFY(!box->graphicsEffect());
        QVERIFY(box->styleSheet().contains("QCheckBox:unchecked {color: #4a4a4a;}"));
        QCOMPARE(wakes.count(), duringPulse ? 1 : 0);
        QCOMPARE(clears.count(), duringPulse ? 1 : 0);
    }

    // The display follows what the unit reports ("GZ").
    void awakeDisplayFollowsTheUnit()
    {
        SimUnit zo(96, "ZO0001");
        QVERIFY(zo.plug());
        qputenv("ORBIK_EXTRA_PORTS", zo.portsEntry().toLocal8Bit());
        MainWindow window;
        QCheckBox *box = window.getUI()->sleepCheckBox;
        QTRY_COMPARE_WITH_TIMEOUT(box->text(), QString("AWAKE"), waitMs(10000));
        zo.setAwake(false);
        QTRY_COMPARE_WITH_TIMEOUT(box->text(), QString("SLEEPING"), waitMs(10000));
        QVERIFY(!box->isChecked());
        qunsetenv("ORBIK_EXTRA_PORTS");
    }
};

QTEST_MAIN(TestUnitEvents)
#include "tst_unitevents.moc"
