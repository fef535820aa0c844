#include <QtTest>

#include "app/mainwindow.h"
#include "app/mainwindowform.h"
#include "dialogs/multiunitdialog.h"
#include "framefilter.h"
#include "kit/button48v.h"
#include "kit/globals.h"
#include "link/unit.h"
#include "model/devicelist.h"
#include "model/movedevicecommand.h"
#include "model/qdevice.h"
#include "simunit.h"
#include "unitrowdrop.h"

#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QUndoStack>
#include <algorithm>
#include <memory>

namespace {

// The user's unit order as the registry stores it, padded to every slot.
void storeUnitOrder(const QStringList &serials)
{
    QStringList order = serials;
    while (order.size() < UNITS_NUMBER)
        order << QString();
    QSettings().setValue("Serials/serials", order);
}

// Opens the window's multi-unit setup as its button does.
MultiunitDialog *openSetup(MainWindow &window)
{
    window.multipleUnitSetup();
    auto *dialog = window.findChild<MultiunitDialog *>();
    if (dialog && !QTest::qWaitFor([dialog] { return dialog->isVisible(); }, 5000))
        return nullptr;
    return dialog;
}

// Chooses INDEPENDENT as the send pass of the unit in row 1, which enables
// the unit after it.
void makeFirstUnitIndependent(MultiunitDialog &dialog)
{
    dialog.findChild<QPushButton *>("passButton1")->click();
    auto *passes = dialog.findChild<QListWidget *>("passList1");
    QTest::mouseClick(passes->viewport(), Qt::LeftButton, Qt::NoModifier,
                      passes->visualItemRect(passes->item(1)).center());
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
        qputenv("ORBIK_EXTRA_PORTS", SimDevice::extraPortsValue({&zo, &ra}).toLocal8Bit());
        window.reset(new MainWindow);
        window->show();
        return QTest::qWaitFor(
            [this] {
                return serialIn(*window, 1) == "ZO0001" && serialIn(*window, 2) == "RA0002"
                       && zo.frameTexts().contains("ST,28800")
                       && ra.frameTexts().contains("ST,28800");
            },
            10000);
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
QString heldState(const SimUnit &unit)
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
        QTRY_VERIFY_WITH_TIMEOUT(
            second->getSerialNumber() == "OR0002" && orbik.frameTexts().contains("CL"), 10000);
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
        QTRY_VERIFY(dialog.isHidden());
        QVERIFY(second->isEnabled());
        QVERIFY(!input->isHidden());

        window.undoStack()->push(new MoveDeviceCommand(input, 1, 0));
        window.undoStack()->push(new MoveDeviceCommand(output, 3, 0));
        QTRY_COMPARE_WITH_TIMEOUT(orbik.routes().value(5), 1, 5000);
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
        MultiunitDialog *dialog = openSetup(window);
        QVERIFY(dialog);
        makeFirstUnitIndependent(*dialog);
        QTest::keyClick(dialog, Qt::Key_Return); // SAVE
        QTRY_VERIFY(dialog->isHidden());
        QVERIFY(window.getUnitList()->list().at(1)->isEnabled());

        // Slot 1: input 3 to output 5 down path 1, with its 48 V.
        // Slot 2: input 5 to output 7 down path 2, with its 48 V.
        DeviceList &devices = *window.getDeviceList();
        auto place = [&](int slot, int position, bool output, int row, int path) {
            const int id = 2 * ((slot - 1) * 96 + position - 1) + (output ? 1 : 0);
            window.undoStack()->push(new MoveDeviceCommand(devices.at(id), row, 2 * (path - 1)));
        };
        place(1, 3, false, 1, 1);
        place(1, 5, true, 3, 1);
        place(2, 5, false, 1, 2);
        place(2, 7, true, 3, 2);
        window.chain48vButtons.at(0)->setOn(true);
        window.chain48vButtons.at(1)->setOn(true);
        const QMap<int, int> slot1Routes{{5, 3}};
        const QMap<int, int> slot2Routes{{7, 5}};
        QTRY_COMPARE_WITH_TIMEOUT(zo.routes(), slot1Routes, 5000);
        QTRY_COMPARE_WITH_TIMEOUT(ra.routes(), slot2Routes, 5000);
        QTRY_COMPARE(phantomInputs(zo), QString("3"));
        QTRY_COMPARE(phantomInputs(ra), QString("5"));

        zo.clearFrames();
        ra.clearFrames();
        dialog = openSetup(window);
        QVERIFY(dropUnitRow(*dialog, 2, 1));
        QTest::keyClick(dialog, Qt::Key_Return); // SAVE
        QTRY_VERIFY(dialog->isHidden());

        // The new order, stored.
        QTRY_VERIFY_WITH_TIMEOUT(serialIn(window, 1) == "RA0002" && serialIn(window, 2) == "ZO0001",
                                 10000);
        QCOMPARE(QSettings().value("Serials/serials").toStringList().mid(0, 2),
                 (QStringList{"RA0002", "ZO0001"}));
        QCOMPARE(QSettings().value("Units/1/numIO").toInt(), 64);
        QCOMPARE(QSettings().value("Units/2/numIO").toInt(), 96);

        // Each unit holds exactly what its new slot asks for.
        QTRY_COMPARE_WITH_TIMEOUT(ra.routes(), slot1Routes, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(zo.routes(), slot2Routes, 10000);
        QTRY_COMPARE(phantomInputs(ra), QString("3"));
        QTRY_COMPARE(phantomInputs(zo), QString("5"));
        // ... and got it as a whole, after a clear (the front I/O states
        // may still be on their way when the routes are in).
        const QStringList whole{"SF", "EP,1", "SI,0", "SO,0"};
        auto hasWhole = [&whole](const SimUnit &unit) {
            const QStringList commands = commandsOnly(unit.frameTexts());
            return std::all_of(whole.begin(), whole.end(),
                               [&commands](const QString &c) { return commands.contains(c); });
        };
        QTRY_VERIFY2(hasWhole(zo), qPrintable(commandsOnly(zo.frameTexts()).join(' ')));
        QTRY_VERIFY2(hasWhole(ra), qPrintable(commandsOnly(ra.frameTexts()).join(' ')));
        const QStringList zoCommands = commandsOnly(zo.frameTexts());
        const QStringList raCommands = commandsOnly(ra.frameTexts());
        QVERIFY(zoCommands.lastIndexOf("SR,7,5,1") > zoCommands.indexOf("SF"));
        QVERIFY(raCommands.lastIndexOf("SR,5,3,1") > raCommands.indexOf("SF"));
        QVERIFY(!zoCommands.contains("SR,5,3,1"));
        QVERIFY(!raCommands.contains("SR,7,5,1"));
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
        const QStringList held{heldState(two.zo), heldState(two.ra)};

        MultiunitDialog *dialog = openSetup(window);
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
        QTRY_COMPARE(rejected.count(), 1);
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
                                 5000);
        QCOMPARE((QStringList{heldState(two.zo), heldState(two.ra)}), held);
        QCOMPARE(serialIn(window, 1), QString("ZO0001"));
        QCOMPARE(serialIn(window, 2), QString("RA0002"));
    }
};

QTEST_MAIN(TestMultiunitSetup)
#include "tst_multiunitsetup.moc"
