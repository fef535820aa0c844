#include <QtTest>

#include "app/mainwindow.h"
#include "app/mainwindowform.h"
#include "dialogs/multiunitdialog.h"
#include "kit/globals.h"
#include "link/unit.h"
#include "model/devicelist.h"
#include "model/movedevicecommand.h"
#include "model/qdevice.h"
#include "simunit.h"

#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QUndoStack>

// A 96-I/O and a 32-I/O unit on the ports: the second unit is enabled
// through the multi-unit setup, its devices appear in the hardware list, and
// a path drawn with them reaches the 32-I/O unit only.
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

    void secondUnitEnabledThroughTheSetup()
    {
        QSettings().clear();
        QSettings().setValue("oncePerVersion/versionINTmulti", APP_VERSION_INT);
        QStringList order{"ZO0001", "OR0002"};
        while (order.size() < UNITS_NUMBER)
            order << QString();
        QSettings().setValue("Serials/serials", order);
        SimUnit zo(96, "ZO0001");
        SimUnit orbik(32, "OR0002");
        QVERIFY(zo.plug() && orbik.plug());
        qputenv("ORBIK_EXTRA_PORTS", (zo.portsEntry() + ";" + orbik.portsEntry()).toLocal8Bit());

        MainWindow window;
        Unit *second = window.getUnitList()->list().at(1);
        QTRY_VERIFY_WITH_TIMEOUT(second->getSerialNumber() == "OR0002" && orbik.frameTexts().contains("CL"), 10000);
        QVERIFY(!second->isEnabled());
        QDevice *input = window.getDeviceList()->at(2 * 96);              // unit 2, input 1
        QDevice *output = window.getDeviceList()->at(2 * (96 + 4) + 1);   // unit 2, output 5
        QVERIFY(input->isHidden());

        MultiunitDialog dialog(window.getUnitList(), nullptr, nullptr, &window);
        connect(&dialog, &MultiunitDialog::accepted, &window, &MainWindow::applyMultiUnitSetup);
        connect(&dialog, &MultiunitDialog::finished, &window, [&window] { window.onMultiUnitSetupClosed(0); });
        dialog.show();
        dialog.findChild<QPushButton *>("passButton1")->click();
        auto *passes = dialog.findChild<QListWidget *>("passList1");
        QTest::mouseClick(passes->viewport(), Qt::LeftButton, Qt::NoModifier,
                          passes->visualItemRect(passes->item(1)).center()); // INDEPENDENT
        QTest::keyClick(&dialog, Qt::Key_Return);   // SAVE
        QTRY_VERIFY(dialog.isHidden());
        QVERIFY(second->isEnabled());
        QVERIFY(!input->isHidden());

        window.undoStack()->push(new MoveDeviceCommand(input, 1, 0));
        window.undoStack()->push(new MoveDeviceCommand(output, 3, 0));
        QTRY_COMPARE_WITH_TIMEOUT(orbik.routes().value(5), 1, 5000);
        QVERIFY(!zo.frameTexts().contains("SR,5,1,1"));
        qunsetenv("ORBIK_EXTRA_PORTS");
    }
};

QTEST_MAIN(TestMultiunitSetup)
#include "tst_multiunitsetup.moc"
