#include <QtTest>

#include "app/mainwindow.h"
#include "app/mainwindowform.h"
#include "dialogs/hardwaresetupdialog.h"
#include "dialogs/multiunitdialog.h"
#include "framefilter.h"
#include "frontjackunits.h"
#include "hardwaresetupdriver.h"
#include "kit/button48v.h"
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
#include "testwait.h"
#include "unitrowdrop.h"
#include "unitstateoracle.h"

#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QUndoStack>
#include <algorithm>
#include <memory>

namespace {

// How long everything sent may take to reach the units: a whole state re-send
// is about 200 exchanges a unit, many seconds on a loaded machine.
constexpr int kSettleMs = 30000;

// The user's unit order as the registry stores it, padded to every slot.
void storeUnitOrder(const QStringList &serials)
{
    QStringList order = serials;
    while (order.size() < UNITS_NUMBER)
        order << QString();
    QSettings().setValue("Serials/serials", order);
}

// Chooses INDEPENDENT as the send pass of the unit in row 1, which enables
// the unit after it.
void makeFirstUnitIndependent(MultiunitDialog &dialog)
{
    choosePass(dialog, 1, "INDEPENDENT");
}

// Every slot in list order with what the multi-unit setup can change, as
// text a failure can show.
QStringList describeUnits(const UnitList &units)
{
    QStringList texts;
    for (const Unit *unit : units.list()) {
        texts << QString("#%1 %2 io%3 pass%4/%5 colour%6 %7")
                     .arg(unit->number())
                     .arg(unit->getSerialNumber())
                     .arg(unit->getNumIO())
                     .arg(unit->sendPassIndex())
                     .arg(unit->returnPassIndex())
                     .arg(unit->colorIndex())
                     .arg(unit->isEnabled() ? "on" : "off");
    }
    return texts;
}

QString serialIn(MainWindow &window, int slot)
{
    return window.getUnitList()->list().at(slot - 1)->getSerialNumber();
}

// ZO0001 (96 I/O) in slot 1 and RA0002 (64 I/O) in slot 2, plugged, and a
// window that has registered both and sent them its start-up commands (the
// sleep timeout last).
struct TwoUnitWindow
{
    SimUnit zo{96, "ZO0001"};
    SimUnit ra{64, "RA0002"};
    std::unique_ptr<MainWindow> window;

    bool start()
    {
        storeUnitOrder({"ZO0001", "RA0002"});
        if (!zo.plug() || !ra.plug())
            return false;
        return open();
    }

    // The window closed and started again on the same store; the units stay
    // plugged in and keep what they hold.
    bool restart()
    {
        window.reset();
        zo.clearFrames();
        ra.clearFrames();
        return open();
    }

    bool open()
    {
        qputenv("ORBIK_EXTRA_PORTS", SimDevice::extraPortsValue({&zo, &ra}).toLocal8Bit());
        window.reset(new MainWindow);
        // Every connection event gives unit 1 its time-out and, 200 ms
        // later, reads the unit setup again: a read still pending would undo
        // what the multi-unit setup has changed but not yet saved.
        QSignalSpy connections(window->getUnitList()->list().at(0), &Unit::setTimeout);
        QSignalSpy setupsRead(window.get(), &MainWindow::deviceConnected);
        window->show();
        return QTest::qWaitFor(
            [&] {
                return serialIn(*window, 1) == "ZO0001" && serialIn(*window, 2) == "RA0002"
                       && zo.frameTexts().contains("ST,28800")
                       && ra.frameTexts().contains("ST,28800")
                       && setupsRead.count() == connections.count();
            },
            waitMs(10000));
    }

