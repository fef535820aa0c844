// The application with simulated expanders named in ORBIK_EXTRA_PORTS: they
// connect, stay alive, show in the hardware details, and take their setup
// from the expander menu and the stored settings.

#include "app/mainwindow.h"
#include "app/mainwindowform.h"
#include "devicesfixture.h"
#include "dialogs/hardwaredetailsmenu.h"
#include "dropdownchoice.h"
#include "expander/unitvn.h"
#include "expander/vnsetupmenu.h"
#include "expanderwait.h"
#include "frontjackunits.h"
#include "kit/button48v.h"
#include "kit/dropdownbutton.h"
#include "kit/globals.h"
#include "kit/subwindowbase.h"
#include "link/unit.h"
#include "link/unitlist.h"
#include "model/devicelist.h"
#include "model/qdevice.h"
#include "preferencesdriver.h"
#include "promptanswerer.h"
#include "simexpander.h"
#include "simunit.h"
#include "testwait.h"
#include "unitstateoracle.h"
#include "vnmenufixture.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSettings>
#include <QtTest>

#include <algorithm>

namespace {

// Input 8 of the unit in slot 1: its 48 V channel and its device id, the
// hardware index an expander channel names it by.
constexpr int kInput = 8;
constexpr qint64 kInputId = 2 * (kInput - 1);

QList<qint64> inputsOf(const VNSetupMenu *menu, int bank)
{
    QList<qint64> values;
    for (int k = 0; k < 8; ++k)
        values << menu->strip(bank, k).hardwareInput->getSelectedItem().second;
    return values;
}

// Every expander channel that holds the input, as the unit slots look it up.
QStringList holders(VNSetupMenu *menu, qint64 input)
{
    QStringList found;
    for (const auto &used : menu->getUsedHardware(true)) {
        for (int k = 0; k < used.second.size(); ++k) {
            if (used.second.at(k) == input)
                found << (used.first ? used.first->serialNumber : QStringLiteral("stored"))
                             + QLatin1Char('/') + QString::number(k + 1);
        }
    }
    return found;
}

// 48 V frames ("SM" of an expander, "SP" of a unit).
QStringList phantomFrames(const SimDevice &device)
{
    QStringList frames = device.frameTexts();
    frames.erase(std::remove_if(
                     frames.begin(), frames.end(),
                     [](const QString &f) { return !f.startsWith("SM,") && !f.startsWith("SP,"); }),
                 frames.end());
    return frames;
}

// A 48 V frame that switches a channel on (a unit's full re-send tells
// every other channel off).
const QRegularExpression kSwitchedOn(QStringLiteral(",1$"));

// Waits until the unit has handled everything queued before (its "EP"
// answers the master 48 V sent now, once no on waits for an expander's
// off), so an absent frame is really absent.
bool unitCaughtUp(Unit *slot, const SimUnit &unit)
{
    if (!handOverSettled())
        return false;
    const int before = unit.frameTexts().count(QStringLiteral("EP,1"));
    emit slot->master48vChanged(true);
    return QTest::qWaitFor([&] { return unit.frameTexts().count(QStringLiteral("EP,1")) > before; },
                           waitMs(UnitStateWaitMs));
}

// The channels of the simulated expander that hold 48 V, in order.
QList<int> channelsHolding48v(const SimExpander &expander)
{
    QList<int> powered = expander.phantomChannels().values();
    std::sort(powered.begin(), powered.end());
    return powered;
}

} // namespace

