#include <QtTest>

#include "app/mainwindow.h"
#include "dialogs/multiunitdialog.h"
#include "frontjackunits.h"
#include "kit/globals.h"
#include "link/unit.h"
#include "model/devicelist.h"
#include "model/movedevicecommand.h"
#include "model/qdevice.h"
#include "multiunitsetupdriver.h"
#include "simunit.h"
#include "testwait.h"

#include <QSignalSpy>
#include <QUndoStack>

// A unit comes or goes while the multi-unit setup is being edited: the
// window's table and the units' routes are left to the setup's end, and a
// setup cancelled changes nothing.
class TestUnitReportInSetup : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QCoreApplication::setOrganizationName("Tarsel Audio");
        QCoreApplication::setApplicationName("TarselOrbik");
        SHOW_ANIMATIONS = true; // 1 ms fades
    }

    // Unit 1 passes its positions 1 to 4 to unit 2; its SEND output 1 sits
    // under input 10 in the table. In the setup the pass is made INDEPENDENT
    // (position 1 would be an ordinary locked one again), a unit report
    // comes, and the setup is cancelled: the pass, the SEND output in the
    // table and its route on the unit are all as before.
    void cancelKeepsTheTableAfterAUnitReport_data()
    {
        QTest::addColumn<bool>("unplug");
        QTest::newRow("unit 2 unplugged") << true;
        QTest::newRow("the window's connection report") << false;
    }

    void cancelKeepsTheTableAfterAUnitReport()
    {
        QFETCH(bool, unplug);
        FrontJackUnits units;
        QVERIFY(units.start(false, false));
        MainWindow &window = *units.window;
        const QString pass = "INPUTS/OUTPUTS 1-4";
        MultiunitDialog *dialog = openMultiUnitSetup(window);
        QVERIFY(dialog);
        choosePass(*dialog, 1, pass);
        QTest::keyClick(dialog, Qt::Key_Return); // SAVE
        QTRY_VERIFY_WITH_TIMEOUT(dialog->isHidden(), waitMs(5000));

        DeviceList &devices = *window.getDeviceList();
        QDevice *send = devices.at(1);
        QCOMPARE(send->displayName(), QString("SEND"));
        window.undoStack()->push(new MoveDeviceCommand(devices.at(18), 1, 0)); // input 10
        window.undoStack()->push(new MoveDeviceCommand(send, 3, 0));
        QCOMPARE(send->row(), 3);
        QVERIFY2(units.differs(1).isEmpty(), qPrintable(units.differs(1)));
        const QMap<int, int> routes = units.zo.routes();
        QVERIFY(!routes.isEmpty());

        dialog = openMultiUnitSetup(window);
        QVERIFY(dialog);
        choosePass(*dialog, 1, "INDEPENDENT");
        if (unplug)
            QVERIFY(units.unplugDuringSetup(units.orbik));
        else
            window.onDeviceConnected(false);
        QCOMPARE(send->row(), 3);
        QSignalSpy setupsRead(&window, &MainWindow::deviceConnected);
        QTest::keyClick(dialog, Qt::Key_Escape); // cancel
        QTRY_VERIFY_WITH_TIMEOUT(dialog->isHidden(), waitMs(5000));
        // The report handled to its end: the unit setup read again.
        QTRY_VERIFY_WITH_TIMEOUT(setupsRead.count() > 0, waitMs(5000));

        QCOMPARE(window.getUnitList()->list().at(0)->passName(), pass);
        QCOMPARE(send->row(), 3);
        QCOMPARE(send->col(), 0);
        QVERIFY2(units.differs(1).isEmpty(), qPrintable(units.differs(1)));
        QCOMPARE(units.zo.routes(), routes);
    }
};

QTEST_MAIN(TestUnitReportInSetup)
#include "tst_unitreportinsetup.moc"