    ~TwoUnitWindow()
    {
        window.reset();
        qunsetenv("ORBIK_EXTRA_PORTS");
    }
};

// The unit's inputs with 48 V on, in order, as text a failure can show.
QString phantomInputs(const SimUnit &unit)
{
    QList<int> channels = unit.phantomChannels().values();
    std::sort(channels.begin(), channels.end());
    QStringList texts;
    for (int channel : channels)
        texts << QString::number(channel);
    return texts.join(',');
}

// What a unit holds of the setup's concern, as text a failure can show.
QString heldText(const SimUnit &unit)
{
    QStringList routes;
    const QMap<int, int> map = unit.routes();
    for (auto it = map.begin(); it != map.end(); ++it)
        routes << QString("%1<%2").arg(it.key()).arg(it.value());
    return QString("routes %1; 48V %2 (%3); front %4/%5")
        .arg(routes.join(','), unit.master48v() ? "on" : "off", phantomInputs(unit))
        .arg(unit.frontInputs())
        .arg(unit.frontOutputs());
}

// Unit 1's send pass chosen in the multi-unit setup, then SAVE.
bool savedFirstUnitPass(MainWindow &window, const QString &pass)
{
    MultiunitDialog *dialog = openMultiUnitSetup(window);
    if (!dialog)
        return false;
    choosePass(*dialog, 1, pass);
    if (QTest::currentTestFailed())
        return false;
    QTest::keyClick(dialog, Qt::Key_Return); // SAVE
    return QTest::qWaitFor([dialog] { return dialog->isHidden(); }, waitMs(5000));
}

// Every placed device shown in the cell it holds; else the ones that are not.
QString devicesOutOfView(MainWindow &window)
{
    QStringList hidden;
    const DeviceList &devices = *window.getDeviceList();
    for (int id = 0; id < devices.size(); ++id) {
        const QDevice *d = devices.at(id);
        if (d->row() >= 0 && d->cellStoredDevice(d->row(), d->col()) != d)
            hidden << QString("%1 at %2,%3").arg(id).arg(d->row()).arg(d->col());
    }
    return hidden.join("; ");
}

// Each unit (the one in slot 1 first) holds, once everything sent has
// reached it, what the screen shows for its slot; else what differs.
QString unitsDifferFromScreen(MainWindow &window, const QVector<SimUnit *> &units)
{
    QStringList problems;
    for (int slot = 1; slot <= units.size(); ++slot) {
        SimUnit &sim = *units.at(slot - 1);
        // A time-out sent last arrives after everything sent before it.
        const int mark = sim.sleepTimeout() + 1;
        emit window.getUnitList()->list().at(slot - 1)->setTimeout(mark);
        if (!QTest::qWaitFor([&sim, mark] { return sim.sleepTimeout() == mark; },
                             waitMs(kSettleMs)))
            problems << QString("unit %1 took no commands").arg(slot);
        const UnitState shown = expectedState(window, slot);
        const UnitState held = heldState(sim);
        if (shown != held)
            problems << QString("unit %1 holds [%2], the screen shows [%3]")
                            .arg(slot)
                            .arg(held.text(), shown.text());
    }
    return problems.join("; ");
}
} // namespace