class TestExpanderApp : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QCoreApplication::setOrganizationName("Tarsel Audio");
        QCoreApplication::setApplicationName("TarselOrbik");
    }

    void twoExpandersInTheHardwareDetails()
    {
        SimExpander first(QStringLiteral("VN0001"), QStringLiteral("1.2b"), QStringLiteral("DRUMS"));
        SimExpander second(QStringLiteral("VN0002"));
        QVERIFY(first.plug() && second.plug());
        qputenv("ORBIK_EXTRA_PORTS",
                SimDevice::extraPortsValue({&first, &second}).toLocal8Bit());
        QSettings().clear();

        {
            MainWindow window;
            window.show();
            VNSetupMenu *menu = window.getVnSetupMenu();
            QTRY_COMPARE_WITH_TIMEOUT(menu->getUsedHardware(false).size(), 2, waitMs(15000));
            // Kept alive: both answer "GA,5" and turn powered.
            QTRY_VERIFY_WITH_TIMEOUT(first.frameTexts().contains(QStringLiteral("GA,5"))
                                         && second.frameTexts().contains(QStringLiteral("GA,5")),
                                     waitMs(5000));
            for (const auto &used : menu->getUsedHardware(false))
                QTRY_VERIFY_WITH_TIMEOUT(used.first->powered, waitMs(5000));

            HardwareDetailsMenu details(&window);
            QStringList online;
            for (const HardwareDetailsItem &item : details.shownItems()) {
                if (item.isVN && item.online && !item.forceOffline)
                    online << item.serial + QLatin1Char(' ') + item.firmware;
            }
            online.sort();
            QCOMPARE(online, (QStringList{"VN0001 1.2b", "VN0002 1.0"}));
            const QString shot = qEnvironmentVariable("ORBIK_SHOT_DIR");
            if (!shot.isEmpty()) {
                details.show();
                QTest::qWait(800);
                details.grab().save(shot + QStringLiteral("/hardwaredetails.png"));
            }
        }
        qunsetenv("ORBIK_EXTRA_PORTS");
        // The window stopped the link; nothing is sent any more.
        first.clearFrames();
        QTest::qWait(600);
        QVERIFY(first.frameTexts().isEmpty());
    }

    // Strip edits reach the expander; SAVE SETUP, a restart and a reconnect
    // bring them back; 48 V of the input a channel feeds goes to that channel.
    void setupReachesTheExpanderAndIsRestored()
    {
        SimExpander sim(QStringLiteral("VN0003"));
        QVERIFY(sim.plug());
        qputenv("ORBIK_EXTRA_PORTS", SimDevice::extraPortsValue({&sim}).toLocal8Bit());
        QSettings().clear();
        const qint64 input = 2 * 4; // unit 1, fifth position
        {
            MainWindow window;
            window.show();
            Unit *orbik = window.getUnitList()->list().first();
            orbik->setEnabled(true);
            VNSetupMenu *menu = window.getVnSetupMenu();
            QTRY_COMPARE_WITH_TIMEOUT(menu->bankCount(), 1, waitMs(15000));
            menu->translate(); // the list of the unit just enabled
            const ChannelStrip s = menu->strip(0, 2);
            s.gainSpin->setValue(27);
            emit s.gainSpin->editingFinished();
            s.terminator->setChecked(true);
            s.hardwareInput->selectItem(input);
            emit s.hardwareInput->selectedItem(s.hardwareInput->getSelectedItem());
            QCOMPARE(s.hardwareInput->getSelectedItem().second, input);
            menu->bankNameEditor(0)->setText(QStringLiteral("DRUMS"));
            emit menu->bankNameEditor(0)->editingFinished();
            QTRY_COMPARE_WITH_TIMEOUT(sim.channel(3).gain, 9, waitMs(5000));
            QTRY_VERIFY_WITH_TIMEOUT(sim.channel(3).terminator, waitMs(5000));
            QTRY_COMPARE_WITH_TIMEOUT(sim.nickName(), QStringLiteral("DRUMS"), waitMs(5000));

            QSignalSpy toOrbik(orbik, &Unit::device48vChanged);
            orbik->device48vChangeHandler(5, true);
            QTRY_VERIFY_WITH_TIMEOUT(sim.channel(3).phantom, waitMs(5000));
            QVERIFY(sim.frameTexts().contains(QStringLiteral("SM,3,1")));
            orbik->device48vChangeHandler(5, false);
            QTRY_VERIFY_WITH_TIMEOUT(!sim.channel(3).phantom, waitMs(5000));
            // Only the "off" reaches the unit itself as well.
            QCOMPARE(toOrbik.size(), 1);
            QCOMPARE(toOrbik.first(), QVariantList({5, false}));

            menu->saveSetupButton()->click();
        }
        // The device forgets; the stored setup is sent again.
        sim.setChannel(3, SimExpander::Channel());
        {
            MainWindow window;
            window.show();
            window.getUnitList()->list().first()->setEnabled(true);
            VNSetupMenu *menu = window.getVnSetupMenu();
            QTRY_COMPARE_WITH_TIMEOUT(menu->bankCount(), 1, waitMs(15000));
            QCOMPARE(menu->bankName(0), QStringLiteral("DRUMS"));
            QCOMPARE(menu->strip(0, 2).gainSpin->value(), 27.0);
            QCOMPARE(menu->strip(0, 2).hardwareInput->getSelectedItem().second, input);
            QTRY_COMPARE_WITH_TIMEOUT(sim.channel(3).gain, 9, waitMs(5000));
            QTRY_VERIFY_WITH_TIMEOUT(sim.channel(3).terminator, waitMs(5000));
            QCOMPARE(menu->getUsedHardware(true).size(), 1);
            const QString shot = qEnvironmentVariable("ORBIK_SHOT_DIR");
            if (!shot.isEmpty()) {
                menu->setGeometry(window.rect());
                menu->show();
                menu->raise();
                QTest::qWait(300);
                window.grab().save(shot + QStringLiteral("/vnsetupmenu.png"));
            }
        }
        qunsetenv("ORBIK_EXTRA_PORTS");
    }

    // Bank names longer than twenty characters stay whole: a stored one
    // through load, SAVE SETUP and the name sent to the device, a typed one
    // keystroke by keystroke; the device is never renamed to its serial.
    void longBankNamesStayWhole()
    {
        SimExpander sim(QStringLiteral("VN0004"));
        QVERIFY(sim.plug());
        qputenv("ORBIK_EXTRA_PORTS", SimDevice::extraPortsValue({&sim}).toLocal8Bit());
        QSettings().clear();
        const QString stored = QStringLiteral("FRONT OF HOUSE DRUMS SUBMIX 01"); // 30 characters
        QSettings().setValue("VNSetup/VN0004/nickName", stored);
        {
            MainWindow window;
            window.show();
            QApplication::setActiveWindow(&window);
            VNSetupMenu *menu = window.getVnSetupMenu();
            QTRY_COMPARE_WITH_TIMEOUT(menu->bankCount(), 1, waitMs(15000));
            QCOMPARE(menu->bankName(0), stored);
            QCOMPARE(menu->bankButton(0)->text(), stored);
            window.vnDialog();
            menu->saveSetupButton()->click();
            QCOMPARE(QSettings().value("VNSetup/VN0004/nickName").toString(), stored);

            // The editor opens on the whole name; finishing sends it whole.
            QLineEdit *editor = menu->bankNameEditor(0);
            editor->show();
            editor->setFocus();
            QCOMPARE(editor->text(), stored);
            QTest::keyClick(editor, Qt::Key_Return);
            QTRY_COMPARE_WITH_TIMEOUT(sim.nickName(), stored, waitMs(5000));

            const QString typed = QStringLiteral("MONITOR WEDGES STAGE LEFT");
            editor->show();
            editor->setFocus();
            editor->clear();
            QTest::keyClicks(editor, typed);
            QVERIFY(editor->isVisible());
            QTest::keyClick(editor, Qt::Key_Return);
            QTRY_COMPARE_WITH_TIMEOUT(sim.nickName(), typed, waitMs(5000));
            QCOMPARE(menu->bankName(0), typed);
            QStringList names;
            for (const QString &frame : sim.frameTexts()) {
                if (frame.startsWith(QLatin1String("SN,")))
                    names << frame;
            }
            names.removeDuplicates();
            QCOMPARE(names, (QStringList{"SN," + stored + " ", "SN," + typed + " "}));
        }
        qunsetenv("ORBIK_EXTRA_PORTS");
    }

    // An expander known only from the store holds input 8 on its channel 4;
    // the user gives input 8 to channel 3 of the connected expander and
    // switches its 48 V on at the path: that channel gets it, now and at
    // every re-send, and the unit does not.
    void phantomPowerGoesToTheConnectedChannelShown()
    {
        QSettings().clear();
        VnMenuFixture::store("VN-S", {-1, -1, -1, kInputId});
        SimUnit zo(96, "ZO0001");
        SimExpander a(QStringLiteral("VN-A"));
        QVERIFY(zo.plug() && a.plug());
        qputenv("ORBIK_EXTRA_PORTS", SimDevice::extraPortsValue({&zo, &a}).toLocal8Bit());
        {
            MainWindow window;
            window.show();
            Unit *orbik = window.getUnitList()->list().first();
            VNSetupMenu *menu = window.getVnSetupMenu();
            const PoweredResendWatch watch(menu, 1);
            QTRY_VERIFY_WITH_TIMEOUT(orbik->getSerialNumber() == "ZO0001" && menu->bankCount() == 1,
                                     waitMs(15000));
            QTRY_VERIFY_WITH_TIMEOUT(watch.resent(), waitMs(5000)); // its re-send is on its way
            window.vnDialog();
            choose(menu->strip(0, 2).hardwareInput, kInputId);
            QVERIFY(expanderCaughtUp(menu, a)); // the choice's "off" to unpowered channels

            a.clearFrames();
            QVERIFY(switch48vOn(window, kInputId));
            QTRY_COMPARE_WITH_TIMEOUT(phantomFrames(a), QStringList{"SM,3,1"}, waitMs(5000));
            QVERIFY(a.channel(3).phantom);
            QVERIFY(unitCaughtUp(orbik, zo));
            QCOMPARE(phantomFrames(zo).filter(kSwitchedOn), QStringList());
            QCOMPARE(holders(menu, kInputId), QStringList{"VN-A/3"});

            // The expander's power reading changes: every 48 V is sent again.
            a.clearFrames();
            a.setGaReading(QStringLiteral("1.00"));
            QTRY_COMPARE_WITH_TIMEOUT(phantomFrames(a), QStringList{"SM,3,1"}, waitMs(8000));
            QVERIFY(unitCaughtUp(orbik, zo));
            QCOMPARE(phantomFrames(zo).filter(kSwitchedOn), QStringList());

            menu->saveSetupButton()->click();
        }
        QSettings settings;
        QCOMPARE(settings.value("VNSetup/VN-S/4/hardwareIndexItem").toLongLong(), qint64(-1));
        QCOMPARE(settings.value("VNSetup/VN-A/3/hardwareIndexItem").toLongLong(), kInputId);
        qunsetenv("ORBIK_EXTRA_PORTS");
    }

    // Only an expander connects, no unit: the host signal lights while it
    // is there. The 48 V the unit slot holds for input 8, which the stored
    // setup gives to the expander's channel 3, reaches that channel when the
    // expander connects and again when its power reading changes.
    void expanderAloneGetsItsPhantomPowerAndTheHostSignal()
    {
        QSettings().clear();
        QSettings().setValue("oncePerVersion/versionINTmulti", APP_VERSION_INT);
        VnMenuFixture::store("VN-A", {-1, -1, kInputId});
        SimExpander a(QStringLiteral("VN-A"));
        a.setGaReading(QStringLiteral("1.00")); // unpowered: no state change at first
        QVERIFY(a.plug());
        qunsetenv("ORBIK_EXTRA_PORTS");
        MainWindow window;
        window.show();
        QCheckBox *host = window.getUI()->hostSignalCheckBox;
        Unit *slot = window.getUnitList()->list().first();
        slot->device48vChangeHandler(kInput, true);
        QVERIFY(!host->isChecked());

        qputenv("ORBIK_EXTRA_PORTS", SimDevice::extraPortsValue({&a}).toLocal8Bit());
        VNSetupMenu *menu = window.getVnSetupMenu();
        QTRY_COMPARE_WITH_TIMEOUT(menu->bankCount(), 1, waitMs(15000));
        QVERIFY(host->isChecked());
        // The 48 V frames that switch a channel on (the connect-time query
        // switches every channel off).
        const auto switchedOn = [&a] { return phantomFrames(a).filter(QRegularExpression(",1$")); };
        QTRY_COMPARE_WITH_TIMEOUT(switchedOn(), QStringList{"SM,3,1"}, waitMs(5000));
        QVERIFY(a.channel(3).phantom);

        a.setGaReading(QStringLiteral("3.30"));
        QTRY_COMPARE_WITH_TIMEOUT(switchedOn(), (QStringList{"SM,3,1", "SM,3,1"}), waitMs(8000));

        a.unplug();
        qunsetenv("ORBIK_EXTRA_PORTS");
        QTRY_COMPARE_WITH_TIMEOUT(menu->bankCount(), 0, waitMs(8000));
        QVERIFY(!host->isChecked());
    }

    // Unit 1 (96 I/O) powers its own input 1 from the 48 V button of path 1.
    // An expander then connects whose stored setup feeds, on its channel 3,
    // input 1 of slot 1 (button off) or of slot 2 (the units swapped by the
    // multi-unit setup, unit 1 moving to slot 2). The "off" that follows
    // (the button, or the move away from slot 1's 48 V) reaches the unit
    // itself as well as the expander: the unit holds what the table shows.
    // Where the expander comes to feed slot 1's input, the unit lets the
    // input go as it connects.
    void offReachesTheUnitAnExpanderFeeds_data()
    {
        QTest::addColumn<bool>("swap");
        QTest::newRow("48 V button off") << false;
        QTest::newRow("moved to a slot an expander feeds") << true;
    }
    void offReachesTheUnitAnExpanderFeeds()
    {
        QFETCH(bool, swap);
        FrontJackUnits units;
        QVERIFY(units.start(false, false));
        MainWindow &window = *units.window;
        units.place48v(0, 1);
        QCOMPARE(units.takeCommands(1), QStringList{"SP,2,1"}); // input 1's wire channel

        const int fedSlot = swap ? 2 : 1;
        VnMenuFixture::store("VN-A", {-1, -1, 2 * DEVICES_PER_UNIT * (fedSlot - 1)});
        SimExpander a(QStringLiteral("VN-A"));
        QVERIFY(a.plug());
        qputenv("ORBIK_EXTRA_PORTS",
                SimDevice::extraPortsValue({&units.zo, &units.orbik, &a}).toLocal8Bit());
        VNSetupMenu *menu = window.getVnSetupMenu();
        QTRY_VERIFY_WITH_TIMEOUT(menu->bankCount() == 1 && allExpandersPowered(menu),
                                 waitMs(15000));
        // The expander takes input 1's 48 V where it feeds it, and the unit
        // lets it go; fed in slot 2, input 1 of slot 1 stays the unit's.
        if (!swap)
            QTRY_VERIFY_WITH_TIMEOUT(a.channel(3).phantom, waitMs(5000));
        QVERIFY(unitCaughtUp(window.getUnitList()->list().at(0), units.zo));
        QCOMPARE(units.zo.phantomChannels(), swap ? QSet<int>{2} : QSet<int>());

        a.clearFrames();
        if (swap) {
            QVERIFY(units.swapUnits());
            QCOMPARE(&units.sim(2), &units.zo);
        } else {
            window.chain48vButtons.at(0)->setOn(false);
        }
        QVERIFY(expanderCaughtUp(menu, a));
        QVERIFY2(phantomFrames(a).contains("SM,3,0"), qPrintable(phantomFrames(a).join(' ')));
        QVERIFY(!a.channel(3).phantom);
        QVERIFY2(units.differs(fedSlot).isEmpty(), qPrintable(units.differs(fedSlot)));
        QVERIFY(units.zo.phantomChannels().isEmpty());
        if (swap)
            QVERIFY2(units.differs(1).isEmpty(), qPrintable(units.differs(1)));
        qunsetenv("ORBIK_EXTRA_PORTS");
    }

    // Unit 1 (96 I/O) powers input 1 (path 1) and input 5 (path 2). An
    // expander comes to feed input 1 on its channel 3: it connects reporting
    // input 1 as that channel's input, or the user chooses input 1 for the
    // channel in the expander setup. The channel takes the 48 V and the unit
    // lets input 1 go at once; nothing else of what either holds changes.
    void expanderComingToFeedAPoweredInputTakesIt_data()
    {
        QTest::addColumn<bool>("chosenInSetup");
        QTest::newRow("expander connects reporting the input") << false;
        QTest::newRow("input chosen in the expander setup") << true;
    }
    void expanderComingToFeedAPoweredInputTakesIt()
    {
        QFETCH(bool, chosenInSetup);
        FrontJackUnits units;
        QVERIFY(units.start(false, false));
        MainWindow &window = *units.window;
        Unit *slot = window.getUnitList()->list().at(0);
        const int kept = 2 * 4; // input 5
        DevicesFixture::loadDescription(*window.getDeviceList(),
                                        {{0, {{"allow48v", true}}}, {kept, {{"allow48v", true}}}});
        units.place48v(0, 1);
        units.place48v(kept, 2);
        QCOMPARE(units.takeCommands(1), (QStringList{"SP,2,1", "SP,5,1"})); // wire channels
        UnitState expected = heldState(units.zo);
        expected.phantom = {5};

        SimExpander a(QStringLiteral("VN-A"));
        QVERIFY(units.plugExpander(a, chosenInSetup ? 0 : 3));
        VNSetupMenu *menu = window.getVnSetupMenu();
        if (chosenInSetup) {
            QVERIFY(unitCaughtUp(slot, units.zo));
            QCOMPARE(units.zo.phantomChannels(), (QSet<int>{2, 5})); // fed by no channel yet
            window.vnDialog();
            choose(menu->strip(0, 2).hardwareInput, 0);
        }
        QCOMPARE(holders(menu, 0), QStringList{"VN-A/3"});
        QVERIFY(expanderCaughtUp(menu, a) && unitCaughtUp(slot, units.zo));
        QCOMPARE(heldState(units.zo).text(), expected.text());
        QCOMPARE(channelsHolding48v(a), QList<int>{3});
        qunsetenv("ORBIK_EXTRA_PORTS");
    }

    // Unit 1 (96 I/O) powers input 1 from path 1; the expander connects
    // reporting input 1 on its channel 3 (or its last, 8), which takes the
    // 48 V. Then that channel stops feeding the input: the user gives it
    // another input or none, or gives input 1 to channel 5, or the expander
    // is unplugged (its setup saved before, or never). The channel lets its
    // 48 V go at once, and input 1's 48 V goes where the screen now gives
    // it: to channel 5, else to the unit, unless the store still gives the
    // input to the unplugged expander.
    void poweredInputGivenUpByItsChannel_data()
    {
        QTest::addColumn<int>("feeding"); // the channel reporting input 1
        QTest::addColumn<int>("channel"); // the channel given `input`; 0: unplugged
        QTest::addColumn<qint64>("input");
        QTest::addColumn<bool>("saved");
        QTest::addColumn<QList<int>>("expanderPowers");
        QTest::addColumn<bool>("unitPowers");
        QTest::newRow("another input on channel 3")
            << 3 << 3 << qint64(2 * 4) << false << QList<int>() << true;
        QTest::newRow("no input on channel 3")
            << 3 << 3 << qint64(-1) << false << QList<int>() << true;
        QTest::newRow("input 1 on channel 5")
            << 3 << 5 << qint64(0) << false << QList<int>{5} << false;
        QTest::newRow("another input on channel 8")
            << 8 << 8 << qint64(2 * 4) << false << QList<int>() << true;
        QTest::newRow("no input on channel 8")
            << 8 << 8 << qint64(-1) << false << QList<int>() << true;
        QTest::newRow("input 1 from channel 8 to channel 5")
            << 8 << 5 << qint64(0) << false << QList<int>{5} << false;
        QTest::newRow("unplugged, never saved")
            << 3 << 0 << qint64(-1) << false << QList<int>() << true;
        QTest::newRow("unplugged after SAVE SETUP")
            << 3 << 0 << qint64(-1) << true << QList<int>() << false;
    }
    void poweredInputGivenUpByItsChannel()
    {
        QFETCH(int, feeding);
        QFETCH(int, channel);
        QFETCH(qint64, input);
        QFETCH(bool, saved);
        QFETCH(QList<int>, expanderPowers);
        QFETCH(bool, unitPowers);
        FrontJackUnits units;
        QVERIFY(units.start(false, false));
        MainWindow &window = *units.window;
        Unit *slot = window.getUnitList()->list().at(0);
        units.place48v(0, 1);
        QCOMPARE(units.takeCommands(1), QStringList{"SP,2,1"}); // input 1's wire channel

        SimExpander a(QStringLiteral("VN-A"));
        QVERIFY(units.plugExpander(a, feeding));
        VNSetupMenu *menu = window.getVnSetupMenu();
        QVERIFY(expanderCaughtUp(menu, a));
        QCOMPARE(channelsHolding48v(a), QList<int>{feeding});

        if (channel > 0) {
            window.vnDialog();
            choose(menu->strip(0, channel - 1).hardwareInput, input);
            QVERIFY(expanderCaughtUp(menu, a));
            QCOMPARE(channelsHolding48v(a), expanderPowers);
        } else {
            if (saved)
                menu->saveSetupButton()->click();
            a.unplug();
            qputenv("ORBIK_EXTRA_PORTS",
                    SimDevice::extraPortsValue({&units.zo, &units.orbik}).toLocal8Bit());
            QTRY_COMPARE_WITH_TIMEOUT(menu->bankCount(), 0, waitMs(8000));
        }
        QVERIFY(unitCaughtUp(slot, units.zo));
        QList<int> atUnit = units.zo.phantomChannels().values();
        std::sort(atUnit.begin(), atUnit.end());
        QCOMPARE(atUnit, unitPowers ? QList<int>{2} : QList<int>());
        qunsetenv("ORBIK_EXTRA_PORTS");
    }

    // Unit 1 (96 I/O) powers input 1 (path 1) and input 5 (path 2); the
    // expander connects reporting them as the inputs of its channels 3 and
    // 8, which take their 48 V. The user switches IGNORE VN CONNECTIONS on
    // in the preferences, the expander setup saved or not: the channels let
    // their 48 V go before the program lets go of the expander, and the
    // inputs follow the screen as when an expander is unplugged: back to the
    // unit, unless the store still gives them to the expander. Switched off
    // again, the expander connects and the channels take the 48 V back.
    void ignoringTheExpandersLetsTheir48vGo_data()
    {
        QTest::addColumn<bool>("saved");
        QTest::addColumn<QList<int>>("unitPowers"); // wire channels while ignored
        QTest::newRow("setup saved") << true << QList<int>();
        QTest::newRow("setup not saved") << false << QList<int>{2, 5};
    }
    void ignoringTheExpandersLetsTheir48vGo()
    {
        QFETCH(bool, saved);
        QFETCH(QList<int>, unitPowers);
        FrontJackUnits units;
        QVERIFY(units.start(false, false));
        MainWindow &window = *units.window;
        Unit *slot = window.getUnitList()->list().at(0);
        const int second = 2 * 4; // input 5
        DevicesFixture::loadDescription(
            *window.getDeviceList(), {{0, {{"allow48v", true}}}, {second, {{"allow48v", true}}}});
        units.place48v(0, 1);
        units.place48v(second, 2);
        QCOMPARE(units.takeCommands(1), (QStringList{"SP,2,1", "SP,5,1"})); // wire channels

        SimExpander a(QStringLiteral("VN-A"));
        SimExpander::Channel last;
        last.name = QStringLiteral("%1,SNARE").arg(second);
        a.setChannel(8, last);
        QVERIFY(units.plugExpander(a, 3));
        VNSetupMenu *menu = window.getVnSetupMenu();
        QVERIFY(expanderCaughtUp(menu, a) && unitCaughtUp(slot, units.zo));
        QCOMPARE(channelsHolding48v(a), (QList<int>{3, 8}));
        QCOMPARE(units.zo.phantomChannels(), QSet<int>());
        if (saved)
            menu->saveSetupButton()->click();

        QVERIFY(switchIgnoreVn(window, true));
        QTRY_COMPARE_WITH_TIMEOUT(menu->bankCount(), 0, waitMs(8000));
        QCOMPARE(channelsHolding48v(a), QList<int>());
        QVERIFY(unitCaughtUp(slot, units.zo));
        QList<int> atUnit = units.zo.phantomChannels().values();
        std::sort(atUnit.begin(), atUnit.end());
        QCOMPARE(atUnit, unitPowers);

        QVERIFY(switchIgnoreVn(window, false));
        QTRY_VERIFY_WITH_TIMEOUT(menu->bankCount() == 1 && allExpandersPowered(menu),
                                 waitMs(15000));
        QVERIFY(expanderCaughtUp(menu, a) && unitCaughtUp(slot, units.zo));
        QCOMPARE(channelsHolding48v(a), (QList<int>{3, 8}));
        QCOMPARE(units.zo.phantomChannels(), QSet<int>());
        qunsetenv("ORBIK_EXTRA_PORTS");
    }

    void menuChoiceOutlastsAReconnect_data()
    {
        QTest::addColumn<bool>("pluggedAtTheChoice");
        QTest::newRow("B away at the choice") << false;
        QTest::newRow("B unplugged after the choice") << true;
    }

    // Expander B is stored with input 8 on channel 5; the user gives input 8
    // to channel 1 of expander A. B comes back before SAVE SETUP: input 8
    // stays on A's channel 1 alone, and so does its 48 V. Closing the menu
    // without saving stores and sends nothing and keeps the choice, also
    // through B's next reconnect.
    void menuChoiceOutlastsAReconnect()
    {
        QFETCH(bool, pluggedAtTheChoice);
        QSettings().clear();
        VnMenuFixture::store("VN-B", {-1, -1, -1, -1, kInputId});
        SimUnit zo(96, "ZO0001");
        SimExpander a(QStringLiteral("VN-A"));
        SimExpander b(QStringLiteral("VN-B"));
        QVERIFY(zo.plug() && a.plug() && b.plug());
        const auto plugged = [&](bool withB) {
            qputenv("ORBIK_EXTRA_PORTS",
                    withB ? SimDevice::extraPortsValue({&zo, &a, &b}).toLocal8Bit()
                          : SimDevice::extraPortsValue({&zo, &a}).toLocal8Bit());
        };
        plugged(pluggedAtTheChoice);
        MainWindow window;
        window.show();
        Unit *orbik = window.getUnitList()->list().first();
        VNSetupMenu *menu = window.getVnSetupMenu();
        const int banks = pluggedAtTheChoice ? 2 : 1;
        const PoweredResendWatch started(menu, banks);
        QTRY_VERIFY_WITH_TIMEOUT(orbik->getSerialNumber() == "ZO0001" && menu->bankCount() == banks,
                                 waitMs(15000));
        QTRY_VERIFY_WITH_TIMEOUT(started.resent(), waitMs(5000));
        window.vnDialog();
        choose(menu->strip(expanderBank(menu, "VN-A"), 0).hardwareInput, kInputId);

        // Away, B's stored channel 5 no longer holds input 8; back, it takes
        // nothing.
        const auto unplugB = [&] {
            b.unplug();
            plugged(false);
            QTRY_COMPARE_WITH_TIMEOUT(menu->bankCount(), 1, waitMs(8000));
            QCOMPARE(holders(menu, kInputId), QStringList{"VN-A/1"});
            QVERIFY(b.plug());
        };
        const auto plugB = [&] {
            a.clearFrames();
            b.clearFrames();
            const PoweredResendWatch back(menu, 2);
            plugged(true);
            QTRY_COMPARE_WITH_TIMEOUT(menu->bankCount(), 2, waitMs(15000));
            QTRY_VERIFY_WITH_TIMEOUT(back.resent(), waitMs(5000));
            QCOMPARE(inputsOf(menu, expanderBank(menu, "VN-B")),
                     (QList<qint64>{-1, -1, -1, -1, -1, -1, -1, -1}));
            QCOMPARE(holders(menu, kInputId), QStringList{"VN-A/1"});
        };
        if (pluggedAtTheChoice)
            unplugB();
        plugB();
        if (QTest::currentTestFailed())
            return;

        a.clearFrames();
        QVERIFY(switch48vOn(window, kInputId));
        QTRY_COMPARE_WITH_TIMEOUT(phantomFrames(a), QStringList{"SM,1,1"}, waitMs(5000));
        QVERIFY(unitCaughtUp(orbik, zo));
        QVERIFY(!phantomFrames(b).contains("SM,5,1"));
        QVERIFY(!b.channel(5).phantom);
        QCOMPARE(phantomFrames(zo).filter(kSwitchedOn), QStringList());
        QCOMPARE(holders(menu, kInputId), QStringList{"VN-A/1"});

        // Closed without saving.
        a.clearFrames();
        b.clearFrames();
        menu->frameWindow()->closeButton->click();
        QTRY_VERIFY_WITH_TIMEOUT(menu->isHidden(), waitMs(5000));
        QVERIFY(expanderCaughtUp(menu, a) && expanderCaughtUp(menu, b));
        QCOMPARE(phantomFrames(a), QStringList());
        QCOMPARE(phantomFrames(b), QStringList());
        QVERIFY(a.channel(1).phantom && !b.channel(5).phantom);
        QCOMPARE(inputsOf(menu, expanderBank(menu, "VN-A")).first(), kInputId);
        QCOMPARE(inputsOf(menu, expanderBank(menu, "VN-B")).at(4), qint64(-1));
        QCOMPARE(holders(menu, kInputId), QStringList{"VN-A/1"});
        QCOMPARE(QSettings().value("VNSetup/VN-B/5/hardwareIndexItem").toLongLong(), kInputId);
        QVERIFY(!QSettings().contains("VNSetup/VN-A/1/hardwareIndexItem"));

        // B away and back once more: the 48 V sent anew for the new
        // expander reaches A's channel 1 alone.
        unplugB();
        plugB();
        if (QTest::currentTestFailed())
            return;
        QTRY_VERIFY_WITH_TIMEOUT(phantomFrames(a).contains("SM,1,1"), waitMs(5000));
        QVERIFY(expanderCaughtUp(menu, b));
        QVERIFY(!phantomFrames(b).contains("SM,5,1"));
        QVERIFY(!b.channel(5).phantom);
        QVERIFY(unitCaughtUp(orbik, zo));
        QCOMPARE(phantomFrames(zo).filter(kSwitchedOn), QStringList());
        qunsetenv("ORBIK_EXTRA_PORTS");
    }

private:
    // The user's way to 48 V on a unit input: allowed in the hardware setup,
    // placed at the head of the first path, its 48 V button clicked and the
    // warning answered PROCEED.
    static bool switch48vOn(MainWindow &window, int deviceId)
    {
        QDevice *device = window.getDeviceList()->at(deviceId);
        device->changeAllow48v(Qt::Checked);
        device->saveChangesFromHardwareSetupMenu();
        device->changeTablePosition(1, 0, false);
        window.ensurePathControls(0);
        Button48v *button = window.chain48vButtons.value(0);
        if (!button)
            return false;
        PromptAnswerer answerer({PromptAnswerer::ClickYes});
        button->click();
        return answerer.titles() == QStringList{"48V PHANTOM POWER WARNING"} && button->isOn();
    }
};

QTEST_MAIN(TestExpanderApp)
#include "tst_expanderapp.moc"