// Two simulated units and the multi-unit setup of a real window: enabling
// the second unit, and re-ordering the two.
class TestMultiunitSetup : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QCoreApplication::setOrganizationName("Tarsel Audio");
        QCoreApplication::setApplicationName("TarselOrbik");
        SHOW_ANIMATIONS = true; // 1 ms fades
    }

    // A 96-I/O and a 32-I/O unit: the second unit, enabled through the
    // setup, shows its devices, and a path drawn with them reaches the
    // 32-I/O unit only.
    void secondUnitEnabledThroughTheSetup()
    {
        QSettings().clear();
        QSettings().setValue("oncePerVersion/versionINTmulti", APP_VERSION_INT);
        storeUnitOrder({"ZO0001", "OR0002"});
        SimUnit zo(96, "ZO0001");
        SimUnit orbik(32, "OR0002");
        QVERIFY(zo.plug() && orbik.plug());
        qputenv("ORBIK_EXTRA_PORTS", (zo.portsEntry() + ";" + orbik.portsEntry()).toLocal8Bit());

        MainWindow window;
        Unit *second = window.getUnitList()->list().at(1);
        QTRY_VERIFY_WITH_TIMEOUT(second->getSerialNumber() == "OR0002"
                                     && orbik.frameTexts().contains("CL"),
                                 waitMs(10000));
        QVERIFY(!second->isEnabled());
        QDevice *input = window.getDeviceList()->at(2 * 96);            // unit 2, input 1
        QDevice *output = window.getDeviceList()->at(2 * (96 + 4) + 1); // unit 2, output 5
        QVERIFY(input->isHidden());

        MultiunitDialog dialog(window.getUnitList(), nullptr, nullptr, &window);
        connect(&dialog, &MultiunitDialog::accepted, &window, &MainWindow::applyMultiUnitSetup);
        connect(&dialog, &MultiunitDialog::finished, &window,
                [&window] { window.onMultiUnitSetupClosed(0); });
        dialog.show();
        makeFirstUnitIndependent(dialog);
        QTest::keyClick(&dialog, Qt::Key_Return); // SAVE
        QTRY_VERIFY_WITH_TIMEOUT(dialog.isHidden(), waitMs(5000));
        QVERIFY(second->isEnabled());
        QVERIFY(!input->isHidden());

        window.undoStack()->push(new MoveDeviceCommand(input, 1, 0));
        window.undoStack()->push(new MoveDeviceCommand(output, 3, 0));
        QTRY_COMPARE_WITH_TIMEOUT(orbik.routes().value(5), 1, waitMs(5000));
        QVERIFY(!zo.frameTexts().contains("SR,5,3,1"));
        qunsetenv("ORBIK_EXTRA_PORTS");
    }

    // A 96-I/O unit in slot 1 and a 64-I/O unit in slot 2, each with a path
    // and 48 V in the table. Dropping row 2 onto row 1 and saving puts the
    // 64-I/O unit in slot 1: the order is stored, both units are registered
    // again, and each gets the whole state of its new slot (clear, routes,
    // master 48 V, per-input 48 V, front I/O) and nothing of its old one.
    void swappedRowsReorderTheSlotsAndResendTheirState()
    {
        QSettings().clear();
        QSettings().setValue("oncePerVersion/versionINTmulti", APP_VERSION_INT);
        // The hardware list allows 48 V on unit 1's input 3 and unit 2's
        // input 5 (inputs whose 48 V channel is their own number).
        QSettings().setValue("Devices/version", APP_VERSION_INT);
        QSettings().setValue("Devices/5/allow48v", true);
        QSettings().setValue("Devices/201/allow48v", true);
        TwoUnitWindow two;
        QVERIFY(two.start());
        MainWindow &window = *two.window;
        SimUnit &zo = two.zo;
        SimUnit &ra = two.ra;
        MultiunitDialog *dialog = openMultiUnitSetup(window);
        QVERIFY(dialog);
        makeFirstUnitIndependent(*dialog);
        QTest::keyClick(dialog, Qt::Key_Return); // SAVE
        QTRY_VERIFY_WITH_TIMEOUT(dialog->isHidden(), waitMs(5000));
        QVERIFY(window.getUnitList()->list().at(1)->isEnabled());

        // Slot 1: input 3 to input 5 (locked gear) down path 1, with its 48 V.
        // Slot 2: input 5 to input 7 down path 2, with its 48 V.
        DeviceList &devices = *window.getDeviceList();
        auto place = [&](int slot, int position, int row, int path) {
            const int id = 2 * ((slot - 1) * 96 + position - 1);
            window.undoStack()->push(new MoveDeviceCommand(devices.at(id), row, 2 * (path - 1)));
        };
        place(1, 3, 1, 1);
        place(1, 5, 3, 1);
        place(2, 5, 1, 2);
        place(2, 7, 3, 2);
        window.chain48vButtons.at(0)->setOn(true);
        window.chain48vButtons.at(1)->setOn(true);
        const QMap<int, int> slot1Routes{{5, 3}};
        const QMap<int, int> slot2Routes{{7, 5}};
        QTRY_COMPARE_WITH_TIMEOUT(zo.routes(), slot1Routes, waitMs(5000));
        QTRY_COMPARE_WITH_TIMEOUT(ra.routes(), slot2Routes, waitMs(5000));
        QTRY_COMPARE_WITH_TIMEOUT(phantomInputs(zo), QString("3"), waitMs(5000));
        QTRY_COMPARE_WITH_TIMEOUT(phantomInputs(ra), QString("5"), waitMs(5000));

        zo.clearFrames();
        ra.clearFrames();
        dialog = openMultiUnitSetup(window);
        QVERIFY(dropUnitRow(*dialog, 2, 1));
        QTest::keyClick(dialog, Qt::Key_Return); // SAVE
        QTRY_VERIFY_WITH_TIMEOUT(dialog->isHidden(), waitMs(5000));

        // The new order, stored.
        QTRY_VERIFY_WITH_TIMEOUT(serialIn(window, 1) == "RA0002" && serialIn(window, 2) == "ZO0001",
                                 waitMs(10000));
        QCOMPARE(QSettings().value("Serials/serials").toStringList().mid(0, 2),
                 (QStringList{"RA0002", "ZO0001"}));
        QCOMPARE(QSettings().value("Units/1/numIO").toInt(), 64);
        QCOMPARE(QSettings().value("Units/2/numIO").toInt(), 96);

        // Each unit holds exactly what its new slot asks for.
        QTRY_COMPARE_WITH_TIMEOUT(ra.routes(), slot1Routes, waitMs(10000));
        QTRY_COMPARE_WITH_TIMEOUT(zo.routes(), slot2Routes, waitMs(10000));
        QTRY_COMPARE_WITH_TIMEOUT(phantomInputs(ra), QString("3"), waitMs(5000));
        QTRY_COMPARE_WITH_TIMEOUT(phantomInputs(zo), QString("5"), waitMs(5000));
        // ... and got it as a whole, after a clear (the front I/O states
        // may still be on their way when the routes are in).
        const QStringList whole{"SF", "EP,1", "SI,0", "SO,0"};
        auto hasWhole = [&whole](const SimUnit &unit) {
            const QStringList commands = commandsOnly(unit.frameTexts());
            return std::all_of(whole.begin(), whole.end(),
                               [&commands](const QString &c) { return commands.contains(c); });
        };
        QTRY_VERIFY2_WITH_TIMEOUT(hasWhole(zo), qPrintable(commandsOnly(zo.frameTexts()).join(' ')),
                                  waitMs(5000));
        QTRY_VERIFY2_WITH_TIMEOUT(hasWhole(ra), qPrintable(commandsOnly(ra.frameTexts()).join(' ')),
                                  waitMs(5000));
        const QStringList zoCommands = commandsOnly(zo.frameTexts());
        const QStringList raCommands = commandsOnly(ra.frameTexts());
        QVERIFY(zoCommands.lastIndexOf("SR,7,5,1") > zoCommands.indexOf("SF"));
        QVERIFY(raCommands.lastIndexOf("SR,5,3,1") > raCommands.indexOf("SF"));
        QVERIFY(!zoCommands.contains("SR,5,3,1"));
        QVERIFY(!raCommands.contains("SR,7,5,1"));
    }

    // SAVE sends each unit its front inputs and its front outputs state, each
    // from its own switch, "on" only to a unit whose front I/O flag is on.
    void saveSendsEachUnitItsFrontIOState_data()
    {
        QTest::addColumn<bool>("zoFrontIO");
        QTest::addColumn<bool>("orbikFrontIO");
        QTest::addColumn<bool>("inputs");
        QTest::addColumn<bool>("outputs");
        QTest::addColumn<QStringList>("unit1");
        QTest::addColumn<QStringList>("unit2");
        const QStringList off{"SI,0", "SO,0"};
        QTest::newRow("inputs on, unit 1 front I/O")
            << true << false << true << false << QStringList{"SI,1", "SO,0"} << off;
        QTest::newRow("outputs on, unit 2 front I/O")
            << false << true << false << true << off << QStringList{"SI,0", "SO,1"};
        QTest::newRow("both on, both units")
            << true << true << true << true << QStringList{"SI,1", "SO,1"}
            << QStringList{"SI,1", "SO,1"};
        QTest::newRow("both off, both units") << true << true << false << false << off << off;
    }
    void saveSendsEachUnitItsFrontIOState()
    {
        QFETCH(bool, zoFrontIO);
        QFETCH(bool, orbikFrontIO);
        QFETCH(bool, inputs);
        QFETCH(bool, outputs);
        QFETCH(QStringList, unit1);
        QFETCH(QStringList, unit2);
        FrontJackUnits units;
        QVERIFY(units.start(zoFrontIO, orbikFrontIO));
        MainWindow &window = *units.window;
        window.getUI()->frontInputsCheckBox->setChecked(inputs);
        window.getUI()->frontOutputsCheckBox->setChecked(outputs);
        units.takeCommands(1);
        units.takeCommands(2);

        MultiunitDialog *dialog = openMultiUnitSetup(window);
        QVERIFY(dialog);
        QTest::keyClick(dialog, Qt::Key_Return); // SAVE
        QTRY_VERIFY_WITH_TIMEOUT(dialog->isHidden(), waitMs(5000));
        QCOMPARE(units.takeCommands(1), unit1);
        QCOMPARE(units.takeCommands(2), unit2);
    }

    // A fresh store (no "Units" group yet) and two units, the second one
    // not enabled. Whatever the user changed, cancelling the setup leaves
    // every slot, the order, the store and the units as they were.
    void cancelLeavesEverythingAsItWas_data()
    {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("way");
        for (const char *edit : {"custom pass", "row swap"}) {
            for (const char *way : {"Escape", "close button", "closed"})
                QTest::addRow("%s, %s", edit, way) << QString(edit) << QString(way);
        }
    }

    void cancelLeavesEverythingAsItWas()
    {
        QFETCH(QString, edit);
        QFETCH(QString, way);
        QSettings().clear();
        QSettings().setValue("oncePerVersion/versionINTmulti", APP_VERSION_INT);
        TwoUnitWindow two;
        QVERIFY(two.start());
        MainWindow &window = *two.window;
        QSettings store;
        QVERIFY(!store.childGroups().contains("Units"));
        const QStringList storedOrder = store.value("Serials/serials").toStringList();
        UnitList &units = *window.getUnitList();
        const QVector<Unit *> order = units.list();
        const QStringList before = describeUnits(units);
        QVERIFY(!units.list().at(1)->isEnabled());
        const QStringList held{heldText(two.zo), heldText(two.ra)};

        MultiunitDialog *dialog = openMultiUnitSetup(window);
        QVERIFY(dialog);
        const QStringList labels = dialog->serialLabelTexts();
        if (edit == "custom pass") {
            dialog->findChild<QPushButton *>("passButton1")->click();
            auto *passes = dialog->findChild<QListWidget *>("passList1");
            QTest::mouseClick(passes->viewport(), Qt::LeftButton, Qt::NoModifier,
                              passes->visualItemRect(passes->item(2)).center());
            QCOMPARE(units.list().at(0)->passName(), QString("CUSTOM USER I/O"));
            QVERIFY(units.list().at(1)->isEnabled());
        } else {
            QVERIFY(dropUnitRow(*dialog, 2, 1));
            QCOMPARE(dialog->serialLabelTexts().mid(0, 2), (QStringList{"RA0002", "ZO0001"}));
        }

        QSignalSpy rejected(dialog, &MultiunitDialog::rejected);
        if (way == "Escape")
            QTest::keyClick(dialog, Qt::Key_Escape);
        else if (way == "close button")
            QTest::mouseClick(dialog->findChild<QPushButton *>("closeButton"), Qt::LeftButton);
        else
            dialog->close();
        QTRY_COMPARE_WITH_TIMEOUT(rejected.count(), 1, waitMs(5000));
        QVERIFY(dialog->isHidden());

        QCOMPARE(units.list(), order);
        QCOMPARE(describeUnits(units), before);
        QCOMPARE(dialog->serialLabelTexts(), labels);
        QVERIFY(!store.childGroups().contains("Units"));
        QCOMPARE(store.value("Serials/serials").toStringList(), storedOrder);

        // Nothing the units hold has changed, once a command sent now has
        // reached them (whatever came before it has too).
        for (Unit *unit : order.mid(0, 2))
            emit unit->setTimeout(600);
        QTRY_VERIFY_WITH_TIMEOUT(two.zo.sleepTimeout() == 600 && two.ra.sleepTimeout() == 600,
                                 waitMs(kSettleMs));
        QCOMPARE((QStringList{heldText(two.zo), heldText(two.ra)}), held);
        QCOMPARE(serialIn(window, 1), QString("ZO0001"));
        QCOMPARE(serialIn(window, 2), QString("RA0002"));
    }

    // Gear named, locked and routed at unit 1's positions 1 to 4 (PRE down
    // to VERB in path 1). The send/return pass of positions 1 to 4 makes
    // them RECEIVE and SEND: after SAVE the unit holds none of their routes,
    // a wake sends none of them again, and a window restarted on the same
    // table holds the same. Turning the pass off gives each position back
    // once in the hardware list, locked as before, with its routes.
    void passOverRoutedGearTakesItsRoutesOff_data()
    {
        QTest::addColumn<bool>("restart");
        QTest::newRow("same window") << false;
        QTest::newRow("restarted on the stored table") << true;
    }

    void passOverRoutedGearTakesItsRoutesOff()
    {
        QFETCH(bool, restart);
        clearRoutingsAndStore();
        QSettings().setValue("oncePerVersion/versionINTmulti", APP_VERSION_INT);
        QSettings().setValue("Devices/version", APP_VERSION_INT);
        const QStringList gear{"PRE", "COMP", "EQ", "VERB"};
        for (int p = 1; p <= 4; ++p)
            QSettings().setValue(QString("Devices/%1/name").arg(2 * p - 1), gear.at(p - 1));
        TwoUnitWindow two;
        QVERIFY(two.start());
        SimUnit &zo = two.zo;
        auto device = [&two](int position, bool output) {
            return two.window->getDeviceList()->at(2 * (position - 1) + (output ? 1 : 0));
        };
        // The entries of the hardware list that stand for a position.
        auto listed = [&device](int position) {
            return int(!device(position, false)->isHidden())
                   + int(!device(position, true)->isHidden());
        };
        // Everything sent so far has reached the unit once a time-out sent
        // now has.
        int mark = 600;
        auto settled = [&two, &zo, &mark] {
            emit two.window->getUnitList()->list().at(0)->setTimeout(++mark);
            return QTest::qWaitFor([&zo, &mark] { return zo.sleepTimeout() == mark; },
                                   waitMs(kSettleMs));
        };
        for (int p = 1; p <= 4; ++p) {
            QVERIFY(device(p, false)->isInputAndConnected());
            QCOMPARE(listed(p), 1);
            two.window->undoStack()->push(new MoveDeviceCommand(device(p, false), 2 * p - 1, 0));
        }
        const QMap<int, int> chain{{2, 1}, {3, 2}, {4, 3}};
        QTRY_COMPARE_WITH_TIMEOUT(zo.routes(), chain, waitMs(5000));

        zo.clearFrames();
        MultiunitDialog *dialog = openMultiUnitSetup(*two.window);
        QVERIFY(dialog);
        choosePass(*dialog, 1, "INPUTS/OUTPUTS 1-4");
        QTest::keyClick(dialog, Qt::Key_Return); // SAVE
        QTRY_VERIFY_WITH_TIMEOUT(dialog->isHidden(), waitMs(5000));
        QCOMPARE(device(1, false)->displayName(), QString("RECEIVE"));
        QVERIFY(settled());
        const QStringList saved = commandsOnly(zo.frameTexts());
        for (const char *off : {"SR,2,1,0", "SR,3,2,0", "SR,4,3,0"})
            QVERIFY2(saved.contains(off), qPrintable(saved.join(' ')));
        QVERIFY(zo.routes().isEmpty());
        const QVector<QMap<int, int>> shown = two.window->getRouting()->routeMaps();
        QCOMPARE(shown.at(0), zo.routes());
        // Each position is listed once, by its SEND output.
        for (int p = 1; p <= 4; ++p)
            QVERIFY2(listed(p) == 1 && !device(p, true)->isHidden(),
                     qPrintable(QString::number(p)));

        // A wake re-sends what the table shows, and no more.
        zo.clearFrames();
        two.window->getUI()->sleepCheckBox->setChecked(false); // shows SLEEPING
        two.window->getUI()->sleepButton->click();
        QVERIFY(settled());
        const QStringList woken = commandsOnly(zo.frameTexts());
        QVERIFY2(woken.contains("WA") && !woken.join(' ').contains("SR,"),
                 qPrintable(woken.join(' ')));
        QVERIFY(zo.routes().isEmpty());

        if (restart) {
            QVERIFY(two.window->writeRoutingsToFile("Gig", false));
            two.window->getSettings()->setValue("Globals/DefaultRouting", "Gig");
            PromptAnswerer answerer({});
            QVERIFY(two.restart());
            QCOMPARE(answerer.unexpected(), 0);
            QCOMPARE(device(4, false)->row(), 7);
            QCOMPARE(device(1, false)->displayName(), QString("RECEIVE"));
            QCOMPARE(two.window->getRouting()->routeMaps(), shown);
            QVERIFY(settled());
            QVERIFY(zo.routes().isEmpty());
        }

        // The pass off: the gear is back, locked, listed once, and routed.
        dialog = openMultiUnitSetup(*two.window);
        QVERIFY(dialog);
        choosePass(*dialog, 1, "UNASSIGNED");
        QTest::keyClick(dialog, Qt::Key_Return); // SAVE
        QTRY_VERIFY_WITH_TIMEOUT(dialog->isHidden(), waitMs(5000));
        for (int p = 1; p <= 4; ++p) {
            QCOMPARE(device(p, false)->displayName(), gear.at(p - 1));
            QVERIFY2(device(p, false)->isInputAndConnected(), qPrintable(QString::number(p)));
            QVERIFY2(listed(p) == 1 && !device(p, false)->isHidden(),
                     qPrintable(QString::number(p)));
        }
        QVERIFY(settled());
        QCOMPARE(zo.routes(), chain);
        QCOMPARE(two.window->getRouting()->routeMaps().at(0), chain);
    }

    // A pass of outputs only (OUTPUTS 9-12) over locked gear at position 12,
    // fed from position 11 above it: the output takes the lock and the route
    // goes off. Saving the routing afterwards redraws the devices; the input
    // must not take the lock back (the table would show the route the unit
    // no longer has). A front switch that is on engages only the front jacks
    // (positions 1 and 2): the lock moves all the same.
    void outputPassKeepsTheLockOnTheOutput_data()
    {
        QTest::addColumn<bool>("frontOutputs");
        QTest::newRow("front switches off") << false;
        QTest::newRow("FRONT OUTPUTS on") << true;
    }

    void outputPassKeepsTheLockOnTheOutput()
    {
        QFETCH(bool, frontOutputs);
        clearRoutingsAndStore();
        QSettings().setValue("oncePerVersion/versionINTmulti", APP_VERSION_INT);
        QSettings().setValue("Globals/FrontNoShow", 2);
        TwoUnitWindow two;
        QVERIFY(two.start());
        two.window->getUI()->frontOutputsCheckBox->setChecked(frontOutputs);
        SimUnit &zo = two.zo;
        DeviceList &devices = *two.window->getDeviceList();
        QDevice *in11 = devices.at(20);
        QDevice *in12 = devices.at(22);
        two.window->undoStack()->push(new MoveDeviceCommand(in11, 1, 0));
        two.window->undoStack()->push(new MoveDeviceCommand(in12, 3, 0));
        const QMap<int, int> fed{{12, 11}};
        QTRY_COMPARE_WITH_TIMEOUT(zo.routes(), fed, waitMs(5000));

        MultiunitDialog *dialog = openMultiUnitSetup(*two.window);
        QVERIFY(dialog);
        choosePass(*dialog, 1, "OUTPUTS 9-12");
        QTest::keyClick(dialog, Qt::Key_Return); // SAVE
        QTRY_VERIFY_WITH_TIMEOUT(dialog->isHidden(), waitMs(5000));
        QTRY_VERIFY_WITH_TIMEOUT(zo.routes().isEmpty(), waitMs(5000));
        QVERIFY(!in12->isInputAndConnected());

        QVERIFY(two.window->writeRoutingsToFile("Gig", false));
        QVERIFY(!in12->isInputAndConnected());
        QVERIFY(two.window->getRouting()->routeMaps().at(0).isEmpty());
    }

    // A unit coming or going is handled to its end 200 ms later, when the
    // unit setup is read again from the store. Meanwhile the user dragged
    // unit 2 onto unit 1 in the open multi-unit setup (the two units are
    // renumbered, not yet reordered): the read waits for the setup to end,
    // and SAVE leaves both units in the system, swapped, with their paths.
    void unitReportWhileEditingLeavesTheSetupAlone()
    {
        FrontJackUnits units;
        QVERIFY(units.start(false, false));
        MainWindow &window = *units.window;
        MultiunitDialog *dialog = openMultiUnitSetup(window);
        QVERIFY(dialog);
        QVERIFY(dropUnitRow(*dialog, 2, 1));
        QSignalSpy setupsRead(&window, &MainWindow::deviceConnected);
        window.applyUnitOrderAfterConnect();     // as the report's timer does
        QTest::keyClick(dialog, Qt::Key_Return); // SAVE
        QTRY_VERIFY_WITH_TIMEOUT(dialog->isHidden(), waitMs(5000));
        QTRY_VERIFY_WITH_TIMEOUT(serialIn(window, 1) == "OR0002" && serialIn(window, 2) == "ZO0001",
                                 waitMs(10000));
        QTRY_VERIFY_WITH_TIMEOUT(setupsRead.count() > 0, waitMs(5000));
        const UnitList &list = *window.getUnitList();
        QVERIFY2(list.list().at(0)->isEnabled() && list.list().at(1)->isEnabled(),
                 qPrintable(describeUnits(list).join("; ")));
        QCOMPARE(window.getUI()->tableWidget->columnCount(), 2 * (32 + 96) - 1);
    }

    // FRONT INPUTS on engages the 96-I/O unit's front jack 1: its output is
    // an item of its own, placed under input 4. The units swap slots: slot 1
    // is now the 32-I/O unit, whose position 1 is an ordinary locked one, so
    // the input takes the lock back and the output leaves the table. A path
    // drawn then into input 1 feeds unit output 1 from one input only.
    void swapGivesTheLockBackToTheInput()
    {
        FrontJackUnits units;
        QVERIFY(units.start(true, true));
        MainWindow &window = *units.window;
        window.getUI()->frontInputsCheckBox->setChecked(true);
        DeviceList &devices = *window.getDeviceList();
        window.undoStack()->push(new MoveDeviceCommand(devices.at(6), 1, 0)); // input 4
        window.undoStack()->push(new MoveDeviceCommand(devices.at(1), 3, 0)); // output 1
        QCOMPARE(devices.at(1)->row(), 3);
        QVERIFY2(units.differs(1).isEmpty(), qPrintable(units.differs(1)));
        QCOMPARE(units.zo.routes(), (QMap<int, int>{{1, 4}}));

        QVERIFY(units.swapUnits());
        QCOMPARE(serialIn(window, 1), QString("OR0002"));
        QCOMPARE(devices.at(1)->row(), -1);
        window.undoStack()->push(new MoveDeviceCommand(devices.at(8), 1, 2)); // input 5
        window.undoStack()->push(new MoveDeviceCommand(devices.at(0), 3, 2)); // input 1
        QVERIFY2(units.differs(1).isEmpty(), qPrintable(units.differs(1)));
        QCOMPARE(units.orbik.routes(), (QMap<int, int>{{1, 5}}));
        QCOMPARE(window.getRouting()->routeMaps().at(0), (QMap<int, int>{{1, 5}}));
    }

    // A pass set over an output placed as gear leaves its partner out of the
    // table. The hardware setup's SAVE places the partner below the pass
    // output, but not over the gear that sits there: the gear stays in view
    // and routed, also after a front switch redraws the partner's position.
    void hardwareSaveKeepsGearUnderAPassOutput_data()
    {
        QTest::addColumn<int>("passOutput"); // an output, unlocked, in rack 1
        QTest::addColumn<int>("partner");
        QTest::addColumn<int>("gear"); // a locked input in rack 2 ...
        QTest::addColumn<int>("fed");  // ... feeding one in rack 3
        QTest::addColumn<int>("slot");
        QTest::newRow("send on unit 1, partner on unit 2") << 3 << 194 << 18 << 22 << 1;
        QTest::newRow("return on unit 2, partner on unit 1") << 195 << 2 << 250 << 202 << 2;
    }

    void hardwareSaveKeepsGearUnderAPassOutput()
    {
        QFETCH(int, passOutput);
        QFETCH(int, partner);
        QFETCH(int, gear);
        QFETCH(int, fed);
        QFETCH(int, slot);
        clearRoutingsAndStore();
        QSettings().setValue("oncePerVersion/versionINTmulti", APP_VERSION_INT);
        QSettings().setValue("Devices/version", APP_VERSION_INT);
        // Keys count from 1: the position of the output is unlocked.
        QSettings().setValue(QString("Devices/%1/ioLocked").arg(passOutput), false);
        QSettings().setValue(QString("Devices/%1/ioLocked").arg(passOutput + 1), false);
        TwoUnitWindow two;
        QVERIFY(two.start());
        MainWindow &window = *two.window;
        const DeviceList &devices = *window.getDeviceList();
        QVERIFY(savedFirstUnitPass(window, "INDEPENDENT"));
        window.undoStack()->push(new MoveDeviceCommand(devices.at(passOutput), 1, 0));
        window.undoStack()->push(new MoveDeviceCommand(devices.at(gear), 3, 0));
        window.undoStack()->push(new MoveDeviceCommand(devices.at(fed), 5, 0));
        SimUnit &unit = slot == 1 ? two.zo : two.ra;
        const QMap<int, int> route{{devices.at(fed)->displayId(), devices.at(gear)->displayId()}};
        QTRY_COMPARE_WITH_TIMEOUT(unit.routes(), route, waitMs(5000));

        QVERIFY(savedFirstUnitPass(window, "INPUTS/OUTPUTS 1-4"));
        QCOMPARE(devices.at(passOutput)->displayName(), QString("SEND"));
        QCOMPARE(devices.at(partner)->row(), -1);

        HardwareSetupDriver setup(window);
        QVERIFY(setup.open());
        QVERIFY(setup.save());
        window.getUI()->frontInputsCheckBox->click();
        const QString differ = unitsDifferFromScreen(window, {&two.zo, &two.ra});
        QVERIFY2(differ.isEmpty(), qPrintable(differ));
        QCOMPARE(unit.routes(), route);
        QCOMPARE(devices.at(gear)->cellStoredDevice(3, 0), devices.at(gear));
        QCOMPARE(devicesOutOfView(window), QString());
    }

    // A pass output placed in the table brings its partner two rows below,
    // with the partner's paired inputs beside it. A drop whose partners
    // would cover gear there is refused, however the output comes: from
    // the list, swapped with a device in its target cell, or dragged by the
    // partner itself. The gear stays in view and its route on the unit.
    void passPartnerGroupNeverCoversGear_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("from the list") << "list";
        QTest::newRow("swapped with gear") << "swap";
        QTest::newRow("its partner dragged") << "partner";
    }

    void passPartnerGroupNeverCoversGear()
    {
        QFETCH(QString, how);
        clearRoutingsAndStore();
        QSettings().setValue("oncePerVersion/versionINTmulti", APP_VERSION_INT);
        QSettings().setValue("Devices/version", APP_VERSION_INT);
        // Unit 2's inputs 1 and 2 paired (keys count from 1).
        QSettings().setValue("Devices/193/linkedDown", true);
        QSettings().setValue("Devices/195/linkedUp", true);
        TwoUnitWindow two;
        QVERIFY(two.start());
        MainWindow &window = *two.window;
        const DeviceList &devices = *window.getDeviceList();
        QVERIFY(savedFirstUnitPass(window, "INPUTS/OUTPUTS 1-4"));
        QDevice *send = devices.at(1);      // unit 1, output 1
        QDevice *receive = devices.at(192); // unit 2, input 1
        QDevice *gear = devices.at(250);    // unit 2, input 30, in rack 2 of path 2
        window.undoStack()->push(new MoveDeviceCommand(devices.at(210), 1, 2));
        window.undoStack()->push(new MoveDeviceCommand(gear, 3, 2));
        const QMap<int, int> route{{30, 10}};
        QTRY_COMPARE_WITH_TIMEOUT(two.ra.routes(), route, waitMs(5000));

        if (how != "list") {
            dropFromList(window, send->getId(), 7, 0);
            QCOMPARE(send->row(), 7);
            QCOMPARE(receive->row(), 9);
            QCOMPARE(devices.at(194)->col(), 2);
        }
        if (how == "swap")
            window.undoStack()->push(new MoveDeviceCommand(devices.at(16), 1, 0));
        // The pass output to rack 1 of path 1: its partners to rack 2 of
        // paths 1 and 2, where the gear is.
        if (how == "list")
            dropOnCell(window, listShowing(window, send->getId()), 1, 0);
        else if (how == "swap")
            dropOnCell(window, tableShowing(window, 7, 0), 1, 0);
        else
            dropOnCell(window, tableShowing(window, 9, 0), 1, 0);
        const QString differ = unitsDifferFromScreen(window, {&two.zo, &two.ra});
        QVERIFY2(differ.isEmpty(), qPrintable(differ));
        QCOMPARE(two.ra.routes(), route);
        QVERIFY(send->row() != 1);
        QCOMPARE(gear->cellStoredDevice(3, 2), gear);
        QCOMPARE(devicesOutOfView(window), QString());
    }

    // Gear at unit 1's position 2 (a front jack) fed in path 1. With FRONT
    // OUTPUTS on, the hardware setup locks the position again, so its input
    // takes signal. A pass of inputs 1-4 then makes that input a RECEIVE, a
    // cable from unit 2 that only feeds: the unit must drop its route.
    void receiveOnAFrontJackTakesNoSignal()
    {
        clearRoutingsAndStore();
        QSettings().setValue("oncePerVersion/versionINTmulti", APP_VERSION_INT);
        TwoUnitWindow two;
        QVERIFY(two.start());
        MainWindow &window = *two.window;
        const DeviceList &devices = *window.getDeviceList();
        window.undoStack()->push(new MoveDeviceCommand(devices.at(18), 1, 0)); // input 10
        window.undoStack()->push(new MoveDeviceCommand(devices.at(2), 3, 0));  // input 2
        const QMap<int, int> fed{{2, 10}};
        QTRY_COMPARE_WITH_TIMEOUT(two.zo.routes(), fed, waitMs(5000));
        window.getUI()->frontOutputsCheckBox->click();

        HardwareSetupDriver setup(window);
        QVERIFY(setup.open());
        QCheckBox *lock = setup.rowSwitch(2, "lockBox");
        QVERIFY(lock && lock->isEnabled());
        if (!lock->isChecked())
            lock->click();
        QVERIFY(setup.save());

        QVERIFY(savedFirstUnitPass(window, "INPUTS 1-4"));
        QCOMPARE(devices.at(2)->displayName(), QString("RECEIVE"));
        const QString differ = unitsDifferFromScreen(window, {&two.zo, &two.ra});
        QVERIFY2(differ.isEmpty(), qPrintable(differ));
        QVERIFY2(two.zo.routes().isEmpty(), qPrintable(heldText(two.zo)));
    }
};

QTEST_MAIN(TestMultiunitSetup)
#include "tst_multiunitsetup.moc"
